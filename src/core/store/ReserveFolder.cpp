/*
 * Works out the reserve folder's path as text, without creating or checking a folder. The station
 * path is made absolute and normalized; its last name, made plain, and a hash of the whole path
 * form the folder name, so the hash tells apart stations whose last names agree.
 */
#include "core/store/ReserveFolder.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "core/platform/FileSystem.h"

namespace kalvora::store {
namespace {

std::string StateHome() {
  const char* state = std::getenv("XDG_STATE_HOME");
  // A relative or empty value is passed over, and an unset or empty HOME gives /tmp/.local/state.
  if (state && state[0] == '/') return state;
  const char* home = std::getenv("HOME");
  return fs::Join(fs::Join(home && *home ? home : "/tmp", ".local"), "state");
}

uint64_t Fnv1a(const std::string& text) {
  uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : text) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  return hash;
}

// The folder's last name, kept to plain characters so the reserve folder's
// name is readable in any file manager.
std::string PlainName(const std::string& name) {
  std::string out;
  for (char c : name) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '_' || c == '.';
    out += plain ? c : '_';
    if (out.size() == 40) break;
  }
  return out.empty() || out == "." || out == ".." ? std::string("station") : out;
}

}  // namespace

std::string ReserveFolderFor(const std::string& stationFolder) {
  namespace stdfs = std::filesystem;
  std::error_code ec;
  stdfs::path station = stdfs::absolute(stationFolder.empty() ? "/" : stationFolder, ec);
  station = station.lexically_normal();
  // Trailing slashes go before hashing, so "/srv/exam/" and "/srv/exam" share one folder. A lone
  // "/" stays; it has no last name, so PlainName returns "station".
  std::string path = station.string();
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  char hash[17];
  std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(Fnv1a(path)));
  const std::string name = PlainName(stdfs::path(path).filename().string()) + "-" + hash;
  return fs::Join(fs::Join(fs::Join(StateHome(), "kalvora"), "results"), name);
}

}  // namespace kalvora::store
