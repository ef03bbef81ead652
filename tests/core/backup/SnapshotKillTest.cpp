/*
 * Hands a fixture school's station to the kill soak with a callback that edits its data, then
 * checks the returned tally: each listed fault becomes a failure, and all 50 rounds must count as
 * either whole or none.
 */
#include <gtest/gtest.h>

#include "core/backup/BackupTestKit.h"
#include "support/SnapshotKillSoak.h"

namespace kalvora::backup {
namespace {

// A short run of the kill soak (bench_backup_kill_soak runs the long one).
TEST(SnapshotKill, AKilledWriterLeavesTheWholeSnapshotOrNone) {
  test::FixtureSchool school;
  const auto change = [&](int round) {
    school.Put("Registration.dat", "settings of round " + std::to_string(round));
    // The name carries the round: round 7 writes DATA/SK2027100007.dat, whereas Registration.dat
    // is overwritten.
    school.Put("DATA/SK2027" + std::to_string(100000 + round) + ".dat", "pending\r\n");
  };
  const test::KillSoakReport report =
      test::RunSnapshotKillSoak(school.station(), school.BackupFolder(), 50, 37, change);
  for (const std::string& fault : report.faults) ADD_FAILURE() << fault;
  EXPECT_EQ(report.rounds, 50);
  EXPECT_EQ(report.whole + report.none, report.rounds);
  EXPECT_GE(report.killed, 20) << "most writers die mid-way";
  std::printf("snapshot kills: %d rounds, %d killed (%d at a random moment), %d whole, %d none\n",
              report.rounds, report.killed, report.killedAtMoment, report.whole, report.none);
}

}  // namespace
}  // namespace kalvora::backup
