/*
 * Drives the registration dialog with key presses and checks its state, labels and message boxes
 * as well as the bytes it leaves in the entry list and the record books. Each run builds a new
 * dialog on the same station and works on it from inside its event loop, so what one run writes is
 * there for the next. One fixture answers message boxes and records them; the plain one leaves
 * them to the test. Record stamps follow the station's own clock, which stands at 11:20 until a
 * test moves it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/roster/RegistrationRules.h"
#include "core/roster/StudentName.h"
#include "ui/controls/CColorButton.h"
#include "ui/controls/CEditSP.h"
#include "ui/roster/CDialogKojin.h"
#include "ui/roster/RosterTestKit.h"
#include "ui/screens/CDialogStartT.h"

namespace kalvora {
namespace {

using test::Control;
using test::LabelText;
using test::Utf8;
using K = CDialogKojin;

// Goes to the widget with the focus, as a real keyboard would, and to the dialog only when nothing
// has it. The function keys elsewhere are sent straight to the dialog.
void Key(K* k, Qt::Key key) {
  QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : k, key);
}

// Name and birth date as the teacher enters them, then F4.
void Search(K* k, const char* nameUtf8, QDate date = QDate::currentDate()) {
  Control<CEditSP>(k, K::kIdName)->setText(Utf8(nameUtf8));
  Control<QDateEdit>(k, K::kIdBirthDate)->setDate(date);
  QTest::keyClick(k, Qt::Key_F4);
}

QString Status(K* k) {
  return LabelText(k, K::kIdStatus);
}
QString Info(K* k) {
  return LabelText(k, K::kIdInfo);
}
QComboBox* Grades(K* k) {
  return Control<QComboBox>(k, K::kIdGrades);
}
// For texts that the core functions return in CP932; literals written in this file go through Utf8
// instead.
QString S(const std::string& cp932) {
  return ToScreenText(cp932);
}

// Has no answerer for message boxes, so a test that uses it directly must press the button of
// every box itself.
class RegistrationTest : public ::testing::Test {
 protected:
  // Runs the dialog, driving it from inside its loop; returns exec()'s result.
  int Run(std::function<void(K*)> drive) {
    // Built anew for each run, after the test has set the default grade, the grade mode and the
    // stored students it needs.
    K dialog(fx.context);
    return test::ExecDriven<K>(dialog, [drive](K* k) {
      // The focus checks and Key depend on the application's focus widget, which is set only once
      // the window is active.
      EXPECT_TRUE(QTest::qWaitForWindowActive(k));
      drive(k);
      // Ends the loop when the callback leaves the dialog open; otherwise exec() would not return.
      // A failed ASSERT inside drive leaves only the callback, so this line is still reached. Such
      // a run reports Rejected, while a dialog that has closed itself keeps its own result.
      if (k->isVisible()) QTest::keyClick(k, Qt::Key_Escape);
    });
  }

  test::RosterStation fx;
};

class RegistrationAnsweredTest : public RegistrationTest {
 protected:
  // Lives as long as the test and collects boxes over all its runs, so tests that count the boxes
  // of one run call clear() first.
  test::MessageBoxAnswerer boxes;
};

TEST_F(RegistrationAnsweredTest, OpensSearchingAndF5F7AtOnceWriteNothing) {
  const int rc = Run([&](K* k) {
    EXPECT_EQ(k->windowTitle(), Utf8("個人データ定義"));
    EXPECT_EQ(Status(k), S(OpeningStatusText()));
    // The line above compares with the core's text and this one with the wording itself, so a
    // changed wording fails even though dialog and core still agree.
    EXPECT_EQ(Status(k), Utf8("名簿登録は氏名と生年月日の両方を入力後[検索(F4)]ボタン\n\n"
                              "飛び級は氏名か生年月日又は両方を入力し[検索(F4)]ボタン"));
    EXPECT_EQ(Info(k), S(OpeningInfoText()));
    auto* date = Control<QDateEdit>(k, K::kIdBirthDate);
    EXPECT_EQ(date->date(), QDate::currentDate());
    EXPECT_TRUE(date->calendarPopup());
    EXPECT_FALSE(Grades(k)->isVisible());
    EXPECT_FALSE(k->button(K::kIdRegister)->isVisible());
    EXPECT_FALSE(k->button(K::kIdSkipGrade)->isVisible());
    EXPECT_EQ(k->button(K::kIdSearch)->text(), Utf8("検索 (F4)"));
    EXPECT_EQ(k->button(kIdCancel)->text(), Utf8("ｷｬﾝｾﾙ(Esc)"));
    // The name field has the focus with the input method on; Enter moves on like Tab.
    auto* name = Control<CEditSP>(k, K::kIdName);
    // The focus arrives through the event loop, so it is waited for and not read once.
    EXPECT_TRUE(QTest::qWaitFor([name] { return name->hasFocus(); }));
    EXPECT_TRUE(name->testAttribute(Qt::WA_InputMethodEnabled));
    Key(k, Qt::Key_Return);
    // A date edit has a line edit inside, so the focus counts whether it is on the widget or on
    // its child.
    EXPECT_TRUE(date->isAncestorOf(QApplication::focusWidget()) || date->hasFocus());
    EXPECT_TRUE(k->isVisible());
    // Both buttons are hidden in this state, but their keys still reach the dialog. The file
    // counts after the run show that neither key wrote anything.
    QTest::keyClick(k, Qt::Key_F5);
    QTest::keyClick(k, Qt::Key_F7);
    EXPECT_TRUE(k->isVisible());
    EXPECT_EQ(k->state(), RegistrationState::kSearching);
  });
  EXPECT_EQ(rc, QDialog::Rejected);
  EXPECT_EQ(fx.FileCount(fx.store.NamePath()), 0u);
  EXPECT_EQ(fx.FileCount(fx.store.DatabasePath()), 0u);
  EXPECT_TRUE(boxes.seen().empty());
}

TEST_F(RegistrationAnsweredTest, NoInputAndRefusedNamesChangeNothing) {
  Run([&](K* k) {
    QTest::keyClick(k, Qt::Key_F4);
    EXPECT_EQ(Info(k), Utf8("氏名に入力がありません！誕生日が本日のままです。\n\n"
                            "氏名を入力し生年月日を確認して[検索(F4)]ボタンを押して下さい。"));
    EXPECT_EQ(k->state(), RegistrationState::kSearching);
    // The tab would split a line of the entry list, whose fields are separated by tabs, and the
    // emoji has no CP932 code. The hiragana name is seventeen characters long. The expected text
    // is computed for each name, so this loop checks that the dialog passes on the core's finding,
    // not how it is worded.
    for (const char* bad :
         {"山田/花子", "山田\t花子", "a|b", "山田😀", "あいうえおかきくけこさしすせそたち",
          "田中,太郎", "=2+3"}) {
      Search(k, bad, QDate(2010, 4, 1));
      EXPECT_EQ(k->state(), RegistrationState::kSearching) << bad;
      const StudentNameCheck check = CheckStudentName(bad, false);
      EXPECT_EQ(Info(k), S(NameProblemText(check.problem, check.character))) << bad;
      EXPECT_EQ(Control<CEditSP>(k, K::kIdName)->text(), Utf8(bad));  // kept for correction
    }
  });
  EXPECT_EQ(fx.FileCount(fx.store.NamePath()), 0u);
  EXPECT_EQ(fx.FileCount(fx.store.DatabasePath()), 0u);
}

TEST_F(RegistrationAnsweredTest, RegistrationWritesTheEntryLineAndTheBook) {
  // Has to be set before Run, because the dialog shows the grade as preselected from the start.
  fx.settings.defaultGrade = Utf8ToCp932("１５級");
  const int rc = Run([&](K* k) {
    EXPECT_EQ(Grades(k)->count(), 30);
    EXPECT_EQ(Grades(k)->currentText(), Utf8("１５級"));
    Search(k, "山田 花子", QDate(2010, 4, 1));
    ASSERT_EQ(k->state(), RegistrationState::kNewStudent);
    EXPECT_TRUE(Grades(k)->isVisible());
    EXPECT_TRUE(Control<QLabel>(k, K::kIdGradeLabel)->isVisible());
    EXPECT_EQ(k->focusWidget(), Grades(k));
    // The name is locked once the search has settled on a student, so F5 registers the name that
    // was searched for.
    EXPECT_FALSE(Control<CEditSP>(k, K::kIdName)->isEnabled());
    EXPECT_EQ(k->button(K::kIdRegister)->text(), Utf8("検定名簿使用の検定で登録(F5)"));
    QTest::keyClick(k, Qt::Key_F7);  // not armed: nothing
    EXPECT_TRUE(k->isVisible());
    QTest::keyClick(k, Qt::Key_F5);
  });
  EXPECT_EQ(rc, QDialog::Accepted);
  // Told before the screen closes.
  ASSERT_EQ(boxes.seen().size(), 1u);
  EXPECT_EQ(boxes.seen()[0].text, Utf8("登録しました。"));
  EXPECT_EQ(boxes.seen()[0].icon, QMessageBox::Information);
  // One line of date, name, grade and a blank, separated by tabs and ended by CR LF. Month and day
  // are padded with a blank, so April 1 becomes " 4. 1".
  EXPECT_EQ(fx.EntryListBytes(), Utf8ToCp932("2010. 4. 1\t山田 花子\t１５級\t \r\n"));
  // The book line begins with the station's time, not the computer's. A registration writes CR0
  // where a skipped grade writes JP0.
  EXPECT_EQ(fx.BookBytes(Utf8ToCp932("山田 花子"), "2010. 4. 1"),
            Utf8ToCp932("2024. 9. 1 11:20\t１５級\tCR0\t　\t　\r\n"));
  EXPECT_EQ(fx.FileCount(fx.store.DatabasePath()), 1u);
}

// A book that cannot be written is not reported as registered.
TEST_F(RegistrationAnsweredTest, ARegistrationThatCannotBeSavedSaysSo) {
  Run([&](K* k) {
    // The search runs while the store is still whole, so only the write at F5 meets the blocked
    // folder.
    Search(k, "山田 花子", QDate(2010, 4, 1));
    ASSERT_EQ(k->state(), RegistrationState::kNewStudent);
    // The record books' folder is gone, a file in its place.
    std::filesystem::remove_all(fx.store.DatabasePath());
    std::ofstream(fx.store.DatabasePath()) << "x";
    QTest::keyClick(k, Qt::Key_F5);
  });
  ASSERT_EQ(boxes.seen().size(), 1u);
  EXPECT_EQ(boxes.seen()[0].text, Utf8("登録できませんでした。\n\nデータの保存先を確認して下さい。"));
  EXPECT_EQ(boxes.seen()[0].icon, QMessageBox::Warning);
}

TEST_F(RegistrationAnsweredTest, AShortDefaultGradePreselectsTheHighestGrade) {
  // In CP932 both ab and 十 are two bytes long, and settings this short select index 0. The four
  // bytes of xyzw match no grade and select nothing.
  for (const char* setting : {"", "ab", "十"}) {
    fx.settings.defaultGrade = Utf8ToCp932(setting);
    Run([&](K* k) { EXPECT_EQ(Grades(k)->currentIndex(), 0) << setting; });
  }
  fx.settings.defaultGrade = "xyzw";  // longer and naming no grade: nothing selected
  Run([&](K* k) {
    EXPECT_EQ(Grades(k)->currentIndex(), -1);
    Search(k, "山田 花子", QDate(2010, 4, 1));
    QTest::keyClick(k, Qt::Key_F5);  // refused with a hint, nothing written
    EXPECT_TRUE(k->isVisible());
    EXPECT_EQ(Info(k), S(NoGradeChosenText()));
  });
  EXPECT_EQ(fx.FileCount(fx.store.NamePath()), 0u);
  fx.settings.defaultGrade = "";
  Run([&](K* k) {
    Search(k, "山田 花子", QDate(2010, 4, 1));
    QTest::keyClick(k, Qt::Key_F5);
  });
  // Index 0 is the highest grade, so F5 without a choice registers the student for 十段.
  EXPECT_EQ(fx.EntryListBytes(), Utf8ToCp932("2010. 4. 1\t山田 花子\t十段\t \r\n"));
}

TEST_F(RegistrationAnsweredTest, NameOnlyAndDateOnlySearches) {
  const std::string hanako = Utf8ToCp932("山田 花子");
  fx.PutStudent(hanako, "2010. 4. 1", "１０級");  // entry list and book, no index yet
  // 佐藤 太郎 occurs with two birth dates and 2011. 5. 5 with two names, so a search by either one
  // alone finds two students. 山田 花子 is unique both by name and by date.
  fx.PutStudent(Utf8ToCp932("佐藤 太郎"), "2011. 5. 5", "３級");
  fx.PutStudent(Utf8ToCp932("佐藤 太郎"), "2012. 6. 6", "３級");
  fx.PutStudent(Utf8ToCp932("鈴木 一"), "2011. 5. 5", "３級");
  Run([&](K* k) {
    Search(k, "", QDate(2000, 1, 1));
    EXPECT_EQ(Info(k), Utf8("対象者がいません！\n\n飛び級登録はできません。\n\n"
                            "生年月日を確認して[検索(F4)]ボタンを押して下さい。"));
    EXPECT_TRUE(Control<QDateEdit>(k, K::kIdBirthDate)->hasFocus());
    Search(k, "", QDate(2011, 5, 5));
    EXPECT_EQ(Info(k), Utf8("対象者が複数います！\n\n飛び級登録はできません。\n\n"
                            "氏名も入力して[検索(F4)]ボタンを押して下さい。"));
    Search(k, "誰か");
    EXPECT_EQ(Info(k), Utf8("対象者がいません！\n\n飛び級登録はできません。\n\n"
                            "氏名入力を確認して[検索(F4)]ボタンを押して下さい。"));
    Search(k, "佐藤 太郎");
    EXPECT_EQ(Info(k), Utf8("対象者が複数います！\n\n飛び級登録はできません。\n\n"
                            "生年月日も設定して[検索(F4)]ボタンを押して下さい。"));
    EXPECT_EQ(k->state(), RegistrationState::kSearching);
    // One match by name: the found birth date lands in the picker.
    Search(k, "山田 花子");
    ASSERT_EQ(k->state(), RegistrationState::kSkipGrade);
    EXPECT_EQ(Control<QDateEdit>(k, K::kIdBirthDate)->date(), QDate(2010, 4, 1));
    EXPECT_EQ(Status(k), Utf8("\n指定した生徒は１０級に挑戦中です。"));
    EXPECT_EQ(Info(k), Utf8("飛び級指定段級は挑戦中よりも上の段級を指定して下さい。"));
    EXPECT_EQ(Grades(k)->currentText(), Utf8("１０級"));
    EXPECT_TRUE(Grades(k)->isVisible());
    EXPECT_FALSE(Control<QLabel>(k, K::kIdGradeLabel)->isVisible());
    EXPECT_TRUE(k->button(K::kIdSkipGrade)->isVisible());
    // Here the focus goes to Cancel, whereas a new student puts it on the grade list.
    EXPECT_EQ(k->focusWidget(), k->button(kIdCancel));
  });
  // One match by date: the found name lands in the name field; after a pass
  // the challenge grade is one higher.
  CandidateRecord c;
  c.name = hanako;
  c.birthDate = "2010. 4. 1";
  ResultRecord pass{"2024. 6. 1 10:00", Utf8ToCp932("１０級"), "100", store_text::kPass,
                    store_text::kFullWidthBlank};
  ASSERT_EQ(fx.store.AddResultLine(AddMode::kAppend, c, pass), 1);
  // Returns 1 although four students are stored, so the value reports success and is not a count.
  ASSERT_EQ(fx.store.RebuildIndex(), 1);
  Run([&](K* k) {
    Search(k, "", QDate(2010, 4, 1));
    ASSERT_EQ(k->state(), RegistrationState::kSkipGrade);
    EXPECT_EQ(Control<CEditSP>(k, K::kIdName)->text(), Utf8("山田 花子"));
    // Kyu numbers fall as the grade rises: with １０級 passed, the next one up is ９級.
    EXPECT_EQ(Status(k), Utf8("\n指定した生徒は９級に挑戦中です。"));
    EXPECT_EQ(Grades(k)->currentText(), Utf8("９級"));
  });
}

TEST_F(RegistrationAnsweredTest, TopGradeStatesInBothGradeModes) {
  const std::string top = Utf8ToCp932("十段 合格");
  fx.PutStudent(top, "2000. 1. 1", "十段");
  CandidateRecord c;
  c.name = top;
  c.birthDate = "2000. 1. 1";
  ResultRecord pass{"2024. 6. 1 10:00", Utf8ToCp932("十段"), "100", store_text::kPass,
                    store_text::kFullWidthBlank};
  ASSERT_EQ(fx.store.AddResultLine(AddMode::kAppend, c, pass), 1);
  // This student has no pass yet. In the first run ten grades still lie above １級, but in kyu-only
  // mode it heads the list, so merely challenging it already counts as the top.
  fx.PutStudent(Utf8ToCp932("一級 生徒"), "2001. 1. 1", "１級");
  ASSERT_EQ(fx.store.RebuildIndex(), 1);
  Run([&](K* k) {
    Search(k, "十段 合格");
    ASSERT_EQ(k->state(), RegistrationState::kTopGrade);
    EXPECT_EQ(Status(k),
              Utf8("指定した生徒は十段又は十段挑戦中です。\n\n飛び級処理は出来ません。"));
    EXPECT_EQ(Info(k), Utf8("[ｷｬﾝｾﾙ(Esc)]ボタンを押して下さい。"));
    EXPECT_FALSE(Grades(k)->isVisible());
    EXPECT_FALSE(k->button(K::kIdSkipGrade)->isVisible());
    // The button is hidden, yet F7 still asks for a higher grade, which does not exist.
    QTest::keyClick(k, Qt::Key_F7);
    EXPECT_TRUE(k->isVisible());
    EXPECT_EQ(k->state(), RegistrationState::kTopGrade);
    EXPECT_EQ(Info(k), Utf8("[ｷｬﾝｾﾙ(Esc)]ボタンを押して下さい。"));
  });
  // The first dialog is gone by now, and the next one is built with the shorter list: 20 grades in
  // place of 30, without the dan grades.
  fx.config.gradeMode = GradeMode::kKyuOnly;
  Run([&](K* k) {
    ASSERT_EQ(Grades(k)->count(), 20);
    EXPECT_EQ(Grades(k)->itemText(0), Utf8("１級"));
    Search(k, "一級 生徒");
    ASSERT_EQ(k->state(), RegistrationState::kTopGrade);
    EXPECT_EQ(Status(k),
              Utf8("指定した生徒は１級又は１級挑戦中です。\n\n飛び級処理は出来ません。"));
    QTest::keyClick(k, Qt::Key_F7);
  });
  // One box comes from each run. The second speaks of 級 where the first says 段級, since that mode
  // has no dan grades.
  EXPECT_EQ(boxes.texts(),
            (QStringList{
                Utf8("指定した生徒は十段に挑戦中です。\n\n挑戦中よりも上の段級を指定して下さい。"),
                Utf8("指定した生徒は１級に挑戦中です。\n\n挑戦中よりも上の級を指定して下さい。")}));
  EXPECT_EQ(boxes.captions(),
            (QStringList{Utf8("★飛び級指定の変更要求★"), Utf8("★飛び級指定の変更要求★")}));
  EXPECT_EQ(boxes.icons(), (QList<QMessageBox::Icon>{QMessageBox::Warning, QMessageBox::Warning}));
  // The student who passed 十段 still has just the line from PutStudent and the pass added above, so
  // F7 wrote nothing.
  EXPECT_EQ(fx.store.CountResultLines(c), 2);
}

TEST_F(RegistrationAnsweredTest, SkipGradeRefusesTheSameOrLowerAndWritesOnceAMinute) {
  const std::string hanako = Utf8ToCp932("山田 花子");
  fx.PutStudent(hanako, "2010. 4. 1", "１０級");
  ASSERT_EQ(fx.store.RebuildIndex(), 1);
  CandidateRecord c;
  c.name = hanako;
  c.birthDate = "2010. 4. 1";
  // The first is the grade being challenged and the second lies one below it, since a larger kyu
  // number is a lower grade.
  for (const char* refused : {"１０級", "１１級"}) {
    boxes.clear();
    Run([&](K* k) {
      Search(k, "山田 花子");
      Grades(k)->setCurrentText(Utf8(refused));
      QTest::keyClick(k, Qt::Key_F7);
      EXPECT_TRUE(k->isVisible());
      EXPECT_EQ(k->state(), RegistrationState::kSkipGrade);
      EXPECT_EQ(Status(k), Utf8("\n指定した生徒は１０級に挑戦中です。"));
    });
    ASSERT_EQ(boxes.seen().size(), 1u) << refused;
    EXPECT_EQ(boxes.seen()[0].text,
              Utf8("指定した生徒は１０級に挑戦中です。\n\n挑戦中よりも上の段級を指定して下さい。"));
    EXPECT_EQ(boxes.seen()[0].caption, Utf8("★飛び級指定の変更要求★"));
    EXPECT_EQ(boxes.seen()[0].icon, QMessageBox::Warning);
  }
  EXPECT_EQ(fx.store.CountResultLines(c), 1);
  // The clock stands still over both rounds. The second asks for ５級 again and is told that it was
  // set, yet the book ends with a single line for 11:20. When the minute is taken by a different
  // line, as in the next test, the dialog refuses.
  for (int i = 0; i < 2; ++i) {
    boxes.clear();
    const int rc = Run([&](K* k) {
      Search(k, "山田 花子");
      Grades(k)->setCurrentText(Utf8("５級"));
      QTest::keyClick(k, Qt::Key_F7);
    });
    EXPECT_EQ(rc, QDialog::Accepted);
    ASSERT_EQ(boxes.seen().size(), 1u);
    EXPECT_EQ(boxes.seen()[0].text, Utf8("飛び級は設定されました。"));
    EXPECT_EQ(boxes.seen()[0].caption, Utf8("★飛び級設定★"));
    EXPECT_EQ(boxes.seen()[0].icon, QMessageBox::Information);
  }
  EXPECT_EQ(fx.BookBytes(hanako, "2010. 4. 1"),
            Utf8ToCp932("2024. 4. 1  9:00\t１０級\tCR0\t　\t　\r\n"
                        "2024. 9. 1 11:20\t５級\tJP0\t　\t　\r\n"));
}

TEST_F(RegistrationAnsweredTest, ASkipGradeInTheMinuteOfTheRegistrationSaysItWasNotSet) {
  fx.settings.defaultGrade = Utf8ToCp932("２０級");
  Run([&](K* k) {
    Search(k, "山田 花子", QDate(2010, 4, 1));
    QTest::keyClick(k, Qt::Key_F5);
  });
  fx.store.RebuildIndex();  // as the teacher menu does before the next opening
  const std::string hanako = Utf8ToCp932("山田 花子");
  // Kept so that the book can be compared byte for byte after the refused F7, and as the beginning
  // of the final content.
  const std::string registered = fx.BookBytes(hanako, "2010. 4. 1");
  ASSERT_EQ(registered, Utf8ToCp932("2024. 9. 1 11:20\t２０級\tCR0\t　\t　\r\n"));
  const int rc = Run([&](K* k) {
    Search(k, "山田 花子", QDate(2010, 4, 1));  // known: the question is answered OK
    ASSERT_EQ(k->state(), RegistrationState::kSkipGrade);
    Grades(k)->setCurrentText(Utf8("５級"));
    // Drops the question about the known student, so that the count below covers only the box from
    // F7.
    boxes.clear();
    QTest::keyClick(k, Qt::Key_F7);  // still 11:20: the book keeps its one line of that minute
    ASSERT_EQ(boxes.seen().size(), 1u);
    EXPECT_EQ(boxes.seen()[0].text,
              Utf8("個人成績記録簿には同じ日時（2024. 9. 1 11:20）の記録が既にあるため、"
                   "飛び級を設定できませんでした。\n\n"
                   "1分ほど待ってから、もう一度[飛び級登録(F7)]ボタンを押して下さい。"));
    EXPECT_EQ(boxes.seen()[0].caption, Utf8("★飛び級設定★"));
    EXPECT_EQ(boxes.seen()[0].icon, QMessageBox::Warning);
    EXPECT_TRUE(k->isVisible());
    EXPECT_EQ(k->state(), RegistrationState::kSkipGrade);
    EXPECT_EQ(fx.BookBytes(hanako, "2010. 4. 1"), registered);
    // The dialog stays open while the clock moves, so this passes only if the time is read at the
    // key press and not when the dialog opens.
    fx.now.minute = 21;  // a minute later the same key sets it
    QTest::keyClick(k, Qt::Key_F7);
  });
  EXPECT_EQ(rc, QDialog::Accepted);
  EXPECT_EQ(boxes.texts().last(), Utf8("飛び級は設定されました。"));
  EXPECT_EQ(fx.BookBytes(hanako, "2010. 4. 1"),
            registered + Utf8ToCp932("2024. 9. 1 11:21\t５級\tJP0\t　\t　\r\n"));
}

TEST_F(RegistrationAnsweredTest, ARefusalDoesNotStayIntoTheNextState) {
  const int rc = Run([&](K* k) {
    Search(k, "誰か");  // name only, nobody: refused
    ASSERT_EQ(k->state(), RegistrationState::kSearching);
    EXPECT_FALSE(Info(k).isEmpty());
    // This search succeeds in the same dialog, so the refusal from the first one would still be on
    // screen if the change of state did not empty the label.
    Search(k, "山田 花子", QDate(2010, 4, 1));
    ASSERT_EQ(k->state(), RegistrationState::kNewStudent);
    EXPECT_EQ(Info(k), QString());
    QTest::keyClick(k, Qt::Key_F5);
  });
  EXPECT_EQ(rc, QDialog::Accepted);
}

TEST_F(RegistrationAnsweredTest, AFutureBirthDateIsRefused) {
  const QDate today = QDate::currentDate();
  // Counted from the computer's date, which is also the picker's default. Tomorrow is the nearest
  // date that must be refused, and the refusal has to come with and without a name.
  for (const QDate& born : {today.addDays(1), today.addYears(6)}) {
    for (const char* name : {"未来 花子", ""}) {
      Run([&](K* k) {
        Search(k, name, born);
        EXPECT_EQ(k->state(), RegistrationState::kSearching);
        EXPECT_EQ(Info(k), Utf8("生年月日が未来の日付です！\n\n"
                                "生年月日を確認して[検索(F4)]ボタンを押して下さい。"));
        EXPECT_TRUE(Control<QDateEdit>(k, K::kIdBirthDate)->hasFocus());
        QTest::keyClick(k, Qt::Key_F5);
        EXPECT_TRUE(k->isVisible());
      });
    }
  }
  EXPECT_EQ(fx.FileCount(fx.store.NamePath()), 0u);
  EXPECT_EQ(fx.FileCount(fx.store.DatabasePath()), 0u);
  EXPECT_TRUE(boxes.seen().empty());
}

// Uses the fixture without an answerer, because one case presses OK and the other Cancel.
TEST_F(RegistrationTest, BothKnownAsksAndCancelDeclines) {
  fx.PutStudent(Utf8ToCp932("山田 花子"), "2010. 4. 1", "１０級");
  fx.PutStudent(Utf8ToCp932("本だけ"), "2011. 4. 1", "３級");
  // With the entry removed, this student is left in the record book alone, which leads to the
  // second question and caption. The first student is in both places and is reported as being in
  // the entry list.
  ASSERT_EQ(fx.store.RemoveEntry(RosterEntry{"2011. 4. 1", Utf8ToCp932("本だけ"), "", " "}), 1);
  ASSERT_EQ(fx.store.RebuildIndex(), 1);
  struct Case {
    const char* name;
    QDate date;
    bool ok;
    const char* text;
    const char* caption;
  } cases[] = {
      {"山田 花子", QDate(2010, 4, 1), true,
       "氏名と生年月日が同一の生徒が既に検定名簿に登録されています。\n\n飛び級設定を行いますか？",
       "★検定名簿の飛び級設定★"},
      {"本だけ", QDate(2011, 4, 1), false,
       "氏名と生年月日が同一の生徒が既に個人成績記録簿に登録されています。\n\n飛び級設定を行います"
       "か？",
       "★個人成績記録簿の飛び級設定★"},
  };
  for (const Case& c : cases) {
    QString text, caption;
    // Armed before the run, because the box opens during F4 and Search returns only once it is
    // answered. Text and caption are copied while the box exists and compared after the dialog has
    // closed.
    test::WhenShown<QMessageBox>([&](QMessageBox* box) {
      text = box->text();
      caption = box->windowTitle();
      box->button(c.ok ? QMessageBox::Ok : QMessageBox::Cancel)->click();
    });
    Run([&](K* k) {
      Search(k, c.name, c.date);
      if (c.ok) {
        EXPECT_EQ(k->state(), RegistrationState::kSkipGrade);
      } else {
        EXPECT_EQ(k->state(), RegistrationState::kDeclined);
        // The label holds one full-width blank here and is not empty.
        EXPECT_EQ(Status(k), Utf8("　"));
        EXPECT_FALSE(Grades(k)->isVisible());
        // Declining also takes away the search button, so this dialog cannot search again and the
        // focus rests on Cancel.
        EXPECT_FALSE(k->button(K::kIdSearch)->isVisible());
        EXPECT_EQ(k->focusWidget(), k->button(kIdCancel));
      }
    });
    EXPECT_EQ(text, Utf8(c.text));
    EXPECT_EQ(caption, Utf8(c.caption));
  }
}

TEST_F(RegistrationAnsweredTest, TeacherMenuF8RebuildsTheIndexAndOpensRegistration) {
  fx.PutStudent(Utf8ToCp932("山田 花子"), "2010. 4. 1", "１０級");
  // PutStudent leaves the index alone, so nothing is found yet. The single match at the end must
  // therefore come from the rebuild that F8 starts.
  ASSERT_TRUE(fx.store
                  .FindAllIndexEntries(test::StationFixture::Student("山田 花子", "2010. 4. 1"),
                                       LookupMode::kBoth)
                  .empty());
  CDialogStartT menu(fx.context);
  QStringList opened;
  test::ExecDriven<CDialogStartT>(menu, [&](CDialogStartT* m) {
    // Has to exist before F8 is pressed, because the registration screen runs its own loop inside
    // that key press and would otherwise wait there to be closed.
    test::NestedScreenCloser closer(m);
    QTest::keyClick(m, Qt::Key_F8);
    opened = closer.closed();
    QTest::keyClick(m, Qt::Key_Escape);
  });
  EXPECT_EQ(opened, QStringList{QString::number(K::kDialogId)});
  EXPECT_EQ(fx.store
                .FindAllIndexEntries(test::StationFixture::Student("山田 花子", "2010. 4. 1"),
                                     LookupMode::kBoth)
                .size(),
            1u);
}

}  // namespace
}  // namespace kalvora
