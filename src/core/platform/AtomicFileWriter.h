#pragma once
// A file written piece by piece that takes its name only once it is complete:
// the pieces go to a temporary file beside the target, which Commit flushes
// and renames over the target. Dropped uncommitted (Discard, or destroyed),
// the temporary file is removed and the target is untouched. Its writing
// steps count for the file layer's fault injection (FileSystem.h).
#include <string>
#include <string_view>

namespace kalvora::fs {

class AtomicFileWriter {
 public:
  AtomicFileWriter() = default;
  ~AtomicFileWriter();
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  // tempPath: empty for target + ".tmp". False when the temporary file cannot be made.
  bool Open(const std::string& path, const std::string& tempPath = {});
  // False once any write has failed (the file is then never committed).
  bool Write(std::string_view bytes);
  bool Commit();
  void Discard();
  bool IsOpen() const { return fd_ >= 0; }

 private:
  bool Flush();

  int fd_ = -1;
  bool failed_ = false;
  std::string path_;
  std::string temp_;
  std::string buffer_;
};

}  // namespace kalvora::fs
