#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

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
