// kalvora-access-code [STATION_FOLDER]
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
#include "core/app/StationPaths.h"
#include "core/screens/AccessCode.h"

namespace {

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
  if (argc > 2) {
    std::cerr << "usage: kalvora-access-code [STATION_FOLDER]\n";
    return 2;
  }
  const std::string folder = argc == 2 ? argv[1] : ".";
  const std::string file = folder + "/" + kalvora::paths::kSettingsFile;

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
