// The station program itself, started as a process in a station folder.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "core/app/SchoolSetup.h"
#include "core/app/SettingsStore.h"
#include "core/text/Cp932.h"
#include "support/ProgramRunner.h"
#include "support/FolderSnapshot.h"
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
  std::unique_ptr<test::ProgramRunner> Start(const std::vector<std::string>& args = {}) {
    return std::make_unique<test::ProgramRunner>(dir.Path("kalvora"), dir.path(), runtime.path(),
                                                 args);
  }
  // The data folders appear once start-up has passed every check.
  bool Running() const { return std::filesystem::exists(dir.Path("DATABASE")); }
  std::string Settings() const { return SettingsStore::Unscramble(dir.Read("Registration.dat")); }
};

// The folder's entries, without the runner's own record of standard error.
std::map<std::string, std::string> Snapshot(const std::string& folder) {
  auto entries = test::FolderSnapshot(folder);
  std::erase_if(entries, [](const auto& e) { return e.first.rfind(test::ProgramRunner::kStderrPrefix, 0) == 0; });
  return entries;
}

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

// Started in a folder that is no station, the refusal leaves no trace there:
// no settings file, no configuration folder, no counters. Without 初期設定/
// the folder is no station at all, and neither is a ~/Kalvora in other use.
TEST(Program, ARefusedStartLeavesTheFolderAsItWas) {
  struct Case {
    const char* settings;  // plain text of Registration.dat; null: none
    const char* kentei;    // KENTEICONFIG.ini lines; null: no configuration folder
    const char* message;
  } cases[] = {
      {nullptr, nullptr, "ステーションのフォルダが見つかりません。"},
      {nullptr, "SystemID=999\r\n", "初期設定を行えませんでした。"},
      {"Orlavex-APKeyJNM\t \r\n", "SystemID=504\r\n", "塾名が定義されていません。"},
      {"Orlavex-APKeyJNO\t \r\n", "SystemID=504\r\n", "塾番号が定義されていません。"},
  };
  for (const auto& c : cases) {
    ProgramStation station(c.kentei ? c.kentei : "");
    if (!c.kentei) std::filesystem::remove_all(station.dir.Path("初期設定"));
    if (c.settings) station.dir.Write("Registration.dat", SettingsStore::Scramble(c.settings));
    station.runtime.Write("Kalvora/notes.txt", "not a station");  // HOME is the runtime folder
    const auto before = Snapshot(station.dir.path());
    auto program = station.Start();
    ASSERT_TRUE(program->WaitForStderr(c.message, kStartMs)) << program->Stderr();
    EXPECT_NE(program->Stderr().find("未設定"), std::string::npos);
    EXPECT_EQ(TerminateAndWait(*program), 0);
    EXPECT_EQ(Snapshot(station.dir.path()), before) << (c.kentei ? c.kentei : "no configuration");
  }
}

// A launcher may add arguments of its own: they are named and the start goes on.
TEST(Program, UnknownArgumentsAreIgnored) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"cnvfile"}, {"--foo"}, {"--foo", "CNVFILE2"}}) {
    ProgramStation station;
    auto program = station.Start(args);
    ASSERT_TRUE(test::ProgramRunner::WaitFor([&] { return station.Running(); }, kStartMs))
        << args[0] << ": " << program->Stderr();
    EXPECT_NE(program->Stderr().find("ignoring the unknown argument " + args[0]), std::string::npos)
        << program->Stderr();
    EXPECT_EQ(TerminateAndWait(*program), 0);
  }
}

// A folder named like the program (a copy of the sources, say) beside the
// station is not the program file: the station in its sub-folder is found.
TEST(Program, AFolderNamedLikeTheProgramIsPassedOver) {
  test::TempDir top, runtime;
  top.Write("kalvora/README.md", "sources");
  top.Write("station/初期設定/KENTEICONFIG.ini", "[System]\r\nSystemID=504\r\n");
  std::filesystem::create_symlink(KALVORA_PROGRAM, top.Path("station/kalvora"));
  test::ProgramRunner program(KALVORA_PROGRAM, top.path(), runtime.path());
  ASSERT_TRUE(test::ProgramRunner::WaitFor(
      [&] { return std::filesystem::exists(top.Path("station/DATABASE")); }, kStartMs))
      << program.Stderr();
  EXPECT_EQ(TerminateAndWait(program), 0);
}

// Started where no station is found (from the desktop), the station runs in
// the user's own station folder and leaves the current folder alone.
TEST(Program, WithoutAStationHereTheUsersStationRuns) {
  test::TempDir home, elsewhere, runtime;
  const std::string station = home.Path("Kalvora");
  ASSERT_EQ(CreateStation(std::string(KALVORA_BINARY_DIR) + "/station-template", station,
                          KALVORA_PROGRAM, {"テスト教室", "77", "101"}),
            "");
  test::ProgramRunner program(KALVORA_PROGRAM, {elsewhere.path(), runtime.path(), home.path(), {}, {}});
  ASSERT_TRUE(test::ProgramRunner::WaitFor(
      [&] { return std::filesystem::exists(station + "/初期設定/INIT.DAT"); }, kStartMs))
      << program.Stderr();
  EXPECT_EQ(program.CurrentDir(), std::filesystem::canonical(station).string());
  EXPECT_EQ(TerminateAndWait(program), 0);
  EXPECT_EQ(Snapshot(elsewhere.path()).size(), 0u);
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

// Which file is there: inode, size and time, so that a replaced or rewritten
// file shows without reading 100 MB.
std::string FileIdentity(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return "(none)";
  return std::to_string(st.st_ino) + " " + std::to_string(st.st_size) + " " +
         std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec);
}

TEST(Program, UnreadableSettingsAreToldBeforeTheMenuAndLeftAsTheyWere) {
  std::string noise(300, '\0');
  for (size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<char>(i * 131 % 251 + 1);
  struct Case {
    const char* what;
    std::function<void(const std::string&)> make;
  } cases[] = {
      {"empty", [](const std::string& p) { std::ofstream{p}; }},
      {"random bytes", [&](const std::string& p) { std::ofstream(p) << noise; }},
      {"a folder", [](const std::string& p) { std::filesystem::create_directory(p); }},
      {"100 MB", [](const std::string& p) {
         std::ofstream{p};
         std::filesystem::resize_file(p, 100u << 20);
       }},
  };
  for (const Case& c : cases) {
    ProgramStation station;
    const std::string file = station.dir.Path("Registration.dat");
    c.make(file);
    const std::string before = FileIdentity(file);
    auto program = station.Start();
    ASSERT_TRUE(test::ProgramRunner::WaitFor(
        [&] { return program->Stderr().find("kalvora-access-code") != std::string::npos; },
        kStartMs))
        << c.what << ": " << program->Stderr();
    const std::string told = program->Stderr();
    EXPECT_NE(told.find(file), std::string::npos) << c.what << ": " << told;
    EXPECT_NE(told.find("kalvora-tool setup"), std::string::npos) << c.what;
    EXPECT_EQ(TerminateAndWait(*program), 0) << c.what;
    EXPECT_EQ(FileIdentity(file), before)
        << c.what << ": the damaged file is left for whoever repairs it";
  }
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
