#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "core/app/SettingsStore.h"
#include "support/TempDir.h"

namespace kalvora {
namespace {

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
  EXPECT_EQ(SettingsStore::Unscramble(onDisk),
            "Orlavex-APKeyJNM\t\x8E\xF0\r\nOrlavex-APKeyJNO\t \r\n");

  SettingsStore again;
  ASSERT_EQ(again.Load(file), 0);
  std::string v;
  EXPECT_EQ(again.Get(S, "APKeyJNO", v), 0);
  EXPECT_EQ(v, " ");
  EXPECT_EQ(again.Get(S, "APKeyJXX", v), 1);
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
  EXPECT_EQ(big.compare(0, oversized.text().size(), oversized.text()), 0);
  // Growing past the capacity is refused; the text stays as it was.
  std::string before = oversized.text();
  oversized.Set(S, "Extra", std::string(200, 'x'));
  EXPECT_EQ(oversized.text(), before);
}

TEST(SettingsStore, ValuesThatWouldBreakThePairsAreRefused) {
  SettingsStore store;
  store.Set(S, "A", "x");
  store.Set(S, "A", "a\tb");
  store.Set(S, "A", "");
  std::string v;
  store.Get(S, "A", v);
  EXPECT_EQ(v, "x");
}

}  // namespace
}  // namespace kalvora
