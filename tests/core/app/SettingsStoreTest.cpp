/*
 * Runs the settings store against real files in temporary folders. Input files are made by passing
 * plain text through Scramble, and results are read back through text(), Get, or the bytes on disk
 * after Unscramble. Save takes no path, so every test that saves has loaded a path first. The
 * damage test goes further and chains several stores over one file: a first load that judges it,
 * the school set-up, the access code change, and a last load that must find all of it intact.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "core/app/SchoolSetup.h"
#include "core/app/SettingsStore.h"
#include "core/screens/AccessCode.h"
#include "support/TempDir.h"

#include <filesystem>
#include <functional>
#include <random>

namespace kalvora {
namespace {

// With this section, Set of "C" gives a line whose key is Orlavex-C. Raw file texts below
// therefore carry the prefix, while the Set and Get calls leave it out.
constexpr const char* S = kSettingsSection;

TEST(SettingsStore, SavedTextLoadsBackExactlyAndIsNotPlainOnDisk) {
  test::TempDir dir;
  std::string file = dir.Path("Registration.dat");
  {
    SettingsStore store;
    ASSERT_EQ(store.Load(file), 0);
    EXPECT_TRUE(dir.Read("Registration.dat").empty()) << "a missing file is created empty";
    store.Set(S, "APKeyJNM", "\x8E\xF0");  // a CP932 name
    store.Set(S, "APKeyJNO", " ");         // one blank marks "not defined"
    ASSERT_EQ(store.Save(), 0);
    EXPECT_EQ(store.Load(file), 1) << "a second load does nothing";
  }
  std::string onDisk = dir.Read("Registration.dat");
  EXPECT_EQ(onDisk.find("APKeyJNM"), std::string::npos);
  // Pairs stand in the order they were set, with one tab between key and value and CR LF after
  // each, including the last.
  EXPECT_EQ(SettingsStore::Unscramble(onDisk),
            "Orlavex-APKeyJNM\t\x8E\xF0\r\nOrlavex-APKeyJNO\t \r\n");

  SettingsStore again;
  ASSERT_EQ(again.Load(file), 0);
  std::string v;
  EXPECT_EQ(again.Get(S, "APKeyJNO", v), 0);
  EXPECT_EQ(v, " ");
  EXPECT_EQ(again.Get(S, "APKeyJXX", v), 1);
  // v still held the blank from the Get before, so this proves that a missing key clears the
  // output instead of leaving an old value in it.
  EXPECT_EQ(v, "");
}

TEST(SettingsStore, SettingTheSameValueWritesNothing) {
  test::TempDir dir;
  std::string text = "Orlavex-APKeyJSP\t10\r\n";
  dir.Write("r.dat", SettingsStore::Scramble(text));
  SettingsStore store;
  ASSERT_EQ(store.Load(dir.Path("r.dat")), 0);
  store.Set(S, "APKeyJSP", "10");
  EXPECT_EQ(store.text(), text);

  // With the file gone, a write by Save would bring it back, which makes an unwanted write visible
  // even if the content were the same.
  std::remove(dir.Path("r.dat").c_str());
  EXPECT_EQ(store.Save(), 0);
  EXPECT_FALSE(std::ifstream(dir.Path("r.dat")).good()) << "an unchanged store must not write";
}

TEST(SettingsStore, SetRewritesEveryPairAsOneCrLfLine) {
  struct Case {
    const char* name;
    const char* loaded;
  } cases[] = {
      {"CR only", "Orlavex-A\tx\rOrlavex-B\ty\r"},
      {"LF only", "Orlavex-A\tx\nOrlavex-B\ty\n"},
      {"no final line end", "Orlavex-A\tx\r\nOrlavex-B\ty"},
      {"runs of separators", "\r\nOrlavex-A\t\t x\r\n\r\nOrlavex-B\ty\r\n"},
  };
  for (const auto& c : cases) {
    test::TempDir dir;
    dir.Write("r.dat", SettingsStore::Scramble(c.loaded));
    SettingsStore store;
    ASSERT_EQ(store.Load(dir.Path("r.dat")), 0);
    store.Set(S, "C", "z");
    // A run of tabs counts as one separator, but a blank is part of the value. The loaded "A, tab,
    // tab, blank, x" therefore reads as " x" and is written back with a single tab.
    std::string a = c.name == std::string("runs of separators") ? " x" : "x";
    EXPECT_EQ(store.text(), "Orlavex-A\t" + a + "\r\nOrlavex-B\ty\r\nOrlavex-C\tz\r\n") << c.name;
    store.Set(S, "A", "new");
    std::string v;
    store.Get(S, "A", v);
    EXPECT_EQ(v, "new") << c.name;
  }
}

TEST(SettingsStore, DamagedOrOversizedFilesNeverYieldHalfValues) {
  test::TempDir dir;
  // A key with no value at the end reads as missing.
  dir.Write("dangling.dat", SettingsStore::Scramble("Orlavex-A\tx\r\nOrlavex-B"));
  SettingsStore dangling;
  ASSERT_EQ(dangling.Load(dir.Path("dangling.dat")), 0);
  std::string v;
  EXPECT_EQ(dangling.Get(S, "B", v), 1);
  // The next Set rebuilds the text from whole pairs only, so the dangling B disappears instead of
  // taking the following line as its value.
  dangling.Set(S, "C", "z");
  EXPECT_EQ(dangling.text(), "Orlavex-A\tx\r\nOrlavex-C\tz\r\n");

  // A file longer than the capacity keeps only its complete lines.
  std::string big;
  for (int i = 0; big.size() < 5000; ++i) big += "Orlavex-K" + std::to_string(i) + "\tvalue\r\n";
  dir.Write("big.dat", SettingsStore::Scramble(big));
  SettingsStore oversized;
  ASSERT_EQ(oversized.Load(dir.Path("big.dat")), 0);
  ASSERT_LT(oversized.text().size(), SettingsStore::kCapacity);
  EXPECT_EQ(oversized.text().substr(oversized.text().size() - 2), "\r\n");
  // The kept text must be an unbroken start of the file: nothing dropped, changed or reordered
  // before the cut.
  EXPECT_EQ(big.compare(0, oversized.text().size(), oversized.text()), 0);
  // Growing past the capacity is refused; the text stays as it was.
  std::string before = oversized.text();
  // Cutting at a complete line leaves less room than one of the short lines above (at most 20
  // bytes), so 200 characters cannot fit.
  oversized.Set(S, "Extra", std::string(200, 'x'));
  EXPECT_EQ(oversized.text(), before);
}

// A Registration.dat that the station could not have written: the station
// learns it is damaged, keeps only well-formed pairs (the defaults stand in
// for the rest), and the set-up tools write the school and the code again.
TEST(SettingsStore, FilesTheStationCannotHaveWrittenAreDamagedAndCanBeSetAgain) {
  std::string noise(300, '\0');
  std::mt19937 rng(24);
  // The fixed seed gives the same bytes on each run, and % 255 + 1 keeps them in 1 to 255, so the
  // noise holds no zero byte.
  for (char& c : noise) c = static_cast<char>(rng() % 255 + 1);
  const std::string valid = SettingsStore::Scramble("Orlavex-APKeyJNM\tschool\r\n");
  struct Case {
    const char* what;
    std::function<void(const std::string&)> make;
    // A missing file is not damage, but an existing empty one is. The first and third cases differ
    // in nothing else.
    bool damaged;
    const char* schoolRead;  // what is left readable; nullptr: nothing
    bool repairable;
  } cases[] = {
      {"missing", [](const std::string&) {}, false, nullptr, true},
      {"written by the station", [&](const std::string& p) { std::ofstream(p) << valid; }, false,
       "school", true},
      {"empty", [](const std::string& p) { std::ofstream{p}; }, true, nullptr, true},
      {"random bytes", [&](const std::string& p) { std::ofstream(p) << noise; }, true, nullptr, true},
      {"a key cut off", [&](const std::string& p) { std::ofstream(p) << valid.substr(0, 10); },
       true, nullptr, true},
      {"100 MB", [&](const std::string& p) {
         std::ofstream(p) << valid;
         // The temporary stream is closed at the end of its statement, so the valid bytes are on
         // disk before the file is stretched to 104857600 bytes. The added zero bytes count as
         // damage, yet the pair in front stays readable.
         std::filesystem::resize_file(p, 100u << 20);
       }, true, "school", true},
      {"a folder", [](const std::string& p) { std::filesystem::create_directory(p); }, true,
       nullptr, false},
  };
  for (const Case& c : cases) {
    test::TempDir station;
    const std::string file = station.Path("Registration.dat");
    c.make(file);
    SettingsStore store;
    store.Load(file);
    EXPECT_EQ(store.damaged(), c.damaged) << c.what;
    std::string name;
    EXPECT_EQ(store.Get(S, "APKeyJNM", name), c.schoolRead ? 0 : 1) << c.what;
    if (c.schoolRead) {
      EXPECT_EQ(name, c.schoolRead) << c.what;
    }
    // None of the files holds an access code, so even the ones with a readable school must report
    // the code of a new station.
    EXPECT_TRUE(UsesNewStationCode(store)) << c.what;
    // kalvora-tool setup and kalvora-access-code, as the message tells the teacher.
    const std::string fault = WriteSchoolSetup(station.path(), {"そろばん塾", "0123", "504"});
    EXPECT_EQ(fault.empty(), c.repairable) << c.what << ": " << fault;
    // A folder in the place of the file cannot be overwritten, so set-up must report a fault and
    // there is nothing further to load.
    if (!c.repairable) continue;
    // A fresh store is needed here: the first one still holds the text from before the set-up, and
    // saving that would lose the new school. The school name is checked again after this save.
    SettingsStore code;
    ASSERT_EQ(code.Load(file), 0) << c.what;
    ASSERT_TRUE(ChangeAccessCode(code, "7391")) << c.what;
    ASSERT_EQ(code.Save(), 0) << c.what;
    SettingsStore again;
    again.Load(file);
    EXPECT_FALSE(again.damaged()) << c.what;
    EXPECT_EQ(ReadSchoolSetup(station.path()).name, "そろばん塾") << c.what;
    EXPECT_FALSE(UsesNewStationCode(again)) << c.what;
  }
}

TEST(SettingsStore, ValuesThatWouldBreakThePairsAreRefused) {
  SettingsStore store;
  store.Set(S, "A", "x");
  // A tab inside a value would read as a separator, and an empty value as a key without one. Both
  // calls must leave the earlier x in place. No file is loaded, so this works in memory alone.
  store.Set(S, "A", "a\tb");
  store.Set(S, "A", "");
  std::string v;
  store.Get(S, "A", v);
  EXPECT_EQ(v, "x");
}

}  // namespace
}  // namespace kalvora
