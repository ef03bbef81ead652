// kalvora-tool: problem sets and record files for the people who install and
// maintain stations.
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "ToolCommands.h"
#if KALVORA_TOOL_SOUND
#include "SoundOffsetCommand.h"
#endif
#include "core/platform/FileSystem.h"
#include "core/text/Tokens.h"

namespace {

#ifndef KALVORA_VERSION
// Used only when the build does not define the name itself; --version prints it.
#define KALVORA_VERSION "unknown"
#endif

// Maps the command line onto the tool's commands and returns their status to the shell. main
// answers --help and --version first, then hands the commands that read their own options their
// words unparsed. The rest go through Parse, which sorts options and plain words into one
// Arguments, and are then chosen by name and number of words. What matches no command, and a
// status 2 from one that reads its own words, ends in this text.
constexpr const char* kUsage =
    "usage:\n"
    "  kalvora-tool pack [--utf8] [--plain] TEXT-FILE RECORD-FILE\n"
    "  kalvora-tool unpack [--utf8] [--plain] RECORD-FILE [TEXT-FILE]\n"
    "  kalvora-tool check RECORD-FILE\n"
    "  kalvora-tool check [--builds N] STATION-FOLDER [SET]\n"
    "  kalvora-tool sets STATION-FOLDER\n"
    "  kalvora-tool test [--seed N] STATION-FOLDER SET GRADE\n"
    "  kalvora-tool setup STATION-FOLDER [--school-name NAME --school-number NUMBER\n"
    "                     --body 101|302|504 [--template FOLDER]]\n"
    "  kalvora-tool kiosk on|off [STATION-FOLDER]\n"
    "  kalvora-tool sound-offset [STATION-FOLDER] [--offset MS]\n"
    "  kalvora-tool backup [STATION-FOLDER] [DEST]\n"
    "  kalvora-tool verify SNAPSHOT\n"
    "  kalvora-tool restore SNAPSHOT STATION-FOLDER\n"
    "  kalvora-tool --help | --version\n"
    "\n"
    "In the text form each line is one record. A line that ends in CR LF is a record\n"
    "ending in CR LF; a line ending in LF alone is a record without a line end.\n"
    "--utf8: the text file is UTF-8 (the station's files are code page 932).\n"
    "--plain: the record file has no key and no checksum.\n"
    "check on a station folder builds every grade line's test N times (30) as an exam\n"
    "start does, within its time budget, and names the lines that fail or build slowly.\n"
    "GRADE: the grade number (1 = ２０級 ... 30 = 十段) or its text, e.g. ３級.\n"
    "setup: sets the school of a station folder; a folder that does not exist yet\n"
    "(or is empty) becomes a new station from the installed template. Body 101\n"
    "サヴィネ会, 302 ミルトア会, 504 コルベナ会. Run it while the station is closed.\n"
    "Without the options it shows the station's school and body.\n"
    "kiosk: starts the station (default ~/Kalvora) full screen at log-in, for exam days.\n"
    "sound-offset: flashes a square with the station's number cue; the arrow keys move\n"
    "the sound earlier or later (-200..200 ms) until both come together, Enter keeps\n"
    "the value as SoundOffsetMs in KENTEICONFIG.ini. Needs a display and sound.\n"
    "backup: writes a dated copy (snapshot) of the station's data into DEST/YYYYMMDD\n"
    "with a manifest of every file's size and SHA-256, reads it back and checks it,\n"
    "and keeps the 7 newest days and 8 weeks before them there. Without DEST the copy\n"
    "goes onto the one USB stick (the station's UsbOutputFolder when set), into\n"
    "KalvoraBackup/. One argument is the station folder when it holds 初期設定/,\n"
    "else DEST; the station defaults to ~/Kalvora. The station makes its own copy a\n"
    "day in STATION-FOLDER/DATABACK.\n"
    "verify: checks a snapshot against its manifest and names every file changed,\n"
    "truncated, removed or added.\n"
    "restore: checks the snapshot, moves the station's data aside into\n"
    "DATABACK/before-restore-<time>/ (itself a snapshot), copies the snapshot in\n"
    "and checks it. Run it while the station is closed.\n"
    "Exit status of backup, verify, restore: 0 done, 1 failed, 2 bad usage, 3 no such\n"
    "station, destination or snapshot (or not exactly one stick), 4 destination\n"
    "full, 5 destination read-only, 6 a snapshot that fails its manifest, 7 a\n"
    "station is running.\n";

// Goes to cerr, unlike --help, so that redirected output does not receive the usage text. The 2
// equals kStatusUsage.
int Usage() {
  std::cerr << kUsage;
  return 2;
}

// What Parse collects for the commands that share its options. Each of them accepts all these
// options, even those it makes no use of. The fixed default seed makes `test` start from the same
// seed when none is given.
struct Arguments {
  kalvora::tool::RecordOptions record;
  uint32_t seed = 1;
  int builds = 30;
  std::vector<std::string> words;
};

// Starts at index 2, after the program and the command. Options may stand before, between or after
// the words. On false, main prints the usage and does not use what was read so far.
bool Parse(int argc, char** argv, Arguments& a) {
  for (int i = 2; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--utf8") {
      a.record.utf8 = true;
    } else if (arg == "--plain") {
      a.record.plain = true;
    } else if (arg == "--seed" && i + 1 < argc) {
      int seed = 0;
      // The increment consumes the value, so it is not read again as a word. The cast below wraps
      // a negative number: -1 becomes 4294967295.
      if (!kalvora::ParseInt(argv[++i], seed)) return false;
      a.seed = static_cast<uint32_t>(seed);
    } else if (arg == "--builds" && i + 1 < argc) {
      // At least one build is required, since CheckSets takes a median and a maximum from the
      // times.
      if (!kalvora::ParseInt(argv[++i], a.builds) || a.builds < 1) return false;
    } else if (arg.size() > 2 && arg.rfind("--", 0) == 0) {
      // Catches unknown options, and also --seed or --builds as the last word, where the value is
      // missing. A single "-" does not match and stays a word, as Unpack takes it for standard
      // output.
      return false;
    } else {
      a.words.push_back(arg);
    }
  }
  return true;
}

// Any existing folder passes. This is only to tell the two forms of check apart; LoadStation looks
// for the set list later.
bool IsStationFolder(const std::string& path) {
  return kalvora::fs::IsDirectory(path);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace kalvora::tool;
  Arguments a;
  // Has to come before the first use of argv[1].
  if (argc < 2) return Usage();
  if (std::strcmp(argv[1], "--help") == 0) {
    std::cout << kUsage;
    return 0;
  }
  if (std::strcmp(argv[1], "--version") == 0) {
    std::cout << "kalvora-tool " << KALVORA_VERSION << "\n";
    return 0;
  }
  const std::string command = argv[1];
#if KALVORA_TOOL_SOUND
  // In a build without sound this branch is gone, and the command ends in the usage text like an
  // unknown one.
  if (command == "sound-offset") {
    const int status = SoundOffset({argv + 2, argv + argc}, std::cout, std::cerr);
    return status == 2 ? Usage() : status;
  }
#endif
  if (command == "backup" || command == "verify" || command == "restore") {
    // These words must not go through Parse, which would refuse options it does not know and
    // swallow the ones it does.
    std::vector<std::string> args(argv + 2, argv + argc);
    const int status = command == "backup"   ? Backup(args, std::cout, std::cerr)
                       : command == "verify" ? Verify(args, std::cout, std::cerr)
                                             : Restore(args, std::cout, std::cerr);
    return status == kStatusUsage ? Usage() : status;
  }
  // Parse would refuse --school-name and the like as unknown, so setup and kiosk are kept away
  // from it and read their words themselves below.
  if (command != "setup" && command != "kiosk" && !Parse(argc, argv, a)) return Usage();
  if (command == "setup" || command == "kiosk") {
    std::vector<std::string> args(argv + 2, argv + argc);
    int status =
        command == "setup" ? Setup(args, std::cout, std::cerr) : Kiosk(args, std::cout, std::cerr);
    return status == 2 ? Usage() : status;
  }
  const auto& w = a.words;
  if (command == "pack" && w.size() == 2) return Pack(w[0], w[1], a.record, std::cerr);
  // With no text file named, "-" sends the text to standard output.
  if (command == "unpack" && (w.size() == 1 || w.size() == 2)) {
    return Unpack(w[0], w.size() == 2 ? w[1] : "-", a.record, std::cout, std::cerr);
  }
  // check has two forms, told apart by whether the first word is a folder. This one must stand
  // before the record file form, since both accept a single word. Two words without a folder match
  // neither and give the usage.
  if (command == "check" && !w.empty() && w.size() <= 2 && IsStationFolder(w[0])) {
    // Stays 0, meaning every set, when no number is given.
    int set = 0;
    if (w.size() == 2 && !kalvora::ParseInt(w[1], set)) return Usage();
    return CheckSets(w[0], set, a.builds, std::cout, std::cerr);
  }
  if (command == "check" && w.size() == 1) return Check(w[0], std::cout, std::cerr);
  if (command == "sets" && w.size() == 1) return ListSets(w[0], std::cout, std::cerr);
  // The grade is passed on as text, because it may be a number or a name; PrintTest sorts that
  // out.
  if (command == "test" && w.size() == 3) {
    int set = 0;
    if (!kalvora::ParseInt(w[1], set)) return Usage();
    return PrintTest(w[0], set, w[2], a.seed, std::cout, std::cerr);
  }
  // Reached by an unknown command and by a known one with the wrong number of words.
  return Usage();
}
