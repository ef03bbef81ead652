/*
 * Supplies the built-in placement and typeface of the certificate items, the starting values that
 * a body's layout files may later override.
 */
#include "core/print/CertificateLayout.h"

namespace kalvora {
namespace {

const std::string kPGothic =
    "\x82\x6c\x82\x72\x20\x82\x6f\x83\x53\x83\x56\x83\x62\x83\x4e";  // ＭＳ Ｐゴシック
const std::string kPMincho = "\x82\x6c\x82\x72\x20\x82\x6f\x96\xbe\x92\xa9";  // ＭＳ Ｐ明朝

}  // namespace

const std::string& DefaultFace(CertificateItem item) {
  return item == CertificateItem::kName || item == CertificateItem::kGrade ? kPMincho : kPGothic;
}

CertificateLayout CertificateLayout::Default() {
  CertificateLayout layout;
  auto set = [&layout](CertificateItem item, int x, int y, int size) {
    // ItemPlacement begins with size, while set takes it last, so the values change order here.
    // The two zeros are dx and dy, meaning no correction.
    layout[item] = {size, x, y, 0, 0, DefaultFace(item)};
  };
  set(CertificateItem::kNumber, 400, 430, 35);
  set(CertificateItem::kName, 400, 850, 120);
  set(CertificateItem::kBirthDate, 400, 1000, 50);
  set(CertificateItem::kGrade, 450, 800, 200);
  set(CertificateItem::kIssueDate, 480, 1590, 50);
  return layout;
}

}  // namespace kalvora
