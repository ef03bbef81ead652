// What the teacher is told before the main menu: settings that could not be
// read (and, while the new station's code is in force because of it, the
// access-code dialog says so), a folder that runs on the lock-file fallback
// or takes no lock at all.
#include <gtest/gtest.h>
#include <sys/mount.h>

#include <QDir>
#include <QLabel>
#include <filesystem>

#include "core/platform/FileSystem.h"
#include "core/screens/AccessCode.h"
#include "core/store/RecordStore.h"
#include "support/LockHolder.h"
#include "support/SmallTmpfs.h"
#include "ui/app/StartNotices.h"
#include "ui/app/StoreMessages.h"
#include "ui/controls/CEditSP.h"
#include "ui/screens/CDialogPass.h"
#include "ui/screens/ScreenTestKit.h"

namespace kalvora {
namespace {

using test::Utf8;

// Calls the notice directly, without a start. The folder's name has a space, so the two commands
// shown must put it in quotes to work when pasted into a shell. The body goes in as system id 302
// and has to come out as --body 302.
TEST(StartNotices, UnreadableSettingsNameTheFileAndHowToSetThemAgain) {
  test::MessageBoxAnswerer boxes;
  TellDamagedSettings("Registration.dat", "/srv/exam room", *BodyFromSystemId("302"));
  ASSERT_EQ(boxes.seen().size(), 1u);
  const QString text = boxes.seen()[0].text;
  EXPECT_EQ(boxes.seen()[0].caption, Utf8("設定読込エラー"));
  EXPECT_EQ(boxes.seen()[0].icon, QMessageBox::Warning);
  // The name was passed in relative. The notice has to show it resolved against the current
  // folder, so that the teacher can find the file.
  EXPECT_TRUE(text.contains(QDir::current().absoluteFilePath("Registration.dat")))
      << text.toStdString();
  EXPECT_TRUE(
      text.contains(Utf8("kalvora-tool setup '/srv/exam room' --school-name 塾名 "
                         "--school-number 塾番号 --body 302")))
      << text.toStdString();
  EXPECT_TRUE(text.contains("kalvora-access-code '/srv/exam room'")) << text.toStdString();
}

// The three cases expect no box, the fallback box and the no-lock box. Comparing the whole list of
// texts also catches a notice told twice or one told in the wrong case.
TEST(StartNotices, AFolderOnTheLockFileFallbackIsToldOnceAndOneWithoutLocksWarned) {
  struct Case {
    const char* what;
    bool refuseRecordLocks;
    bool tempIsAFile;
  } cases[] = {
      {"record locks", false, false}, {"lock file", true, false}, {"no lock", false, true}};
  for (const Case& c : cases) {
    test::StationFixture fx;
    test::MessageBoxAnswerer boxes;
    // The switch stays on until it is turned off again, beyond the fixture of this case. It is
    // reset right after the checks, before any expectation; an ASSERT placed in between could
    // return with it still on and spoil later tests.
    fs::faults::RefuseRecordLocks(c.refuseRecordLocks);
    // With a plain file where the temp folder was, no lock file can be created beneath it. The
    // folder has to go first, since a file cannot be written over it.
    if (c.tempIsAFile) {
      std::filesystem::remove_all(fx.store.TempPath());
      fx.dir.Write("DATATEMP", "a file");
    }
    RunStoreStartChecks(fx.store);
    fs::faults::RefuseRecordLocks(false);
    QStringList expected;
    if (c.refuseRecordLocks)
      expected << store_messages::LockFileFallback(
          QString::fromStdString(fx.store.TempPath() + "/STORE.LCK.excl"));
    if (c.tempIsAFile)
      expected << store_messages::NoLock(QString::fromStdString(fx.store.TempPath()));
    EXPECT_EQ(boxes.texts(), expected) << c.what;
  }
}

// Record locks still succeed here but may not reach other PCs, so the notice names the same
// STORE.LCK.excl as the fallback does, with wording of its own.
TEST(StartNotices, WhereRecordLocksMayStayOnThisPcTheLockFileAlongsideIsToldOnce) {
  test::StationFixture fx;
  test::MessageBoxAnswerer boxes;
  fs::faults::KeepRecordLocksLocal(true);
  RunStoreStartChecks(fx.store);
  fs::faults::KeepRecordLocksLocal(false);
  ASSERT_EQ(boxes.seen().size(), 1u);
  const QString text = boxes.seen()[0].text;
  EXPECT_TRUE(text.contains(Utf8("ファイルのロックがほかのPCに効かないことがあります。")))
      << text.toStdString();
  EXPECT_TRUE(text.contains(QString::fromStdString(fx.store.TempPath() + "/STORE.LCK.excl")));
  EXPECT_EQ(boxes.seen()[0].caption, Utf8("告知"));
}

// Built alike at each call, so that the registration, the reserved results and the final count all
// concern the same student.
CandidateRecord ReserveStudent() {
  CandidateRecord c;
  c.schoolNumber = "0123";
  c.name = Utf8ToCp932("青木さくら");
  c.birthDate = "2006. 4. 1";
  return c;
}

// Each case starts with one registered line and two reserved results. With the store free both are
// recorded, giving 1 + 2 = 3 lines and no file in DATA. With the store held the count stays at 1
// and two files wait in DATA.
TEST(StartNotices, ReserveResultsAreToldAsRecordedOrAsWaitingInData) {
  struct Case {
    const char* what;
    bool otherPcHoldsStore;
    const char* text;
  } cases[] = {
      {"store free", false, "予備の場所に保存されていた成績 2 件を記録しました。"},
      {"another PC writes", true,
       "予備の場所に保存されていた成績 2 件:\n"
       "・個人成績記録簿に記録しました: 0 件\n"
       "・DATA フォルダに移し、記録を待っています: 2 件\n"
       "  (ほかのPCが成績を書き込んでいるためです。次に成績をまとめるときに記録されます。)"},
  };
  for (const Case& c : cases) {
    test::StationFixture fx;
    test::MessageBoxAnswerer boxes;
    const ResultRecord registration{"2000. 1. 1  0:00", Utf8ToCp932("２０級"), "CR0",
                                    Utf8ToCp932("　"), Utf8ToCp932("　")};
    ASSERT_EQ(fx.store.AddResultLine(AddMode::kNew, ReserveStudent(), registration), 1);
    for (const char* stamp : {"2024. 9. 1 11:20", "2024. 9. 1 11:25"}) {
      const ResultRecord r{stamp, Utf8ToCp932("２０級"), "90", Utf8ToCp932("合"),
                           Utf8ToCp932("　")};
      std::string path;
      fx.store.WriteReservedResult(ReserveStudent(), r.ToFields(), path);
      ASSERT_FALSE(path.empty());
    }
    // Taken only after the registration line is in the store, and held until the end of the case,
    // so it is the start checks that meet the foreign lock.
    std::unique_ptr<test::LockHolder> otherPc;
    if (c.otherPcHoldsStore) otherPc = std::make_unique<test::LockHolder>(fx.store.LockPath());
    RunStoreStartChecks(fx.store);
    EXPECT_EQ(boxes.texts(), QStringList{Utf8(c.text)}) << c.what;
    const size_t inData = fs::FindFiles(fx.store.DataPath(), "S*.dat").size();
    EXPECT_EQ(inData, c.otherPcHoldsStore ? 2u : 0u) << c.what;
    EXPECT_EQ(fx.store.CountResultLines(ReserveStudent()), c.otherPcHoldsStore ? 1 : 3) << c.what;
    // Holds in both cases: whether recorded or only moved to DATA, a result must not stay behind
    // in the reserve folder to be collected again.
    EXPECT_TRUE(fs::FindFiles(fx.store.ReserveFolder(), "S*.dat").empty()) << c.what;
  }
}

TEST(StartNotices, AReadOnlyStationFolderIsNamedWithWhatTheTeacherMustDo) {
  test::TempDir dir;
  const std::string station = dir.Path("station");
  std::filesystem::create_directories(station);
  // A file system of its own lets the station turn read-only without touching the rest of the temp
  // folder. Mounting needs rights that not every test run has, hence the skip.
  test::SmallTmpfs disk(station, 1 << 20);
  if (!disk.mounted()) GTEST_SKIP() << "tmpfs: " << disk.error();
  RecordStore store;
  store.Setup(station, "A:", *BodyFromSystemId("504"));
  // The folders must exist before the remount below; afterwards nothing can be created in the
  // station.
  ASSERT_EQ(store.BuildFolders(), 1);
  ASSERT_EQ(::mount(nullptr, station.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0);
  test::MessageBoxAnswerer boxes;
  RunStoreStartChecks(store);
  ASSERT_EQ(boxes.seen().size(), 1u);
  const QString text = boxes.seen()[0].text;
  EXPECT_TRUE(
      text.startsWith(Utf8("このステーションフォルダには書き込めません(読み取り専用です)。\n") +
                      QString::fromStdString(station)))
      << text.toStdString();
  EXPECT_TRUE(text.contains(QString::fromStdString(store.ReserveFolder())));
  EXPECT_TRUE(text.contains(Utf8("書き込めるようにしてから起動し直して下さい。")));
  EXPECT_FALSE(text.contains(Utf8("DATA フォルダに保留されたまま"))) << "DATA is read-only too";
  EXPECT_EQ(boxes.seen()[0].icon, QMessageBox::Warning);
}

class AccessCodeNote : public ::testing::Test {
 protected:
  // A station whose Registration.dat was random bytes.
  void LoadDamaged() {
    std::string noise(200, '\x01');
    // The values run from 1 to 251, so there is no zero byte: i = 3 gives 291 % 251 + 1 = 41. As
    // 251 is prime, the 200 bytes all differ.
    for (size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<char>(i * 97 % 251 + 1);
    fx.dir.Write("damaged.dat", noise);
    damaged.Load(fx.dir.Path("damaged.dat"));
    // A failed ASSERT leaves only this helper, not the calling test, which would then go on with
    // the fixture's own settings.
    ASSERT_TRUE(damaged.damaged());
    fx.context.settingsStore = &damaged;
  }
  // The note on the dialog, and whether the typed code let the teacher in.
  std::pair<QString, bool> Enter(const char* code) {
    // The dialog is built from the context as it stands, so LoadDamaged has to come before Enter.
    // The note is read before the dialog runs; a missing label counts as an empty note.
    CDialogPass pass(fx.context);
    auto* note = pass.findChild<QLabel*>(CDialogPass::kDamagedNoteName);
    const QString shown = note ? note->text() : QString();
    test::ExecDriven<CDialogPass>(pass, [code](CDialogPass* p) {
      auto* field = p->findChild<CEditSP*>(QString::number(CDialogPass::kIdCode));
      QTest::keyClicks(field, code);
      QTest::keyClick(field, Qt::Key_Return);
      // A refused code leaves the dialog open, and Escape then ends its loop so that the test
      // cannot hang. An accepted code has already closed it.
      if (p->isVisible()) QTest::keyClick(p, Qt::Key_Escape);
    });
    return {shown, pass.granted()};
  }

  test::ContextFixture fx;
  test::MessageBoxAnswerer boxes;
  // The context points at this store after LoadDamaged, so it is a member and outlives the dialogs
  // that Enter opens.
  SettingsStore damaged;
};

TEST_F(AccessCodeNote, SaysSoWhileDamagedSettingsLeaveTheNewStationsCode) {
  LoadDamaged();
  const auto [note, granted] = Enter(kDefaultAccessCode);
  EXPECT_EQ(
      note,
      Utf8("塾の設定ファイルが読めないため、\n新しいステーションのパスワードになっています。"));
  EXPECT_TRUE(granted);
}

// The first Enter must precede LoadDamaged, while the fixture's own settings are in use.
// Afterwards the store has still been loaded from damaged bytes, but setting a code is enough to
// silence the note and let that code in.
TEST_F(AccessCodeNote, SaysNothingForHealthySettingsOrOnceACodeIsSetAgain) {
  EXPECT_EQ(Enter(kDefaultAccessCode), std::make_pair(QString(), true)) << "a new station";
  LoadDamaged();
  ASSERT_TRUE(ChangeAccessCode(damaged, "k9#z"));
  EXPECT_EQ(Enter("k9#z"), std::make_pair(QString(), true));
}

}  // namespace
}  // namespace kalvora
