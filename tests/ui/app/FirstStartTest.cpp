// The first start of an installed station: the set-up dialog, driven as the
// person setting up the PC would, and the start-up refusal boxes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <filesystem>
#include <functional>

#include "core/app/SchoolSetup.h"
#include "core/app/StationHome.h"
#include "support/FolderSnapshot.h"
#include "support/TempDir.h"
#include "ui/app/FirstStart.h"
#include "ui/app/SchoolSetupDialog.h"
#include "ui/app/StartupDialogs.h"

namespace kalvora {
namespace {

// Built once and shared by the tests as the source folder; each test creates its station in its
// own temporary folder.
const std::string kTemplate = std::string(KALVORA_BINARY_DIR) + "/station-template";

// Runs act on the first modal widget of type T once it shows.
template <class T>
void WhenShown(std::function<void(T*)> act) {
  // Call this before the code that opens the dialog: that call blocks in its own event loop, and
  // this timer keeps firing inside it. If no such widget ever shows, the timer goes on polling.
  auto* poll = new QTimer;
  QObject::connect(poll, &QTimer::timeout, [poll, act] {
    if (auto* w = qobject_cast<T*>(QApplication::activeModalWidget()); w && w->isVisible()) {
      // Stopped before act runs, since act may process events and a further tick would call it
      // again. deleteLater rather than delete, because this lambda and the act it holds belong to
      // the timer's connection.
      poll->stop();
      poll->deleteLater();
      act(w);
    }
  });
  poll->start(10);
}

// Text as an input method commits it (key clicks carry only Latin-1).
void Type(QLineEdit* edit, const QString& text) {
  // Emptying the field first makes the commit replace the old text instead of adding to it. With
  // an empty text the field simply stays empty.
  edit->setFocus();
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Delete);
  QInputMethodEvent commit;
  commit.setCommitString(text);
  QApplication::sendEvent(edit, &commit);
}

struct Entry {
  const char* name;
  const char* number;
  const char* body;  // the body's code, or "" for no choice
};

void Fill(SchoolSetupDialog* d, const Entry& e) {
  Type(d->findChild<QLineEdit*>("schoolName"), QString::fromUtf8(e.name));
  Type(d->findChild<QLineEdit*>("schoolNumber"), QString::fromUtf8(e.number));
  auto* body = d->findChild<QComboBox*>("body");
  // For a code that no item carries findData gives -1, which clears the selection, so the choice
  // of the previous entry does not linger.
  body->setCurrentIndex(body->findData(QString(e.body)));
}

void PressOk(SchoolSetupDialog* d) {
  QTest::mouseClick(d->findChild<QPushButton*>("ok"), Qt::LeftButton);
}

TEST(FirstStart, TheSetUpDialogRefusesBadInputAndCreatesTheStation) {
  test::TempDir home;
  const FirstStartPlaces places{kTemplate, home.Path("Kalvora"), KALVORA_PROGRAM,
                                home.Path(".config/autostart")};
  // Each row spoils one field and keeps the other two valid, so the message shows which check
  // refused. The long name has 26 + 7 = 33 letters.
  struct Bad {
    Entry entry;
    const char* message;
  } bad[] = {
      {{"", "0123", "504"}, "塾名を入力して下さい。"},
      {{"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefg", "0123", "504"}, "塾名が長すぎます"},
      {{"そろばん教室", "12-3", "504"}, "塾番号は半角数字"},
      {{"そろばん教室", "0123", ""}, "検定団体を選んで下さい。"},
  };
  std::vector<std::string> messages;
  std::vector<bool> stationAfter;
  std::vector<bool> clearedByTyping;
  // One dialog takes all four bad entries and then the good one. Results are only collected here
  // and checked after the dialog has closed, so a failed check cannot leave it open.
  WhenShown<SchoolSetupDialog>([&](SchoolSetupDialog* d) {
    for (const Bad& b : bad) {
      Fill(d, b.entry);
      PressOk(d);
      messages.push_back(d->Message().toStdString());
      // Must be read now: after the good entry the folder exists.
      stationAfter.push_back(std::filesystem::exists(places.stationFolder));
      // The red error goes as soon as the teacher types again.
      QTest::keyClicks(d->findChildren<QLineEdit*>().front(), "x");
      // The stray "x" does no harm, as the next Fill empties the fields.
      clearedByTyping.push_back(d->Message().isEmpty());
    }
    Fill(d, {"そろばん教室", "0123", "504"});
    d->findChild<QCheckBox*>("kiosk")->setChecked(true);
    PressOk(d);
  });
  ASSERT_TRUE(RunFirstStart(places));

  for (size_t i = 0; i < std::size(bad); ++i) {
    // The three lists grow together, so this one check guards every index below if the dialog
    // ended early.
    ASSERT_LT(i, messages.size());
    EXPECT_NE(messages[i].find(bad[i].message), std::string::npos) << messages[i];
    EXPECT_FALSE(stationAfter[i]) << bad[i].message;
    EXPECT_TRUE(clearedByTyping[i]) << bad[i].message;
  }
  SchoolSetup stored = ReadSchoolSetup(places.stationFolder);
  EXPECT_EQ(stored.name, "そろばん教室");
  // The number is kept as text, so its leading zero survives.
  EXPECT_EQ(stored.number, "0123");
  EXPECT_EQ(stored.systemId, "504");
  EXPECT_TRUE(std::filesystem::is_directory(places.stationFolder + "/DATABASE"));
  EXPECT_TRUE(std::filesystem::is_empty(places.stationFolder + "/DATABASE"));
  EXPECT_TRUE(std::filesystem::exists(places.stationFolder + "/PNG"));
  EXPECT_TRUE(KioskAutostartIsOn(places.autostartFolder));
}

TEST(FirstStart, CancelCreatesNothing) {
  test::TempDir home;
  WhenShown<SchoolSetupDialog>([](SchoolSetupDialog* d) {
    // The entry is complete, so only Escape can be what prevents the station.
    Fill(d, {"そろばん教室", "0123", "101"});
    QTest::keyClick(d, Qt::Key_Escape);
  });
  EXPECT_FALSE(RunFirstStart({kTemplate, home.Path("Kalvora"), KALVORA_PROGRAM, home.Path("auto")}));
  // The whole home folder is compared, which also covers the autostart entry.
  EXPECT_TRUE(test::FolderSnapshot(home.path()).empty());
}

// Started from a launcher, a refusal must not open behind other windows.
TEST(StartupDialogs, TheRefusalBoxStaysOnTopWhileShown) {
  // These start false, so a box that never appears fails the test.
  bool shown = false, onTop = false, windowOnTop = false;
  QString caption;
  WhenShown<QMessageBox>([&](QMessageBox* box) {
    shown = true;
    caption = box->windowTitle();
    onTop = box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    // The native window carries its own flags and may not exist yet, hence the null check.
    windowOnTop = box->windowHandle() && box->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint);
    // Without this ShowStartupError would not return.
    box->accept();
  });
  ShowStartupError(RefusalMessage(StartupRefusal::kUnknownBody));
  EXPECT_TRUE(shown);
  EXPECT_EQ(caption, QString::fromUtf8("未設定"));
  EXPECT_TRUE(onTop);
  EXPECT_TRUE(windowOnTop);
}

}  // namespace
}  // namespace kalvora
