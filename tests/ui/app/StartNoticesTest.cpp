// What the teacher is told before the main menu: settings that could not be
// read (and, while the new station's code is in force because of it, the
// access-code dialog says so), a folder that runs on the lock-file fallback
// or takes no lock at all.
#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <filesystem>

#include "core/platform/FileSystem.h"
#include "core/screens/AccessCode.h"
#include "ui/app/StartNotices.h"
#include "ui/app/StoreMessages.h"
#include "ui/controls/CEditSP.h"
#include "ui/screens/CDialogPass.h"
#include "ui/screens/ScreenTestKit.h"

namespace kalvora {
namespace {

using test::Utf8;

// Checks the message boxes shown before the main menu and the note on the access-code dialog. A
// MessageBoxAnswerer is created before the code that opens boxes, and the assertions afterwards
// read the captions, icons and texts it recorded. The AccessCodeNote tests load a store from
// random bytes, point the station's context at it, and drive the dialog with typed keys to get
// both the note and the outcome.
TEST(StartNotices, UnreadableSettingsNameTheFileAndHowToSetThemAgain) {
  test::MessageBoxAnswerer boxes;
  // The folder name holds a space, so the commands in the message must quote it to reach a shell
  // as one argument; "302" must come back as the --body value.
  TellDamagedSettings("Registration.dat", "/srv/exam room", *BodyFromSystemId("302"));
  ASSERT_EQ(boxes.seen().size(), 1u);
  const QString text = boxes.seen()[0].text;
  EXPECT_EQ(boxes.seen()[0].caption, Utf8("設定読込エラー"));
  EXPECT_EQ(boxes.seen()[0].icon, QMessageBox::Warning);
  // The file was passed as a relative name, but the message has to give its full path, resolved
  // against the current folder.
  EXPECT_TRUE(text.contains(QDir::current().absoluteFilePath("Registration.dat"))) << text.toStdString();
  EXPECT_TRUE(text.contains(Utf8("kalvora-tool setup '/srv/exam room' --school-name 塾名 "
                                 "--school-number 塾番号 --body 302")))
      << text.toStdString();
  EXPECT_TRUE(text.contains("kalvora-access-code '/srv/exam room'")) << text.toStdString();
}

TEST(StartNotices, AFolderOnTheLockFileFallbackIsToldOnceAndOneWithoutLocksWarned) {
  struct Case {
    const char* what;
    bool refuseRecordLocks;
    bool tempIsAFile;
  } cases[] = {{"record locks", false, false}, {"lock file", true, false}, {"no lock", false, true}};
  // The first case sets neither flag and expects an empty list, so a station with working record
  // locks must show no box.
  for (const Case& c : cases) {
    test::StationFixture fx;
    test::MessageBoxAnswerer boxes;
    fs::faults::RefuseRecordLocks(c.refuseRecordLocks);
    // With a plain file in place of the temporary folder, no lock file can be created inside it.
    if (c.tempIsAFile) {
      std::filesystem::remove_all(fx.store.TempPath());
      fx.dir.Write("DATATEMP", "a file");
    }
    RunStoreStartChecks(fx.store);
    // The refusal is switched through a free function, not through the fixture, so it is undone
    // before the next case builds its station.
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

class AccessCodeNote : public ::testing::Test {
 protected:
  // A station whose Registration.dat was random bytes.
  void LoadDamaged() {
    std::string noise(200, '\x01');
    // The values run from 1 to 251, so there is no zero byte: i = 0 gives 1, i = 1 gives 98, i = 3
    // gives 291 % 251 + 1 = 41.
    for (size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<char>(i * 97 % 251 + 1);
    fx.dir.Write("damaged.dat", noise);
    damaged.Load(fx.dir.Path("damaged.dat"));
    ASSERT_TRUE(damaged.damaged());
    // The context holds a pointer to this member, so a code changed in it later is what the next
    // dialog checks.
    fx.context.settingsStore = &damaged;
  }
  // The note on the dialog, and whether the typed code let the teacher in.
  std::pair<QString, bool> Enter(const char* code) {
    CDialogPass pass(fx.context);
    auto* note = pass.findChild<QLabel*>(CDialogPass::kDamagedNoteName);
    // The note is read before the dialog runs, so it must exist once the constructor is done; a
    // missing label counts as an empty note.
    const QString shown = note ? note->text() : QString();
    test::ExecDriven<CDialogPass>(pass, [code](CDialogPass* p) {
      auto* field = p->findChild<CEditSP*>(QString::number(CDialogPass::kIdCode));
      QTest::keyClicks(field, code);
      QTest::keyClick(field, Qt::Key_Return);
      // A refused code leaves the dialog open; Escape closes it, so the run ends and granted() can
      // report the refusal.
      if (p->isVisible()) QTest::keyClick(p, Qt::Key_Escape);
    });
    return {shown, pass.granted()};
  }

  test::ContextFixture fx;
  test::MessageBoxAnswerer boxes;
  SettingsStore damaged;
};

TEST_F(AccessCodeNote, SaysSoWhileDamagedSettingsLeaveTheNewStationsCode) {
  LoadDamaged();
  const auto [note, granted] = Enter(kDefaultAccessCode);
  EXPECT_EQ(note, Utf8("塾の設定ファイルが読めないため、\n新しいステーションのパスワードになっています。"));
  EXPECT_TRUE(granted);
}

TEST_F(AccessCodeNote, SaysNothingForHealthySettingsOrOnceACodeIsSetAgain) {
  EXPECT_EQ(Enter(kDefaultAccessCode), std::make_pair(QString(), true)) << "a new station";
  LoadDamaged();
  // Setting a code in the damaged store must both clear the note and make "k9#z" the code that
  // opens the dialog.
  ASSERT_TRUE(ChangeAccessCode(damaged, "k9#z"));
  EXPECT_EQ(Enter("k9#z"), std::make_pair(QString(), true));
}

}  // namespace
}  // namespace kalvora
