#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QProgressBar>

#include "core/problems/grades/GradeCatalogue.h"
#include "ui/controls/CColorButton.h"
#include "ui/screens/CDialogJustM.h"
#include "ui/screens/CDialogMenuTtl.h"
#include "ui/screens/CDialogTobi.h"
#include "ui/screens/ScreenTestKit.h"

namespace kalvora {
namespace {

using test::Utf8;

// A clock the test moves by hand, so the title's timeline is exact.
class ManualClock : public Clock {
 public:
  uint32_t NowMs() override { return now; }
  // Advances the time instead of sleeping, so code that waits for a moment on this clock gets
  // there without real delay.
  void WaitMs(uint32_t ms) override { now += ms; }
  uint32_t now = 1000;
};

class TitleTest : public ::testing::Test {
 protected:
  test::ContextFixture fx;
  ManualClock clock;
};

TEST_F(TitleTest, ShowsNumberAndPaceWithTenthsOnlyWhenNotZero) {
  CDialogMenuTtl title(fx.context, nullptr, &clock);
  // The fourth value is in milliseconds: 10000 shows as 10 秒 without a decimal, 2500 below as 2.5
  // 秒.
  title.SetQuestion(3, 2, 5, 10000, 2000);
  EXPECT_EQ(title.staticText(CDialogMenuTtl::kIdNumber)->text(), Utf8("3 番"));
  EXPECT_EQ(title.staticText(CDialogMenuTtl::kIdPace)->text(), Utf8("2 桁　5 口　10 秒"));
  title.SetQuestion(4, 1, 3, 2500, 2000);
  EXPECT_EQ(title.staticText(CDialogMenuTtl::kIdPace)->text(), Utf8("1 桁　3 口　2.5 秒"));
}

TEST_F(TitleTest, ClosesByItselfWithOk) {
  CDialogMenuTtl title(fx.context);  // the real clock: closes about half a second in
  title.SetQuestion(1, 1, 3, 3000, 100);
  EXPECT_EQ(title.exec(), QDialog::Accepted);
  EXPECT_EQ(title.resultFlag(), 1);
  // isHidden is true for a label that was itself hidden. isVisible would be false for any child of
  // a closed dialog and so would prove nothing.
  EXPECT_TRUE(title.staticText(CDialogMenuTtl::kIdNumber)->isHidden());
  EXPECT_TRUE(title.staticText(CDialogMenuTtl::kIdPace)->isHidden());
}

TEST_F(TitleTest, EnterAndEscCutTheTitleShort) {
  struct Case {
    Qt::Key key;
    int rc;
    int flag;
  } cases[] = {{Qt::Key_Return, QDialog::Accepted, 1}, {Qt::Key_Escape, QDialog::Rejected, 0}};
  // Enter must give the same code and flag as a title that ran out by itself, while Esc gives
  // Rejected and 0.
  for (const Case& c : cases) {
    CDialogMenuTtl title(fx.context, nullptr, &clock);
    title.SetQuestion(1, 1, 3, 3000, 60000);
    EXPECT_EQ(test::ExecDriven<CDialogMenuTtl>(
                  title, [&](CDialogMenuTtl* t) { QTest::keyClick(t, c.key); }),
              c.rc);
    EXPECT_EQ(title.resultFlag(), c.flag);
  }
}

class SkipGradeTest : public ::testing::Test {
 protected:
  // Picks a grade by its text and presses Enter. The row has to be found first, since findText
  // gives -1 for a grade that is not offered.
  int Choose(CDialogTobi& tobi, const char* gradeUtf8) {
    return test::ExecDriven<CDialogTobi>(tobi, [&](CDialogTobi* t) {
      auto* combo = t->findChild<QComboBox*>(QString::number(CDialogTobi::kIdGrades));
      int row = combo->findText(Utf8(gradeUtf8));
      ASSERT_GE(row, 0) << gradeUtf8;
      combo->setCurrentIndex(row);
      QTest::keyClick(t, Qt::Key_Return);
      // A refused grade leaves the dialog open, so Esc closes it. That is why a refusal reaches
      // the caller as Rejected.
      if (t->isVisible()) QTest::keyClick(t, Qt::Key_Escape);
    });
  }

  test::ContextFixture fx;
  test::MessageBoxAnswerer boxes;
  std::string name = Utf8ToCp932("山田 花子");
  std::string grade = Utf8ToCp932("１０級");
};

TEST_F(SkipGradeTest, HeadingListAndCurrentGradeSelected) {
  CDialogTobi tobi(fx.context, name, "2006. 4. 1", grade);
  EXPECT_EQ(tobi.staticText(CDialogTobi::kIdHeading)->text(),
            Utf8("山田 花子さん(2006. 4. 1生)は １０級 の受験"));
  auto* combo = tobi.findChild<QComboBox*>(QString::number(CDialogTobi::kIdGrades));
  // Ten dan grades from 十段 down, then twenty kyu grades. The current grade is preselected, so
  // pressing Enter at once asks for the grade the student already has.
  ASSERT_EQ(combo->count(), 30);
  EXPECT_EQ(combo->itemText(0), Utf8("十段"));
  EXPECT_EQ(combo->currentText(), Utf8("１０級"));
  EXPECT_EQ(tobi.button(1)->text(), Utf8("開始(Enter)"));
}

TEST_F(SkipGradeTest, CurrentOrLowerGradeIsRefused) {
  // A higher kyu number is a lower grade, so these are the current grade, one step below it and a
  // grade far below. The dialog must keep its original grade each time.
  for (const char* g : {"１０級", "１１級", "２０級"}) {
    boxes.clear();
    CDialogTobi tobi(fx.context, name, "2006. 4. 1", grade);
    EXPECT_EQ(Choose(tobi, g), QDialog::Rejected) << g;
    EXPECT_EQ(tobi.grade(), grade);
    ASSERT_EQ(boxes.seen().size(), 1u) << g;
    EXPECT_EQ(boxes.seen()[0].text,
              Utf8("指定した生徒は１０級に挑戦中です。\n\n挑戦中よりも上の段級を指定して下さい。"));
    EXPECT_EQ(boxes.seen()[0].caption, Utf8("★飛び級指定の変更要求★"));
  }
}

TEST_F(SkipGradeTest, HigherGradeIsTaken) {
  CDialogTobi tobi(fx.context, name, "2006. 4. 1", grade);
  // From １０級 this passes over ９級, so a choice more than one step up is accepted.
  EXPECT_EQ(Choose(tobi, "８級"), QDialog::Accepted);
  EXPECT_EQ(tobi.grade(), Utf8ToCp932("８級"));
  EXPECT_TRUE(boxes.seen().empty());
}

TEST_F(SkipGradeTest, KyuOnlyModeOffersNoDanAndRefusesEveryChoiceForADanStudent) {
  // Has to be set before the dialog is built, because the constructor fills the list.
  fx.config.gradeMode = GradeMode::kKyuOnly;
  CDialogTobi tobi(fx.context, name, "2006. 4. 1", Utf8ToCp932("初段"));
  auto* combo = tobi.findChild<QComboBox*>(QString::number(CDialogTobi::kIdGrades));
  ASSERT_EQ(combo->count(), 20);
  EXPECT_EQ(combo->itemText(0), Utf8("１級"));
  // １級 is the highest grade offered and still below 初段, so if it is refused no other row could be
  // accepted.
  EXPECT_EQ(Choose(tobi, "１級"), QDialog::Rejected);
  EXPECT_EQ(boxes.seen().size(), 1u);
  EXPECT_EQ(tobi.grade(), Utf8ToCp932("初段"));
}

// Shown with show() and not exec(), so the setters can be called directly and their effect read at
// once.
TEST(ProgressWindow, TextsAndBar) {
  CDialogJustM progress;
  progress.show();
  auto* bar = progress.findChild<QProgressBar*>(QString::number(CDialogJustM::kIdBar));
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->minimum(), 0);
  EXPECT_EQ(bar->maximum(), 100);
  EXPECT_EQ(bar->value(), 0);
  progress.SetTitle(Utf8("成績記録簿を読んでいます"));
  progress.SetCurrent(Utf8("山田 花子"));
  progress.SetPosition(40);
  EXPECT_EQ(bar->value(), 40);
  EXPECT_EQ(progress.findChild<QLabel*>("1041")->text(), Utf8("成績記録簿を読んでいます"));
  EXPECT_EQ(progress.findChild<QLabel*>("1040")->text(), Utf8("山田 花子"));
}

}  // namespace
}  // namespace kalvora
