#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/platform/FileLock.h"
#include "core/platform/FileSystem.h"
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
  EXPECT_EQ(fs::FindFiles(dir.path(), "DB*.dat"), (std::vector<std::string>{"DB2.DAT", "db1.dat"}));
  EXPECT_EQ(fs::ListSubfolders(dir.path()), (std::vector<std::string>{"DB3.dat"}));
}

TEST(FileSystem, AtomicWriteReplacesWholeFileAndLeavesNoTemporary) {
  test::TempDir dir;
  std::string target = dir.Path("book.dat");
  ASSERT_TRUE(fs::WriteFileAtomic(target, "old"));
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
  fs::faults::InjectFault(0, 0);
  ASSERT_TRUE(fs::WriteFileAtomic(target, "old"));
  const long steps = fs::faults::StepsSinceReset();
  EXPECT_EQ(steps, 4) << "open, write, fsync, rename";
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

TEST(FileLock, AnotherProcessWaitsOrGivesUpAndTheHolderMayNest) {
  test::TempDir dir;
  const std::string path = dir.Path("STORE.LCK");
  auto childResult = [&](int waitMs) {
    pid_t child = fork();
    if (child == 0) {
      fs::FileLock lock;
      _exit(static_cast<int>(lock.Acquire(path, std::chrono::milliseconds(waitMs))));
    }
    int status = 0;
    waitpid(child, &status, 0);
    return static_cast<fs::FileLock::Result>(WEXITSTATUS(status));
  };
  {
    fs::ScopedFileLock outer(path);
    ASSERT_EQ(outer.result(), fs::FileLock::Result::kLocked);
    fs::ScopedFileLock inner(path, std::chrono::milliseconds(0));
    EXPECT_EQ(inner.result(), fs::FileLock::Result::kLocked) << "nested in one thread";
    EXPECT_EQ(childResult(50), fs::FileLock::Result::kBusy);
  }
  EXPECT_EQ(childResult(50), fs::FileLock::Result::kLocked) << "released with its scope";
  fs::ScopedFileLock nowhere(dir.Path("missing/STORE.LCK"));
  EXPECT_EQ(nowhere.result(), fs::FileLock::Result::kUnsupported);
  EXPECT_TRUE(nowhere.ok()) << "where no lock can be taken, the work goes ahead";
}

TEST(InstanceLock, SecondHolderIsRefusedUntilTheFirstEnds) {
  test::TempDir dir;
  setenv("XDG_RUNTIME_DIR", dir.path().c_str(), 1);
  InstanceLock first;
  ASSERT_TRUE(first.Acquire());
  pid_t child = fork();
  if (child == 0) {
    InstanceLock second;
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
