// The station program itself, started as a process in a station folder.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/app/SettingsStore.h"
#include "core/text/Cp932.h"
#include "support/ProgramRunner.h"
#include "support/TempDir.h"

namespace kalvora {
namespace {

constexpr int kStartMs = 20000;

// A station folder that links to the program and names a body.
struct ProgramStation {
  test::TempDir dir;
  test::TempDir runtime;

  explicit ProgramStation(const std::string& kenteiLines = "SystemID=504\r\n") {
    std::filesystem::create_symlink(KALVORA_PROGRAM, dir.Path("kalvora"));
    dir.Write("初期設定/KENTEICONFIG.ini", "[System]\r\n" + kenteiLines);
  }
  std::unique_ptr<test::ProgramRunner> Start() {
    return std::make_unique<test::ProgramRunner>(dir.Path("kalvora"), dir.path(), runtime.path());
  }
  // The data folders appear once start-up has passed every check.
  bool Running() const { return std::filesystem::exists(dir.Path("DATABASE")); }
  std::string Settings() const { return SettingsStore::Unscramble(dir.Read("Registration.dat")); }
};

int TerminateAndWait(test::ProgramRunner& p) {
  p.Terminate();
  return p.WaitForExit(kStartMs);
}

TEST(Program, RefusesToStartWithoutSchoolOrBody) {
  struct Case {
    const char* settings;  // plain text of Registration.dat
    const char* systemId;
    const char* message;
  } cases[] = {
      {"Orlavex-APKeyJNM\t \r\n", "504", "塾名が定義されていません。"},
      {"Orlavex-APKeyJNO\t \r\n", "504", "塾番号が定義されていません。"},
      {"", "999", "初期設定を行えませんでした。"},
      {"", " ", "初期設定を行えませんでした。"},
  };
  for (const auto& c : cases) {
    ProgramStation station(std::string("SystemID=") + c.systemId + "\r\n");
    station.dir.Write("Registration.dat", SettingsStore::Scramble(c.settings));
    auto program = station.Start();
    ASSERT_TRUE(program->WaitForStderr(c.message, kStartMs)) << c.message << program->Stderr();
    EXPECT_NE(program->Stderr().find("未設定"), std::string::npos);
    EXPECT_EQ(TerminateAndWait(*program), 0);
    EXPECT_FALSE(station.Running()) << "a refused start must not set up the data folders";
  }
}

TEST(Program, MissingSettingsAreWrittenWithDefaultsAtExit) {
  ProgramStation station;
  auto program = station.Start();
  ASSERT_TRUE(test::ProgramRunner::WaitFor([&] { return station.Running(); }, kStartMs))
      << program->Stderr();
  EXPECT_EQ(TerminateAndWait(*program), 0);
  std::string settings = station.Settings();
  EXPECT_NE(settings.find("Orlavex-APKeyJNM\t" + Utf8ToCp932("塾名未設定") + "\r\n"),
            std::string::npos);
  EXPECT_NE(settings.find("Orlavex-APKeyJNO\t" + Utf8ToCp932("塾番号未設定") + "\r\n"),
            std::string::npos);
  EXPECT_NE(settings.find("Orlavex-APKeyJSX\tdx\r\n"), std::string::npos);
  EXPECT_EQ(station.dir.Read("初期設定/INIT.DAT").size(), 31u * 2 + 2);
}

TEST(Program, ASecondStartEndsSilentlyAndLeavesTheFirstRunning) {
  ProgramStation station;
  auto first = station.Start();
  ASSERT_TRUE(test::ProgramRunner::WaitFor([&] { return station.Running(); }, kStartMs));
  auto second = station.Start();
  EXPECT_EQ(second->WaitForExit(kStartMs), 0);
  EXPECT_EQ(second->Stderr().find("kalvora:"), std::string::npos) << second->Stderr();
  EXPECT_EQ(first->WaitForExit(200), -1) << "the first station must still run";
  EXPECT_EQ(TerminateAndWait(*first), 0);
}

TEST(Program, DamagedConfigurationStartsWithTheDefaults) {
  std::string noise;
  for (int i = 0; i < 6000; ++i) noise += static_cast<char>((i * 7919 + 13) % 256);
  struct Case {
    const char* name;
    std::string registration;
    std::string kentei;
  } cases[] = {
      {"damaged settings", noise.substr(0, 300), "SystemID=504\r\n"},
      {"oversized settings", noise, "SystemID=504\r\n"},
      {"junk profile lines", "",
       "garbage\r\n=\r\nSpeedID=fast\r\n[System\r\nImageMoveRate=x\r\nSystemID=504\r\n"
       "DisplayMode=H9999\r\n"},
  };
  for (const auto& c : cases) {
    ProgramStation station(c.kentei);
    station.dir.Write("Registration.dat", c.registration);
    station.dir.Write("初期設定/INIT.DAT", "x\ty\tz\t1e9\t-\t\r\n");
    station.dir.Write("初期設定/AUTOTIMER.DAT", "soon\tlater\r\n");
    station.dir.Write("初期設定/SYSTEM.DAT", "\r\n");
    station.dir.Write("初期設定/TVSRRUL.DAT", "! moves\r\n1 2 x y z\r\n" + noise.substr(0, 500));
    auto program = station.Start();
    ASSERT_TRUE(test::ProgramRunner::WaitFor([&] { return station.Running(); }, kStartMs))
        << c.name << ": " << program->Stderr();
    EXPECT_EQ(TerminateAndWait(*program), 0) << c.name;
    EXPECT_EQ(station.dir.Read("初期設定/SYSTEM.DAT"), "A:\r\n") << c.name;
  }
}

}  // namespace
}  // namespace kalvora
