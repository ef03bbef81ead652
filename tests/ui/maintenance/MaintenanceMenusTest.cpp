/*
 * Drives the two maintenance menus by keyboard and checks which keys reach a button. KeysDoNothing
 * proves that a key is swallowed, while signal spies on single buttons prove that a function key
 * clicks its own button once. Screens opened by those clicks are dealt with by a
 * NestedScreenCloser, so control returns to the menu, which Escape then leaves with Rejected.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "ui/controls/CColorButton.h"
#include "ui/maintenance/CDialogKankyo.h"
#include "ui/maintenance/CDialogKankyo2.h"
#include "ui/screens/ScreenTestKit.h"

namespace kalvora {
namespace {

using test::Utf8;

class MaintenanceMenusTest : public ::testing::Test {
 protected:
  test::ContextFixture fx;
  test::MessageBoxAnswerer boxes;
};

struct KeyPress {
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
};

// Presses each key on the screen; true when none of them closed it, clicked a
// button or opened anything.
template <class Screen>
bool KeysDoNothing(Screen* s, std::initializer_list<KeyPress> keys, size_t boxesBefore,
                   const test::MessageBoxAnswerer& boxes) {
  // Held by pointer because a QSignalSpy is a QObject and can't be copied or moved into the
  // vector. The spies must exist before the first key is sent, as they count only later clicks.
  std::vector<std::unique_ptr<QSignalSpy>> spies;
  // `template` is needed because the type of s depends on Screen; without it the compiler would
  // read the < as a comparison.
  for (CColorButton* b : s->template findChildren<CColorButton*>())
    spies.push_back(std::make_unique<QSignalSpy>(b, &QPushButton::clicked));
  for (const KeyPress& k : keys) QTest::keyClick(s, k.key, k.modifiers);
  for (const auto& spy : spies)
    if (spy->count() != 0) return false;
  // A key that closed the screen fails the visibility check, and one that raised a message box
  // makes the count differ from boxesBefore.
  return s->isVisible() && boxes.seen().size() == boxesBefore;
}

TEST_F(MaintenanceMenusTest, EnvironmentMenuSwallowsEnterF8AndShiftF12) {
  CDialogKankyo menu(fx.context);
  bool quiet = false;
  int f9Clicks = 0;
  const int rc = test::ExecDriven<CDialogKankyo>(menu, [&](CDialogKankyo* m) {
    EXPECT_EQ(m->button(CDialogKankyo::kIdPrintSettings)->text(),
              Utf8("賞状印刷の設定　　　　　　　　　　(F9)"));
    EXPECT_EQ(m->button(kIdCancel)->text(), Utf8("メインメニュー(Esc)"));
    EXPECT_EQ(m->button(kIdCancel)->faceColor(), QColor(248, 226, 52));
    // Done before the F9 press, while no box has been seen, hence the 0.
    quiet = KeysDoNothing(m,
                          {{Qt::Key_Return, Qt::NoModifier},
                           {Qt::Key_F8, Qt::NoModifier},
                           {Qt::Key_F12, Qt::ShiftModifier}},
                          0, boxes);
    test::NestedScreenCloser closer(m);
    QSignalSpy printSettings(m->button(CDialogKankyo::kIdPrintSettings), &QPushButton::clicked);
    QTest::keyClick(m, Qt::Key_F9);
    f9Clicks = printSettings.count();
    // Back from the print settings, Esc returns to the teacher menu.
    QTest::keyClick(m, Qt::Key_Escape);
  });
  EXPECT_TRUE(quiet);
  EXPECT_EQ(f9Clicks, 1);
  EXPECT_EQ(rc, QDialog::Rejected);
}

TEST_F(MaintenanceMenusTest, InformationMenuRoutesF6F7F8AndSwallowsEnter) {
  CDialogKankyo2 menu(fx.context);
  struct Row {
    Qt::Key key;
    int id;
    const char* caption;
  } rows[] = {
      {Qt::Key_F6, CDialogKankyo2::kIdRosterEditing, "検定名簿の編集（更新） 　　　　       (F6)"},
      {Qt::Key_F7, CDialogKankyo2::kIdDeleteFiles, "成績データの削除（除籍処理）       (F7)"},
      {Qt::Key_F8, CDialogKankyo2::kIdDeleteLines, "成績データの編集（検定情報削除） (F8)"},
  };
  bool quiet = false;
  const int rc = test::ExecDriven<CDialogKankyo2>(menu, [&](CDialogKankyo2* m) {
    quiet = KeysDoNothing(m, {{Qt::Key_Return, Qt::NoModifier}}, 0, boxes);
    test::NestedScreenCloser closer(m);
    for (const Row& r : rows) {
      CColorButton* b = m->button(r.id);
      ASSERT_NE(b, nullptr) << r.id;
      EXPECT_EQ(b->text(), Utf8(r.caption));
      // A new spy for each row, so a count of 1 belongs to this key alone and not to the rows
      // before.
      QSignalSpy clicked(b, &QPushButton::clicked);
      QTest::keyClick(m, r.key);
      EXPECT_EQ(clicked.count(), 1) << r.id;
    }
    // The menu has to survive all three nested screens; only the Escape below may close it.
    EXPECT_TRUE(m->isVisible());
    QTest::keyClick(m, Qt::Key_Escape);
  });
  EXPECT_TRUE(quiet);
  EXPECT_EQ(rc, QDialog::Rejected);
}

}  // namespace
}  // namespace kalvora
