// Two PCs on one station folder of a file server: a private sshd, the share
// mounted twice with sshfs, and two stations starting at the same moment with
// results in their reserve folders, over a few rounds (the long run is
// bench_two_pc_share). sshfs keeps record locks in the local kernel, per
// mount: only the lock file keeps the two PCs apart.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/platform/FileLock.h"
#include "core/platform/LockReach.h"
#include "support/PrivateSshfs.h"
#include "support/TempDir.h"
#include "support/TwoPcRounds.h"

namespace kalvora {
namespace {

constexpr int kPort = 20340;
constexpr int kRounds = 4;

TEST(TwoPcShare, StationsStartingTogetherOnSshfsLoseDuplicateAndDamageNothing) {
  test::PrivateSshfs server(kPort);
  if (!server.Usable()) GTEST_SKIP() << server.Error();
  ASSERT_TRUE(server.Started()) << server.Error();
  const std::string pc1 = server.Mount(), pc2 = server.Mount();
  ASSERT_FALSE(pc1.empty());
  ASSERT_FALSE(pc2.empty());
  std::filesystem::create_directories(pc1 + "/station/DATATEMP");

  // The decision on the real mount: FUSE, so the lock file as well.
  const std::optional<fs::FolderFileSystem> type = fs::FileSystemAt(pc1 + "/station/DATATEMP");
  ASSERT_TRUE(type);
  EXPECT_EQ(type->type, "fuse.sshfs");
  EXPECT_EQ(fs::FileLock::Probe(pc1 + "/station/DATATEMP/STORE.LCK"),
            fs::FileLock::Kind::kRecordLockAndLockFile);

  test::TempDir state;
  test::TwoPcRounds rounds({pc1, pc2}, server.Share(), state.path());
  ASSERT_TRUE(rounds.Prepare());
  for (int r = 0; r < kRounds; ++r) rounds.Round();
  const test::TwoPcCounts started = rounds.Count(false);
  started.Print("two PCs on sshfs, after the starts");
  const test::TwoPcCounts c = rounds.Count(true);
  c.Print("two PCs on sshfs, after a last merge");
  for (const test::TwoPcCounts& counts : {started, c}) {
    EXPECT_EQ(counts.lost, 0);
    EXPECT_EQ(counts.duplicated, 0);
    EXPECT_EQ(counts.damagedBooks, 0);
    EXPECT_EQ(counts.failedStarts, 0);
    EXPECT_EQ(counts.books, test::TwoPcRounds::kStudents);
  }
  EXPECT_EQ(c.recorded, c.written) << "everything waiting was merged by the last start";
  EXPECT_EQ(started.recorded + started.waiting, started.written);
}

}  // namespace
}  // namespace kalvora
