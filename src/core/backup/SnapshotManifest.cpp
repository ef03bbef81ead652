#include "core/backup/SnapshotManifest.h"

#include <algorithm>
#include <cstdio>

#include "core/platform/FileSystem.h"

namespace kalvora::backup {
namespace {

constexpr std::string_view kMagic = "kalvora-snapshot 1";
constexpr std::string_view kCreated = "created ";
constexpr std::string_view kStation = "station ";
constexpr std::string_view kFiles = "files ";
constexpr std::string_view kEnd = "end ";
// Far beyond any school (a million files), so that a damaged count is refused
// before anything is reserved for it.
constexpr uint64_t kMaxFiles = 1u << 22;
constexpr size_t kMaxManifestBytes = 512u << 20;

std::string Escape(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '\\')
      out += "\\\\";
    else if (c == '\n')
      out += "\\n";
    else
      out += c;
  }
  return out;
}

std::optional<std::string> Unescape(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      out += text[i];
      continue;
    }
    if (++i == text.size()) return std::nullopt;
    if (text[i] == '\\')
      out += '\\';
    else if (text[i] == 'n')
      out += '\n';
    else
      return std::nullopt;
  }
  return out;
}

std::string FormatTime(const LocalTime& t) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour,
                t.minute, t.second);
  return text;
}

bool ParseTime(std::string_view text, LocalTime& t) {
  if (text.size() != 19) return false;
  const std::string s(text);
  char tail = 0;
  return std::sscanf(s.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &t.year, &t.month, &t.day, &t.hour,
                     &t.minute, &t.second, &tail) == 6 &&
         t.month >= 1 && t.month <= 12 && t.day >= 1 && t.day <= 31 && t.hour < 24 &&
         t.minute < 60 && t.second < 61;
}

bool ParseCount(std::string_view text, uint64_t& value) {
  if (text.empty() || text.size() > 19) return false;
  value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<uint64_t>(c - '0');
  }
  return text.size() == 1 || text[0] != '0';
}

bool IsHexDigest(std::string_view text) {
  return text.size() == 64 && std::all_of(text.begin(), text.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

// Splits off the next line (without its LF); false when no LF is left.
bool NextLine(std::string_view& rest, std::string_view& line) {
  const size_t end = rest.find('\n');
  if (end == std::string_view::npos) return false;
  line = rest.substr(0, end);
  rest.remove_prefix(end + 1);
  return true;
}

bool TakePrefix(std::string_view& line, std::string_view prefix) {
  if (line.substr(0, prefix.size()) != prefix) return false;
  line.remove_prefix(prefix.size());
  return true;
}

std::optional<Manifest> Fail(std::string* fault, const char* why) {
  if (fault) *fault = why;
  return std::nullopt;
}

}  // namespace

std::string HexDigest(const Sha256Digest& digest) {
  static const char kDigits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(64);
  for (uint8_t byte : digest) {
    hex += kDigits[byte >> 4];
    hex += kDigits[byte & 15];
  }
  return hex;
}

std::string Sha256Hex(std::string_view bytes) {
  return HexDigest(Sha256Of(bytes));
}

bool IsSafeRelativePath(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.back() == '/') return false;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view part = path.substr(start, end - start);
    if (part.empty() || part == "." || part == ".." || part.find('\0') != std::string_view::npos)
      return false;
    start = end + 1;
  }
  return true;
}

std::string FormatManifest(const Manifest& manifest) {
  std::string text;
  text += kMagic;
  text += "\n";
  text += std::string(kCreated) + FormatTime(manifest.created) + "\n";
  text += std::string(kStation) + Escape(manifest.station) + "\n";
  text += std::string(kFiles) + std::to_string(manifest.files.size()) + "\n";
  for (const ManifestEntry& file : manifest.files) {
    text += file.sha256 + " " + std::to_string(file.size) + " " + Escape(file.path) + "\n";
  }
  const std::string sum = Sha256Hex(text);
  text += std::string(kEnd) + sum + "\n";
  return text;
}

std::optional<Manifest> ParseManifest(std::string_view text, std::string* fault) {
  const size_t endLine = text.rfind(kEnd);
  if (endLine == std::string_view::npos || (endLine > 0 && text[endLine - 1] != '\n'))
    return Fail(fault, "no end line (the manifest is cut)");
  std::string_view tail = text.substr(endLine + kEnd.size());
  if (tail.size() != 65 || tail.back() != '\n' || !IsHexDigest(tail.substr(0, 64)))
    return Fail(fault, "damaged end line");
  const std::string_view body = text.substr(0, endLine);
  if (Sha256Hex(body) != tail.substr(0, 64))
    return Fail(fault, "the manifest does not match its own check sum");

  Manifest manifest;
  std::string_view rest = body, line;
  uint64_t count = 0;
  if (!NextLine(rest, line) || line != kMagic) return Fail(fault, "not a snapshot manifest");
  if (!NextLine(rest, line) || !TakePrefix(line, kCreated) || !ParseTime(line, manifest.created))
    return Fail(fault, "damaged creation time");
  std::optional<std::string> station;
  if (!NextLine(rest, line) || !TakePrefix(line, kStation) || !(station = Unescape(line)))
    return Fail(fault, "damaged station line");
  manifest.station = *station;
  if (!NextLine(rest, line) || !TakePrefix(line, kFiles) || !ParseCount(line, count) ||
      count > kMaxFiles)
    return Fail(fault, "damaged file count");
  manifest.files.reserve(static_cast<size_t>(count));
  while (NextLine(rest, line)) {
    ManifestEntry entry;
    const size_t gap = line.find(' ', 65);
    if (line.size() < 68 || line[64] != ' ' || gap == std::string_view::npos ||
        !IsHexDigest(line.substr(0, 64)) || !ParseCount(line.substr(65, gap - 65), entry.size))
      return Fail(fault, "damaged file line");
    std::optional<std::string> path = Unescape(line.substr(gap + 1));
    if (!path || !IsSafeRelativePath(*path) || *path == kManifestName)
      return Fail(fault, "a file path that leaves the folder");
    if (!manifest.files.empty() && *path <= manifest.files.back().path)
      return Fail(fault, "file paths out of order or listed twice");
    entry.sha256 = std::string(line.substr(0, 64));
    entry.path = std::move(*path);
    manifest.files.push_back(std::move(entry));
  }
  if (!rest.empty() || manifest.files.size() != count)
    return Fail(fault, "the file count does not match the files listed");
  return manifest;
}

std::optional<Manifest> ReadManifest(const std::string& snapshotFolder, std::string* fault) {
  std::optional<std::string> text =
      fs::ReadWholeFile(fs::Join(snapshotFolder, kManifestName), kMaxManifestBytes);
  if (!text) return Fail(fault, "no manifest");
  return ParseManifest(*text, fault);
}

}  // namespace kalvora::backup
