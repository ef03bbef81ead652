#include "core/platform/FileSystem.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace kalvora::fs {
namespace stdfs = std::filesystem;

bool Exists(const std::string& path) {
  std::error_code ec;
  return stdfs::exists(path, ec);
}

bool IsDirectory(const std::string& path) {
  std::error_code ec;
  return stdfs::is_directory(path, ec);
}

bool IsRegularFile(const std::string& path) {
  std::error_code ec;
  return stdfs::is_regular_file(path, ec);
}

std::optional<std::string> ReadFile(const std::string& path, size_t maxBytes) {
  if (IsDirectory(path)) return std::nullopt;
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return std::nullopt;
  std::string data;
  char buf[65536];
  while (data.size() < maxBytes) {
    size_t want = std::min(sizeof buf, maxBytes - data.size());
    size_t got = std::fread(buf, 1, want, f);
    if (got == 0) break;
    data.append(buf, got);
  }
  std::fclose(f);
  return data;
}

namespace {

bool WriteAllAndSync(const std::string& path, const std::string& bytes) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      return false;
    }
    done += static_cast<size_t>(n);
  }
  bool ok = ::fsync(fd) == 0;
  return ::close(fd) == 0 && ok;
}

void SyncFolderOf(const std::string& path) {
  std::string folder = stdfs::path(path).parent_path().string();
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

}  // namespace

bool WriteFileAtomic(const std::string& path, const std::string& bytes,
                     const std::string& tempPath) {
  std::string temp = tempPath.empty() ? path + ".tmp" : tempPath;
  if (!WriteAllAndSync(temp, bytes)) {
    ::unlink(temp.c_str());
    return false;
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    ::unlink(temp.c_str());
    return false;
  }
  SyncFolderOf(path);
  return true;
}

bool ReplaceFile(const std::string& from, const std::string& to) {
  int fd = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  ::fsync(fd);
  ::close(fd);
  if (::rename(from.c_str(), to.c_str()) != 0) return false;
  SyncFolderOf(to);
  return true;
}

bool CopyFile(const std::string& from, const std::string& to, bool overwrite) {
  std::error_code ec;
  auto opts = overwrite ? stdfs::copy_options::overwrite_existing : stdfs::copy_options::none;
  return stdfs::copy_file(from, to, opts, ec) && !ec;
}

bool RemoveFile(const std::string& path) {
  std::error_code ec;
  return stdfs::remove(path, ec) && !ec;
}

bool MakeDirectories(const std::string& path) {
  std::error_code ec;
  stdfs::create_directories(path, ec);
  return IsDirectory(path);
}

bool WildcardMatch(const std::string& pattern, const std::string& name) {
  // Iterative matcher with backtracking on the last '*'; ASCII case folded.
  size_t p = 0, n = 0, starP = std::string::npos, starN = 0;
  auto fold = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || fold(pattern[p]) == fold(name[n]))) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (starP != std::string::npos) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

namespace {

std::vector<std::string> ListEntries(const std::string& folder, bool wantFolders,
                                     const std::string& pattern) {
  std::vector<std::string> names;
  std::error_code ec;
  stdfs::directory_iterator it(folder.empty() ? "." : folder, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    std::error_code typeEc;
    bool isDir = it->is_directory(typeEc);
    if (isDir != wantFolders) continue;
    std::string name = it->path().filename().string();
    if (pattern.empty() || WildcardMatch(pattern, name)) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

std::vector<std::string> FindFiles(const std::string& folder, const std::string& pattern) {
  return ListEntries(folder, false, pattern);
}

std::vector<std::string> ListSubfolders(const std::string& folder) {
  return ListEntries(folder, true, {});
}

std::string Join(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  if (folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

std::string CurrentDirectory() {
  std::error_code ec;
  auto p = stdfs::current_path(ec);
  return ec ? std::string() : p.string();
}

}  // namespace kalvora::fs
