// The daily backup copy on a generated school (2 000 and 10 000 students with
// 60 result lines each, the entry list, the demo station's configuration):
// the first copy (everything written), the second day's (the books of the
// students who sat a test that day changed, the rest linked), the end of a
// station that has its copy already (the check alone), and after a season of
// daily copies the disk space of the 15 kept ones against the data's own size.
// Times are wall-clock milliseconds of RunDailyBackup, which is what the
// station's end adds; each is the median of the runs. Then the real station
// (build/src/kalvora, offscreen) on such a school, ended by SIGTERM: the time
// from the signal to its exit, with no copy due, with the day's copy to write
// after yesterday's, and with a first copy to write.
//
//   bench_backup_snapshot [STUDENTS...]   (default: 2000 10000)
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <set>
#include <vector>

#include "SchoolFixture.h"
#include "core/backup/DailyBackup.h"
#include "core/backup/SnapshotFolders.h"
#include "core/backup/SnapshotWriter.h"
#include "core/backup/StationDataFiles.h"
#include "support/CalendarDay.h"

namespace kalvora {
namespace {

namespace stdfs = std::filesystem;

constexpr int kRuns = 3;
constexpr int kSeasonDays = 60;
constexpr double kTestedShare = 0.05;  // students who sit a test on a school day

LocalTime Day(int n) { return test::CalendarDay(n, 17, 30); }

double Ms(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Bytes on disk under a folder, each inode once (linked copies count once).
uint64_t DiskBytes(const std::string& folder) {
  std::set<std::pair<dev_t, ino_t>> seen;
  uint64_t bytes = 0;
  std::error_code ec;
  for (stdfs::recursive_directory_iterator it(folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    struct stat st {};
    if (::lstat(it->path().c_str(), &st) != 0) continue;
    if (seen.insert({st.st_dev, st.st_ino}).second)
      bytes += static_cast<uint64_t>(st.st_blocks) * 512;
  }
  return bytes;
}

uint64_t DataBytes(const std::string& station) {
  uint64_t bytes = 0;
  for (const std::string& path : backup::ListStationDataFiles(station)) {
    struct stat st {};
    if (::stat((station + "/" + path).c_str(), &st) == 0)
      bytes += static_cast<uint64_t>(st.st_blocks) * 512;
  }
  return bytes;
}

// The demo station's configuration and settings, so that the folder is a station.
void MakeStation(const std::string& root) {
  const std::string demo = std::string(KALVORA_BINARY_DIR) + "/demo-station";
  for (const char* part : {"初期設定", "指定問題", "Registration.dat", "QZSPFORM.DAT"}) {
    std::error_code ec;
    stdfs::copy(demo + "/" + part, root + "/" + part, stdfs::copy_options::recursive, ec);
  }
}

// A school day: a test line added to the books of a share of the students.
void SchoolDay(bench::SchoolFixture& school, int students, int day) {
  const int tested = std::max(1, static_cast<int>(students * kTestedShare));
  for (int k = 0; k < tested; ++k) {
    const CandidateRecord c = bench::StudentNumber((day * 7919 + k * 104729) % students);
    std::ofstream(school.Store().RecordBookPath(c.name, c.birthDate),
                  std::ios::binary | std::ios::app)
        << bench::BookLine(60 + day).ToLine();
  }
}

struct Timing {
  double firstMs, secondMs, doneMs;
  size_t files;
  size_t linked;
};

Timing TimeDays(int students) {
  std::vector<double> first, second, done;
  Timing t{};
  for (int run = 0; run < kRuns; ++run) {
    bench::SchoolFixture school(students, bench::WeeklyBook, true);
    MakeStation(school.Root());
    auto start = std::chrono::steady_clock::now();
    backup::DailyBackupResult r = backup::RunDailyBackup(school.Root(), Day(0));
    first.push_back(Ms(std::chrono::steady_clock::now() - start));
    if (!r.written) std::fprintf(stderr, "first copy failed: %s\n", r.snapshot.detail.c_str());
    SchoolDay(school, students, 1);
    start = std::chrono::steady_clock::now();
    r = backup::RunDailyBackup(school.Root(), Day(1));
    second.push_back(Ms(std::chrono::steady_clock::now() - start));
    t.files = r.snapshot.files;
    t.linked = r.snapshot.linked;
    start = std::chrono::steady_clock::now();
    backup::RunDailyBackup(school.Root(), Day(1));
    done.push_back(Ms(std::chrono::steady_clock::now() - start));
  }
  t.firstMs = Median(first);
  t.secondMs = Median(second);
  t.doneMs = Median(done);
  return t;
}

void Season(int students) {
  bench::SchoolFixture school(students, bench::WeeklyBook, true);
  MakeStation(school.Root());
  double slowest = 0;
  for (int day = 0; day < kSeasonDays; ++day) {
    if (day > 0) SchoolDay(school, students, day);
    const auto start = std::chrono::steady_clock::now();
    const backup::DailyBackupResult r = backup::RunDailyBackup(school.Root(), Day(day));
    if (day > 0) slowest = std::max(slowest, Ms(std::chrono::steady_clock::now() - start));
    if (!r.written) std::fprintf(stderr, "day %d: copy failed\n", day);
  }
  const std::string back = backup::StationBackupFolder(school.Root());
  const size_t kept = backup::ListSnapshots(back).size();
  const double data = DataBytes(school.Root()) / 1048576.0;
  const double disk = DiskBytes(back) / 1048576.0;
  std::printf(
      "%6d students, %d school days: %zu snapshots kept, %.1f MB on disk "
      "(the data itself %.1f MB, %.2f times); slowest incremental copy %.0f ms\n",
      students, kSeasonDays, kept, disk, data, disk / data, slowest);
}

// Yesterday's copy, made at 23:59:59 (so the start leaves the day's copy to
// the end), of the station or, for a first copy, of a station without data.
void YesterdaysCopy(const std::string& station, bool ofThisStation) {
  const time_t t = time(nullptr) - 24 * 60 * 60;
  std::tm tm{};
  localtime_r(&t, &tm);
  backup::SnapshotRequest request;
  request.backupFolder = backup::StationBackupFolder(station);
  request.now = {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, 23, 59, 59};
  stdfs::create_directories(request.backupFolder);
  const std::string empty = station + "-empty";
  stdfs::create_directories(empty + "/初期設定");
  request.station = ofThisStation ? station : empty;
  backup::WriteSnapshot(request);
  stdfs::remove_all(empty);
}

// Milliseconds from SIGTERM to the end of the station started on the school.
double StationExitMs(const std::string& station) {
  const std::string program = std::string(KALVORA_BINARY_DIR) + "/src/kalvora";
  const std::string runtime = station + "-runtime";
  stdfs::create_directories(runtime);
  stdfs::permissions(runtime, stdfs::perms::owner_all);
  stdfs::remove_all(station + "/DATA");  // made again once the start has passed its checks
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(station.c_str()) != 0) _exit(120);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    setenv("HOME", runtime.c_str(), 1);
    if (!freopen("/dev/null", "w", stderr)) _exit(121);
    execl(program.c_str(), "kalvora", "--station", station.c_str(), nullptr);
    _exit(122);
  }
  while (!stdfs::exists(station + "/DATA")) usleep(20000);
  // The start's own copy, where one is due, is done by now.
  sleep(2);
  const auto start = std::chrono::steady_clock::now();
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
  const double ms = Ms(std::chrono::steady_clock::now() - start);
  stdfs::remove_all(runtime);
  return ms;
}

void StationExits(int students) {
  double ms[3] = {};
  for (int c = 0; c < 3; ++c) {
    bench::SchoolFixture school(students, bench::WeeklyBook, true);
    MakeStation(school.Root());
    for (const char* part : {"PNG", "SOUND"}) {
      std::error_code ec;
      stdfs::copy(std::string(KALVORA_BINARY_DIR) + "/demo-station/" + part,
                  school.Root() + "/" + part, stdfs::copy_options::recursive, ec);
    }
    if (c == 0) backup::RunDailyBackup(school.Root(), CurrentLocalTime());
    if (c > 0) YesterdaysCopy(school.Root(), c == 1);
    ms[c] = StationExitMs(school.Root());
  }
  std::printf("%8d %14.0f %16.0f %14.0f\n", students, ms[0], ms[1], ms[2]);
}

}  // namespace
}  // namespace kalvora

int main(int argc, char** argv) {
  using namespace kalvora;
  std::vector<int> sizes;
  for (int i = 1; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
  if (sizes.empty()) sizes = {2000, 10000};
  std::printf("daily backup copy (median of %d runs, ms)\n", kRuns);
  std::printf("%8s %8s %12s %14s %10s %12s\n", "students", "files", "first day", "second day",
              "(linked)", "already done");
  for (int students : sizes) {
    const Timing t = TimeDays(students);
    std::printf("%8d %8zu %12.0f %14.0f %10zu %12.1f\n", students, t.files, t.firstMs, t.secondMs,
                t.linked, t.doneMs);
  }
  for (int students : sizes) Season(students);
  std::printf("the station's end after SIGTERM (ms)\n%8s %14s %16s %14s\n", "students",
              "no copy due", "the day's copy", "a first copy");
  for (int students : sizes) StationExits(students);
  return 0;
}
