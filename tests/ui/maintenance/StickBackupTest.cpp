// The copy onto a USB stick from the environment-settings menu (F7): the
// station's usual request and retry question, the copy under a wait window,
// and the result the teacher is told; the snapshot on the stick verifies.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QtTest/QtTest>

#include "core/backup/SnapshotFolders.h"
#include "core/backup/SnapshotVerifier.h"
#include "core/platform/FileSystem.h"
#include "ui/controls/CColorButton.h"
#include "ui/lists/UsbOutput.h"
#include "ui/maintenance/CDialogKankyo.h"
#include "ui/maintenance/StickBackup.h"
#include "ui/screens/ScreenTestKit.h"

namespace kalvora {
namespace {

// Counts the wait windows shown.
class WaitWindowSpy : public QObject {
 public:
  WaitWindowSpy() { qApp->installEventFilter(this); }
  ~WaitWindowSpy() override { qApp->removeEventFilter(this); }
  int shown = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && watched->objectName() == "waitWindow") ++shown;
    return false;
  }
};

class StickBackupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.dir.Write("初期設定/KENTEICONFIG.ini", "[System]\r\nSystemID=504\r\n");
    fx_.dir.Write("DATABASE/DBKK青木さくら2006_ 4_ 1.dat",
                  "2024. 4. 1  9:00\t１０級\tCR0\t　\t　\r\n");
    fx_.config.usbOutputFolder = stick_;
  }

  // F7 in the menu, every box answered by choose, then Esc.
  void PressF7(test::MessageBoxAnswerer::Chooser choose) {
    answerer_.setChooser(std::move(choose));
    CDialogKankyo menu(fx_.context);
    test::ExecDriven<CDialogKankyo>(menu, [](CDialogKankyo* m) {
      EXPECT_EQ(m->button(CDialogKankyo::kIdStickBackup)->text(),
                QStringLiteral("データのバックアップ（USB）　　　　　(F7)"));
      QTest::keyClick(m, Qt::Key_F7);
      QTest::keyClick(m, Qt::Key_Escape);
    });
  }

  test::StationFixture fx_;
  std::string stick_ = fx_.dir.Path("stick");
  test::MessageBoxAnswerer answerer_;
  WaitWindowSpy waits_;
};

TEST_F(StickBackupTest, CopiesOntoTheStickAndSaysWhatItWrote) {
  fs::MakeDirectories(stick_);
  PressF7([](QMessageBox*) { return QMessageBox::Ok; });
  const auto snapshots = backup::ListSnapshots(stick_ + "/KalvoraBackup");
  ASSERT_EQ(snapshots.size(), 1u);
  EXPECT_TRUE(backup::VerifySnapshot(snapshots[0].path).ok());
  EXPECT_EQ(answerer_.captions(), QStringList({StickBackupCaption(), StickBackupCaption()}));
  ASSERT_EQ(answerer_.texts().size(), 2);
  EXPECT_EQ(answerer_.texts()[0], StickBackupRequestText());
  EXPECT_TRUE(answerer_.texts()[1].startsWith("USBメモリー等にバックアップを書き出しました。\n" +
                                              QString::fromStdString(snapshots[0].path)))
      << answerer_.texts()[1].toStdString();
  EXPECT_EQ(answerer_.icons()[1], QMessageBox::Information);
  EXPECT_EQ(waits_.shown, 1);
}

TEST_F(StickBackupTest, CancelAtTheRetryQuestionWritesNothing) {
  PressF7([](QMessageBox* box) {
    return box->windowTitle() == UsbRetryCaption() ? QMessageBox::Cancel : QMessageBox::Ok;
  });
  EXPECT_EQ(answerer_.captions(), QStringList({StickBackupCaption(), UsbRetryCaption()}));
  EXPECT_FALSE(fs::Exists(stick_));
  EXPECT_EQ(waits_.shown, 0);
}

// A write-protected stick: the station's usual USB failure, with the reason.
TEST_F(StickBackupTest, AStickThatCannotBeWrittenIsSaidSo) {
  fs::MakeDirectories(stick_ + "/KalvoraBackup");
  ::chmod((stick_ + "/KalvoraBackup").c_str(), 0555);
  if (::geteuid() == 0) {
    ::chmod((stick_ + "/KalvoraBackup").c_str(), 0755);
    // Root writes anywhere: a file in the copies' place stands for the stick's refusal.
    std::filesystem::remove(stick_ + "/KalvoraBackup");
    fs::WriteFileAtomic(stick_ + "/KalvoraBackup", "not a folder");
  }
  PressF7([](QMessageBox*) { return QMessageBox::Ok; });
  ::chmod((stick_ + "/KalvoraBackup").c_str(), 0755);
  ASSERT_EQ(answerer_.texts().size(), 2);
  EXPECT_TRUE(answerer_.texts()[1].startsWith(UsbNotCopiedText() + "\n"))
      << answerer_.texts()[1].toStdString();
  EXPECT_EQ(answerer_.icons()[1], QMessageBox::Warning);
  EXPECT_TRUE(backup::ListSnapshots(stick_ + "/KalvoraBackup").empty());
}

}  // namespace
}  // namespace kalvora
