/*
 * Turns the text of a body's layout files into CertificateLayout values and back. LoadLayoutFiles
 * fetches the files through ReadLayoutFile and hands usable text to the matching Apply function;
 * corrections and faces pass through the same parsers that ReadCorrectionsFile and ReadFacesFile
 * use. The base, corrections and font steps write different fields, so their order is free, but
 * the era style must be reset before the era file is applied. Lists being written follow the same
 * item order as lists being read, because position is all that ties a value to its item.
 */
#include "core/print/LayoutFiles.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/platform/FileSystem.h"
#include "core/text/Cp932.h"
#include "core/text/Tokens.h"

namespace kalvora {
namespace {

constexpr size_t kBaseHeaderTokens = 3;
constexpr size_t kBaseRecordTokens = 4;  // label, size, X, Y

// Base layout labels, compared byte for byte.
const std::array<std::pair<std::string, CertificateItem>, kCertificateItemCount> kLabels = {{
    {"\x8f\x6d\x94\xd4\x8d\x86", CertificateItem::kNumber},             // 塾番号
    {"\x8c\x9f\x92\xe8\x92\x69\x8b\x89", CertificateItem::kGrade},      // 検定段級
    {"\x8e\x81\x96\xbc", CertificateItem::kName},                       // 氏名
    {"\x90\xb6\x94\x4e\x8c\x8e\x93\xfa", CertificateItem::kBirthDate},  // 生年月日
    {"\x8c\x9f\x92\xe8\x93\xfa", CertificateItem::kIssueDate},          // 検定日
}};

// The token at i read as "%d", 0 when it is missing or no number.
int NumberAt(const std::vector<std::string>& tokens, size_t i) {
  int value = 0;
  if (i >= tokens.size() || !ParseInt(tokens[i], value)) return 0;
  return value;
}

// The pointer refers into kLabels, so it stays valid for the whole run and must not be freed. An
// unknown label gives null.
const CertificateItem* ItemForLabel(const std::string& label) {
  for (const auto& [text, item] : kLabels) {
    if (text == label) return &item;
  }
  return nullptr;
}

}  // namespace

std::string LayoutFileName(const char* prefix, const std::string& letter) {
  return std::string(prefix) + letter + ".DAT";
}

CorrectionList ParseCorrections(std::string_view text) {
  auto tokens = SplitTokens(text);
  CorrectionList corrections;
  for (size_t i = 0; i < corrections.size(); ++i) {
    // Values are found by token position, not by line: the third item, the name, takes tokens 4
    // and 5.
    corrections[i] = {NumberAt(tokens, 2 * i), NumberAt(tokens, 2 * i + 1)};
  }
  return corrections;
}

FaceList ParseFaces(std::string_view text) {
  auto tokens = SplitTokens(text);
  FaceList faces;
  for (size_t i = 0; i < faces.size(); ++i) {
    // Validity is checked on the whole token before it is cut to kFaceMax bytes, so an invalid
    // name falls back to the default even if its first 31 bytes would pass.
    faces[i] = i < tokens.size() && IsValidCp932(tokens[i])
                   ? TruncateCp932(tokens[i], ItemPlacement::kFaceMax)
                   : DefaultFace(kLayoutFileItemOrder[i]);
  }
  return faces;
}

std::string FormatCorrections(const CorrectionList& corrections) {
  std::string text;
  for (const auto& c : corrections) {
    // TAB, CR and LF are the separators SplitTokens breaks at, so ParseCorrections reads the same
    // pairs back.
    text += std::to_string(c.dx) + "\t" + std::to_string(c.dy) + "\r\n";
  }
  return text;
}

std::string FormatFaces(const FaceList& faces) {
  std::string text;
  for (const auto& face : faces) text += face + "\r\n";
  return text;
}

void ApplyBaseLayout(std::string_view text, CertificateLayout& layout) {
  auto tokens = SplitTokens(text);
  for (size_t record = 0; record < kCertificateItemCount; ++record) {
    // Records have a fixed stride after the header. The fourth one (record 3) has its label at 3 +
    // 3 * 4 = 15 and its numbers at 16 to 18.
    size_t at = kBaseHeaderTokens + record * kBaseRecordTokens;
    if (at >= tokens.size()) break;  // no label: matches nothing
    const CertificateItem* item = ItemForLabel(tokens[at]);
    // An unknown label costs only its own record; the next one is still found by its position.
    if (!item) continue;
    ItemPlacement& p = layout[*item];
    // Once the label matches, all three values are replaced, so a missing or unreadable number
    // becomes 0 instead of keeping the earlier value. The corrections and the face stay untouched.
    p.size = NumberAt(tokens, at + 1);
    p.x = NumberAt(tokens, at + 2);
    p.y = NumberAt(tokens, at + 3);
  }
}

void ApplyCorrections(std::string_view text, CertificateLayout& layout) {
  CorrectionList corrections = ParseCorrections(text);
  for (size_t i = 0; i < corrections.size(); ++i) {
    ItemPlacement& p = layout[kLayoutFileItemOrder[i]];
    // Every item is overwritten, including those the text doesn't reach, whose corrections become
    // 0.
    p.dx = corrections[i].dx;
    p.dy = corrections[i].dy;
  }
}

void ApplyFaces(std::string_view text, CertificateLayout& layout) {
  FaceList faces = ParseFaces(text);
  for (size_t i = 0; i < faces.size(); ++i) layout[kLayoutFileItemOrder[i]].face = faces[i];
}

void ApplyEraStyle(std::string_view text, CertificateLayout& layout) {
  auto tokens = SplitTokens(text);
  int style = 0;
  if (!tokens.empty() && ParseInt(tokens.front(), style)) layout.eraStyle = style;
}

namespace {

std::optional<std::string> ReadLayoutFile(const std::string& configFolder, const char* prefix,
                                          const std::string& letter, size_t minBytes) {
  auto text =
      fs::ReadFile(fs::Join(configFolder, LayoutFileName(prefix, letter)), kLayoutReadLimit);
  // A file that is too short is treated like a missing one, so callers have a single fallback
  // case.
  if (!text || text->size() < minBytes) return std::nullopt;
  return text;
}

}  // namespace

// Trims and checks the text by hand so that a malformed entry and a number out of range can be
// told apart. value is written only on kOk, so on the other results the caller keeps its old
// number.
CorrectionCheck CheckCorrection(std::string_view typed, int& value) {
  const size_t first = typed.find_first_not_of(" \t");
  if (first == std::string_view::npos) return CorrectionCheck::kNotInteger;
  typed = typed.substr(first, typed.find_last_not_of(" \t") - first + 1);
  size_t digits = typed.front() == '+' || typed.front() == '-' ? 1 : 0;
  // A sign with no digits after it is not a number.
  if (digits == typed.size()) return CorrectionCheck::kNotInteger;
  long long v = 0;
  for (size_t i = digits; i < typed.size(); ++i) {
    if (typed[i] < '0' || typed[i] > '9') return CorrectionCheck::kNotInteger;
    // The cap lies far above kCorrectionMax, so a 30-digit entry still ends as kOutOfRange, and
    // the cap times ten still fits in long long. Scanning goes on after the cap so that a later
    // letter is reported as kNotInteger.
    v = std::min<long long>(v * 10 + (typed[i] - '0'), 1LL << 40);  // no overflow
  }
  if (typed.front() == '-') v = -v;
  if (v < kCorrectionMin || v > kCorrectionMax) return CorrectionCheck::kOutOfRange;
  value = static_cast<int>(v);
  return CorrectionCheck::kOk;
}

CorrectionList ReadCorrectionsFile(const std::string& configFolder, const std::string& letter) {
  auto text = ReadLayoutFile(configFolder, kCorrectionsPrefix, letter, kLayoutMinBytes);
  return text ? ParseCorrections(*text) : CorrectionList{};
}

FaceList ReadFacesFile(const std::string& configFolder, const std::string& letter) {
  auto text = ReadLayoutFile(configFolder, kFontsPrefix, letter, kLayoutMinBytes);
  // Empty text yields no tokens, which makes ParseFaces choose the default face for each item.
  return ParseFaces(text ? std::string_view(*text) : std::string_view());
}

bool WriteCorrectionsFile(const std::string& configFolder, const std::string& letter,
                          const CorrectionList& corrections) {
  return fs::WriteFileAtomic(fs::Join(configFolder, LayoutFileName(kCorrectionsPrefix, letter)),
                             FormatCorrections(corrections));
}

bool WriteFacesFile(const std::string& configFolder, const std::string& letter,
                    const FaceList& faces) {
  return fs::WriteFileAtomic(fs::Join(configFolder, LayoutFileName(kFontsPrefix, letter)),
                             FormatFaces(faces));
}

void LoadLayoutFiles(const std::string& configFolder, const std::string& letter,
                     CertificateLayout& layout) {
  auto read = [&](const char* prefix, size_t minBytes) {
    return ReadLayoutFile(configFolder, prefix, letter, minBytes);
  };
  if (auto text = read(kBaseLayoutPrefix, kLayoutMinBytes)) ApplyBaseLayout(*text, layout);
  if (auto text = read(kCorrectionsPrefix, kLayoutMinBytes)) ApplyCorrections(*text, layout);
  if (auto text = read(kFontsPrefix, kLayoutMinBytes)) ApplyFaces(*text, layout);
  // Reset first, so that a layout object used before for another body doesn't keep that body's era
  // style when this one has no era file.
  layout.eraStyle = kWesternYears;
  // A single digit is a complete era file, hence the minimum of 1 byte instead of kLayoutMinBytes.
  if (auto text = read(kEraPrefix, 1)) ApplyEraStyle(*text, layout);
}

}  // namespace kalvora
