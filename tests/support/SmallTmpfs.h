#pragma once
// A small tmpfs mounted on a folder for one test, so that the test can fill a
// real file system to its last byte (mounting needs root, as CI runs);
// unmounted when the object ends.
#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>

namespace kalvora::test {

class SmallTmpfs {
 public:
  SmallTmpfs(const std::string& folder, size_t bytes) : folder_(folder) {
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
    mounted_ = ::mount("tmpfs", folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0;
    if (!mounted_) error_ = std::strerror(errno);
  }
  ~SmallTmpfs() {
    if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
  }
  SmallTmpfs(const SmallTmpfs&) = delete;
  SmallTmpfs& operator=(const SmallTmpfs&) = delete;

  bool mounted() const { return mounted_; }
  const std::string& error() const { return error_; }

  // Writes a file of that name until no byte more fits.
  void Fill(const std::string& name) const {
    std::ofstream out(folder_ + "/" + name, std::ios::binary);
    const std::string block(4096, 'x');
    while (out.write(block.data(), block.size()) && out.flush()) {
    }
  }

 private:
  std::string folder_;
  bool mounted_ = false;
  std::string error_;
};

}  // namespace kalvora::test
