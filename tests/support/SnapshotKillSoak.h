#pragma once
// Kills a process that writes a snapshot, again and again, and checks after
// every kill that the day's snapshot is either whole (it verifies) or absent,
// and that the snapshots written before are untouched. Every other round is
// killed at a chosen write step (see fs::faults::KillAtStep), the others at a
// random moment. Between rounds a few station files change, so that each
// snapshot copies some files and links the others. Shared by the short run in
// the tests and the long one in bench/.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "core/backup/SnapshotFolders.h"
#include "core/backup/SnapshotVerifier.h"
#include "core/backup/SnapshotWriter.h"
#include "core/platform/FileSystem.h"
#include "support/CalendarDay.h"

namespace kalvora::test {

struct KillSoakReport {
  int rounds = 0;
  int killed = 0;          // rounds whose writer died by the kill
  int killedAtMoment = 0;  // of them, killed at a random moment
  int whole = 0;           // rounds that left a whole snapshot
  int none = 0;            // rounds that left none
  std::vector<std::string> faults;
};

// changeFile(round) changes some of the station's files before a round.
template <typename ChangeFiles>
KillSoakReport RunSnapshotKillSoak(const std::string& station, const std::string& backupFolder,
                                   int rounds, unsigned seed, ChangeFiles changeFiles) {
  KillSoakReport report;
  std::mt19937 random(seed);
  auto request = [&](int day) {
    backup::SnapshotRequest r;
    r.station = station;
    r.backupFolder = backupFolder;
    r.now = CalendarDay(day);
    return r;
  };
  // How many write steps one snapshot takes, and how long it runs: the random
  // moments fall within the time the last writer that finished took, however
  // loaded the machine is.
  fs::faults::InjectFault(0, 0);
  const auto probeStart = std::chrono::steady_clock::now();
  backup::SnapshotOutcome probe = backup::WriteSnapshot(request(-1));
  const long steps = fs::faults::StepsSinceReset();
  long lastUs = static_cast<long>(std::chrono::duration_cast<std::chrono::microseconds>(
                                      std::chrono::steady_clock::now() - probeStart)
                                      .count());
  if (!probe.ok()) {
    report.faults.push_back("the probe snapshot failed: " + probe.detail);
    return report;
  }
  std::vector<std::string> earlier{probe.folder};
  for (int round = 0; round < rounds; ++round) {
    changeFiles(round);
    const bool atStep = round % 2 == 0;
    const long step = 1 + static_cast<long>(random() % static_cast<unsigned>(steps + 2));
    const auto delay =
        std::chrono::microseconds(random() % static_cast<unsigned>(lastUs * 6 / 5 + 1));
    int channel[2];
    if (pipe(channel) != 0) {
      report.faults.push_back("no pipe");
      return report;
    }
    const pid_t writer = fork();
    if (writer == 0) {
      close(channel[0]);
      if (atStep) fs::faults::KillAtStep(step);
      const auto start = std::chrono::steady_clock::now();
      [[maybe_unused]] ssize_t n = write(channel[1], "s", 1);
      backup::WriteSnapshot(request(round));
      const long took = static_cast<long>(std::chrono::duration_cast<std::chrono::microseconds>(
                                              std::chrono::steady_clock::now() - start)
                                              .count());
      n = write(channel[1], &took, sizeof took);
      _exit(0);
    }
    close(channel[1]);
    char started = 0;
    [[maybe_unused]] ssize_t n = read(channel[0], &started, 1);
    if (!atStep) {
      std::this_thread::sleep_for(delay);
      kill(writer, SIGKILL);
    }
    int status = 0;
    waitpid(writer, &status, 0);
    long took = 0;
    if (read(channel[0], &took, sizeof took) == static_cast<ssize_t>(sizeof took)) lastUs = took;
    close(channel[0]);
    ++report.rounds;
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) {
      ++report.killed;
      if (!atStep) ++report.killedAtMoment;
    }

    const std::string name = backup::SnapshotName(CalendarDay(round), false);
    const std::string folder = fs::Join(backupFolder, name);
    const std::string where = "round " + std::to_string(round) +
                              (atStep ? " at step " + std::to_string(step) : " at a moment");
    if (!fs::Exists(folder)) {
      ++report.none;
    } else if (backup::VerifySnapshot(folder).ok()) {
      ++report.whole;
      earlier.push_back(folder);
    } else {
      report.faults.push_back(where + ": " + name + " is there but not whole");
    }
    // The newest earlier snapshot is the one the writer linked from.
    const std::string& last = earlier.size() > 1 && earlier.back() == folder
                                  ? earlier[earlier.size() - 2]
                                  : earlier.back();
    if (!backup::VerifySnapshot(last).ok())
      report.faults.push_back(where + ": the earlier snapshot " + last + " was damaged");
  }
  for (const std::string& folder : earlier) {
    if (!backup::VerifySnapshot(folder).ok())
      report.faults.push_back("at the end, " + folder + " is damaged");
  }
  // The temporary folders of the killed writers go with the next snapshot.
  if (!backup::WriteSnapshot(request(rounds + 1)).ok())
    report.faults.push_back("a snapshot after the soak failed");
  for (const std::string& name : fs::ListSubfolders(backupFolder)) {
    if (backup::IsSnapshotTempName(name))
      report.faults.push_back("a killed writer's temporary folder stayed: " + name);
  }
  return report;
}

}  // namespace kalvora::test
