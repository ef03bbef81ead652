/*
 * Writes snapshots of a fixture school to real folders and reads them back through the manifest,
 * the verifier and the folder listing. The first tests cover content, damage, links between days
 * and naming; the later ones make writing fail, by injected errors and by full or read-only
 * destinations. The failure tests look at both the reported fault and what is left on disk.
 * Throughout, a folder counts as a snapshot when its name parses and its manifest can be read, so
 * a half-written or damaged one must not be listed.
 */
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "core/backup/BackupTestKit.h"
#include "core/backup/SnapshotFolders.h"
#include "core/backup/SnapshotVerifier.h"
#include "core/backup/SnapshotWriter.h"
#include "core/backup/StationDataFiles.h"
#include "core/platform/FileSystem.h"
#include "support/SmallTmpfs.h"

namespace kalvora::backup {
namespace {

namespace stdfs = std::filesystem;
using test::At;
using test::FixtureSchool;

// Takes plain paths, so that a test can also pass a folder that is no station.
SnapshotOutcome SnapshotOf(const std::string& station, const std::string& folder,
                           const LocalTime& now) {
  SnapshotRequest request;
  request.station = station;
  request.backupFolder = folder;
  request.now = now;
  return WriteSnapshot(request);
}

// An empty folder argument means the school's own backup folder.
SnapshotOutcome Snapshot(const FixtureSchool& school, const LocalTime& now,
                         const std::string& folder = {}) {
  return SnapshotOf(school.station(), folder.empty() ? school.BackupFolder() : folder, now);
}

// Hard links to one file share its inode number within a file system, which is how the tests tell
// a linked file from a copied one. A failed stat gives 0.
ino_t Inode(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

// Entries of a backup folder other than whole snapshots.
std::vector<std::string> Leftovers(const std::string& folder) {
  std::vector<std::string> left;
  for (const std::string& name : fs::ListSubfolders(folder)) {
    CalendarDate date;
    // Both conditions are needed: a folder with a proper date for a name but no readable manifest
    // is a leftover too. The fixture's 20240101 is reported for that reason.
    if (!ParseSnapshotName(name, date) || !ReadManifest(fs::Join(folder, name)))
      left.push_back(name);
  }
  return left;
}

TEST(StationData, TakesTheSchoolsFilesAndLeavesTheRest) {
  FixtureSchool school;
  // Whole lists are compared, so the order of the paths counts as well as their presence.
  EXPECT_EQ(ListStationDataFiles(school.station()), FixtureSchool::DataFiles());
}

TEST(Snapshot, ListsEveryFileWithItsSizeAndHashAndVerifies) {
  FixtureSchool school;
  const SnapshotOutcome out = Snapshot(school, At(2027, 1, 4));
  ASSERT_TRUE(out.ok()) << out.detail;
  // The first snapshot of a day is named by the date alone.
  EXPECT_EQ(out.folder, school.BackupFolder() + "/20270104");
  std::optional<Manifest> manifest = ReadManifest(out.folder);
  ASSERT_TRUE(manifest);
  EXPECT_EQ(manifest->station, school.station());
  std::vector<std::string> listed;
  for (const ManifestEntry& e : manifest->files) {
    listed.push_back(e.path);
    const std::string bytes = school.Read(e.path);
    EXPECT_EQ(e.size, bytes.size()) << e.path;
    EXPECT_EQ(e.sha256, Sha256Hex(bytes)) << e.path;
    // The fallback "-" keeps a file missing from the snapshot from passing as an empty one.
    EXPECT_EQ(fs::ReadFile(fs::Join(out.folder, e.path)).value_or("-"), bytes) << e.path;
  }
  EXPECT_EQ(listed, FixtureSchool::DataFiles());
  EXPECT_EQ(out.files, listed.size());
  const VerifyReport report = VerifySnapshot(out.folder);
  EXPECT_TRUE(report.ok());
  EXPECT_EQ(report.filesChecked, listed.size());
  // The fixture's damaged folder stays as it was; no temporary folder stays.
  EXPECT_EQ(Leftovers(school.BackupFolder()), std::vector<std::string>{"20240101"});
}

// Each kind of damage in a snapshot is named by the verifier, with its path.
TEST(Snapshot, VerifyNamesEveryChangedRemovedTruncatedOrExtraFile) {
  // Each damage function gets the snapshot folder and must cause exactly one finding. The added
  // folder PNG/a is therefore reported once, as PNG, the topmost folder that is new.
  struct Case {
    const char* what;
    std::function<void(const std::string& snapshot)> damage;
    FileProblem problem;
    std::string path;
  } cases[] = {
      {"a byte changed",
       [](const std::string& s) {
         std::string bytes = fs::ReadFile(s + "/Registration.dat").value();
         // Flipping one bit leaves the size as it was, so only the hash can reveal the change.
         bytes[3] ^= 1;
         test::Tamper(s + "/Registration.dat", bytes);
       },
       FileProblem::kChanged, "Registration.dat"},
      {"a file removed",
       [](const std::string& s) { stdfs::remove(s + "/DATABASE/DBKK加藤大輝2005_11_23.dat"); },
       FileProblem::kRemoved, "DATABASE/DBKK加藤大輝2005_11_23.dat"},
      {"a file truncated",
       [](const std::string& s) {
         ::chmod((s + "/初期設定/SKFORM03.dat").c_str(), 0644);
         ::truncate((s + "/初期設定/SKFORM03.dat").c_str(), 70000);
       },
       FileProblem::kTruncated, "初期設定/SKFORM03.dat"},
      {"a file added", [](const std::string& s) { test::Tamper(s + "/DATA/SK1.dat", "x"); },
       FileProblem::kExtra, "DATA/SK1.dat"},
      {"a folder added", [](const std::string& s) { stdfs::create_directories(s + "/PNG/a"); },
       FileProblem::kExtra, "PNG"},
      {"a file grown",
       [](const std::string& s) {
         // Extra bytes at the end are reported as changed, whereas the shortened file above is
         // reported as truncated.
         test::Tamper(s + "/指定問題/Md01014.dat",
                      FixtureSchool::Content("指定問題/Md01014.dat") + "more");
       },
       FileProblem::kChanged, "指定問題/Md01014.dat"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new school for each case keeps earlier damage out of the count of findings.
    FixtureSchool school;
    const SnapshotOutcome out = Snapshot(school, At(2027, 1, 4));
    ASSERT_TRUE(out.ok());
    c.damage(out.folder);
    const VerifyReport report = VerifySnapshot(out.folder);
    // The manifest itself is untouched, so it still reads well while the report as a whole fails.
    EXPECT_TRUE(report.manifestOk);
    EXPECT_FALSE(report.ok());
    ASSERT_EQ(report.findings.size(), 1u);
    EXPECT_EQ(report.findings[0].problem, c.problem) << FileProblemName(report.findings[0].problem);
    EXPECT_EQ(report.findings[0].path, c.path);
    EXPECT_EQ(school.Read("Registration.dat"), FixtureSchool::Content("Registration.dat"))
        << "the station's own file is no copy of the snapshot's";
  }
}

TEST(Snapshot, WithoutItsManifestOrWithADamagedOneItIsNoSnapshot) {
  FixtureSchool school;
  const SnapshotOutcome out = Snapshot(school, At(2027, 1, 4));
  ASSERT_TRUE(out.ok());
  const std::string manifest = out.folder + "/" + kManifestName;
  const std::string text = fs::ReadFile(manifest).value();
  // Half the text has lost its end line, so it no longer parses.
  test::Tamper(manifest, text.substr(0, text.size() / 2));
  EXPECT_FALSE(VerifySnapshot(out.folder).manifestOk);
  // The fixture's damaged 20240101 does not count either, which leaves no newest snapshot at all.
  EXPECT_FALSE(NewestSnapshot(school.BackupFolder()));
  EXPECT_FALSE(HasSnapshotOf(school.BackupFolder(), {2027, 1, 4}));
  stdfs::remove(manifest);
  EXPECT_FALSE(VerifySnapshot(out.folder).ok());
  EXPECT_TRUE(ListSnapshots(school.BackupFolder()).empty());
}

// The second day links what did not change to the first day's copy; either
// snapshot stays whole when the other is deleted.
TEST(Snapshot, TheNextDayLinksUnchangedFilesAndCopiesChangedOnes) {
  FixtureSchool school;
  const SnapshotOutcome first = Snapshot(school, At(2027, 1, 4));
  ASSERT_TRUE(first.ok());
  // There is no whole snapshot yet to link to, so every file is copied.
  EXPECT_EQ(first.linked, 0u);
  const std::string changed = "DATABASE/DBKK青木さくら2006_ 4_ 1.dat";
  school.Put(changed, FixtureSchool::Content(changed) + "2027. 1. 5 10:00\t５級\t90\t合格\t　\r\n");
  school.Put("DATA/SK20270105100000.dat", "new pending result\r\n");
  // Rewritten with the same bytes: a new time, the same content.
  school.Put("DATANAME/NMDCLicenseEntryK.dat",
             FixtureSchool::Content("DATANAME/NMDCLicenseEntryK.dat"));
  const SnapshotOutcome second = Snapshot(school, At(2027, 1, 5));
  ASSERT_TRUE(second.ok()) << second.detail;
  EXPECT_EQ(second.files, FixtureSchool::DataFiles().size() + 1);
  // All fixture files but the changed one are linked, including the one rewritten with the same
  // bytes: content decides, not the file time. With 10 fixture files, the second day would have 11
  // files, 9 linked and 2 copied.
  EXPECT_EQ(second.linked, FixtureSchool::DataFiles().size() - 1);
  // This counts bytes, unlike linked and files, which count files.
  EXPECT_EQ(second.copied,
            school.Read(changed).size() + school.Read("DATA/SK20270105100000.dat").size());
  for (const std::string& path : FixtureSchool::DataFiles()) {
    const bool same = Inode(first.folder + "/" + path) == Inode(second.folder + "/" + path);
    EXPECT_EQ(same, path != changed) << path;
  }
  EXPECT_EQ(fs::ReadFile(second.folder + "/" + changed).value(), school.Read(changed));
  EXPECT_EQ(fs::ReadFile(first.folder + "/" + changed).value(), FixtureSchool::Content(changed));
  EXPECT_TRUE(VerifySnapshot(first.folder).ok());
  EXPECT_TRUE(VerifySnapshot(second.folder).ok());
  // Removing the first folder drops only its names for the shared files; the data stays while the
  // second snapshot still links to it.
  stdfs::remove_all(first.folder);
  EXPECT_TRUE(VerifySnapshot(second.folder).ok());
}

TEST(Snapshot, ASecondSnapshotOfTheDayTakesTheTimeInItsName) {
  FixtureSchool school;
  ASSERT_TRUE(Snapshot(school, At(2027, 1, 4, 9, 0)).ok());
  LocalTime later = At(2027, 1, 4, 17, 45);
  later.second = 12;
  const SnapshotOutcome again = Snapshot(school, later);
  ASSERT_TRUE(again.ok());
  // The date name is taken, so the time 17:45:12 is appended as 174512.
  EXPECT_EQ(stdfs::path(again.folder).filename(), "20270104-174512");
  EXPECT_EQ(NewestSnapshot(school.BackupFolder())->name, "20270104-174512");
  // With the same second both the date name and the timed name exist, so the request fails and the
  // count stays at two.
  EXPECT_EQ(Snapshot(school, later).fault, SnapshotFault::kNameTaken);
  EXPECT_EQ(ListSnapshots(school.BackupFolder()).size(), 2u);
}

TEST(Snapshot, RefusesAMissingStationOrDestination) {
  FixtureSchool school;
  test::TempDir elsewhere;
  EXPECT_EQ(Snapshot(school, At(2027, 1, 4), elsewhere.Path("missing")).fault,
            SnapshotFault::kNoDestination);
  // This folder exists but is no station, whereas the destination above does not exist.
  EXPECT_EQ(SnapshotOf(elsewhere.path(), school.BackupFolder(), At(2027, 1, 4)).fault,
            SnapshotFault::kNoStation);
  EXPECT_TRUE(ListSnapshots(school.BackupFolder()).empty());
}

// A write step that fails anywhere fails the snapshot with the fault of its
// error, and leaves no folder that counts as a snapshot, nor a temporary one.
TEST(Snapshot, AFailureAtAnyStepLeavesNothingTakenForASnapshot) {
  FixtureSchool school;
  ASSERT_TRUE(Snapshot(school, At(2027, 1, 4)).ok());  // so that the second day links as well
  school.Put("Registration.dat", "changed");
  // Step 0 arms no failure and restarts the count, so the good run that follows tells how many
  // steps there are to fail.
  fs::faults::InjectFault(0, 0);
  const SnapshotOutcome probe = Snapshot(school, At(2027, 1, 5));
  const long steps = fs::faults::StepsSinceReset();
  ASSERT_TRUE(probe.ok());
  // Without a linked file the linking steps would not be among those counted.
  ASSERT_GT(probe.linked, 0u);
  // The day must be free again, or the attempts below would find its name taken and the probe
  // would count as a snapshot of that day.
  stdfs::remove_all(probe.folder);
  ASSERT_GT(steps, 10);
  // Steps are numbered from 1 and the last is included. Each is failed with three errors, so 40
  // steps would make 120 attempts.
  for (long step = 1; step <= steps; ++step) {
    for (int error : {ENOSPC, EROFS, EIO}) {
      fs::faults::InjectFault(step, error);
      const SnapshotOutcome out = Snapshot(school, At(2027, 1, 5));
      // Disarmed before the checks, so that no pending failure reaches them or the next attempt.
      fs::faults::InjectFault(0, 0);
      ASSERT_FALSE(out.ok()) << "step " << step;
      EXPECT_EQ(out.fault, FaultOfWriteError(error)) << "step " << step;
      EXPECT_FALSE(HasSnapshotOf(school.BackupFolder(), {2027, 1, 5})) << "step " << step;
      EXPECT_EQ(Leftovers(school.BackupFolder()), std::vector<std::string>{"20240101"})
          << "step " << step;
    }
  }
  // After all the failed attempts the same day can still be written.
  EXPECT_TRUE(Snapshot(school, At(2027, 1, 5)).ok());
}

// Real file systems: a full one and a read-only one (as root, with a small
// tmpfs; without root the read-only case uses a folder without write access).
class SnapshotDestination : public ::testing::Test {
 protected:
  // Returns false without root, and then leaves the folder uncreated and tmpfs_ empty; the caller
  // decides whether to skip or to use a plain folder.
  bool Mount(size_t bytes) {
    if (::geteuid() != 0) return false;
    stdfs::create_directories(mountPoint_);
    tmpfs_ = std::make_unique<test::SmallTmpfs>(mountPoint_, bytes);
    return tmpfs_->mounted();
  }
  // The order matters: mountPoint_ is initialised from dir_, and since members are destroyed in
  // reverse, tmpfs_ goes before the directory that contains its mount point.
  test::TempDir dir_;
  std::string mountPoint_ = dir_.Path("stick");
  std::unique_ptr<test::SmallTmpfs> tmpfs_;
};

TEST_F(SnapshotDestination, AFullStickGivesItsFaultAndNoSnapshot) {
  // Less room than the school's data: the copy runs out of space half-way.
  if (!Mount(128 << 10)) GTEST_SKIP() << "mounting a tmpfs needs root";
  FixtureSchool school;
  const SnapshotOutcome out = Snapshot(school, At(2027, 1, 4), mountPoint_);
  EXPECT_EQ(out.fault, SnapshotFault::kFull) << out.detail << " " << out.error;
  EXPECT_TRUE(fs::ListSubfolders(mountPoint_).empty()) << "the part written is taken away";
}

TEST_F(SnapshotDestination, AReadOnlyStickGivesItsFaultAndNoSnapshot) {
  FixtureSchool school;
  if (Mount(1 << 20)) {
    // A remount changes only the flags of the existing mount, so source and type can be null.
    ASSERT_EQ(::mount(nullptr, mountPoint_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0);
  } else {
    // Mode 0555 denies an ordinary user new entries in the folder, and the writer is expected to
    // report that as the same fault as a read-only mount.
    stdfs::create_directories(mountPoint_);
    ::chmod(mountPoint_.c_str(), 0555);
  }
  const SnapshotOutcome out = Snapshot(school, At(2027, 1, 4), mountPoint_);
  EXPECT_EQ(out.fault, SnapshotFault::kReadOnly) << out.detail << " " << out.error;
  EXPECT_TRUE(fs::ListSubfolders(mountPoint_).empty());
  ::chmod(mountPoint_.c_str(), 0755);
}

}  // namespace
}  // namespace kalvora::backup
