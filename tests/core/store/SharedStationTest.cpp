// Several stations share one station folder: processes write and merge
// results into the same books, rewrite the entry list, rebuild the index and
// hand out certificate numbers at the same time. No result may be lost,
// appear twice or be spliced with another, and no number may be given out
// twice: on a folder that takes record locks, and on one whose file system
// refuses them, where the stations fall back to a lock file.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <set>

#include "core/app/ConfigFiles.h"
#include "core/store/StoreLines.h"
#include "core/store/StoreTestSupport.h"
#include "core/text/DateText.h"

namespace kalvora {
namespace {

using test::Sj;
using test::StoreStation;

constexpr int kStations = 3;
constexpr int kResultsPerStation = 60;
constexpr int kCertificateSlot = 18;

const CandidateRecord kStudents[] = {test::Student("青木さくら", "2006. 4. 1"),
                                     test::Student("加藤大輝", "2005.11.23")};

const ResultRecord kRegistration{"2000. 1. 1  0:00", Sj("２０級"), "CR0", Sj("　"), Sj("　")};

// Result n is minute n after 2001-01-01 00:00: every result has its own 日時.
std::string Stamp(int n) {
  return FormatStamp(2001, 1, 1 + n / 1440, n / 60 % 24, n % 60);
}

ResultRecord ResultOf(int n) {
  return {Stamp(n), Sj("２０級"), std::to_string(n % 100), Sj("　"), Sj("　")};
}

[[noreturn]] void RunStation(const std::string& root, int station, int reportFd) {
  RecordStore store;  // the real clock: stations writing in one second
  store.Setup(root, "A:", test::Korubena());
  CertificateCounters counters{};
  const std::string initDat = fs::Join(root, "INIT.DAT");
  const RosterEntry own{"2010. 1. " + std::to_string(station + 1), Sj("生徒"), Sj("５級"), " "};
  int failures = 0;
  for (int i = 0; i < kResultsPerStation; ++i) {
    const int n = station * kResultsPerStation + i;
    ResultRecord r = ResultOf(n);
    std::string path;
    store.WritePendingResult(kStudents[n % 2], r.ToFields(), path);
    if (path.empty()) ++failures;
    store.MergePendingResults();
    if (i % 10 == 0) {
      failures += store.AppendEntry(own) == 1 ? 0 : 1;
      failures += store.RemoveEntry(own) == 1 ? 0 : 1;
      failures += store.RebuildIndex() == 1 ? 0 : 1;
    }
    bool saved = false;
    int number = AdvanceCertificateCounter(initDat, counters, kCertificateSlot, saved);
    if (!saved) ++failures;
    if (write(reportFd, &number, sizeof number) != sizeof number) ++failures;
  }
  _exit(failures == 0 ? 0 : 1);
}

// true: the folder refuses record locks (as a file server without a lock manager).
class SharedStation : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override { fs::faults::RefuseRecordLocks(GetParam()); }
  void TearDown() override { fs::faults::RefuseRecordLocks(false); }
};

TEST_P(SharedStation, StationsMergingIntoOneFolderLoseDuplicateAndSpliceNothing) {
  StoreStation s;
  EXPECT_EQ(s.store.ProbeLock(),
            GetParam() ? fs::FileLock::Kind::kLockFile : fs::FileLock::Kind::kRecordLock);
  for (const CandidateRecord& student : kStudents) {
    ASSERT_EQ(s.store.AddResultLine(AddMode::kNew, student, kRegistration), 1);
  }
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  std::vector<pid_t> children;
  for (int station = 0; station < kStations; ++station) {
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(fds[0]);
      RunStation(s.dir.path(), station, fds[1]);
    }
    children.push_back(pid);
  }
  close(fds[1]);
  std::multiset<int> numbers;
  int number = 0;
  while (read(fds[0], &number, sizeof number) == sizeof number) numbers.insert(number);
  close(fds[0]);
  for (pid_t pid : children) {
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a station saw a failure";
  }
  s.store.MergePendingResults();  // what a station left pending, if any

  std::map<std::string, std::string> expected{{kRegistration.dateTime, kRegistration.ToLine()}};
  for (int n = 0; n < kStations * kResultsPerStation; ++n) expected[Stamp(n)] = ResultOf(n).ToLine();
  std::map<std::string, int> seen;
  int spliced = 0;
  for (const CandidateRecord& student : kStudents) {
    std::string book = StoreStation::Get(s.BookOf(student));
    for (std::string_view line : store::SplitFileLines(book)) {
      const std::string stamp(line.substr(0, 16));
      ++seen[stamp];
      // Every line is one result's line, whole: the registration or a written result.
      auto it = expected.find(stamp);
      if (it == expected.end() || it->second != std::string(line) + "\r\n") ++spliced;
    }
  }
  int written = kStations * kResultsPerStation, lost = 0, duplicated = 0;
  for (int n = 0; n < written; ++n) {
    auto it = seen.find(Stamp(n));
    if (it == seen.end()) ++lost;
    else if (it->second > 1) ++duplicated;
  }
  std::printf("shared station (%s): %d stations, %d results written, %d lost, %d duplicated, "
              "%d spliced\n",
              GetParam() ? "lock file" : "record locks", kStations, written, lost, duplicated,
              spliced);
  EXPECT_EQ(lost, 0);
  EXPECT_EQ(duplicated, 0);
  EXPECT_EQ(spliced, 0);
  EXPECT_FALSE(fs::Exists(fs::FileLock::LockFilePath(s.store.LockPath())))
      << "a lock file outlived its holder";
  EXPECT_TRUE(fs::FindFiles(s.store.DataPath(), "S*.dat").empty());
  EXPECT_TRUE(fs::FindFiles(s.store.BackPath(), "*").empty());

  // Certificate numbers: each handed out once, and the file counted them all.
  EXPECT_EQ(numbers.size(), static_cast<size_t>(written));
  EXPECT_EQ(std::set<int>(numbers.begin(), numbers.end()).size(), numbers.size())
      << "a certificate number was given out twice";
  EXPECT_EQ(LoadInitDat(s.dir.Path("INIT.DAT"))[kCertificateSlot], written);
  // The index lists both students once.
  EXPECT_EQ(s.store.FindAllIndexEntries(kStudents[0], LookupMode::kBoth).size(), 1u);
  EXPECT_EQ(s.store.ReadAllEntries().size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Locks, SharedStation, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "LockFileFallback" : "RecordLocks";
                         });

}  // namespace
}  // namespace kalvora
