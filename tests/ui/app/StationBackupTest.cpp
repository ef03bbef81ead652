// The station's own daily copy, on the real program and a copy of the demo
// station: made at start when none is fresh, made at an orderly end (SIGTERM,
// as at a PC's shut-down) when the day has none, and never twice a day.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "core/backup/SnapshotFolders.h"
#include "core/backup/SnapshotVerifier.h"
#include "core/backup/SnapshotWriter.h"
#include "core/platform/FileSystem.h"
#include "support/ProgramRunner.h"
#include "support/TempDir.h"

namespace kalvora {
namespace {

namespace stdfs = std::filesystem;

constexpr int kStartMs = 30000;

class StationBackup : public ::testing::Test {
 protected:
  StationBackup() {
    stdfs::copy(std::string(KALVORA_BINARY_DIR) + "/demo-station", station_.path(),
                stdfs::copy_options::recursive | stdfs::copy_options::copy_symlinks);
    stdfs::remove_all(station_.Path("DATA"));  // made again once the start has passed its checks
  }

  std::unique_ptr<test::ProgramRunner> Start() {
    auto program = std::make_unique<test::ProgramRunner>(station_.Path("kalvora"), station_.path(),
                                                         runtime_.path());
    EXPECT_TRUE(
        test::ProgramRunner::WaitFor([&] { return fs::Exists(station_.Path("DATA")); }, kStartMs))
        << program->Stderr();
    return program;
  }

  std::vector<backup::SnapshotInfo> Snapshots() const {
    return backup::ListSnapshots(station_.Path("DATABACK"));
  }
  CalendarDate Today() const {
    const LocalTime now = CurrentLocalTime();
    return {now.year, now.month, now.day};
  }

  test::TempDir station_;
  test::TempDir runtime_;
};

TEST_F(StationBackup, AStartWithoutACopyMakesOneAndTheEndNoSecond) {
  auto program = Start();
  ASSERT_TRUE(test::ProgramRunner::WaitFor([&] { return !Snapshots().empty(); }, kStartMs))
      << program->Stderr();
  program->Terminate();
  ASSERT_EQ(program->WaitForExit(kStartMs), 0) << program->Stderr();
  const auto snapshots = Snapshots();
  ASSERT_EQ(snapshots.size(), 1u);
  EXPECT_TRUE(backup::HasSnapshotOf(station_.Path("DATABACK"), Today()));
  EXPECT_TRUE(backup::VerifySnapshot(snapshots[0].path).ok());
  size_t books = 0;
  for (const auto& file : snapshots[0].manifest.files)
    books += file.path.rfind("DATABASE/DB", 0) == 0;
  EXPECT_EQ(books, fs::FindFiles(station_.Path("DATABASE"), "DB*.dat").size());
  EXPECT_EQ(program->Stderr().find("backup"), std::string::npos) << program->Stderr();
}

// Yesterday's copy, made less than a day ago: the start leaves it at that,
// the end makes today's, holding the settings the end wrote back.
TEST_F(StationBackup, AnOrderlyEndMakesTheDaysCopyWithWhatItWroteBack) {
  const LocalTime now = CurrentLocalTime();
  if (now.hour == 0 && now.minute < 2) GTEST_SKIP() << "too close to midnight";
  backup::SnapshotRequest request;
  request.station = station_.path();
  request.backupFolder = station_.Path("DATABACK");
  fs::MakeDirectories(request.backupFolder);
  const time_t yesterday = time(nullptr) - 24 * 60 * 60;
  struct tm tm {};
  localtime_r(&yesterday, &tm);
  request.now = {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, 23, 59, 59};
  const backup::SnapshotOutcome previous = backup::WriteSnapshot(request);
  ASSERT_TRUE(previous.ok());
  ASSERT_EQ(backup::NewestSnapshot(request.backupFolder)->name,
            backup::SnapshotName(request.now, false));

  auto program = Start();
  program->Terminate();
  ASSERT_EQ(program->WaitForExit(kStartMs), 0) << program->Stderr();
  const auto snapshots = Snapshots();
  ASSERT_EQ(snapshots.size(), 2u) << program->Stderr();
  const backup::SnapshotInfo& today = snapshots.back();
  EXPECT_TRUE(backup::HasSnapshotOf(request.backupFolder, Today()));
  EXPECT_TRUE(backup::VerifySnapshot(today.path).ok());
  EXPECT_EQ(fs::ReadFile(today.path + "/Registration.dat").value_or("-"),
            fs::ReadFile(station_.Path("Registration.dat")).value_or("+"))
      << "the copy holds the settings as the end wrote them";
  EXPECT_EQ(fs::ReadFile(today.path + "/初期設定/INIT.DAT").value_or("-"),
            fs::ReadFile(station_.Path("初期設定/INIT.DAT")).value_or("+"));
}

}  // namespace
}  // namespace kalvora
