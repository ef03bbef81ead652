// Pending results are written without the store's lock: a result written
// while another station keeps the store is on disk at once and reaches its
// book once the lock is free; any number of results written in one second get
// names of their own; a writer that died before its rename loses nothing; a
// result DATA cannot take goes to the reserve folder and comes back.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>

#include "core/platform/HostIdentity.h"
#include "core/store/PendingFiles.h"
#include "core/store/PendingResult.h"
#include "core/store/ReserveFolder.h"
#include "core/store/StoreLines.h"
#include "core/store/StoreTestSupport.h"
#include "support/LockHolder.h"
#include "support/ScopedEnv.h"

namespace kalvora {
namespace {

using test::Sj;
using test::StoreStation;

// Part of the birth date is padded with blanks, as in "2006. 4. 1". Name and birth date together
// pick the record book, so both must stay the same across the calls of a test.
const CandidateRecord kSakura = test::Student("青木さくら", "2006. 4. 1");
const ResultRecord kRegistration{"2024. 4. 1  9:00", Sj("２０級"), "CR0", Sj("　"), Sj("　")};

// All results built here differ only in their stamp, so the tests tell them apart by the minute
// alone. The last field, the certificate, is a full-width blank, meaning not printed.
ResultRecord Result(const std::string& stamp) {
  return {stamp, Sj("１９級"), "90", Sj("合格"), Sj("　")};
}

// The pattern S*.dat matches finished results under their final name. Temporary files called
// PENDING-*.TMP do not match, so an empty answer here does not mean that DATA is empty.
std::vector<std::string> Pending(const StoreStation& s) {
  return fs::FindFiles(s.store.DataPath(), "S*.dat");
}

TEST(PendingResults, WrittenWhileAnotherStationKeepsTheStoreAndMergedOnceItIsFree) {
  StoreStation s;
  ASSERT_EQ(s.store.AddResultLine(AddMode::kNew, kSakura, kRegistration), 1);
  const std::string before = StoreStation::Get(s.BookOf(kSakura));
  // The holder takes the very file that the store locks, and held() is asserted because without a
  // lock in foreign hands the merge below would simply succeed and the test would show nothing.
  test::LockHolder other(s.store.LockPath());
  ASSERT_TRUE(other.held());

  std::string path;
  // The file name comes from the station's clock, not from the result: the record says 11:20,
  // while the name carries seconds as well, 2024-09-01 11:20:05.
  s.store.WritePendingResult(kSakura, Result("2024. 9. 1 11:20").ToFields(), path);
  EXPECT_EQ(path, s.Data("SK20240901112005.dat")) << "written at once, lock or no lock";
  // kLeftPending is the answer for a store kept by someone else. Book and pending file must both
  // be unchanged afterwards, so that a later merge can take the result.
  EXPECT_EQ(s.store.MergePending(), MergeResult::kLeftPending);
  EXPECT_EQ(StoreStation::Get(s.BookOf(kSakura)), before);
  EXPECT_EQ(Pending(s), std::vector<std::string>{"SK20240901112005.dat"});

  other.Release();
  EXPECT_EQ(s.store.MergePending(), MergeResult::kMerged);
  // The pending result is newer than the registration, so the merged book is the old bytes
  // followed by exactly one more line.
  EXPECT_EQ(StoreStation::Get(s.BookOf(kSakura)),
            before + Result("2024. 9. 1 11:20").ToLine());
  // The pattern * also covers temporary files, so this checks that neither the merged result nor
  // any leftover of writing it stays in DATA.
  EXPECT_TRUE(fs::FindFiles(s.store.DataPath(), "*").empty());
}

// Result n goes to student n % 100 with minute n / 100, so each student gets 100 different stamps.
// The last, n = 9999, is student 99 at minute 99, written as day 2, 10:39. The stamps must differ
// because a merge drops a result whose stamp the book already has.
TEST(PendingResults, TenThousandWrittenInOneSecondAllMerge) {
  constexpr int kStudents = 100;
  constexpr int kResults = 10000;
  // The length of the queue is tested here, not the disk: on a tmpfs, where
  // flushing costs nothing (bench_result_screen_wait measures it on disk).
  std::optional<test::ScopedEnv> memory;
  // This has to come before the station, whose constructor already creates its folders. The
  // variable is declared outside the condition so that the setting lasts until the station is
  // gone.
  if (std::filesystem::is_directory("/dev/shm")) memory.emplace("TMPDIR", "/dev/shm");
  StoreStation s;  // its clock stands still: every result is written in the same second
  std::vector<CandidateRecord> students;
  for (int i = 0; i < kStudents; ++i) {
    students.push_back(test::Student("生徒" + std::to_string(i), "2010. 1. 1"));
    ASSERT_EQ(s.store.AddResultLine(AddMode::kNew, students.back(), kRegistration), 1);
  }
  std::set<std::string> paths;
  for (int n = 0; n < kResults; ++n) {
    const int minute = n / kStudents;
    std::string path;
    s.store.WritePendingResult(
        students[n % kStudents],
        Result(FormatStamp(2024, 9, 1 + minute / 60, 10, minute % 60)).ToFields(),
        path);
    // An empty path is how a write that failed shows itself, so the loop stops at the first one
    // instead of counting on.
    ASSERT_FALSE(path.empty()) << "result " << n;
    paths.insert(path);
  }
  EXPECT_EQ(paths.size(), static_cast<size_t>(kResults));
  // The plain name sorts last: where it has the dot of ".dat", a suffixed name such as
  // SK20240901112005-xxxxxxxx.dat has a hyphen, and the hyphen comes before the dot in ASCII.
  EXPECT_EQ(*paths.rbegin(), s.Data("SK20240901112005.dat")) << "the first took the time's name";
  EXPECT_EQ(Pending(s).size(), static_cast<size_t>(kResults));

  EXPECT_EQ(s.store.MergePending(), MergeResult::kMerged);
  size_t lines = 0, duplicated = 0;
  for (const CandidateRecord& student : students) {
    std::vector<ResultRecord> book = s.store.ReadResultLines(student);
    std::set<std::string> stamps;
    // insert() reports false for a stamp already in the set, so each repeated stamp in one
    // student's book adds one.
    for (const ResultRecord& r : book) duplicated += stamps.insert(r.dateTime).second ? 0 : 1;
    // The registration is taken off, which leaves 100 lines a student. Were a book empty, the
    // unsigned subtraction would wrap and the sum come out one short, so the check below would
    // still fail.
    lines += book.size() - 1;
  }
  std::printf("pending queue: %d written in one second, %zu merged, %zu duplicated\n", kResults,
              lines, duplicated);
  EXPECT_EQ(lines, static_cast<size_t>(kResults));
  EXPECT_EQ(duplicated, 0u);
  EXPECT_TRUE(fs::FindFiles(s.store.DataPath(), "*").empty());
  // Results that cannot be merged are set aside in DATABACK, so an empty folder shows that none of
  // the queue was rejected.
  EXPECT_TRUE(fs::FindFiles(s.store.BackPath(), "*").empty());
}

// A writer process killed at a writing step of its pending result (see
// fs::faults::KillAtStep); true when it died there.
bool KillWriterAt(StoreStation& s, long step, const char* stamp) {
  // The child works on a copy of the parent's memory, so the fault armed below applies to the
  // child alone and later writes and merges of the test process run undisturbed.
  pid_t writer = fork();
  if (writer == 0) {
    fs::faults::KillAtStep(step);
    std::string path;
    s.store.WritePendingResult(kSakura, Result(stamp).ToFields(), path);
    // Reached only if the write ended before the given step, in which case the parent sees a
    // normal exit and the function returns false. _exit skips destructors and exit handlers, so
    // the child cannot delete the station folder that the parent still uses.
    _exit(0);
  }
  int status = 0;
  // Waiting also reaps the child, so the process id in the name of its temporary file belongs to
  // no living writer when the test merges.
  waitpid(writer, &status, 0);
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

TEST(PendingResults, AWriterKilledBeforeItsRenameLosesNothing) {
  StoreStation s;
  ASSERT_EQ(s.store.AddResultLine(AddMode::kNew, kSakura, kRegistration), 1);
  // Steps of a pending write: create the temporary file, write, flush, rename.
  ASSERT_TRUE(KillWriterAt(s, 4, "2024. 9. 1 11:20")) << "killed between temporary file and rename";
  // Dying at step 2 leaves a temporary file that was created but is still empty. The result of
  // 11:21 exists nowhere and must not show up as a broken line.
  ASSERT_TRUE(KillWriterAt(s, 2, "2024. 9. 1 11:21")) << "killed before writing a byte";
  std::vector<std::string> temps = fs::FindFiles(s.store.DataPath(), "PENDING-*.TMP");
  ASSERT_EQ(temps.size(), 2u);
  EXPECT_TRUE(Pending(s).empty());
  // Builds names of the form PENDING-host-pid-number.TMP. The merge can tell from such a name
  // whose file it is, which is why the test forges names for a living process and for another
  // machine.
  auto temp = [](const std::string& host, long pid, int n) {
    return "PENDING-" + host + "-" + std::to_string(pid) + "-" + std::to_string(n) + ".TMP";
  };
  auto whole = [](const char* stamp) {
    return store::PendingResult::Format(kSakura, Result(stamp).ToFields());
  };
  const std::string own = temp(fs::HostTag(), getpid(), 3), otherPc = temp("other-pc", 77, 1);
  StoreStation::Put(s.Data(own), whole("2024. 9. 1 11:22"));  // a write of this process under way
  StoreStation::Put(s.Data(otherPc), whole("2024. 9. 1 11:23"));  // another PC's, just now

  // Only the two files of the dead writers are dealt with: the whole one becomes a book line and
  // the empty one is removed. Files of a living process or a foreign host may still be in use and
  // have to stay.
  EXPECT_EQ(s.store.MergePending(), MergeResult::kMerged);
  std::vector<ResultRecord> book = s.store.ReadResultLines(kSakura);
  ASSERT_EQ(book.size(), 2u) << "the whole one recovered, the empty one dropped";
  EXPECT_EQ(book[1].ToLine(), Result("2024. 9. 1 11:20").ToLine());
  const std::vector<std::string> left = fs::FindFiles(s.store.DataPath(), "*");
  // Compared as sets because the host name differs from machine to machine, and with it the order
  // in which the two names would be listed.
  EXPECT_EQ(std::set<std::string>(left.begin(), left.end()), (std::set<std::string>{own, otherPc}));

  // The other PC's writer never came back.
  const timespec old[2] = {{time(nullptr) - 660, 0}, {time(nullptr) - 660, 0}};
  // Sets both times of the file to 660 seconds ago, that is 11 minutes. Its age is all that
  // changes between the two merges, since a process on another machine cannot be looked up from
  // here.
  ASSERT_EQ(utimensat(AT_FDCWD, s.Data(otherPc).c_str(), old, 0), 0);
  EXPECT_EQ(s.store.MergePending(), MergeResult::kMerged);
  // Registration, 11:20 and now 11:23 make three lines. The 11:22 result of this process is still
  // not among them, as its file counts as a write under way.
  EXPECT_EQ(s.store.ReadResultLines(kSakura).size(), 3u);
  EXPECT_EQ(fs::FindFiles(s.store.DataPath(), "*"), std::vector<std::string>{own});
}

TEST(PendingResults, AResultDataCannotTakeGoesToTheReserveFolderAndComesBack) {
  test::TempDir state;
  // Points the reserve folder into a temporary folder, so that the test neither reads nor fills
  // the state folder of the user who runs it.
  test::ScopedEnv stateHome("XDG_STATE_HOME", state.path());
  StoreStation s;
  ASSERT_EQ(s.store.AddResultLine(AddMode::kNew, kSakura, kRegistration), 1);
  const std::string reserve = s.store.ReserveFolder();
  // rfind with position 0 can match only at the very start, so a result of 0 means that the path
  // begins with this prefix.
  EXPECT_EQ(reserve.rfind(state.Path("kalvora/results/"), 0), 0u) << reserve;

  std::string path;
  s.store.WriteReservedResult(kSakura, Result("2024. 9. 1 11:20").ToFields(), path);
  EXPECT_EQ(path, fs::Join(reserve, "SK20240901112005.dat"));
  // The reserve folder lies outside the station's folder, and this note inside it records which
  // station its results belong to.
  EXPECT_EQ(StoreStation::Get(fs::Join(reserve, store::kReserveStationNote)), s.dir.path() + "\n");
  EXPECT_EQ(s.store.AppendLine(path, Sj("済")), 1) << "a certificate printed meanwhile is marked";
  // A merge looks in DATA only. Reserved results therefore need ImportReservedResults first and
  // then a merge, in that order.
  EXPECT_EQ(s.store.MergePending(), MergeResult::kNothingPending) << "DATA has nothing yet";

  EXPECT_EQ(s.store.ImportReservedResults(), 1);
  EXPECT_TRUE(fs::FindFiles(reserve, "S*.dat").empty());
  EXPECT_EQ(s.store.MergePending(), MergeResult::kMerged);
  ResultRecord printed = Result("2024. 9. 1 11:20");
  // The mark was appended while the result lay in the reserve folder, so finding it in the book
  // shows that the import carries the file over with everything added since.
  printed.certificate = Sj("済");
  EXPECT_EQ(s.store.ReadResultLines(kSakura).back().ToLine(), printed.ToLine());
  EXPECT_EQ(s.store.ImportReservedResults(), 0);
}

TEST(PendingResults, EachStationFolderHasAReserveFolderOfItsOwn) {
  test::TempDir state;
  std::optional<test::ScopedEnv> stateHome;
  stateHome.emplace("XDG_STATE_HOME", state.path());
  // A trailing slash must not matter: if it did, a station started with the other spelling would
  // look in a different folder and never find its reserved results.
  EXPECT_EQ(store::ReserveFolderFor("/srv/kalvora/room1"),
            store::ReserveFolderFor("/srv/kalvora/room1/"));
  EXPECT_NE(store::ReserveFolderFor("/srv/kalvora/room1"),
            store::ReserveFolderFor("/srv/kalvora/room2"));
  EXPECT_EQ(store::ReserveFolderFor("/srv/カルボラ").rfind(state.Path("kalvora/results/_"), 0),
            0u);
  // The first override is lifted before the next one is set. A relative XDG_STATE_HOME is then
  // ignored and the folder falls back to .local/state under HOME.
  stateHome.reset();
  test::ScopedEnv relative("XDG_STATE_HOME", "relative/state");
  test::ScopedEnv home("HOME", state.path());
  EXPECT_EQ(store::ReserveFolderFor("/srv/kalvora/room1")
                .rfind(state.Path(".local/state/kalvora/results/room1-"), 0),
            0u);
}

TEST(PendingResults, AFolderThatTakesNoLockMergesNothingAndChangesNothing) {
  StoreStation s;
  ASSERT_EQ(s.store.AddResultLine(AddMode::kNew, kSakura, kRegistration), 1);
  std::string path;
  s.store.WritePendingResult(kSakura, Result("2024. 9. 1 11:20").ToFields(), path);
  ASSERT_FALSE(path.empty());
  // With a plain file in place of the folder, nothing can be created beneath it, the lock
  // included. The pending result was written before this, so there is something to merge.
  std::filesystem::remove_all(s.store.TempPath());
  StoreStation::Put(s.store.TempPath(), "a file where DATATEMP should be");
  const std::string book = StoreStation::Get(s.BookOf(kSakura));

  EXPECT_EQ(s.store.ProbeLock(), fs::FileLock::Kind::kNone);
  // kNoLock is a different answer from kLeftPending, which stands for a lock that exists but is
  // held by another station.
  EXPECT_EQ(s.store.MergePending(), MergeResult::kNoLock);
  // The 1 says that pending files were seen, not that they were merged. Callers who need to know
  // the outcome have to use MergePending.
  EXPECT_EQ(s.store.MergePendingResults(), 1) << "a pending file was found";
  // Appending, updating and rebuilding the index all give up with 0 when no lock can be had,
  // rather than write without one.
  EXPECT_EQ(s.store.AddResultLine(AddMode::kAppend, kSakura, Result("2024. 9. 2 10:00")), 0);
  EXPECT_EQ(s.store.UpdateResultLine(kSakura, kRegistration.ToFields()), 0);
  EXPECT_EQ(s.store.RebuildIndex(), 0);
  EXPECT_EQ(StoreStation::Get(s.BookOf(kSakura)), book);
  EXPECT_EQ(Pending(s).size(), 1u) << "the result stays pending, whole";
}

}  // namespace
}  // namespace kalvora
