/*
 * Checks how a station folder is loaded and when it is refused. LoadStation combines a settings
 * store with the folder's configuration, fills in defaults, creates the files that are absent and
 * returns a refusal, while CheckStartable gives its verdict from the folder alone and must leave
 * it untouched. The first tests use a Station with a chosen SystemID and a store they may fill
 * beforehand; the last one writes its own files so that either of them can be left out.
 */
#include <gtest/gtest.h>

#include "core/app/Startup.h"
#include "core/text/Cp932.h"
#include "support/FolderSnapshot.h"
#include "support/TempDir.h"

namespace kalvora {
namespace {

// A station folder with a configuration for the given SystemID.
struct Station {
  test::TempDir dir;
  explicit Station(const std::string& systemId) {
    dir.Write("初期設定/KENTEICONFIG.ini", "[System]\r\nSystemID=" + systemId + "\r\n");
  }
  // The store belongs to the caller, so a test can set values before the load and look afterwards
  // at what the load added.
  StationLoad Load(SettingsStore& store) { return LoadStation(store, dir.path(), {1024, 768}); }
};

TEST(Startup, MissingSettingsAreStoredWithDefaults) {
  Station station("504");
  SettingsStore store;
  StationLoad load = station.Load(store);
  ASSERT_EQ(load.refusal, StartupRefusal::kNone);
  EXPECT_EQ(Cp932ToUtf8(load.settings.schoolName), "塾名未設定");
  EXPECT_EQ(Cp932ToUtf8(load.settings.schoolNumber), "塾番号未設定");
  EXPECT_EQ(Cp932ToUtf8(load.settings.defaultGrade), "２０級");
  EXPECT_EQ(load.settings.printTiming, "AFT");
  EXPECT_EQ(load.settings.printThreshold, "10");
  EXPECT_TRUE(load.settings.SoundIsPreloaded());
  // The defaults must be in the store as well, not just in the returned settings.
  std::string v;
  EXPECT_EQ(store.Get(kSettingsSection, "APKeyJNM", v), 0);
  EXPECT_EQ(store.Get(kSettingsSection, "APKeyJSX", v), 0);
  EXPECT_EQ(load.config.body.number, 3);
  // Station wrote nothing but the configuration, so this file and the next were created by the
  // load.
  EXPECT_EQ(station.dir.Read("初期設定/SYSTEM.DAT"), "A:\r\n");
  EXPECT_EQ(station.dir.Read("初期設定/INIT.DAT").size(), 31u * 2 + 2);
}

TEST(Startup, RefusalsForUndefinedSchoolAndUnknownBody) {
  struct Case {
    const char* key;
    const char* value;
    const char* systemId;
    StartupRefusal refusal;
  } cases[] = {
      {"APKeyJNM", " ", "504", StartupRefusal::kSchoolName},
      {"APKeyJNO", " ", "504", StartupRefusal::kSchoolNumber},
      {"APKeyJNM", "  ", "101", StartupRefusal::kNone},  // two blanks are a name
      {"APKeyJNM", "x", " ", StartupRefusal::kUnknownBody},
      {"APKeyJNM", "x", "999", StartupRefusal::kUnknownBody},
      {"APKeyJNM", "x", "302", StartupRefusal::kNone},
  };
  for (const auto& c : cases) {
    Station station(c.systemId);
    SettingsStore store;
    // One key is set and the rest are absent. Absent is not the same as undefined: in the school
    // number case the name is missing too, gets its default and causes no refusal, whereas a
    // single blank does.
    store.Set(kSettingsSection, c.key, c.value);
    EXPECT_EQ(station.Load(store).refusal, c.refusal)
        << c.key << "=[" << c.value << "] " << c.systemId;
  }
}

TEST(Startup, LongSettingsAreCutToTheFrameCapacities) {
  Station station("504");
  SettingsStore store;
  store.Set(kSettingsSection, "APKeyJNO", std::string(40, '9'));
  store.Set(kSettingsSection, "APKeyJSP", "200");
  StationLoad load = station.Load(store);
  // Both values are cut as text, not limited as numbers: 40 nines become 16, and "200" becomes
  // "20".
  EXPECT_EQ(load.settings.schoolNumber, std::string(16, '9'));
  EXPECT_EQ(load.settings.printThreshold, "20");
}

// The same refusals as the full load, decided without creating or changing a file.
TEST(Startup, CheckStartableReadsOnly) {
  struct Case {
    const char* settings;  // plain text of Registration.dat; null: no file
    // Null and "" differ: without the file the folder is no station, while an empty string still
    // writes a [System] section with no SystemID, which is an unknown body.
    const char* kentei;    // null: no file
    StartupRefusal refusal;
  } cases[] = {
      {"Orlavex-APKeyJNM\t \r\n", "SystemID=504", StartupRefusal::kSchoolName},
      {"Orlavex-APKeyJNO\t \r\n", "SystemID=504", StartupRefusal::kSchoolNumber},
      {nullptr, "SystemID=999", StartupRefusal::kUnknownBody},
      {nullptr, nullptr, StartupRefusal::kNoStation},
      {nullptr, "", StartupRefusal::kUnknownBody},
      {"Orlavex-APKeyJNM\tx\r\n", "SystemID=101", StartupRefusal::kNone},
      {nullptr, "SystemID=302", StartupRefusal::kNone},
  };
  for (const auto& c : cases) {
    test::TempDir dir;
    if (c.settings) dir.Write("Registration.dat", SettingsStore::Scramble(c.settings));
    // No line end follows the SystemID, so the last line must be read without one.
    if (c.kentei) dir.Write("初期設定/KENTEICONFIG.ini", std::string("[System]\r\n") + c.kentei);
    // Taken after the test's own writes, so a difference later can come only from the check.
    auto before = test::FolderSnapshot(dir.path());
    EXPECT_EQ(CheckStartable(dir.path()), c.refusal)
        << (c.settings ? c.settings : "-") << " " << (c.kentei ? c.kentei : "-");
    EXPECT_EQ(test::FolderSnapshot(dir.path()), before);
  }
  EXPECT_EQ(CheckStartable(""), StartupRefusal::kNoStation);
}

}  // namespace
}  // namespace kalvora
