// Screens on a station folder another PC writes to as well: the teacher menu
// merges what waits in DATA when it opens, and where the store is kept by
// another station the screen says so after a second and lets the teacher go
// on without the merge.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include "core/app/CandidateRecord.h"
#include "core/platform/FileSystem.h"
#include "core/screens/AccessCode.h"
#include "core/store/RecordStore.h"
#include "core/text/Cp932.h"
#include "support/LockHolder.h"
#include "ui/app/StoreMessages.h"
#include "ui/app/StoreWait.h"
#include "ui/controls/CEditSP.h"
#include "ui/screens/CDialogPass.h"
#include "ui/screens/CDialogStart.h"
#include "ui/screens/CDialogStartT.h"
#include "ui/screens/ScreenTestKit.h"

namespace kalvora {
namespace {

using test::Utf8;

CandidateRecord Student() {
  CandidateRecord c;
  c.schoolNumber = "0123";
  c.name = Utf8ToCp932("青木さくら");
  c.birthDate = "2006. 4. 1";
  return c;
}

const ResultRecord kRegistration{"2000. 1. 1  0:00", Utf8ToCp932("２０級"), "CR0",
                                 Utf8ToCp932("　"), Utf8ToCp932("　")};
const ResultRecord kResult{"2024. 9. 1 11:20", Utf8ToCp932("２０級"), "95", Utf8ToCp932("合"),
                           Utf8ToCp932("　")};

// What the waiting window says, once it shows; then goOn (or, when the
// holder is given, that other station lets go).
struct WaitWatch {
  QString text;
  bool seen = false;
};
void WatchStoreWait(WaitWatch& watch, test::LockHolder* releaseInstead) {
  auto* timer = new QTimer(&test::PendingWatches());
  timer->setInterval(20);
  QObject::connect(timer, &QTimer::timeout, [timer, &watch, releaseInstead] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w->objectName() != "StoreWait" || !w->isVisible()) continue;
      auto* label = w->findChild<QLabel*>("StoreWaitText");
      if (!label || !label->text().contains(Utf8("待ち時間 2 秒"))) return;  // the wait counts on
      watch.seen = true;
      watch.text = label->text();
      timer->deleteLater();
      if (releaseInstead)
        releaseInstead->Release();
      else
        w->findChild<QPushButton*>("StoreWaitGoOn")->click();
      return;
    }
  });
  timer->start();
}

TEST(StoreWait, AfterASecondTheScreenSaysAnotherPcIsWritingAndTheTeacherMayGoOn) {
  for (const bool goOn : {true, false}) {
    test::StationFixture fx;
    ASSERT_EQ(fx.store.AddResultLine(AddMode::kNew, Student(), kRegistration), 1);
    test::LockHolder otherPc(fx.store.LockPath());
    ASSERT_TRUE(otherPc.held());
    WaitWatch watch;
    WatchStoreWait(watch, goOn ? nullptr : &otherPc);
    RebuildIndexWhenFree(nullptr, fx.store);
    ASSERT_TRUE(watch.seen) << goOn;
    EXPECT_TRUE(watch.text.startsWith(Utf8("ほかのPCが成績を書き込んでいます…\n待ち時間 2 秒")))
        << watch.text.toStdString();
    EXPECT_TRUE(watch.text.contains(Utf8("待たずに続けると、成績のまとめは後で行います。")));
    // Gone on: the index waits for the next merge. Waited: rebuilt.
    EXPECT_EQ(fx.store.FindAllIndexEntries(Student(), LookupMode::kBoth).size(), goOn ? 0u : 1u)
        << goOn;
  }
}

TEST(StoreWait, AFreeStoreIsTakenWithoutAWord) {
  test::StationFixture fx;
  WaitWatch watch;
  WatchStoreWait(watch, nullptr);
  EXPECT_NE(WaitForStore(nullptr, fx.store), nullptr);
  EXPECT_FALSE(watch.seen);
  test::CancelPendingWatches();
}

void EnterTeacherMenu(CDialogPass* pass) {
  auto* field = pass->findChild<CEditSP*>(QString::number(CDialogPass::kIdCode));
  QTest::keyClicks(field, kDefaultAccessCode);
  QTest::keyClick(field, Qt::Key_Return);
}

TEST(TeacherMenu, OpeningMergesWhatWaitsInDataAndClosingWaitsVisiblyForAnotherPc) {
  test::StationFixture fx;
  test::MessageBoxAnswerer boxes;
  ASSERT_EQ(fx.store.AddResultLine(AddMode::kNew, Student(), kRegistration), 1);
  std::string pending;
  fx.store.WritePendingResult(Student(), kResult.ToFields(), pending);
  ASSERT_FALSE(pending.empty());

  std::unique_ptr<test::LockHolder> otherPc;
  int linesSeenByTeacher = -1;
  test::WhenShown<CDialogPass>(EnterTeacherMenu);
  test::WhenShown<CDialogStartT>([&](CDialogStartT* t) {
    linesSeenByTeacher = fx.store.CountResultLines(Student());
    // Another PC takes the store while the teacher works.
    otherPc = std::make_unique<test::LockHolder>(fx.store.LockPath());
    QTest::keyClick(t, Qt::Key_Escape);
  });
  WaitWatch watch;
  WatchStoreWait(watch, nullptr);
  CDialogStart menu(fx.context);
  bool menuBack = false;
  test::ExecDriven<CDialogStart>(menu, [&](CDialogStart* m) {
    QTest::keyClick(m, Qt::Key_F12, Qt::ShiftModifier);
    menuBack = m->isVisible();
    QTest::keyClick(m, Qt::Key_Escape);
  });
  EXPECT_EQ(linesSeenByTeacher, 2) << "the pending result reached the book as the menu opened";
  EXPECT_FALSE(fs::Exists(pending));
  ASSERT_TRUE(otherPc && otherPc->held());
  EXPECT_TRUE(watch.seen) << "closing the teacher menu waited without a word";
  EXPECT_TRUE(menuBack);
  EXPECT_TRUE(boxes.seen().empty());
}

}  // namespace
}  // namespace kalvora
