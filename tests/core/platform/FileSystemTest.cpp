/*
 * Exercises file access and the locks that keep programs and stations apart, on real files in
 * temporary folders. An interrupted write must leave the old content whole, which injected faults
 * test step by step. FileLock uses record locks and falls back to a lock file beside the path;
 * LockFile decides when such a file is stale. Rival holders are forked children, because a process
 * does not conflict with its own record locks. The fault settings are shared by the whole process,
 * so they have to be switched off after use.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <iterator>
#include <vector>

#include "core/platform/FileLock.h"
#include "core/platform/FileSystem.h"
#include "core/platform/HostIdentity.h"
#include "core/platform/LockFile.h"
#include "core/platform/InstanceLock.h"
#include "support/TempDir.h"

namespace kalvora {
namespace {

TEST(FileSystem, WildcardsMatchCaseInsensitively) {
  struct Case {
    const char* pattern;
    const char* name;
    bool match;
  } cases[] = {
      {"DB*.dat", "DB12345.DAT", true}, {"db*.DAT", "Db1.dat", true}, {"DB*.dat", "XDB1.dat", false},
      {"Md??001.dat", "Md01001.dat", true}, {"Md??001.dat", "Md1001.dat", false},
      {"*", "anything", true}, {"*.dat", "a.dat.bak", false}, {"a*b*c", "aXXbYYc", true},
  };
  for (const auto& c : cases) EXPECT_EQ(fs::WildcardMatch(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

TEST(FileSystem, FindFilesListsOnlyMatchingFilesSorted) {
  test::TempDir dir;
  dir.Write("DB2.DAT", "x");
  dir.Write("db1.dat", "x");
  dir.Write("other.txt", "x");
  fs::MakeDirectories(dir.Path("DB3.dat"));  // a folder is not a file
  // Matching ignores case but sorting goes by bytes, so the capital D of DB2.DAT puts it before
  // db1.dat.
  EXPECT_EQ(fs::FindFiles(dir.path(), "DB*.dat"), (std::vector<std::string>{"DB2.DAT", "db1.dat"}));
  EXPECT_EQ(fs::ListSubfolders(dir.path()), (std::vector<std::string>{"DB3.dat"}));
}

TEST(FileSystem, AtomicWriteReplacesWholeFileAndLeavesNoTemporary) {
  test::TempDir dir;
  std::string target = dir.Path("book.dat");
  ASSERT_TRUE(fs::WriteFileAtomic(target, "old"));
  // The third argument names the temporary file, which must be gone once it has been renamed over
  // the target.
  ASSERT_TRUE(fs::WriteFileAtomic(target, "new content", dir.Path("book.dbk")));
  EXPECT_EQ(fs::ReadFile(target).value(), "new content");
  EXPECT_FALSE(fs::Exists(dir.Path("book.dbk")));
  EXPECT_FALSE(fs::WriteFileAtomic(dir.Path("missing/x.dat"), "y"));
  EXPECT_EQ(fs::ReadFile(target, 3).value(), "new");
  EXPECT_FALSE(fs::ReadFile(dir.Path("none")).has_value());
}

TEST(FileSystem, OnlyRegularFilesAreReadAndWithinTheirBound) {
  test::TempDir dir;
  const std::string fifo = dir.Path("fifo.dat");
  // Opening a FIFO without a writer would block, and /dev/zero never ends, so a reader that does
  // not check the file type first would hang this test.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string zero = dir.Path("zero.dat");
  ASSERT_EQ(symlink("/dev/zero", zero.c_str()), 0);
  fs::MakeDirectories(dir.Path("folder.dat"));
  for (const std::string& path : {fifo, zero, dir.Path("folder.dat"), dir.Path("none.dat")}) {
    EXPECT_FALSE(fs::ReadFile(path).has_value()) << path;
    EXPECT_FALSE(fs::ReadWholeFile(path, 100).has_value()) << path;
    EXPECT_EQ(fs::OpenRegularStream(path), nullptr) << path;
  }
  // A link to a regular file is read as the file.
  const std::string real = dir.Write("real.dat", "0123456789");
  ASSERT_EQ(symlink(real.c_str(), dir.Path("link.dat").c_str()), 0);
  EXPECT_EQ(fs::ReadFile(dir.Path("link.dat")).value(), "0123456789");
  EXPECT_EQ(fs::ReadWholeFile(real, 10).value(), "0123456789");
  EXPECT_FALSE(fs::ReadWholeFile(real, 9).has_value()) << "too long: refused, not cut";
  EXPECT_EQ(fs::ReadFile(real, 9).value(), "012345678") << "the cutting reader still cuts";
}

TEST(FileSystem, AnInjectedFaultFailsExactlyTheNthWritingStep) {
  test::TempDir dir;
  const std::string target = dir.Path("t.dat");
  // Step 0 arms no fault and starts the count afresh, so the count after this write is the number
  // of steps a full write takes.
  fs::faults::InjectFault(0, 0);
  ASSERT_TRUE(fs::WriteFileAtomic(target, "old"));
  const long steps = fs::faults::StepsSinceReset();
  EXPECT_EQ(steps, 4) << "open, write, fsync, rename";
  // The steps fail one after another. Whichever it is, the target keeps its old bytes and the
  // temporary is cleaned up, even when the rename itself fails.
  for (long n = 1; n <= steps; ++n) {
    fs::faults::InjectFault(n, ENOSPC);
    EXPECT_FALSE(fs::WriteFileAtomic(target, "new", dir.Path("t.tmp"))) << n;
    EXPECT_EQ(fs::ReadFile(target).value(), "old") << n;
    EXPECT_FALSE(fs::Exists(dir.Path("t.tmp"))) << n;
  }
  fs::faults::InjectFault(0, 0);
  EXPECT_TRUE(fs::WriteFileAtomic(target, "new"));
  fs::faults::InjectFault(1, EIO);
  EXPECT_FALSE(fs::RemoveFile(target));
  EXPECT_TRUE(fs::RemoveFile(target)) << "only the n-th step fails";
}

TEST(FileSystem, CopiesAreWholeAndRefuseAnExistingTargetWithoutOverwrite) {
  test::TempDir dir;
  const std::string from = dir.Write("book.dat", std::string(200000, 'b'));
  const std::string to = dir.Path("renamed.dat");
  ASSERT_TRUE(fs::CopyFile(from, to, false));
  EXPECT_EQ(fs::ReadFile(to).value(), std::string(200000, 'b'));
  dir.Write("other.dat", "other");
  EXPECT_FALSE(fs::CopyFile(dir.Path("other.dat"), to, false));
  EXPECT_EQ(fs::ReadFile(to)->size(), 200000u) << "an existing target is kept";
  EXPECT_TRUE(fs::CopyFile(dir.Path("other.dat"), to, true));
  EXPECT_EQ(fs::ReadFile(to).value(), "other");
  const std::string fifo = dir.Path("fifo.dat");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_FALSE(fs::CopyFile(fifo, dir.Path("fromfifo.dat"), false));
  EXPECT_EQ(fs::FindFiles(dir.path(), "*.part"), std::vector<std::string>{});
  EXPECT_FALSE(fs::Exists(dir.Path("fromfifo.dat")));
}

// The lock as another process gets it, waiting at most waitMs.
fs::FileLock::Result AcquireInChild(const std::string& path, int waitMs) {
  // The child leaves through _exit, so it runs neither destructors nor the test framework's exit
  // code, and hands back the lock result as its exit status. Its lock therefore ends with the
  // process and not through a release.
  pid_t child = fork();
  if (child == 0) {
    fs::FileLock lock;
    _exit(static_cast<int>(lock.Acquire(path, std::chrono::milliseconds(waitMs))));
  }
  int status = 0;
  waitpid(child, &status, 0);
  return static_cast<fs::FileLock::Result>(WEXITSTATUS(status));
}

TEST(FileLock, AnotherProcessWaitsOrGivesUpAndTheHolderMayNest) {
  test::TempDir dir;
  const std::string path = dir.Path("STORE.LCK");
  {
    fs::ScopedFileLock outer(path);
    ASSERT_EQ(outer.result(), fs::FileLock::Result::kLocked);
    fs::ScopedFileLock inner(path, std::chrono::milliseconds(0));
    EXPECT_EQ(inner.result(), fs::FileLock::Result::kLocked) << "nested in one thread";
    EXPECT_EQ(AcquireInChild(path, 50), fs::FileLock::Result::kBusy);
  }
  EXPECT_EQ(AcquireInChild(path, 50), fs::FileLock::Result::kLocked) << "released with its scope";
}

// Record locks refused in this process and the children it forks, as on a
// file server without a lock manager; given back when the test ends.
struct NoRecordLocks {
  // Tying the switch to a scope restores record locks even when a failed ASSERT returns early from
  // the test.
  NoRecordLocks() { fs::faults::RefuseRecordLocks(true); }
  ~NoRecordLocks() { fs::faults::RefuseRecordLocks(false); }
};

TEST(FileLock, WithoutRecordLocksALockFileKeepsProcessesApart) {
  test::TempDir dir;
  const std::string path = dir.Path("STORE.LCK");
  NoRecordLocks refused;
  EXPECT_EQ(fs::FileLock::Probe(path), fs::FileLock::Kind::kLockFile);
  const std::string lockFile = fs::FileLock::LockFilePath(path);
  {
    fs::ScopedFileLock outer(path);
    ASSERT_EQ(outer.result(), fs::FileLock::Result::kLocked);
    EXPECT_NE(dir.Read("STORE.LCK.excl").find("pid=" + std::to_string(getpid()) + "\n"),
              std::string::npos);
    fs::ScopedFileLock inner(path, std::chrono::milliseconds(0));
    EXPECT_EQ(inner.result(), fs::FileLock::Result::kLocked) << "nested in one thread";
    EXPECT_EQ(AcquireInChild(path, 50), fs::FileLock::Result::kBusy);
  }
  EXPECT_FALSE(fs::Exists(lockFile)) << "removed with its scope";
  // The child takes the lock and ends without releasing it. Its file stays but names a dead
  // process of this PC, so the parent gets the lock below with no wait.
  EXPECT_EQ(AcquireInChild(path, 50), fs::FileLock::Result::kLocked);
  EXPECT_TRUE(fs::Exists(lockFile)) << "a holder that died left its file";
  fs::ScopedFileLock next(path, std::chrono::milliseconds(0));
  EXPECT_EQ(next.result(), fs::FileLock::Result::kLocked) << "taken away as stale at once";
}

TEST(FileLock, WhereNeitherLockCanBeTakenTheWorkMustNotGoAhead) {
  test::TempDir dir;
  dir.Write("DATATEMP", "a file where the folder should be");
  // Neither folder can hold a file: one does not exist, and the other name belongs to a plain
  // file. The result is kUnsupported, not kBusy, because waiting would not help.
  for (const std::string& path : {dir.Path("missing/STORE.LCK"), dir.Path("DATATEMP/STORE.LCK")}) {
    fs::ScopedFileLock nowhere(path);
    EXPECT_EQ(nowhere.result(), fs::FileLock::Result::kUnsupported) << path;
    EXPECT_FALSE(nowhere.ok()) << path;
    EXPECT_EQ(fs::FileLock::Probe(path), fs::FileLock::Kind::kNone) << path;
  }
  EXPECT_EQ(fs::FileLock::Probe(dir.Path("STORE.LCK")), fs::FileLock::Kind::kRecordLock);
}

TEST(LockFile, StaleFilesAreTakenAwayAndLiveOnesKept) {
  // A child that has ended and been waited for gives a process id that is no longer running;
  // without waitpid it would linger as a zombie and still look alive.
  pid_t dead = fork();
  if (dead == 0) _exit(0);
  waitpid(dead, nullptr, 0);
  auto holder = [](const std::string& host, const std::string& boot, pid_t pid) {
    return "host=" + host + "\nboot=" + boot + "\npid=" + std::to_string(pid) + "\ntime=0\n";
  };
  const std::string here = fs::HostTag(), boot = fs::BootId();
  using std::chrono::seconds;
  // A holder on this PC is judged by its process, so a dead one is stale at age 0. For another PC
  // only the age can tell: 540 s is kept and 660 s is not, so the limit lies between. A file that
  // names no holder gets a shorter grace, more than 5 s and at most 60.
  struct Case {
    const char* what;
    std::string content;
    seconds age;
    bool taken;
  } cases[] = {
      {"a process of this PC that ended", holder(here, boot, dead), seconds(0), true},
      {"a running process of this PC", holder(here, boot, getppid()), seconds(0), false},
      {"another PC, just now", holder("other-pc", "x", 4242), seconds(0), false},
      {"another PC, 9 minutes ago", holder("other-pc", "x", 4242), seconds(540), false},
      {"another PC, 11 minutes ago", holder("other-pc", "x", 4242), seconds(660), true},
      {"no holder named, 5 s ago", "host=other", seconds(5), false},
      {"no holder named, a minute ago", "", seconds(60), true},
  };
  std::vector<Case> all(std::begin(cases), std::end(cases));
  // A process id may be given out again after a restart, so a different boot id makes the file
  // stale even though that process runs now.
  if (!boot.empty()) {
    all.push_back({"a running process id, but of an earlier boot",
                   holder(here, "earlier-boot", getppid()), seconds(0), true});
  }
  for (const Case& c : all) {
    test::TempDir dir;
    const std::string path = dir.Write("STORE.LCK.excl", c.content);
    // The age is set through the file's own times, since the time= field in the content is 0 for
    // every holder.
    const timespec when[2] = {{time(nullptr) - c.age.count(), 0}, {time(nullptr) - c.age.count(), 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), when, 0), 0);
    fs::LockFile lock;
    EXPECT_EQ(lock.TryTake(path) == fs::LockFile::Try::kTaken, c.taken) << c.what;
    EXPECT_EQ(dir.Read("STORE.LCK.excl") == c.content, !c.taken) << c.what;
  }
}

TEST(LockFile, OnlyOneStationTakesAStaleFileAway) {
  test::TempDir dir;
  const std::string path = dir.Write("STORE.LCK.excl", "");
  const timespec old[2] = {{time(nullptr) - 600, 0}, {time(nullptr) - 600, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), old, 0), 0);
  // Another station is taking it away now: this one waits.
  const std::string guard = dir.Write("STORE.LCK.excl.break", "");
  fs::LockFile lock;
  EXPECT_EQ(lock.TryTake(path), fs::LockFile::Try::kHeld);
  // That station died while at it: its guard goes stale too.
  ASSERT_EQ(utimensat(AT_FDCWD, guard.c_str(), old, 0), 0);
  // The first try clears away the old guard and still answers kHeld; the next one finds no guard
  // and takes the stale lock file.
  EXPECT_EQ(lock.TryTake(path), fs::LockFile::Try::kHeld);
  EXPECT_EQ(lock.TryTake(path), fs::LockFile::Try::kTaken);
  EXPECT_FALSE(fs::Exists(guard));
  // A holder whose file was taken away as stale leaves the new holder's file alone.
  dir.Write("STORE.LCK.excl", "host=other-pc\npid=1\n");
  // Release has to make sure the file is still its own before deleting it, or it would remove a
  // lock that another station holds by now.
  lock.Release();
  EXPECT_EQ(dir.Read("STORE.LCK.excl"), "host=other-pc\npid=1\n");
}

TEST(FileSystem, NewFilesNeverReplaceAnotherFile) {
  test::TempDir dir;
  dir.Write("taken.dat", "first");
  EXPECT_FALSE(fs::WriteNewFile(dir.Path("taken.dat"), "second"));
  EXPECT_EQ(dir.Read("taken.dat"), "first");
  ASSERT_TRUE(fs::WriteNewFile(dir.Path("new.tmp"), "second"));
  // On kNameTaken the source stays, which is why the same new.tmp can be renamed to free.dat next.
  EXPECT_EQ(fs::RenameNoReplace(dir.Path("new.tmp"), dir.Path("taken.dat")),
            fs::RenameResult::kNameTaken);
  EXPECT_EQ(dir.Read("taken.dat"), "first");
  EXPECT_EQ(fs::RenameNoReplace(dir.Path("new.tmp"), dir.Path("free.dat")), fs::RenameResult::kDone);
  EXPECT_EQ(dir.Read("free.dat"), "second");
  EXPECT_FALSE(fs::Exists(dir.Path("new.tmp")));
  // A failed write has to remove the file it created, or the next round would find the name taken
  // and fail for another reason.
  for (long step = 1; step <= 3; ++step) {  // open, write, flush
    fs::faults::InjectFault(step, ENOSPC);
    EXPECT_FALSE(fs::WriteNewFile(dir.Path("full.tmp"), "bytes")) << step;
    EXPECT_FALSE(fs::Exists(dir.Path("full.tmp"))) << "nothing half-written is left, step " << step;
  }
  fs::faults::InjectFault(0, 0);
}

TEST(InstanceLock, SecondHolderIsRefusedUntilTheFirstEnds) {
  test::TempDir dir;
  // Points the runtime folder at a temporary one, so a program already running on this machine
  // does not get in the way of the first Acquire.
  setenv("XDG_RUNTIME_DIR", dir.path().c_str(), 1);
  InstanceLock first;
  ASSERT_TRUE(first.Acquire());
  pid_t child = fork();
  if (child == 0) {
    InstanceLock second;
    // Exit status 0 means the second holder was refused, which is what the parent expects.
    _exit(second.Acquire() ? 1 : 0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_EQ(WEXITSTATUS(status), 0) << "second instance was not refused";
  first.Release();
  InstanceLock third;
  EXPECT_TRUE(third.Acquire());
}

}  // namespace
}  // namespace kalvora
