/*
 * Checks that restoring a snapshot brings a station's data back byte for byte, or else changes
 * nothing. Each test starts with a fresh school, a snapshot of it in a separate folder and a copy
 * of its original bytes. It then alters the station or the snapshot, runs the restore and compares
 * the files on disk. The failure test also uses the file system's fault injection, which is shared
 * state and has to be switched off again before the checks.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "core/backup/BackupTestKit.h"
#include "core/backup/SnapshotRestore.h"
#include "core/backup/SnapshotVerifier.h"
#include "core/backup/SnapshotWriter.h"
#include "core/backup/StationDataFiles.h"
#include "core/platform/FileSystem.h"
#include "support/FolderSnapshot.h"

namespace kalvora::backup {
namespace {

namespace stdfs = std::filesystem;
using test::At;
using test::FixtureSchool;

std::string SnapshotInto(const FixtureSchool& school, const std::string& folder) {
  SnapshotRequest request;
  request.station = school.station();
  request.backupFolder = folder;
  request.now = At(2027, 1, 4);
  const SnapshotOutcome out = WriteSnapshot(request);
  // EXPECT and not ASSERT, since ASSERT can only be used in a function returning void.
  EXPECT_TRUE(out.ok()) << out.detail;
  return out.folder;
}

RestoreOutcome Restore(const std::string& snapshot, const std::string& station) {
  // The fixed time of 09:15 on 1 February 2027 gives the moved-aside folder its predictable name.
  return RestoreSnapshot({snapshot, station, At(2027, 2, 1, 9, 15), {}});
}

// Member order matters: snapshot_ is initialised from school_ and stick_, so both must be declared
// before it. original_ is read before a test body changes anything.
class Restoring : public ::testing::Test {
 protected:
  FixtureSchool school_;
  test::TempDir stick_;
  std::string snapshot_ = SnapshotInto(school_, stick_.path());
  std::map<std::string, std::string> original_ = school_.DataBytes();
};

// The disk was lost: the station folder set up afresh, its data gone.
TEST_F(Restoring, IntoAnEmptiedStationGivesByteIdenticalFiles) {
  for (const std::string& path : FixtureSchool::DataFiles()) stdfs::remove(school_.Path(path));
  // Pictures are not part of a snapshot, so a restore must leave them alone.
  const auto pictures = test::FolderSnapshot(school_.Path("PNG"));
  const RestoreOutcome out = Restore(snapshot_, school_.station());
  ASSERT_TRUE(out.ok()) << out.detail;
  EXPECT_TRUE(out.asideFolder.empty()) << "there was nothing to move aside";
  EXPECT_EQ(out.files, FixtureSchool::DataFiles().size());
  EXPECT_TRUE(out.findings.empty());
  EXPECT_EQ(school_.DataBytes(), original_);
  EXPECT_EQ(test::FolderSnapshot(school_.Path("PNG")), pictures);
  struct stat st {};
  ASSERT_EQ(::stat(school_.Path("Registration.dat").c_str(), &st), 0);
  // Copies inside a snapshot are read-only; a restore that kept their mode would leave a station
  // unable to save.
  EXPECT_EQ(st.st_mode & 0777, 0644u) << "the station can write its files again";
  EXPECT_TRUE(VerifySnapshot(snapshot_).ok()) << "the snapshot is left as it was";
}

// The data there is moved aside, never overwritten, and can itself be restored.
TEST_F(Restoring, MovesTheCurrentDataAsideAsASnapshotOfItsOwn) {
  // One file changed, one added and one removed, so the restore has to overwrite, delete and
  // recreate.
  school_.Put("DATABASE/DBKK加藤大輝2005_11_23.dat", "a later book\r\n");
  school_.Put("DATABASE/DBKK新人2015_ 1_ 1.dat", "a student registered later\r\n");
  stdfs::remove(school_.Path("DATA/SK20240901112000.dat"));
  const auto later = school_.DataBytes();
  // DataBytes looks only at the fixed DataFiles list and would miss the new student's book, so
  // that is read separately.
  const std::string laterBook = school_.Read("DATABASE/DBKK新人2015_ 1_ 1.dat");

  const RestoreOutcome out = Restore(snapshot_, school_.station());
  ASSERT_TRUE(out.ok()) << out.detail;
  EXPECT_EQ(school_.DataBytes(), original_);
  EXPECT_FALSE(fs::Exists(school_.Path("DATABASE/DBKK新人2015_ 1_ 1.dat")))
      << "the station holds the snapshot's data, nothing more";
  EXPECT_EQ(out.asideFolder, school_.Path("DATABACK/before-restore-20270201-091500"));
  EXPECT_TRUE(VerifySnapshot(out.asideFolder).ok());
  EXPECT_EQ(fs::ReadFile(out.asideFolder + "/DATABASE/DBKK新人2015_ 1_ 1.dat").value_or(""),
            laterBook);

  // Restoring the data moved aside brings the later state back.
  const RestoreOutcome back = Restore(out.asideFolder, school_.station());
  // This second restore runs at the same clock time as the first, so it must cope with its usual
  // aside name being taken by the very snapshot it reads.
  ASSERT_TRUE(back.ok()) << back.detail;
  std::map<std::string, std::string> now = school_.DataBytes();
  now["DATABASE/DBKK新人2015_ 1_ 1.dat"] = school_.Read("DATABASE/DBKK新人2015_ 1_ 1.dat");
  auto expected = later;
  expected["DATABASE/DBKK新人2015_ 1_ 1.dat"] = laterBook;
  EXPECT_EQ(now, expected);
}

// A snapshot that fails its manifest is never restored: nothing changes.
TEST_F(Restoring, RefusesASnapshotThatFailsItsManifest) {
  test::Tamper(snapshot_ + "/DATABASE/DBKK加藤大輝2005_11_23.dat", "tampered");
  // Makes the station differ from the snapshot; with equal contents, a partly done restore would
  // go unnoticed.
  school_.Put("Registration.dat", "today's settings");
  const auto before = test::FolderSnapshot(school_.station());
  const RestoreOutcome out = Restore(snapshot_, school_.station());
  EXPECT_EQ(out.fault, RestoreFault::kSnapshotBad);
  ASSERT_EQ(out.snapshotReport.findings.size(), 1u);
  EXPECT_EQ(out.snapshotReport.findings[0].path, "DATABASE/DBKK加藤大輝2005_11_23.dat");
  EXPECT_EQ(test::FolderSnapshot(school_.station()), before);
  // The fixture's snapshot is dated 4 January, so no folder of this name exists; a missing
  // snapshot reports the same fault as a damaged one.
  EXPECT_EQ(Restore(stick_.Path("20270105"), school_.station()).fault, RestoreFault::kSnapshotBad);
  // Both the snapshot and the station are unusable here, and the answer shows that the snapshot is
  // checked first.
  EXPECT_EQ(Restore(snapshot_, stick_.Path("no-station")).fault, RestoreFault::kSnapshotBad);
}

TEST_F(Restoring, RefusesAMissingStationFolder) {
  EXPECT_EQ(Restore(snapshot_, stick_.Path("no-station")).fault, RestoreFault::kNoStation);
  EXPECT_FALSE(fs::Exists(stick_.Path("no-station")));
}

// A failure while the data is moved aside or copied in puts the station's own
// data back. Steps: the manifest of the data moved aside (open, write, flush),
// then each copy (open, flush, rename).
TEST_F(Restoring, AFailureHalfWayPutsTheDataBack) {
  school_.Put("Registration.dat", "today's settings");
  const auto before = school_.DataBytes();
  // With 16 data files this is 3 + 3 × 16 = 51, the rename of the last copy. Likewise step 5 is
  // the flush of the first copy and step 12 the rename of the third.
  const long lastRename = 3 + 3 * static_cast<long>(FixtureSchool::DataFiles().size());
  struct Case {
    long step;
    RestoreFault fault;
  } cases[] = {{1, RestoreFault::kMoveFailed},
               {3, RestoreFault::kMoveFailed},
               {5, RestoreFault::kCopyFailed},
               {12, RestoreFault::kCopyFailed},
               {lastRename, RestoreFault::kCopyFailed}};
  // All rounds share one station, so each relies on the previous round having put the data back
  // completely.
  for (const Case& c : cases) {
    fs::faults::InjectFault(c.step, ENOSPC);
    const RestoreOutcome out = Restore(snapshot_, school_.station());
    // Switched off before the checks, which use the file system themselves.
    fs::faults::InjectFault(0, 0);
    EXPECT_EQ(out.fault, c.fault) << c.step;
    EXPECT_TRUE(out.full) << c.step;
    EXPECT_EQ(school_.DataBytes(), before) << c.step;
    // The folder 20240101 comes from the fixture and is no result of a restore.
    EXPECT_EQ(fs::ListSubfolders(school_.Path("DATABACK")), std::vector<std::string>{"20240101"})
        << "nothing moved aside stays behind, step " << c.step;
  }
  EXPECT_TRUE(Restore(snapshot_, school_.station()).ok()) << "one step more succeeds";
}

}  // namespace
}  // namespace kalvora::backup
