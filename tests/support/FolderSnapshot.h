#pragma once
// Every entry under a folder with its contents ("/" for a folder, "->target"
// for a link), to show that something left a folder as it was.
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace kalvora::test {

inline std::map<std::string, std::string> FolderSnapshot(const std::string& folder) {
  std::map<std::string, std::string> entries;
  for (const auto& e : std::filesystem::recursive_directory_iterator(folder)) {
    std::string name = std::filesystem::relative(e.path(), folder).string();
    if (e.is_symlink()) {
      entries[name] = "->" + std::filesystem::read_symlink(e.path()).string();
    } else if (e.is_directory()) {
      entries[name] = "/";
    } else {
      std::ifstream in(e.path(), std::ios::binary);
      entries[name] = std::string(std::istreambuf_iterator<char>(in), {});
    }
  }
  return entries;
}

}  // namespace kalvora::test
