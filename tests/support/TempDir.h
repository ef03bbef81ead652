/*
 * Makes a uniquely named directory when the object is built and deletes it with its contents when
 * the object ends. Names passed to the helpers are relative to it, so a file written under one
 * name is read back under the same one.
 */
#pragma once
// A temporary folder for one test, removed afterwards.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace kalvora::test {

class TempDir {
 public:
  TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "kalvora-XXXXXX").string();
    // mkdtemp fills in the X's in place, so it needs a writable string.
    path_ = mkdtemp(tmpl.data());
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  std::string Path(const std::string& name) const { return path_ + "/" + name; }

  // Writes bytes to a file under the folder, creating sub-folders.
  std::string Write(const std::string& name, const std::string& bytes) const {
    std::filesystem::path p = Path(name);
    std::filesystem::create_directories(p.parent_path());
    // The unnamed stream closes with this statement, before the path is returned.
    std::ofstream(p, std::ios::binary) << bytes;
    return p.string();
  }

  std::string Read(const std::string& name) const {
    std::ifstream in(Path(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 private:
  std::string path_;
};

}  // namespace kalvora::test
