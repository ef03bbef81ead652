// kalvora-tool setup: the school's set-up without a display, with the same
// checks and writers as the set-up dialog of the first start.
#include <cstdlib>
#include <filesystem>
#include <map>

#include "KioskSession.h"
#include "ToolCommands.h"
#include "core/app/SchoolSetup.h"
#include "core/app/StationHome.h"
#include "core/app/StationPaths.h"
#include "core/platform/FileSystem.h"

namespace kalvora::tool {
namespace {

// The station program installed beside this tool, linked into a new station.
std::string ProgramBeside(const std::string& self) {
  // An empty result means no program was found. Kiosk then falls back to /usr/bin, while Setup
  // passes it on to CreateStation.
  if (self.empty()) return {};
  std::string program =
      (std::filesystem::path(self).parent_path() / paths::kProgramName).string();
  return fs::IsRegularFile(program) ? program : std::string();
}

// The station the exam session starts, read by kalvora-exam-session.
bool WriteExamStation(const std::string& home, const std::string& station) {
  const std::string folder = home + "/.config/kalvora";
  // The folder has to exist before the file can be written in it; if it cannot be made, the write
  // is skipped.
  return fs::MakeDirectories(folder) &&
         fs::WriteFileAtomic(folder + "/exam-station", station + "\n");
}

}  // namespace

// Reads the words, then does one of three things: shows the present set-up when only a folder is
// given, creates a station in a free folder, or rewrites the set-up of an existing one. Status 2
// makes main print the usage; status 1 comes with a message on err.
int Setup(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  static const char* const kOptions[] = {"--school-name", "--school-number", "--body",
                                         "--template"};
  std::map<std::string, std::string> options;
  std::string folder;
  for (size_t i = 0; i < args.size(); ++i) {
    bool known = false;
    for (const char* option : kOptions) known = known || args[i] == option;
    // An option takes the next word whatever it looks like, and the last value wins when it is
    // repeated. An option without a value, an unknown one or a second folder gives status 2.
    if (known && i + 1 < args.size()) {
      options[args[i]] = args[i + 1];
      ++i;
    } else if (!known && args[i].rfind("--", 0) != 0 && folder.empty()) {
      folder = args[i];
    } else {
      return 2;
    }
  }
  if (folder.empty()) return 2;
  if (options.empty()) {  // only the folder: what it holds now
    if (!std::filesystem::is_directory(folder)) {
      err << "kalvora-tool setup: no station folder " << folder << "\n";
      return 1;
    }
    const SchoolSetup now = ReadSchoolSetup(folder);
    out << "塾名: " << now.name << "\n塾番号: " << now.number << "\n検定団体: " << now.systemId << "\n";
    return 0;
  }
  // Once any option is given these three are required, so --template alone is bad usage and not a
  // request to show the set-up.
  if (!options.count("--school-name") || !options.count("--school-number") ||
      !options.count("--body"))
    return 2;
  const SchoolSetup setup{options["--school-name"], options["--school-number"], options["--body"]};
  // The values are checked before anything is written, so a faulty one leaves the folder
  // untouched.
  if (std::string fault = SchoolSetupFault(setup); !fault.empty()) {
    err << "kalvora-tool setup: " << fault << "\n";
    return 1;
  }
  // Made absolute, so the path no longer depends on the current folder: "a/../st" given in /home
  // becomes /home/st. The step works on the text of the path and does not resolve symbolic links.
  const std::string station = std::filesystem::absolute(folder).lexically_normal().string();
  const std::string self = OwnProgramPath();
  std::string fault;
  // The state of the folder alone decides between creating and rewriting. When it is not free,
  // --template is accepted but has no effect.
  if (IsFreeForNewStation(station)) {
    std::string templateFolder =
        options.count("--template") ? options["--template"] : StationTemplateFolder(self);
    if (templateFolder.empty()) {
      err << "kalvora-tool setup: no station template is installed; give one with --template\n";
      return 1;
    }
    fault = CreateStation(templateFolder, station, ProgramBeside(self), setup);
    if (fault.empty()) out << "新しいステーションを作りました: " << station << "\n";
  } else {
    fault = WriteSchoolSetup(station, setup);
    if (fault.empty()) out << "塾の設定を書き換えました: " << station << "\n";
  }
  if (!fault.empty()) {
    err << "kalvora-tool setup: " << fault << "\n";
    return 1;
  }
  return 0;
}

int Kiosk(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.empty() || args.size() > 2 || (args[0] != "on" && args[0] != "off")) return 2;
  const bool on = args[0] == "on";
  const std::string home = HomeFolder();
  const std::string station = std::filesystem::absolute(
      args.size() == 2 ? args[1] : DefaultStationFolder(home)).lexically_normal().string();
  std::string program = ProgramBeside(OwnProgramPath());
  if (program.empty()) program = std::string("/usr/bin/") + paths::kProgramName;
  // Only switching on needs the folder; switching off still works after the station was moved or
  // deleted.
  if (on && !fs::IsDirectory(station)) {
    err << "kalvora-tool kiosk: no station folder " << station << "\n";
    return 1;
  }
  const std::string folder = AutostartFolder(home);
  if (!SetKioskAutostart(folder, on, program, station)) {
    err << "kalvora-tool kiosk: cannot write in " << folder << "\n";
    return 1;
  }
  out << (on ? "ログイン時に全画面で起動します: " : "ログイン時の起動を止めました: ") << station << "\n";
  // The locked exam session, where the display manager lets it be chosen.
  const char* sudoUser = std::getenv("SUDO_USER");
  // Under sudo, USER can name root, so the user who called sudo is preferred. An empty SUDO_USER
  // counts as unset.
  const char* user = sudoUser && *sudoUser ? sudoUser : std::getenv("USER");
  const char* root = std::getenv("KALVORA_SYSTEM_ROOT");
  // The autostart entry has been changed by now, and a failure from here on does not undo it.
  if (!user || !*user) {
    err << "kalvora-tool kiosk: no user name (USER) for the exam session\n";
    return 1;
  }
  // The station is noted before the session is switched on, because the session reads it to know
  // what to start. Switching off leaves the note in place.
  if (on && !WriteExamStation(home, station)) {
    err << "kalvora-tool kiosk: cannot note the station for the exam session\n";
    return 1;
  }
  return SetExamSession(on, user, root && *root ? root : "", out) ? 0 : 1;
}

}  // namespace kalvora::tool
