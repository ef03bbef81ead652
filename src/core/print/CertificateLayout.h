#pragma once
// Where and in which font the five items of a certificate are printed.
// Positions and sizes are in 1/2000 of the printable width (X, dX, size) and
// 1/2900 of the printable height (Y, dY).
#include <array>
#include <string>

namespace kalvora {

enum class CertificateItem { kNumber = 0, kName, kBirthDate, kGrade, kIssueDate };
inline constexpr int kCertificateItemCount = 5;

// The order in which the corrections and font files list the items.
inline constexpr std::array<CertificateItem, kCertificateItemCount> kLayoutFileItemOrder = {
    CertificateItem::kNumber, CertificateItem::kGrade, CertificateItem::kName,
    CertificateItem::kBirthDate, CertificateItem::kIssueDate};

inline constexpr int kWesternYears = 1;
inline constexpr int kJapaneseEraYears = 2;

struct ItemPlacement {
  static constexpr size_t kFaceMax = 31;  // bytes

  int size = 0;
  int x = 0;
  int y = 0;
  int dx = 0;        // rightwards
  int dy = 0;        // upwards
  std::string face;  // CP932
};

struct CertificateLayout {
  std::array<ItemPlacement, kCertificateItemCount> items;
  int eraStyle = kWesternYears;

  ItemPlacement& operator[](CertificateItem item) { return items[static_cast<int>(item)]; }
  const ItemPlacement& operator[](CertificateItem item) const {
    return items[static_cast<int>(item)];
  }

  // The layout in force when no layout file has been read.
  static CertificateLayout Default();
};

// The face an item takes when the font file names none.
const std::string& DefaultFace(CertificateItem item);

}  // namespace kalvora
