#pragma once
// The four layout files of a certification body in the configuration folder:
// prefix + the body's one-letter code + ".DAT", Shift-JIS text split into
// tokens at runs of TAB, CR and LF.
#include <array>
#include <string>
#include <string_view>

#include "core/print/CertificateLayout.h"

namespace kalvora {

inline constexpr const char* kBaseLayoutPrefix = "SSFORM";
inline constexpr const char* kCorrectionsPrefix = "SSFORMDLT";
inline constexpr const char* kFontsPrefix = "SSFORMFNT";
inline constexpr const char* kEraPrefix = "SSFORMGEN";

inline constexpr size_t kLayoutReadLimit = 2048;
inline constexpr size_t kLayoutMinBytes =
    11;  // shorter base, corrections and font files are ignored

std::string LayoutFileName(const char* prefix, const std::string& letter);

struct ItemCorrection {
  int dx = 0;
  int dy = 0;
};
// Both in the file order of the items (number, grade, name, birth date, issue date).
using CorrectionList = std::array<ItemCorrection, kCertificateItemCount>;
using FaceList = std::array<std::string, kCertificateItemCount>;

// Missing or unreadable numbers read as 0.
CorrectionList ParseCorrections(std::string_view text);
// A missing name, or one that is not CP932 text, gives the item's default face;
// a longer one is cut to 31 bytes.
FaceList ParseFaces(std::string_view text);
// "dX\tdY\r\n" per item; the face name and CR LF per item.
std::string FormatCorrections(const CorrectionList& corrections);
std::string FormatFaces(const FaceList& faces);

// Each sets the values its file carries and leaves the others alone.
void ApplyBaseLayout(std::string_view text, CertificateLayout& layout);
void ApplyCorrections(std::string_view text, CertificateLayout& layout);
void ApplyFaces(std::string_view text, CertificateLayout& layout);
void ApplyEraStyle(std::string_view text, CertificateLayout& layout);

// The range the position screen allows for a correction.
inline constexpr int kCorrectionMin = -1000;
inline constexpr int kCorrectionMax = 1000;
enum class CorrectionCheck { kOk, kNotInteger, kOutOfRange };
// A correction as typed: an optional sign and digits, blanks or tabs around
// them allowed, and nothing else.
CorrectionCheck CheckCorrection(std::string_view typed, int& value);

// The two files the print settings edit, as the screens show them: a missing
// file or one under 11 bytes gives zero corrections and the default faces.
CorrectionList ReadCorrectionsFile(const std::string& configFolder, const std::string& letter);
FaceList ReadFacesFile(const std::string& configFolder, const std::string& letter);
// Replace the file whole (temporary file, flushed, renamed); false when it could not be written.
bool WriteCorrectionsFile(const std::string& configFolder, const std::string& letter,
                          const CorrectionList& corrections);
bool WriteFacesFile(const std::string& configFolder, const std::string& letter,
                    const FaceList& faces);

// Reads the body's four files; a missing file, or a base, corrections or font file
// under 11 bytes, leaves its values as they are. The era style falls back to
// Western years unless the era file says otherwise.
void LoadLayoutFiles(const std::string& configFolder, const std::string& letter,
                     CertificateLayout& layout);

}  // namespace kalvora
