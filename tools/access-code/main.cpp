// kalvora-access-code [STATION-FOLDER]
// Reads a new four-character teacher access code from standard input (twice,
// without echo on a terminal) and stores its salted hash in the station's
// Registration.dat. Run it while the station is closed: the station writes
// its settings back when it ends.
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <string>

#include "core/app/SettingsStore.h"
#include "core/app/StationFolder.h"
#include "core/app/StationPaths.h"
#include "core/platform/FileSystem.h"
#include "core/screens/AccessCode.h"

#ifndef KALVORA_VERSION
#define KALVORA_VERSION "unknown"
#endif

namespace {

constexpr const char* kUsage =
    "usage: kalvora-access-code [STATION-FOLDER]\n"
    "       kalvora-access-code --help | --version\n"
    "\n"
    "Asks twice for a new four-character teacher access code (printable ASCII)\n"
    "and stores it, as a salted hash, in the station's Registration.dat. The\n"
    "station folder defaults to the current folder; the station of an installed\n"
    "program started from the desktop is ~/Kalvora. Run it while the station is\n"
    "closed.\n";

std::string ReadCode(const char* prompt) {
  const bool terminal = isatty(STDIN_FILENO);
  termios saved{};
  if (terminal) {
    tcgetattr(STDIN_FILENO, &saved);
    termios quiet = saved;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    std::cerr << prompt << std::flush;
  }
  std::string line;
  std::getline(std::cin, line);
  if (terminal) {
    tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    std::cerr << "\n";
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string first = argc > 1 ? argv[1] : "";
  if (first == "--help") {
    std::cout << kUsage;
    return 0;
  }
  if (first == "--version") {
    std::cout << "kalvora-access-code " << KALVORA_VERSION << "\n";
    return 0;
  }
  if (argc > 2 || (first.size() > 1 && first[0] == '-')) {
    std::cerr << kUsage;
    return 2;
  }
  // The code belongs to a station: never a settings file of its own where there is none.
  const std::string folder = argc == 2 ? first : kalvora::fs::CurrentDirectory();
  if (!kalvora::IsStationFolder(folder)) {
    std::cerr << folder << " はステーションのフォルダではありません(" << kalvora::paths::kConfigFolder
              << "/ がありません)。変更していません。\n"
              << "ステーションのフォルダを指定して下さい。例: kalvora-access-code ~/Kalvora\n";
    return 1;
  }
  const std::string file = kalvora::fs::Join(folder, kalvora::paths::kSettingsFile);

  std::string code = ReadCode("新しいパスワード(半角4文字): ");
  if (!kalvora::IsWellFormedAccessCode(code)) {
    std::cerr << "パスワードは半角の英数字・記号でちょうど4文字です。変更していません。\n";
    return 1;
  }
  if (ReadCode("もう一度入力して下さい: ") != code) {
    std::cerr << "パスワードが一致しません。変更していません。\n";
    return 1;
  }
  kalvora::SettingsStore settings;
  if (settings.Load(file) != 0 || !kalvora::ChangeAccessCode(settings, code) ||
      settings.Save() != 0) {
    std::cerr << file << " を書き込めませんでした。変更していません。\n";
    return 1;
  }
  std::cerr << "パスワードを変更しました。\n";
  return 0;
}
