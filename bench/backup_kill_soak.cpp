// Kill soak of the backup copy: a child process writes the day's snapshot of a
// generated school and is killed at a chosen write step or a random moment,
// again and again (400 times unless a count is given); after every kill the
// snapshot must be whole or absent, and the ones before it untouched. Between
// rounds some books change, so that every copy writes some files and links
// the rest. The exit status is 1 when a fault was found.
//
//   bench_backup_kill_soak [KILLS] [STUDENTS]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

#include "SchoolFixture.h"
#include "core/backup/StationDataFiles.h"
#include "support/SnapshotKillSoak.h"

int main(int argc, char** argv) {
  using namespace kalvora;
  const int kills = argc > 1 ? std::atoi(argv[1]) : 400;
  const int students = argc > 2 ? std::atoi(argv[2]) : 500;
  bench::SchoolFixture school(students, bench::WeeklyBook, true);
  if (!school.Ready()) return 2;
  std::filesystem::copy(std::string(KALVORA_BINARY_DIR) + "/demo-station/初期設定",
                        school.Root() + "/初期設定", std::filesystem::copy_options::recursive);
  const unsigned seed = std::random_device{}();
  auto change = [&](int round) {
    for (int k = 0; k < 5; ++k) {
      const CandidateRecord c = bench::StudentNumber((round * 31 + k * 7) % students);
      std::ofstream(school.Store().RecordBookPath(c.name, c.birthDate),
                    std::ios::binary | std::ios::app)
          << bench::BookLine(60 + round).ToLine();
    }
  };
  const auto start = std::chrono::steady_clock::now();
  const test::KillSoakReport report = test::RunSnapshotKillSoak(
      school.Root(), backup::StationBackupFolder(school.Root()), kills, seed, change);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  for (const std::string& fault : report.faults) std::printf("FAULT %s\n", fault.c_str());
  std::printf(
      "backup kill soak: %d students, %d rounds, %d writers killed (%d at a random "
      "moment), %d whole snapshots, %d none, %zu faults (%.0f s, seed %u)\n",
      students, report.rounds, report.killed, report.killedAtMoment, report.whole, report.none,
      report.faults.size(), seconds, seed);
  return report.faults.empty() ? 0 : 1;
}
