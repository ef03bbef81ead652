/*
 * Drives the student identification screen by keyboard, from the typed birth date to the candidate
 * left in the context. TypeDate fills the three fields and so starts the search, after which the
 * screen is in one of three states: a confirmed student, a list of names to choose from, or a
 * message. A further Enter on a confirmed student accepts the dialog and sets candidateFlag to 1,
 * whereas Esc leaves it at -1. Later tests add dialogs opened from this screen, and the menu that
 * opens it; their handlers must be in place before the key that shows them.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>

#include "core/text/Cp932.h"
#include "ui/controls/CColorButton.h"
#include "ui/controls/CEditSP.h"
#include "ui/screens/CDialogPass.h"
#include "ui/screens/CDialogStart.h"
#include "ui/screens/CDialogStart1.h"
#include "ui/screens/CDialogTobi.h"
#include "ui/screens/ScreenTestKit.h"

namespace kalvora {
namespace {

using test::Utf8;

// Keys as a student types them: to whatever has the focus.
void Type(const QString& text) {
  QTest::keyClicks(QApplication::focusWidget(), text);
}
// The focus widget is looked up for every key, because the screen moves the focus as fields are
// completed. Some widget must have the focus when this is called.
void Press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  QTest::keyClick(QApplication::focusWidget(), key, mods);
}

// Waits for an active window and then for a focus widget, as Type needs both. Enter after each
// part moves to the next field, and after the day it runs the search, so callers can check the
// state on return.
void TypeDate(CDialogStart1* s, const char* y, const char* m, const char* d) {
  ASSERT_TRUE(QTest::qWaitForWindowActive(s));
  ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::focusWidget() != nullptr; }));
  for (const char* part : {y, m, d}) {
    Type(part);
    Press(Qt::Key_Return);
  }
}

QString Guidance(CDialogStart1* s) {
  return s->staticText(CDialogStart1::kIdGuidance)->text();
}
QListWidget* Names(CDialogStart1* s) {
  return s->findChild<QListWidget*>(QString::number(CDialogStart1::kIdNames));
}

class IdentificationTest : public ::testing::Test {
 protected:
  test::StationFixture fx;
  test::MessageBoxAnswerer boxes;
};

// A short year counts in Heisei, whose year 1 is 1989: 18 gives 1988 + 18 = 2006, the same year as
// the second case.
TEST_F(IdentificationTest, HeiseiAndWesternYearsFindTheSameStudent) {
  fx.Register("山田 花子", "2006. 4. 1", "１０級");
  for (const char* year : {"18", "2006"}) {
    // The first pass leaves 1 here. Without the reset, the check at the end of the second pass
    // could succeed on the old value.
    fx.context.candidateFlag = -1;
    CDialogStart1 screen(fx.context);
    QString confirmed;
    int rc = test::ExecDriven<CDialogStart1>(screen, [&](CDialogStart1* s) {
      TypeDate(s, year, "4", "1");
      confirmed = Guidance(s);
      EXPECT_EQ(s->state(), CDialogStart1::kConfirmed);
      EXPECT_EQ(s->button(kIdOk)->text(), Utf8("開始(Enter)"));
      EXPECT_EQ(s->button(CDialogStart1::kIdOther)->text(), Utf8("先生専用(F12)"));
      EXPECT_EQ(s->button(CDialogStart1::kIdOther)->faceColor(), QColor(83, 169, 133));
      Press(Qt::Key_Return);
    });
    EXPECT_EQ(rc, QDialog::Accepted) << year;
    EXPECT_EQ(confirmed, Utf8("2006. 4. 1生まれ　山田 花子 さん１０級 を受験"));
    const CandidateRecord& c = fx.context.candidate;
    EXPECT_EQ(c.birthDate, "2006. 4. 1");
    EXPECT_EQ(Cp932ToUtf8(c.name), "山田 花子");
    EXPECT_EQ(Cp932ToUtf8(c.grade), "１０級");
    EXPECT_EQ(Cp932ToUtf8(c.schoolName), "そろばん塾");
    EXPECT_EQ(c.schoolNumber, "0123");
    EXPECT_EQ(c.mark, " ");
    EXPECT_EQ(fx.context.candidateFlag, 1);
  }
}

TEST_F(IdentificationTest, GuidanceFollowsTheFocusedFieldAndTabbingBackSearches) {
  fx.Register("山田 花子", "2006. 4. 1", "１０級");
  CDialogStart1 screen(fx.context);
  test::ExecDriven<CDialogStart1>(screen, [&](CDialogStart1* s) {
    ASSERT_TRUE(QTest::qWaitForWindowActive(s));
    EXPECT_EQ(Guidance(s), Utf8("生まれた年を平成(例:18)または西暦(例:2006)で入力。"));
    Press(Qt::Key_Return);  // an empty year stays in the year field
    EXPECT_EQ(s->state(), CDialogStart1::kYearField);
    Type("18");
    Press(Qt::Key_Return);
    EXPECT_EQ(s->state(), CDialogStart1::kMonthField);
    EXPECT_EQ(Guidance(s), Utf8("生まれた月を入力。"));
    Type("4");
    Press(Qt::Key_Tab);
    EXPECT_EQ(Guidance(s), Utf8("生まれた日を入力。"));
    Type("1");
    Press(Qt::Key_Backtab);  // back into the month field: all three are filled
    // Polled, unlike the checks after Enter, so the search started by the change of focus may
    // finish after the key press has returned.
    EXPECT_TRUE(QTest::qWaitFor([s] { return s->state() == CDialogStart1::kConfirmed; }));
    Press(Qt::Key_Escape);
  });
  // The student was confirmed, but Esc came before the start, so the context must not report a
  // candidate.
  EXPECT_EQ(fx.context.candidateFlag, -1);
}

TEST_F(IdentificationTest, TwoStudentsWithOneBirthDateChooseFromTheList) {
  fx.Register("山田 花子", "2010. 7. 7", "２０級");
  fx.Register("佐藤 太郎", "2010. 7. 7", "１５級");
  CDialogStart1 screen(fx.context);
  int rc = test::ExecDriven<CDialogStart1>(screen, [&](CDialogStart1* s) {
    // 22 is Heisei for 1988 + 22 = 2010. Both students match, so the screen must ask instead of
    // taking the first.
    TypeDate(s, "22", "7", "7");
    ASSERT_EQ(s->state(), CDialogStart1::kChoosing);
    QListWidget* names = Names(s);
    EXPECT_TRUE(names->isVisible());
    ASSERT_EQ(names->count(), 2);
    EXPECT_EQ(names->item(0)->text(), Utf8("山田 花子"));
    EXPECT_EQ(names->item(1)->text(), Utf8("佐藤 太郎"));
    EXPECT_TRUE(names->selectedItems().isEmpty());
    EXPECT_EQ(Guidance(s),
              Utf8("自分の名前を選んでEnterキーを押すか\nダブルクリックで選んで下さい。"));
    Press(Qt::Key_Return);  // nothing chosen yet
    EXPECT_EQ(s->state(), CDialogStart1::kChoosing);
    Press(Qt::Key_Up);  // no selection stays none
    EXPECT_TRUE(names->selectedItems().isEmpty());
    // With nothing selected the first Down goes to row 0, the second to row 1, and the third has
    // nowhere to go.
    Press(Qt::Key_Down);
    Press(Qt::Key_Down);
    Press(Qt::Key_Down);  // not past the last row
    EXPECT_EQ(names->currentRow(), 1);
    Press(Qt::Key_PageUp);
    EXPECT_EQ(names->currentRow(), 0);
    // PageUp and PageDown go to the first and last rows. From row 0 this returns to 佐藤, whom the
    // Enter below confirms; one more Enter then starts the exam.
    Press(Qt::Key_PageDown);
    Press(Qt::Key_Return);
    EXPECT_EQ(s->state(), CDialogStart1::kConfirmed);
    EXPECT_FALSE(names->isVisible());
    EXPECT_EQ(Guidance(s), Utf8("2010. 7. 7生まれ　佐藤 太郎 さん１５級 を受験"));
    Press(Qt::Key_Return);
  });
  EXPECT_EQ(rc, QDialog::Accepted);
  EXPECT_EQ(Cp932ToUtf8(fx.context.candidate.name), "佐藤 太郎");
}

TEST_F(IdentificationTest, ANameWithATwoCodeCharacterIsFoundByItsStoredBytes) {
  // 纊 with the NEC-selected IBM code ED40, as older files of a school hold it;
  // its screen text converts back to FA5C, and so does its book's file name.
  const std::string nec = "\xED\x40" + Utf8ToCp932("田 一郎");
  // Appended directly with its raw bytes, because a name converted from UTF-8 would be stored with
  // FA5C and the case would be lost.
  RosterEntry e{"2010. 7. 7", nec, Utf8ToCp932("１０級"), " "};
  ASSERT_EQ(fx.store.AppendEntry(e), 1);
  CandidateRecord c;
  c.name = nec;
  c.birthDate = e.birthDate;
  ASSERT_EQ(fx.store.AddResultLine(AddMode::kNew, c,
                                   {"2024. 4. 1  9:00", e.grade, store_text::kRegistrationScore,
                                    store_text::kFullWidthBlank, store_text::kFullWidthBlank}),
            1);
  // A result at １０級 with score 90 raises the challenge to ９級. The ９級 expected below therefore
  // shows that the book was found although its file name is spelled differently.
  fx.AddBookLine(c, "2024. 5. 1  9:00", "１０級", "90", true);
  fx.Register("佐藤 太郎", "2010. 7. 7", "１５級");
  CDialogStart1 screen(fx.context);
  int rc = test::ExecDriven<CDialogStart1>(screen, [&](CDialogStart1* s) {
    TypeDate(s, "2010", "7", "7");
    ASSERT_EQ(s->state(), CDialogStart1::kChoosing);
    QListWidget* names = Names(s);
    ASSERT_EQ(names->count(), 2);  // the index's FA5C spelling is the same student
    // The item keeps the stored bytes beside its text, since the text is the same for both codes
    // and could not lead back to this entry.
    EXPECT_EQ(names->item(0)->data(Qt::UserRole).toByteArray().toStdString(), nec);
    Press(Qt::Key_PageUp);
    Press(Qt::Key_Return);
    EXPECT_EQ(s->state(), CDialogStart1::kConfirmed);
    EXPECT_EQ(Guidance(s), Utf8("2010. 7. 7生まれ　纊田 一郎 さん９級 を受験"));
    Press(Qt::Key_Return);
  });
  EXPECT_EQ(rc, QDialog::Accepted);
  EXPECT_EQ(fx.context.candidate.name, nec);
  EXPECT_EQ(Cp932ToUtf8(fx.context.candidate.grade), "９級");
}

TEST_F(IdentificationTest, StudentOnlyInTheIndexMustRegisterAgain) {
  // Writes a book line but no entry-list line. The date is ten characters long, with one-digit
  // months and days padded by a space, so 11 and 30 leave no blanks.
  fx.AddBookLine(fx.Student("鈴木 一郎", "2009.11.30"), "2024. 5. 1 10:00", "１２級", "90", true);
  CDialogStart1 screen(fx.context);
  int rc = test::ExecDriven<CDialogStart1>(screen, [&](CDialogStart1* s) {
    TypeDate(s, "21", "11", "30");
    EXPECT_EQ(s->state(), CDialogStart1::kMessage);
    EXPECT_EQ(Guidance(s), Utf8("2009.11.30生まれ　鈴木 一郎 さんは\n"
                                "名簿に載っていません、登録仕直して下さい。"));
    CColorButton* other = s->button(CDialogStart1::kIdOther);
    EXPECT_EQ(other->text(), Utf8("OK(Enter)"));
    EXPECT_EQ(other->faceColor(), QColor(248, 226, 52));
    // With the start button hidden, Enter goes to the other button, which here just acknowledges
    // the message.
    EXPECT_TRUE(s->button(kIdOk)->isHidden());
    Press(Qt::Key_Return);  // back to date entry, in the year field
    EXPECT_EQ(s->state(), CDialogStart1::kYearField);
    auto* year = s->findChild<CEditSP*>(QString::number(CDialogStart1::kIdYear));
    // The year field must be usable and empty again, or the next date would be added to the old
    // one.
    EXPECT_TRUE(year->isEnabled());
    EXPECT_TRUE(year->text().isEmpty());
    Press(Qt::Key_Escape);
  });
  EXPECT_EQ(rc, QDialog::Rejected);
  EXPECT_EQ(fx.context.candidateFlag, -1);
}

TEST_F(IdentificationTest, NobodyFoundOffersAnotherTry) {
  fx.Register("山田 花子", "2006. 4. 1", "１０級");
  CDialogStart1 screen(fx.context);
  test::ExecDriven<CDialogStart1>(screen, [&](CDialogStart1* s) {
    // One day off the registered date. The second try below uses the same open dialog, so it also
    // checks that the message cleared the old input.
    TypeDate(s, "18", "4", "2");
    EXPECT_EQ(s->state(), CDialogStart1::kMessage);
    EXPECT_EQ(Guidance(s), Utf8("2006. 4. 2 生まれの人は見つかりませんでした。"));
    EXPECT_EQ(s->button(CDialogStart1::kIdOther)->text(), Utf8("他の人(Enter)"));
    Press(Qt::Key_F12);  // F12 is the same button
    EXPECT_EQ(s->state(), CDialogStart1::kYearField);
    TypeDate(s, "18", "4", "1");
    EXPECT_EQ(s->state(), CDialogStart1::kConfirmed);
    Press(Qt::Key_Escape);
  });
}

TEST_F(IdentificationTest, ChallengeGradeComesFromTheLastResult) {
  const CandidateRecord hanako = fx.Student("山田 花子", "2006. 4. 1");
  fx.Register("山田 花子", "2006. 4. 1", "１０級");
  // The entry list still says １０級, but this later result raises the challenge to ９級, so the book
  // decides and not the entry.
  fx.AddBookLine(hanako, "2024. 6. 1 10:00", "１０級", "90", true);
  CDialogStart1 screen(fx.context);
  test::ExecDriven<CDialogStart1>(screen, [&](CDialogStart1* s) {
    TypeDate(s, "2006", "4", "1");
    EXPECT_EQ(Guidance(s), Utf8("2006. 4. 1生まれ　山田 花子 さん９級 を受験"));
    Press(Qt::Key_Escape);
  });
}

TEST_F(IdentificationTest, SkipGradeNeedsShiftTheCodeAndAHigherGrade) {
  fx.Register("山田 花子", "2006. 4. 1", "１０級");
  CDialogStart1 screen(fx.context);
  bool passShownWithoutShift = false;
  int tobiRuns = 0;
  // Both handlers are registered before the screen runs, because the code dialog and then the
  // grade dialog open within the single Shift+F12 press below and have to be answered there.
  test::WhenShown<CDialogPass>([](CDialogPass* pass) {
    QTest::keyClicks(pass->findChild<CEditSP*>("1073"), "0000");
    QTest::keyClick(pass, Qt::Key_Return);
  });
  test::WhenShown<CDialogTobi>([&](CDialogTobi* tobi) {
    ++tobiRuns;
    auto* grades = tobi->findChild<QComboBox*>(QString::number(CDialogTobi::kIdGrades));
    // The current grade is preselected, so this Enter causes the one message box counted at the
    // end. The dialog must stay open for the second choice.
    QTest::keyClick(tobi, Qt::Key_Return);  // the current grade itself: refused
    EXPECT_TRUE(tobi->isVisible());
    grades->setCurrentIndex(grades->findText(Utf8("７級")));
    QTest::keyClick(tobi, Qt::Key_Return);
  });
  int rc = test::ExecDriven<CDialogStart1>(screen, [&](CDialogStart1* s) {
    TypeDate(s, "18", "4", "1");
    Press(Qt::Key_F12);  // without Shift: nothing
    // Looks through the top-level windows for a code dialog on screen, as a nested dialog is a
    // window of its own.
    for (QWidget* w : QApplication::topLevelWidgets()) {
      passShownWithoutShift |= dynamic_cast<CDialogPass*>(w) && w->isVisible();
    }
    EXPECT_EQ(s->state(), CDialogStart1::kConfirmed);
    // No Enter follows: choosing the higher grade must itself accept the screen.
    Press(Qt::Key_F12, Qt::ShiftModifier);
  });
  EXPECT_FALSE(passShownWithoutShift);
  EXPECT_EQ(tobiRuns, 1);
  EXPECT_EQ(rc, QDialog::Accepted);  // the exam starts at once
  EXPECT_EQ(Cp932ToUtf8(fx.context.candidate.grade), "７級");
  ASSERT_EQ(boxes.seen().size(), 1u);
  EXPECT_EQ(boxes.seen()[0].caption, Utf8("★飛び級指定の変更要求★"));
  // No skip-grade line is written by identification.
  EXPECT_EQ(fx.store.CountResultLines(fx.Student("山田 花子", "2006. 4. 1")), 1);
}

TEST_F(IdentificationTest, MenuStartsTheExamOrStaysWithResultZeroAfterEsc) {
  fx.Register("山田 花子", "2006. 4. 1", "１０級");
  CDialogStart menu(fx.context);
  // Both variables start with the opposite of what is expected, so the checks fail if the lambda
  // never gets as far as setting them.
  MenuOutcome afterEsc = MenuOutcome::kStartExam;
  bool menuOpenAfterEsc = false;
  // Registered before the menu's Enter, which does not return until the identification screen has
  // closed. The second handler below is added once this one has done its work.
  test::WhenShown<CDialogStart1>([](CDialogStart1* s) { QTest::keyClick(s, Qt::Key_Escape); });
  int rc = test::ExecDriven<CDialogStart>(menu, [&](CDialogStart* m) {
    QTest::keyClick(m, Qt::Key_Return);
    afterEsc = m->menuResult();
    menuOpenAfterEsc = m->isVisible();
    test::WhenShown<CDialogStart1>([](CDialogStart1* s) {
      TypeDate(s, "18", "4", "1");
      Press(Qt::Key_Return);
    });
    QTest::keyClick(m, Qt::Key_Return);
  });
  // After Esc the menu's result reads kQuit although the menu is still open, so that value alone
  // does not mean the user has left.
  EXPECT_EQ(afterEsc, MenuOutcome::kQuit);
  EXPECT_TRUE(menuOpenAfterEsc);
  EXPECT_EQ(rc, QDialog::Accepted);
  EXPECT_EQ(menu.menuResult(), MenuOutcome::kStartExam);
  EXPECT_EQ(fx.context.candidateFlag, 1);
}

}  // namespace
}  // namespace kalvora
