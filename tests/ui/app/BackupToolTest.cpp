// kalvora-tool backup, verify and restore as a person at a terminal runs
// them: on a copy of the demo station, onto folders, a small full tmpfs and
// a read-only one; each failure with its message and its own exit status, and
// never a snapshot left behind that verify would accept.
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "core/backup/SnapshotFolders.h"
#include "core/backup/StationDataFiles.h"
#include "core/platform/FileSystem.h"
#include "support/ProgramRunner.h"
#include "support/SmallTmpfs.h"
#include "support/TempDir.h"

namespace kalvora {
namespace {

namespace stdfs = std::filesystem;

// Runs the backup tool as a child process and judges it by its exit status, by pieces of its
// captured output and by the files on disk afterwards. The fixture gives a test its own copy of
// the demo station, an empty destination and a runtime folder of its own. Tests send their
// commands through one helper, and compare the station's data before and after a restore. This
// limit is in milliseconds and holds for one run; a tool still running then reports -1, which
// matches no status expected here.
constexpr int kToolMs = 60000;

// status is the exit code, 128 plus the signal number when a signal ended the tool (SIGKILL gives
// 137), or -1 when the time ran out.
struct ToolRun {
  int status;
  std::string out;
  std::string err;
};

class BackupTool : public ::testing::Test {
 protected:
  BackupTool() {
    // station_ does not exist yet, so the copy creates it. Links stay links instead of being
    // followed.
    stdfs::copy(std::string(KALVORA_BINARY_DIR) + "/demo-station", station_,
                stdfs::copy_options::recursive | stdfs::copy_options::copy_symlinks);
    stdfs::create_directories(dest_);
  }

  ToolRun Tool(const std::vector<std::string>& args) {
    // In order: the start folder, the runtime folder, HOME and the folder for captured output. The
    // last is kept apart so that the output files do not turn up beside the station and its
    // copies.
    test::ProgramOptions options{work_.path(), runtime_.path(), work_.path(), records_.path(), {}};
    test::ProgramRunner tool(KALVORA_TOOL_PROGRAM, options, args);
    const int status = tool.WaitForExit(kToolMs);
    return {status, tool.Stdout(), tool.Stderr()};
  }

  std::map<std::string, std::string> Data() const {
    std::map<std::string, std::string> bytes;
    // Keyed by the path within the station. A listed file that cannot be read gets "-", so it
    // stays in the map and does not pass for an empty one.
    for (const std::string& path : backup::ListStationDataFiles(station_))
      bytes[path] = fs::ReadFile(fs::Join(station_, path)).value_or("-");
    return bytes;
  }

  // Empty when there is no snapshot and also when there are several, so a caller's check for a
  // non-empty path proves there is exactly one.
  std::string OnlySnapshot(const std::string& folder) const {
    const auto snapshots = backup::ListSnapshots(folder);
    return snapshots.size() == 1 ? snapshots[0].path : std::string();
  }

  // Must stay declared before station_ and dest_, whose initialisers call work_.Path; members are
  // built in the order of declaration.
  test::TempDir work_, runtime_, records_;
  std::string station_ = work_.Path("Kalvora");
  std::string dest_ = work_.Path("copies");
};

void Writable(const std::string& path) {
  ::chmod(path.c_str(), 0644);
}

TEST_F(BackupTool, BacksUpVerifiesNamesDamageAndRestoresByteForByte) {
  const ToolRun backup = Tool({"backup", station_, dest_});
  ASSERT_EQ(backup.status, 0) << backup.err;
  const std::string snapshot = OnlySnapshot(dest_);
  ASSERT_FALSE(snapshot.empty());
  EXPECT_NE(backup.out.find("バックアップを書き出しました: " + snapshot), std::string::npos)
      << backup.out;
  EXPECT_NE(backup.out.find("読み返して確かめました"), std::string::npos);
  const ToolRun verified = Tool({"verify", snapshot});
  EXPECT_EQ(verified.status, 0) << verified.err;
  EXPECT_NE(verified.out.find("OK: " + snapshot), std::string::npos);

  // The disk is lost: a new station folder without the school's data.
  const auto original = Data();
  // Only the listed data files go; the rest of the station folder stays for the restore to write
  // into.
  for (const auto& [path, bytes] : original) stdfs::remove(fs::Join(station_, path));
  const ToolRun restored = Tool({"restore", snapshot, station_});
  ASSERT_EQ(restored.status, 0) << restored.err;
  EXPECT_NE(restored.out.find("バックアップを戻しました"), std::string::npos);
  EXPECT_EQ(Data(), original);

  // Damage in the snapshot: each file named, and no restore of it.
  const std::string book = "DATABASE/DBKK中村結衣2014_10_12.dat";
  Writable(snapshot + "/Registration.dat");
  // One byte more than was saved counts as changed; the settings file cut to one byte below counts
  // as truncated.
  std::ofstream(snapshot + "/Registration.dat", std::ios::app) << "x";
  stdfs::remove(snapshot + "/" + book);
  Writable(snapshot + "/初期設定/KENTEICONFIG.ini");
  stdfs::resize_file(snapshot + "/初期設定/KENTEICONFIG.ini", 1);
  std::ofstream(snapshot + "/DATABASE/DBKK追加2010_ 1_ 1.dat") << "added";
  const ToolRun damaged = Tool({"verify", snapshot});
  EXPECT_EQ(damaged.status, 6);
  for (const std::string& line : {std::string("changed: Registration.dat"), "removed: " + book,
                                  std::string("truncated: 初期設定/KENTEICONFIG.ini"),
                                  std::string("extra: DATABASE/DBKK追加2010_ 1_ 1.dat")})
    EXPECT_NE(damaged.err.find(line + "\n"), std::string::npos) << line << "\n" << damaged.err;
  // Taken after the good restore, so that equality afterwards shows the refused one wrote nothing
  // into the station.
  const auto before = Data();
  const ToolRun refused = Tool({"restore", snapshot, station_});
  EXPECT_EQ(refused.status, 6) << refused.err;
  EXPECT_NE(refused.err.find("removed: " + book), std::string::npos) << refused.err;
  EXPECT_EQ(Data(), before);
}

TEST_F(BackupTool, MissingThingsGiveTheirMessageAndStatusThree) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"backup", station_, work_.Path("nowhere")}, "バックアップ先のフォルダがありません。"},
      {{"backup", work_.Path("no-station"), dest_}, "ステーションのフォルダが見つかりません。"},
      {{"verify", dest_ + "/20270104"}, "no such snapshot folder"},
      {{"restore", dest_ + "/20270104", station_}, "no such snapshot folder"},
      // No stick: the station names a USB folder that is not there.
      {{"backup", station_}, "USBメモリー等が見つかりません。"},
  };
  // Added before the loop, so all the runs on station_ see it, but only the last case gives no
  // destination and has to fall back on it.
  std::ofstream(station_ + "/初期設定/KENTEICONFIG.ini", std::ios::app)
      << "UsbOutputFolder=" << work_.Path("stick") << "\r\n";
  for (const Case& c : cases) {
    const ToolRun run = Tool(c.args);
    EXPECT_EQ(run.status, 3) << c.args[0] << " " << c.args[1];
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
  // A mistyped destination must not be created by the attempt.
  EXPECT_FALSE(fs::Exists(work_.Path("nowhere")));
  EXPECT_TRUE(fs::ListSubfolders(dest_).empty());
}

TEST_F(BackupTool, WithoutADestinationTheCopyGoesOntoTheStick) {
  const std::string stick = work_.Path("stick");
  stdfs::create_directories(stick);
  std::ofstream(station_ + "/初期設定/KENTEICONFIG.ini", std::ios::app)
      << "UsbOutputFolder=" << stick << "\r\n";
  const ToolRun run = Tool({"backup", station_});
  ASSERT_EQ(run.status, 0) << run.err;
  // The test makes only the stick's folder; the subfolder has to come from the tool.
  const std::string snapshot = OnlySnapshot(stick + "/KalvoraBackup");
  ASSERT_FALSE(snapshot.empty());
  EXPECT_EQ(Tool({"verify", snapshot}).status, 0);
}

TEST_F(BackupTool, RestoreRefusesWhileAStationRuns) {
  ASSERT_EQ(Tool({"backup", station_, dest_}).status, 0);
  const int lock =
      ::open((runtime_.path() + "/KalvoraInitInstance").c_str(), O_RDWR | O_CREAT, 0600);
  // The file lies in the folder the tool gets as XDG_RUNTIME_DIR. The descriptor stays open until
  // the tool has ended, because closing it lets the lock go.
  ASSERT_EQ(::flock(lock, LOCK_EX | LOCK_NB), 0);
  const auto before = Data();
  const ToolRun run = Tool({"restore", OnlySnapshot(dest_), station_});
  ::close(lock);
  EXPECT_EQ(run.status, 7);
  EXPECT_NE(run.err.find("ステーションが起動しています。"), std::string::npos) << run.err;
  EXPECT_EQ(Data(), before);
}

// As root, real file systems: a tmpfs too small for the copy, and one mounted
// read-only (without root the read-only case is a folder without write access).
TEST_F(BackupTool, AFullOrReadOnlyDestinationGivesItsStatusAndNoSnapshot) {
  const bool root = ::geteuid() == 0;
  if (!root) std::printf("not root: no tmpfs, only the read-only folder is tried\n");
  struct Case {
    const char* what;
    int status;
    const char* message;
  } cases[] = {{"full", 4, "バックアップ先の空きが足りません。"},
               {"read-only", 5, "バックアップ先に書き込めません"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string mount = work_.Path(c.what);
    stdfs::create_directories(mount);
    // Declared inside the loop, so the file system is unmounted at the end of its own case.
    std::unique_ptr<test::SmallTmpfs> tmpfs;
    const bool full = c.status == 4;
    // Root is not held back by permission bits, so mode 0555 would not stop it; it needs a file
    // system that is really read-only.
    if (root) {
      // 64 << 10 is 65536 bytes, meant to be too small for the copy; 1 << 20 is 1048576 bytes, so
      // that the other case fails for being read-only and not for lack of room.
      tmpfs = std::make_unique<test::SmallTmpfs>(mount, full ? 64 << 10 : 1 << 20);
      ASSERT_TRUE(tmpfs->mounted()) << tmpfs->error();
      if (!full) {
        ASSERT_EQ(::mount(nullptr, mount.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0);
      }
    } else if (full) {
      continue;
    } else {
      ::chmod(mount.c_str(), 0555);
    }
    const ToolRun run = Tool({"backup", station_, mount});
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_TRUE(backup::ListSnapshots(mount).empty());
    // Looks at all subfolders, so a leftover that is not listed as a snapshot is found too.
    EXPECT_TRUE(fs::ListSubfolders(mount).empty()) << "nothing half-written stays";
    ::chmod(mount.c_str(), 0755);
  }
}

}  // namespace
}  // namespace kalvora
