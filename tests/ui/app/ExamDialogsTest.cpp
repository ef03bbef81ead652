// The engine's screens on the real dialogs.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QLabel>

#include "../screens/ScreenTestKit.h"
#include "ui/app/ExamDialogs.h"
#include "ui/screens/CDialogGo.h"
#include "ui/screens/CDialogMenuTtl.h"

namespace kalvora {
namespace {

// Runs the two modal screens an exam shows through ExamDialogs. Each reaction is registered before
// the Show call, because that call returns only once its screen has closed. Return must give true
// and Escape false; the title screen gets no key and has to end on its own.
TEST(ExamDialogs, StartScreenProceedsOnEnterAndCancelsOnEsc) {
  test::ContextFixture fx;
  fx.context.candidate.name = Utf8ToCp932("山田 花子");
  fx.context.candidate.grade = Utf8ToCp932("１５級");
  fx.context.candidateFlag = 1;
  ExamDialogs dialogs(fx.context);
  test::WhenShown<CDialogGo>([](CDialogGo* s) { QTest::keyClick(s, Qt::Key_Return); });
  EXPECT_TRUE(dialogs.ShowStartScreen());
  test::WhenShown<CDialogGo>([](CDialogGo* s) { QTest::keyClick(s, Qt::Key_Escape); });
  EXPECT_FALSE(dialogs.ShowStartScreen());
}

TEST(ExamDialogs, TitleShowsTheQuestionAndClosesByItself) {
  test::ContextFixture fx;
  ExamDialogs dialogs(fx.context);
  QString number, pace;
  test::WhenShown<CDialogMenuTtl>([&](CDialogMenuTtl* s) {
    number = s->staticText(CDialogMenuTtl::kIdNumber)->text();
    pace = s->staticText(CDialogMenuTtl::kIdPace)->text();
  });
  QElapsedTimer elapsed;
  elapsed.start();
  dialogs.ShowTitleScreen({3, 2, 15, 10000, 600});
  EXPECT_GE(elapsed.elapsed(), 600);
  EXPECT_EQ(number, QString::fromUtf8("3 番"));
  EXPECT_EQ(pace, QString::fromUtf8("2 桁　15 口　10 秒"));
}

}  // namespace
}  // namespace kalvora
