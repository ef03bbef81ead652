/*
 * Finds a file on disk by a name whose letter case may differ, and tells whether a name stays
 * within one folder. The two are independent, and the name check does not touch the disk.
 */
#include "core/problems/files/StationFileName.h"

#include <algorithm>
#include <cctype>

#include "core/platform/FileSystem.h"
#include "core/text/Cp932.h"

namespace kalvora {

std::string FindStationFile(const std::string& folder, const std::string& name) {
  const std::string exact = fs::Join(folder, name);
  if (fs::IsRegularFile(exact)) return exact;
  // The unsigned char parameter matters: std::tolower is undefined for the negative values a plain
  // char can hold.
  auto fold = [](unsigned char c) { return std::tolower(c); };
  for (const auto& entry : fs::FindFiles(folder, "*")) {
    // The sizes must match first, since std::equal takes no end for the name and would read past
    // it.
    if (entry.size() == name.size() &&
        std::equal(entry.begin(), entry.end(), name.begin(),
                   [&](char a, char b) { return fold(a) == fold(b); })) {
      return fs::Join(folder, entry);
    }
  }
  return exact;
}

bool IsPlainFileName(const std::string& cp932Name) {
  if (cp932Name.empty() || cp932Name == "." || cp932Name == "..") return false;
  // Checked on the UTF-8 form: a CP932 trail byte may be 0x5C without being a backslash.
  std::string utf8 = Cp932ToUtf8(cp932Name);
  return std::none_of(utf8.begin(), utf8.end(), [](char c) {
    return c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20;
  });
}

}  // namespace kalvora
