// The school's set-up: one check for the dialog and the tool, the writers of
// the settings store and KENTEICONFIG.ini, and a new station from a template.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/app/IniFile.h"
#include "core/app/SchoolSetup.h"
#include "core/app/SettingsStore.h"
#include "core/app/StationHome.h"
#include "core/text/Cp932.h"
#include "support/FolderSnapshot.h"
#include "support/TempDir.h"

namespace kalvora {
namespace {

// The number keeps its leading zero, so it has to travel as text: turned into an integer, "0123"
// would come back as "123" and the read-back checks would fail.
const SchoolSetup kGood{"そろばん教室", "0123", "302"};

std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// The name's limit is 32 bytes counted in CP932, not characters or UTF-8 bytes. Sixteen あ make 32
// bytes and pass, though they take 48 in UTF-8; one more "a" makes 33 and fails. A name of
// half-width and full-width spaces counts as empty, and a character that CP932 cannot hold is
// refused like a tab. The number takes 1 to 16 half-width digits, so full-width １２ fails with the
// same message as letters or a 17th digit.
TEST(SchoolSetup, FaultsOfTheInput) {
  struct Case {
    SchoolSetup setup;
    const char* fault;  // part of the message; empty: accepted
  } cases[] = {
      {kGood, ""},
      {{Repeat("あ", 16), "1", "101"}, ""},                // 32 bytes
      {{Repeat("a", 32), "1234567890123456", "504"}, ""},  // the longest of both
      {{"", "1", "101"}, "塾名を入力"},
      {{" 　 ", "1", "101"}, "塾名を入力"},
      {{Repeat("a", 33), "1", "101"}, "長すぎます"},
      {{Repeat("あ", 16) + "a", "1", "101"}, "長すぎます"},
      {{"教室\t1", "1", "101"}, "使えない文字"},
      {{"教室😀", "1", "101"}, "使えない文字"},
      {{"教室", "", "101"}, "塾番号を入力"},
      {{"教室", "12a", "101"}, "半角数字"},
      {{"教室", "１２", "101"}, "半角数字"},
      {{"教室", "12345678901234567", "101"}, "半角数字"},
      {{"教室", "1", "999"}, "検定団体"},
      {{"教室", "1", ""}, "検定団体"},
  };
  for (const auto& c : cases) {
    std::string fault = SchoolSetupFault(c.setup);
    // Accepted input needs its own exact check, because find("") succeeds in every string and
    // would let any fault pass.
    if (*c.fault == '\0') {
      EXPECT_EQ(fault, "") << c.setup.name;
    } else {
      EXPECT_NE(fault.find(c.fault), std::string::npos) << c.setup.name << ": " << fault;
    }
  }
}

// A station with settings and a configuration of its own.
struct SetUpStation {
  test::TempDir dir;
  SetUpStation() {
    // The store's text is one "key, tab, value" line per setting, scrambled as a whole. It has a
    // name but no number yet, so one write must both replace a line and add one.
    dir.Write("Registration.dat",
              SettingsStore::Scramble("Orlavex-APKeyJNM\tOld\r\nOrlavex-APKeyJSP\t20\r\n"));
    // The key "systemid = 504" is written in lower case and with spaces on purpose: the writer
    // must recognise it as SystemID and not add a second line.
    dir.Write("初期設定/KENTEICONFIG.ini",
              "; school\r\n[System]\r\nDisplayMode=H768\r\nsystemid = 504\r\nSpeedID=3\r\n");
  }
};

TEST(SchoolSetup, WritesOnlyTheSchoolsValues) {
  SetUpStation station;
  ASSERT_EQ(WriteSchoolSetup(station.dir.path(), kGood), "");
  // The name is replaced where it stood, the unrelated JSP line stays untouched, and the missing
  // number is added at the end. The store holds the name in CP932, while SchoolSetup carries it in
  // UTF-8.
  EXPECT_EQ(SettingsStore::Unscramble(station.dir.Read("Registration.dat")),
            "Orlavex-APKeyJNM\t" + Utf8ToCp932("そろばん教室") +
                "\r\nOrlavex-APKeyJSP\t20\r\nOrlavex-APKeyJNO\t0123\r\n");
  // The old line is rewritten in place as SystemID=302; the comment, the order and the other keys
  // survive.
  EXPECT_EQ(station.dir.Read("初期設定/KENTEICONFIG.ini"),
            "; school\r\n[System]\r\nDisplayMode=H768\r\nSystemID=302\r\nSpeedID=3\r\n");
  SchoolSetup read = ReadSchoolSetup(station.dir.path());
  EXPECT_EQ(read.name, kGood.name);
  EXPECT_EQ(read.number, kGood.number);
  EXPECT_EQ(read.systemId, kGood.systemId);
}

TEST(SchoolSetup, BadInputWritesNothing) {
  for (const SchoolSetup& bad : {SchoolSetup{"", "1", "101"}, SchoolSetup{Repeat("a", 33), "1", "101"},
                                 SchoolSetup{"x", "1x", "101"}, SchoolSetup{"x", "1", "102"}}) {
    // Each bad input gets a fresh station, so a stray write in one round cannot hide in the next
    // round's starting state.
    SetUpStation station;
    auto before = test::FolderSnapshot(station.dir.path());
    EXPECT_NE(WriteSchoolSetup(station.dir.path(), bad), "");
    EXPECT_EQ(test::FolderSnapshot(station.dir.path()), before) << bad.name;
  }
}

TEST(SchoolSetup, AFullStoreKeepsItsValuesAndSaysSo) {
  SetUpStation station;
  station.dir.Write("Registration.dat",
                    SettingsStore::Scramble("Orlavex-APKeyXXX\t" + std::string(4060, 'x') + "\r\n"));
  auto before = test::FolderSnapshot(station.dir.path());
  EXPECT_NE(WriteSchoolSetup(station.dir.path(), kGood), "");
  // The snapshot covers the whole folder, so KENTEICONFIG.ini must not have changed either when
  // the store refuses the values.
  EXPECT_EQ(test::FolderSnapshot(station.dir.path()), before);
}

// A small template as the installed one is laid out.
struct Template {
  test::TempDir dir;
  Template() {
    // There is no SystemID here, so creating a station has to add the line and not only replace
    // one.
    dir.Write("初期設定/KENTEICONFIG.ini", "[System]\r\nDisplayMode=full\r\n");
    dir.Write("初期設定/TVSRRUL.DAT", "! moves\r\n");
    dir.Write("PNG/H600/back.png", "png");
    // Read-only like an installed file, to prove that the station's copy becomes writable for its
    // owner.
    std::filesystem::permissions(dir.Path("初期設定/TVSRRUL.DAT"), std::filesystem::perms::owner_read);
  }
};

TEST(SchoolSetup, ANewStationFromTheTemplate) {
  Template tmpl;
  test::TempDir home;
  const std::string station = home.Path("Kalvora");
  ASSERT_EQ(CreateStation(tmpl.dir.path(), station, "/usr/bin/kalvora", kGood), "");

  auto files = test::FolderSnapshot(station);
  // FolderSnapshot shows a link as "->" and its target, and a folder as "/".
  EXPECT_EQ(files["kalvora"], "->/usr/bin/kalvora");
  EXPECT_EQ(files["PNG/H600/back.png"], "png");
  EXPECT_EQ(files["初期設定/TVSRRUL.DAT"], "! moves\r\n");
  // The template has none of these data folders; CreateStation must make them itself.
  for (const char* data : {"DATA", "DATABASE", "DATANAME", "DATABACK", "DATATEMP"})
    EXPECT_EQ(files[data], "/") << data;
  EXPECT_EQ(files["初期設定/KENTEICONFIG.ini"], "[System]\r\nDisplayMode=full\r\nSystemID=302\r\n");
  EXPECT_EQ(ReadSchoolSetup(station).name, kGood.name);
  // The school may change its copy of the template's files.
  EXPECT_TRUE(std::filesystem::status(station + "/初期設定/TVSRRUL.DAT").permissions() ==
              (std::filesystem::perms::owner_read | std::filesystem::perms::owner_write));
  // Nothing else is left beside it.
  EXPECT_EQ(test::FolderSnapshot(home.path()).size(), files.size() + 1);
}

TEST(SchoolSetup, ANewStationNeedsGoodInputAndAFreePlace) {
  Template tmpl;
  test::TempDir home;
  // The two failures differ: first an empty school name, then a template folder that does not
  // exist. Neither may leave a half-made station behind.
  EXPECT_NE(CreateStation(tmpl.dir.path(), home.Path("Kalvora"), "", {"", "1", "101"}), "");
  EXPECT_NE(CreateStation(home.Path("none"), home.Path("Kalvora"), "", kGood), "");
  EXPECT_TRUE(test::FolderSnapshot(home.path()).empty());

  home.Write("Kalvora/results.txt", "keep");
  EXPECT_FALSE(IsFreeForNewStation(home.Path("Kalvora")));
  EXPECT_NE(CreateStation(tmpl.dir.path(), home.Path("Kalvora"), "", kGood), "");
  // The two entries are the Kalvora folder and its results.txt, so the refused call added nothing.
  EXPECT_EQ(test::FolderSnapshot(home.path()).size(), 2u);

  // An empty folder standing in the place is taken.
  std::filesystem::create_directory(home.Path("Empty"));
  // The program path is empty here, and the station is still set up.
  EXPECT_EQ(CreateStation(tmpl.dir.path(), home.Path("Empty"), "", kGood), "");
  EXPECT_EQ(ReadSchoolSetup(home.Path("Empty")).number, "0123");
}

TEST(StationHome, KioskEntryQuotesItsPaths) {
  // The Exec value is escaped twice, first for its quoted argument and then as a desktop entry
  // string, so a quote or a dollar sign ends up behind two backslashes. A percent sign is doubled
  // because a single one starts a field code.
  std::string entry = KioskAutostartEntry("/usr/bin/kalvora", "/home/t/My \"Station\" $1 100%");
  EXPECT_NE(entry.find("Exec=\"/usr/bin/kalvora\" --station \"/home/t/My \\\\\"Station\\\\\" "
                       "\\\\$1 100%%\"\n"),
            std::string::npos)
      << entry;
  // A desktop leaves the entry alone once the program is gone.
  EXPECT_NE(entry.find("\nTryExec=/usr/bin/kalvora\n"), std::string::npos) << entry;
  // TryExec is a plain string without argument quoting, so a backslash is only doubled once.
  EXPECT_NE(KioskAutostartEntry("/opt/k\\alvora", "/s").find("\nTryExec=/opt/k\\\\alvora\n"),
            std::string::npos);

  test::TempDir config;
  const std::string folder = config.Path("autostart");
  // The autostart folder does not exist yet: asking must simply answer no, and switching on must
  // create it.
  EXPECT_FALSE(KioskAutostartIsOn(folder));
  ASSERT_TRUE(SetKioskAutostart(folder, true, "/usr/bin/kalvora", "/home/t/Kalvora"));
  EXPECT_TRUE(KioskAutostartIsOn(folder));
  EXPECT_EQ(config.Read("autostart/kalvora-kiosk.desktop"),
            KioskAutostartEntry("/usr/bin/kalvora", "/home/t/Kalvora"));
  // Switching off needs no paths, hence the empty ones.
  ASSERT_TRUE(SetKioskAutostart(folder, false, "", ""));
  EXPECT_FALSE(KioskAutostartIsOn(folder));
  EXPECT_TRUE(SetKioskAutostart(folder, false, "", "")) << "off when already off";
}

TEST(StationHome, TheTemplateLiesBesideTheInstalledProgram) {
  test::TempDir prefix;
  prefix.Write("bin/kalvora", "");
  // The template is looked for relative to the program, from bin/ across to share/; while that
  // folder is missing the answer is empty.
  EXPECT_EQ(StationTemplateFolder(prefix.Path("bin/kalvora")), "");
  prefix.Write("share/kalvora/station-template/PNG/x", "");
  EXPECT_EQ(StationTemplateFolder(prefix.Path("bin/kalvora")),
            prefix.Path("share/kalvora/station-template"));
  EXPECT_EQ(StationTemplateFolder(""), "");
  EXPECT_EQ(DefaultStationFolder("/home/t"), "/home/t/Kalvora");
}

}  // namespace
}  // namespace kalvora
