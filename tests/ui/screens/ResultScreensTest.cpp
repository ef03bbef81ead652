/*
 * Runs the result screen, the announcement and the exam start screen and checks what they show,
 * return and record. For the result screen, Run() sets the number of correct answers, opens the
 * screen, lets the lambda act and closes it with Esc, so the book is read after the result has
 * been merged. Each right answer is worth ten points: ten out of ten are recorded as "100".
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>

#include "core/app/StationPaths.h"
#include "core/screens/ExamPaceText.h"
#include "core/store/ChallengeGrade.h"
#include "ui/controls/CColorButton.h"
#include "ui/screens/CDialogEnd.h"
#include "ui/screens/CDialogEnd1.h"
#include "ui/screens/CDialogGo.h"
#include "ui/screens/ResultScreenKit.h"
#include "ui/screens/ScreenTestKit.h"

namespace kalvora {
namespace {

using test::ResultScreenTest;
using test::Utf8;

TEST_F(ResultScreenTest, PassAtExactlyThePassMarkIsRecordedOnClosing) {
  bool pendingDuringScreen = false;
  bool enterKeptOpen = false;
  Run(info.passMark, [&](CDialogEnd* s) {
    EXPECT_TRUE(s->passed());
    EXPECT_EQ(s->staticText(CDialogEnd::kIdOutcome)->text(),
              Utf8("１５級  ") + QString::number(info.passMark * 10) + Utf8("点　合格"));
    EXPECT_TRUE(s->button(CDialogEnd::kIdPrint)->isHidden());  // print timing AFT
    EXPECT_EQ(s->button(kIdCancel)->faceColor(), QColor(255, 132, 132));
    // The result is already on disk as a pending file while the screen is open, before it enters
    // the book.
    pendingDuringScreen =
        !s->pendingPath().empty() && QFile::exists(QString::fromStdString(s->pendingPath()));
    QTest::keyClick(s, Qt::Key_Return);  // does nothing
    enterKeptOpen = s->isVisible();
  });
  EXPECT_TRUE(pendingDuringScreen);
  EXPECT_TRUE(enterKeptOpen);
  EXPECT_FALSE(QFile::exists(QString::fromStdString(screen->pendingPath())));  // merged
  std::vector<ResultRecord> book = Book();
  ASSERT_EQ(book.size(), 2u);
  EXPECT_EQ(Cp932ToUtf8(book[1].grade), "１５級");
  EXPECT_EQ(book[1].score, std::to_string(info.passMark * 10));
  EXPECT_EQ(Cp932ToUtf8(book[1].passMark), "合格");
  EXPECT_EQ(Cp932ToUtf8(book[1].certificate), "　");
  EXPECT_EQ(NextChallenge(), "１４級");  // the index was rebuilt
  EXPECT_EQ(screen->printCount(), 0);
}

// One answer short of the mark, with the timing under which Enter prints on a pass: here it must
// print nothing. The result is still recorded, with a full-width space in place of 合格, and the
// next grade stays １５級 where a pass moves it to １４級.
TEST_F(ResultScreenTest, FailShowsNoPrintButtonEvenWithNow) {
  fx.settings.printTiming = "NOW";
  Run(info.passMark - 1, [&](CDialogEnd* s) {
    EXPECT_FALSE(s->passed());
    EXPECT_EQ(s->staticText(CDialogEnd::kIdOutcome)->text(),
              Utf8("１５級  ") + QString::number((info.passMark - 1) * 10) + Utf8("点　不合格"));
    EXPECT_TRUE(s->button(CDialogEnd::kIdPrint)->isHidden());
    QTest::keyClick(s, Qt::Key_Return);
  });
  std::vector<ResultRecord> book = Book();
  ASSERT_EQ(book.size(), 2u);
  EXPECT_EQ(Cp932ToUtf8(book[1].passMark), "　");
  EXPECT_EQ(NextChallenge(), "１５級");
  EXPECT_TRUE(QDir(QString::fromStdString(fx.dir.Path("pdf"))).isEmpty());
}

// All answers are right and the timing is NOW, yet the fixture's threshold refuses the
// certificate, as １５級 lies within 20級 to 11級. The same run with the threshold at 20 prints.
TEST_F(ResultScreenTest, LowKyuCertificateOfSetThreeNeedsThresholdTwenty) {
  fx.settings.printTiming = "NOW";
  Run(info.questionsPerTest, [&](CDialogEnd* s) { QTest::keyClick(s, Qt::Key_Return); });
  ASSERT_EQ(boxes.seen().size(), 1u);
  EXPECT_EQ(boxes.seen()[0].text, Utf8("20級～11級の証書は発行しません。"));
  EXPECT_EQ(screen->printCount(), 0);
}

TEST_F(ResultScreenTest, PrintNowMarksTheResultAsIssued) {
  fx.settings.printTiming = "NOW";
  fx.settings.printThreshold = "20";
  Run(info.questionsPerTest, [&](CDialogEnd* s) {
    EXPECT_FALSE(s->button(CDialogEnd::kIdPrint)->isHidden());
    QTest::keyClick(s, Qt::Key_Return);
  });
  EXPECT_EQ(screen->printCount(), 1);
  EXPECT_EQ(QDir(QString::fromStdString(fx.dir.Path("pdf"))).entryList({"*.pdf"}).size(), 1);
  std::vector<ResultRecord> book = Book();
  // Still two lines: printing marks the one result as 済 and adds no second line.
  ASSERT_EQ(book.size(), 2u);
  EXPECT_EQ(book[1].score, "100");
  EXPECT_EQ(Cp932ToUtf8(book[1].certificate), "済");
}

// Full marks again, so it is the grade mode and not the score that stops the certificate. The
// result is recorded all the same, without the 済 mark.
TEST_F(ResultScreenTest, DanCertificateRefusedOutsideGradeModeZero) {
  fx.settings.printTiming = "NOW";
  fx.config.gradeMode = GradeMode::kNoDanCertificates;
  fx.context.candidate.grade = Utf8ToCp932("初段");
  Run(info.questionsPerTest, [&](CDialogEnd* s) { QTest::keyClick(s, Qt::Key_Return); });
  ASSERT_EQ(boxes.seen().size(), 1u);
  EXPECT_EQ(boxes.seen()[0].text, Utf8("段位の証書は発行しません。"));
  EXPECT_EQ(boxes.seen()[0].caption, Utf8("告知"));
  EXPECT_EQ(screen->printCount(), 0);
  EXPECT_EQ(Cp932ToUtf8(Book().back().certificate), "　");
}

// Both keys close this screen, but with different return codes, so a caller can tell them apart.
TEST(AnnouncementScreen, EnterAndEscBothClose) {
  test::ContextFixture fx;
  CDialogEnd1 enter(fx.context);
  EXPECT_EQ(enter.button(kIdOk)->text(), Utf8("合格発表"));
  EXPECT_EQ(enter.button(kIdOk)->faceColor(), QColor(255, 132, 132));
  EXPECT_EQ(test::ExecDriven<CDialogEnd1>(
                enter, [](CDialogEnd1* s) { QTest::keyClick(s, Qt::Key_Return); }),
            QDialog::Accepted);
  CDialogEnd1 esc(fx.context);
  EXPECT_EQ(test::ExecDriven<CDialogEnd1>(
                esc, [](CDialogEnd1* s) { QTest::keyClick(s, Qt::Key_Escape); }),
            QDialog::Rejected);
}

// Unlike ResultScreenTest, this registers no student and sets no candidate; a test that needs one
// fills the context itself.
class StartScreenTest : public ::testing::Test {
 protected:
  test::StationFixture fx;
  test::MessageBoxAnswerer boxes;
};

TEST_F(StartScreenTest, WithoutACandidateTheExamIsCancelled) {
  CDialogGo go(fx.context);
  // A plain exec() is enough: the screen cancels itself once its message box has been answered, so
  // no key is needed.
  EXPECT_EQ(go.exec(), QDialog::Rejected);
  ASSERT_EQ(boxes.seen().size(), 1u);
  EXPECT_EQ(boxes.seen()[0].text,
            Utf8("検定を受ける生徒が決まっていないので中止します。\nOKボタンを押して下さい。"));
  EXPECT_EQ(boxes.seen()[0].caption, Utf8("★未定義★"));
  EXPECT_EQ(boxes.seen()[0].icon, QMessageBox::Critical);
}

TEST_F(StartScreenTest, ShowsGradePaceAndNameThenEnterStarts) {
  fx.context.candidate = fx.Student("山田 花子", "2006. 4. 1");
  fx.context.candidate.grade = Utf8ToCp932("１５級");
  fx.context.candidateFlag = 1;
  ExamSpec spec;
  ASSERT_TRUE(fx.bank.LookupExamSpec(GradeIndexFromName(fx.context.candidate.grade), spec));
  CDialogGo go(fx.context);
  // The expected text is built from the bank's spec for the grade, so it follows the problem set.
  // The prefix check below fails if both sides come out empty.
  EXPECT_EQ(go.staticText(CDialogGo::kIdPace)->text(),
            QString::fromStdString(Cp932ToUtf8(StartScreenPace(
                fx.context.candidate.grade, spec.digits, spec.numberCount, spec.totalMs))));
  EXPECT_TRUE(go.staticText(CDialogGo::kIdPace)->text().startsWith(Utf8("１５級  ")));
  EXPECT_EQ(go.staticText(CDialogGo::kIdName)->text(), Utf8("氏名： 山田 花子"));
  EXPECT_EQ(go.button(kIdOk)->text(), Utf8("スタート(Enter)"));
  EXPECT_EQ(
      test::ExecDriven<CDialogGo>(go, [](CDialogGo* s) { QTest::keyClick(s, Qt::Key_Return); }),
      QDialog::Accepted);
  CDialogGo back(fx.context);
  EXPECT_EQ(
      test::ExecDriven<CDialogGo>(back, [](CDialogGo* s) { QTest::keyClick(s, Qt::Key_Escape); }),
      QDialog::Rejected);
  EXPECT_TRUE(boxes.seen().empty());
}

}  // namespace
}  // namespace kalvora
