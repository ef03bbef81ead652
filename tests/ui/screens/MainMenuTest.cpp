#include <gtest/gtest.h>

#include <QCursor>
#include <QLabel>
#include <QSignalSpy>

#include "core/screens/AccessCode.h"
#include "ui/app/ExamPointer.h"
#include "ui/controls/CColorButton.h"
#include "ui/controls/CEditSP.h"
#include "ui/screens/CDialogPass.h"
#include "ui/screens/CDialogStart.h"
#include "ui/screens/CDialogStartT.h"
#include "ui/screens/ScreenTestKit.h"

namespace kalvora {
namespace {

using test::Utf8;

bool PassScreenShown() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (dynamic_cast<CDialogPass*>(w) && w->isVisible()) return true;
  }
  return false;
}

// The field is found by its object name, the control id written in decimal. The closing Return
// submits the code, so one call is one attempt. A failed ASSERT_NE leaves only this helper, not
// the calling test.
void TypeCode(CDialogPass* pass, const char* code) {
  auto* field = pass->findChild<CEditSP*>(QString::number(CDialogPass::kIdCode));
  ASSERT_NE(field, nullptr);
  QTest::keyClicks(field, code);
  QTest::keyClick(field, Qt::Key_Return);
}

class MainMenuTest : public ::testing::Test {
 protected:
  test::ContextFixture fx;
  test::MessageBoxAnswerer boxes;
};

TEST_F(MainMenuTest, ShowsSchoolNameButtonsAndPlacement) {
  fx.context.dialogOrigin = QPoint(240, 212);
  CDialogStart menu(fx.context);
  EXPECT_EQ(menu.pos(), QPoint(240, 212));
  EXPECT_EQ(menu.size(), QSize(800, 600));
  EXPECT_EQ(menu.staticText(CDialogStart::kIdSchoolName)->text(), Utf8("そろばん塾"));
  EXPECT_EQ(menu.button(1)->text(), Utf8("試験(Enter)"));
  EXPECT_EQ(menu.button(2)->text(), Utf8("終了(Esc)"));
  EXPECT_EQ(menu.button(3)->text(), Utf8("先生専用(F12)"));
  EXPECT_EQ(menu.button(1)->faceColor(), QColor(248, 226, 52));
  EXPECT_EQ(menu.button(3)->pressedColor(), QColor(41, 84, 66));
  EXPECT_TRUE(menu.button(CDialogStart::kIdRedisplay)->isHidden());
  // Read before exec() has run: with no choice made the outcome is kQuit.
  EXPECT_EQ(menu.menuResult(), MenuOutcome::kQuit);
}

TEST_F(MainMenuTest, EscQuitsAndF10Redisplays) {
  CDialogStart quit(fx.context);
  EXPECT_EQ(test::ExecDriven<CDialogStart>(
                quit, [](CDialogStart* m) { QTest::keyClick(m, Qt::Key_Escape); }),
            QDialog::Rejected);
  EXPECT_EQ(quit.menuResult(), MenuOutcome::kQuit);

  CDialogStart redisplay(fx.context);
  EXPECT_EQ(test::ExecDriven<CDialogStart>(
                redisplay, [](CDialogStart* m) { QTest::keyClick(m, Qt::Key_F10); }),
            QDialog::Accepted);
  EXPECT_EQ(redisplay.menuResult(), MenuOutcome::kRedisplay);
  EXPECT_FALSE(PassScreenShown());
}

TEST_F(MainMenuTest, F12WithoutShiftDoesNothing) {
  CDialogStart menu(fx.context);
  // Starts as true so that the test fails if the lambda never runs.
  bool passSeen = true;
  test::ExecDriven<CDialogStart>(menu, [&](CDialogStart* m) {
    QTest::keyClick(m, Qt::Key_F12);
    QTest::mouseClick(m->button(CDialogStart::kIdTeacher), Qt::LeftButton);
    passSeen = PassScreenShown();
    EXPECT_TRUE(m->isVisible());
    QTest::keyClick(m, Qt::Key_Escape);
  });
  EXPECT_FALSE(passSeen);
  EXPECT_TRUE(boxes.seen().empty());
}

TEST_F(MainMenuTest, AccessCodeOfThreeOrFiveCharactersIsRefused) {
  CDialogStart menu(fx.context);
  bool teacherMenuOpened = false;
  // Both attempts go to the same open screen: a refused code shows a box, empties the field and
  // leaves the screen up. Esc then closes only the access-code screen; the menu gets its own Esc
  // below.
  test::WhenShown<CDialogPass>([&](CDialogPass* pass) {
    TypeCode(pass, "000");
    TypeCode(pass, "00000");
    EXPECT_TRUE(pass->findChild<CEditSP*>("1073")->text().isEmpty());  // cleared each time
    EXPECT_TRUE(pass->isVisible());
    QTest::keyClick(pass, Qt::Key_Escape);
  });
  // Expected not to run. If a wrong code were accepted, this would note it and close the teacher
  // menu, which would otherwise stay open and block the test.
  test::WhenShown<CDialogStartT>([&](CDialogStartT* t) {
    teacherMenuOpened = true;
    t->reject();
  });
  test::ExecDriven<CDialogStart>(menu, [](CDialogStart* m) {
    QTest::keyClick(m, Qt::Key_F12, Qt::ShiftModifier);
    QTest::keyClick(m, Qt::Key_Escape);
  });
  EXPECT_FALSE(teacherMenuOpened);
  ASSERT_EQ(boxes.seen().size(), 2u);
  for (const auto& seen : boxes.seen()) {
    EXPECT_EQ(seen.text, Utf8("パスワードが一致しません。\nOKボタンを押して下さい。"));
    EXPECT_EQ(seen.caption, Utf8("パスワード不一致"));
    EXPECT_EQ(seen.icon, QMessageBox::Warning);
  }
  EXPECT_EQ(menu.menuResult(), MenuOutcome::kQuit);
}

TEST_F(MainMenuTest, RightCodeOpensTeacherMenuAndNameIsShownAgain) {
  ASSERT_TRUE(ChangeAccessCode(fx.settingsStore, "k9#z"));
  CDialogStart menu(fx.context);
  bool teacherMenuOpened = false;
  test::WhenShown<CDialogPass>([](CDialogPass* pass) {
    TypeCode(pass, "0000");  // the default no longer works
    TypeCode(pass, "k9#z");
  });
  test::WhenShown<CDialogStartT>([&](CDialogStartT* t) {
    teacherMenuOpened = true;
    EXPECT_EQ(t->staticText(CDialogStartT::kIdSchoolName)->text(), Utf8("そろばん塾"));
    fx.settings.schoolName = Utf8ToCp932("新しい塾");  // as the settings screens would
    QTest::keyClick(t, Qt::Key_Escape);
  });
  QString nameAfter;
  test::ExecDriven<CDialogStart>(menu, [&](CDialogStart* m) {
    // The key press returns only after the nested screens have closed, so the next line reads the
    // name as shown after the teacher menu.
    QTest::keyClick(m, Qt::Key_F12, Qt::ShiftModifier);
    nameAfter = m->staticText(CDialogStart::kIdSchoolName)->text();
    QTest::keyClick(m, Qt::Key_Escape);
  });
  EXPECT_TRUE(teacherMenuOpened);
  // One box for the refused "0000"; the right code shows none.
  EXPECT_EQ(boxes.seen().size(), 1u);
  EXPECT_EQ(nameAfter, Utf8("新しい塾"));
}

bool PointerHidden() {
  const QCursor* c = QGuiApplication::overrideCursor();
  return c && c->shape() == Qt::BlankCursor;
}

// In the exam session the student's screens show no pointer, the teacher's
// menu does; the ordinary desktop keeps it everywhere.
TEST_F(MainMenuTest, OnlyTheTeacherMenuShowsThePointerInTheExamSession) {
  ASSERT_TRUE(ChangeAccessCode(fx.settingsStore, "k9#z"));
  for (bool session : {true, false}) {
    if (session) setenv(kExamSessionVariable, "1", 1);
    bool onMenu = false, onAccess = false, onTeacher = true, afterTeacher = false;
    {
      ExamPointer::Hidden station;
      CDialogStart menu(fx.context);
      test::WhenShown<CDialogPass>([&](CDialogPass* pass) {
        onAccess = PointerHidden();
        TypeCode(pass, "k9#z");
      });
      test::WhenShown<CDialogStartT>([&](CDialogStartT* t) {
        onTeacher = PointerHidden();
        QTest::keyClick(t, Qt::Key_Escape);
      });
      test::ExecDriven<CDialogStart>(menu, [&](CDialogStart* m) {
        onMenu = PointerHidden();
        QTest::keyClick(m, Qt::Key_F12, Qt::ShiftModifier);
        afterTeacher = PointerHidden();
        QTest::keyClick(m, Qt::Key_Escape);
      });
    }
    unsetenv(kExamSessionVariable);
    EXPECT_EQ(onMenu, session);
    EXPECT_EQ(onAccess, session);
    EXPECT_FALSE(onTeacher);
    EXPECT_EQ(afterTeacher, session);
    EXPECT_FALSE(PointerHidden()) << "the station's end shows it again";
  }
}

TEST_F(MainMenuTest, TeacherMenuRoutesFunctionKeysAndSwallowsEnter) {
  CDialogStartT menu(fx.context);
  struct Key {
    Qt::Key key;
    int id;
  } keys[] = {{Qt::Key_F5, 4},    {Qt::Key_F6, 1015}, {Qt::Key_F7, 1013},
              {Qt::Key_F8, 1050}, {Qt::Key_F9, 1060}, {Qt::Key_F12, 1009}};
  bool stillOpen = false;
  QStringList opened;
  int rc = test::ExecDriven<CDialogStartT>(menu, [&](CDialogStartT* t) {
    // Closes the screens that the keys open and keeps their names; without it a nested modal
    // screen would hold up the loop.
    test::NestedScreenCloser closer(t);
    for (const Key& k : keys) {
      CColorButton* b = t->button(k.id);
      ASSERT_NE(b, nullptr) << k.id;
      EXPECT_EQ(b->faceColor(), QColor(248, 226, 52));
      QSignalSpy clicked(b, &QPushButton::clicked);
      QTest::keyClick(t, k.key);
      EXPECT_EQ(clicked.count(), 1) << k.id;
      // Shift+Ctrl+Alt+F6 is swallowed; the other keys ignore the modifiers.
      QTest::keyClick(t, k.key, Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
      // The spy counts both presses: F5 goes from 1 to 2, F6 stays at 1.
      EXPECT_EQ(clicked.count(), k.key == Qt::Key_F6 ? 1 : 2) << k.id;
    }
    // Each press opens its tool, or says that this version does not have it yet.
    opened = closer.closed();
    for (const auto& seen : boxes.seen())
      EXPECT_EQ(seen.text, Utf8("この機能はこの版ではまだ使えません。"));
    // Six keys pressed twice make 12, less the swallowed F6 press: 11, each seen either as a box
    // or as a closed screen.
    EXPECT_EQ(boxes.seen().size() + opened.size(), 11u);
    QTest::keyClick(t, Qt::Key_Return);
    stillOpen = t->isVisible();
    QTest::keyClick(t, Qt::Key_Escape);
  });
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(rc, QDialog::Rejected);
  // Environment settings (F12) and information editing (F9), twice each.
  EXPECT_EQ(opened.count("131"), 2);
  EXPECT_EQ(opened.count("1553"), 2);
}

}  // namespace
}  // namespace kalvora
