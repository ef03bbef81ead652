/*
 * Checks which folder the program takes as its station, and why. The candidates are tried in a
 * fixed order: a folder given by the caller, the current folder, a single station among its
 * sub-folders, the user's station, and last a new station for the user. Each answer carries its
 * source, the folder, and a reason that is filled only when no folder was chosen. Most tests build
 * their folders under one temporary folder; the root and system folder tests use real paths of the
 * machine.
 */
#include "core/app/StationFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "support/TempDir.h"

namespace kalvora {
namespace {

namespace stdfs = std::filesystem;

// Station folders, half stations and look-alikes under one temporary folder.
struct Places {
  test::TempDir dir;
  void Station(const std::string& name, bool withProgram = true) const {
    dir.Write(name + "/初期設定/KENTEICONFIG.ini", "[System]\r\nSystemID=504\r\n");
    // An empty file named kalvora is enough to count as the program. Without it the folder is a
    // half station that has just its configuration.
    if (withProgram) dir.Write(name + "/kalvora", "");
  }
  StationChoice Choose(const std::string& given, const std::string& current,
                       const std::string& user = "home/Kalvora") const {
    // The given folder is passed on as it stands, so it may be relative, while the other two
    // become full paths. An empty user stays empty and means that there is no user's station to
    // fall back on.
    return ChooseStationFolder({given, dir.Path(current), user.empty() ? "" : dir.Path(user)});
  }
};

TEST(StationFolder, OneRuleFromTheGivenFolderToTheUsersStation) {
  // The cases follow the order of the rule. A given folder needs only its configuration, so s is
  // accepted without a program, but a given folder that fails ends the search with no fallback.
  // Among sub-folders the program is needed too: top/half does not compete with top/station.
  struct Case {
    const char* name;
    std::function<void(const Places&)> arrange;
    const char* given;
    const char* current;
    StationSource source;
    const char* folder;  // relative to the places; "" for none
  } cases[] = {
      {"given, relative to the current folder", [](auto& p) { p.Station("s", false); }, "../s",
       "work", StationSource::kGiven, "s"},
      {"given, but no station", [](auto& p) { p.dir.Write("s/kalvora", ""); }, "s", "",
       StationSource::kNone, ""},
      {"the current folder", [](auto& p) { p.Station("here"); }, "", "here",
       StationSource::kCurrent, "here"},
      {"a program link without 初期設定 is passed over",
       [](auto& p) {
         p.dir.Write("here/kalvora", "");
         p.Station("home/Kalvora");
       },
       "", "here", StationSource::kUser, "home/Kalvora"},
      {"the one station sub-folder",
       [](auto& p) {
         // This makes top/kalvora a folder with no configuration, which must not be counted as a
         // second station beside top/station.
         p.dir.Write("top/kalvora/README", "a copy of the sources");
         p.Station("top/station");
         p.Station("top/half", false);
         p.Station("home/Kalvora");
       },
       "", "top", StationSource::kSubfolder, "top/station"},
      {"several sub-folders: the user's station",
       [](auto& p) {
         // Two complete stations under the current folder are ambiguous, so neither is taken as a
         // sub-folder. The user's station is then chosen by its own path, although it is one of
         // the two.
         p.Station("home/Kalvora");
         p.Station("home/Kalvora-old");
       },
       "", "home", StationSource::kUser, "home/Kalvora"},
      {"several sub-folders, and ~/Kalvora in other use",
       [](auto& p) {
         p.Station("top/a");
         p.Station("top/b");
         // A folder that holds other files is neither a station nor free for a new one, so the
         // last two choices fall away as well.
         p.dir.Write("home/Kalvora/notes.txt", "");
       },
       "", "top", StationSource::kNone, ""},
      {"no station anywhere: the first start", [](auto& p) { p.dir.Write("here/x", ""); }, "",
       "here", StationSource::kNewUser, "home/Kalvora"},
      {"an empty ~/Kalvora takes the first start",
       [](auto& p) { stdfs::create_directories(p.dir.Path("home/Kalvora")); }, "", "home",
       StationSource::kNewUser, "home/Kalvora"},
      {"~/Kalvora in use by something else", [](auto& p) { p.dir.Write("home/Kalvora/a", ""); },
       "", "home", StationSource::kNone, ""},
  };
  for (const auto& c : cases) {
    Places places;
    // Made before the case is arranged, since some cases put nothing into the current folder, and
    // "../s" has to start from a folder that exists.
    stdfs::create_directories(places.dir.Path(c.current));
    c.arrange(places);
    StationChoice choice = places.Choose(c.given, c.current);
    EXPECT_EQ(choice.source, c.source) << c.name;
    // The result is compared as text, so "../s" from work must come back resolved, without the
    // dots.
    EXPECT_EQ(choice.folder, *c.folder ? places.dir.Path(c.folder) : "") << c.name;
    EXPECT_EQ(choice.reason.empty(), c.source != StationSource::kNone) << c.name;
  }
}

TEST(StationFolder, WithoutAnInstalledProgramNoUsersStation) {
  Places places;
  places.Station("home/Kalvora");
  stdfs::create_directories(places.dir.Path("here"));
  StationChoice choice = places.Choose("", "here", "");
  EXPECT_EQ(choice.source, StationSource::kNone);
  // The user's station is complete here but was not offered, so the search fails and the message
  // has to name the folder it started from.
  EXPECT_NE(choice.reason.find(places.dir.Path("here")), std::string::npos) << choice.reason;
}

// From the root folder, /bin, /lib and /sbin lead into /usr: never a station
// there, whatever they hold, and the user's station runs.
TEST(StationFolder, FromTheRootTheUsersStationRuns) {
  Places places;
  places.Station("home/Kalvora");
  StationChoice choice = ChooseStationFolder({"", "/", places.dir.Path("home/Kalvora")});
  EXPECT_EQ(choice.source, StationSource::kUser);
  EXPECT_EQ(choice.folder, places.dir.Path("home/Kalvora"));
}

TEST(StationFolder, LinksAreFollowedOnlyOutsideTheSystemFolders) {
  for (const char* system : {"/", "/usr", "/usr/bin", "/bin", "/etc/kalvora", "/proc/1/cwd",
                             "/var/lib/x", "/usr/local/../bin"})
    EXPECT_TRUE(IsSystemFolder(system)) << system;
  // /usrdata starts with the same letters as /usr, so whole folder names must be compared and not
  // just the start of the text.
  for (const char* other : {"/home/school/Kalvora", "/srv/stations/a", "/tmp/x", "/usrdata",
                            "/media/usb", "/mnt/share"})
    EXPECT_FALSE(IsSystemFolder(other)) << other;

  // A link to a station elsewhere (a shared folder, say) is a sub-folder like any other.
  Places places;
  places.Station("share/station");
  stdfs::create_directories(places.dir.Path("here"));
  stdfs::create_directory_symlink(places.dir.Path("share/station"), places.dir.Path("here/exam"));
  StationChoice choice = places.Choose("", "here", "");
  EXPECT_EQ(choice.source, StationSource::kSubfolder);
  // The answer is the path of the link itself, not the place it leads to.
  EXPECT_EQ(choice.folder, places.dir.Path("here/exam"));
}

}  // namespace
}  // namespace kalvora
