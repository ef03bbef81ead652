/*
 * Works out where an installed station's folders lie and switches its start at log-in on or off.
 * Paths are derived from the environment and the running program's own location, and a lookup that
 * fails gives an empty string. The autostart entry is rebuilt whole from the program path and
 * station folder each time it is switched on, and its presence alone is the state.
 */
#include "core/app/StationHome.h"

#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>

#include "core/platform/FileSystem.h"

namespace kalvora {
namespace {

// A desktop entry's string values escape these characters.
std::string DesktopString(const std::string& s) {
  std::string out;
  for (char c : s) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      case '\r': out += "\\r"; break;
      default: out += c;
    }
  }
  return out;
}

// An Exec argument: quoted, with the characters the quoting reserves escaped.
std::string ExecArgument(const std::string& s) {
  // Two layers of escaping, in this order: the argument's quoting first, then the string escaping
  // over the result. A folder named a$b becomes "a\$b" and is written as "a\\$b"; a percent sign
  // is doubled because Exec reads it as a field code.
  std::string quoted = "\"";
  for (char c : s) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
    if (c == '%') quoted += '%';
    quoted += c;
  }
  return DesktopString(quoted + "\"");
}

}  // namespace

std::string DefaultStationFolder(const std::string& home) {
  return fs::Join(home, kDefaultStationFolderName);
}

std::string HomeFolder() {
  const char* home = std::getenv("HOME");
  return home ? home : "";
}

std::string OwnProgramPath() {
  char buffer[PATH_MAX];
  // readlink adds no terminating zero, so the string is built from the returned length.
  ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  return n > 0 ? std::string(buffer, static_cast<size_t>(n)) : std::string();
}

std::string StationTemplateFolder(const std::string& programPath) {
  if (programPath.empty()) return {};
  // Two levels up from the program: /usr/bin/x gives /usr, hence
  // /usr/share/kalvora/station-template.
  std::filesystem::path prefix = std::filesystem::path(programPath).parent_path().parent_path();
  std::string folder = (prefix / "share" / "kalvora" / "station-template").string();
  if (fs::IsDirectory(folder)) return folder;
#ifdef KALVORA_BUILD_TREE
  // The closing slash keeps a program in /build2 from matching the tree /build.
  const std::string tree = std::string(KALVORA_BUILD_TREE) + "/";
  folder = tree + "station-template";
  if (programPath.rfind(tree, 0) == 0 && fs::IsDirectory(folder)) return folder;
#endif
  return {};
}

std::string AutostartFolder(const std::string& home) {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  // A relative or empty XDG_CONFIG_HOME is ignored, as an unset one is.
  std::string base = config && *config == '/' ? config : fs::Join(home, ".config");
  return fs::Join(base, "autostart");
}

std::string KioskAutostartEntry(const std::string& programPath, const std::string& stationFolder) {
  return "[Desktop Entry]\n"
         "Type=Application\n"
         "Name=Kalvora (exam day)\n"
         "Name[ja]=カルボラ(検定日)\n"
         "Comment=Starts the certification-test station full screen at log-in\n"
         "Comment[ja]=ログインと同時に検定ステーションを全画面で起動します\n"
         // Once the package is removed the desktop skips the entry instead of failing at log-in.
         "TryExec=" + DesktopString(programPath) + "\n" +
         "Exec=" + ExecArgument(programPath) + " --station " + ExecArgument(stationFolder) + "\n"
         "Icon=kalvora\n"
         "Terminal=false\n"
         "X-GNOME-Autostart-enabled=true\n";
}

bool SetKioskAutostart(const std::string& autostartFolder, bool on, const std::string& programPath,
                       const std::string& stationFolder) {
  const std::string entry = fs::Join(autostartFolder, kKioskAutostartName);
  // Switching off succeeds when there is no entry to remove.
  if (!on) return !fs::Exists(entry) || fs::RemoveFile(entry);
  return fs::MakeDirectories(autostartFolder) &&
         fs::WriteFileAtomic(entry, KioskAutostartEntry(programPath, stationFolder));
}

bool KioskAutostartIsOn(const std::string& autostartFolder) {
  return fs::IsRegularFile(fs::Join(autostartFolder, kKioskAutostartName));
}

}  // namespace kalvora
