/*
 * Types and pastes into edit fields and checks what text is left, then checks how focus switches
 * the input method. A table first fixes what Accepts() lets through in each mode; the typing and
 * paste tests then show the field applying the same rule to real input. Refused typing is reported
 * by a message box, which the answerer records, so it is created before the first key is sent.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

#include "ui/controls/CEditSP.h"
#include "ui/screens/ScreenTestKit.h"

namespace kalvora {
namespace {

// The modes widen from numeric to alphanumeric to printable. Backspace counts as a character here
// and passes in all three, while \x01 and the non-ASCII characters pass in none of them.
TEST(CEditSP, FilterClassesByMode) {
  struct Case {
    char16_t c;
    bool numeric, alnum, printable;
  } cases[] = {
      {u'7', true, true, true},     {u'.', true, true, true},     {u'-', true, true, true},
      {u'a', false, true, true},    {u'Z', false, true, true},    {u'/', false, false, true},
      {u' ', false, false, true},   {u'\b', true, true, true},    {u'\x01', false, false, false},
      {u'／', false, false, false}, {u'あ', false, false, false}, {u'é', false, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(CEditSP::Accepts(CEditSP::kNoFilter, QChar(c.c)));
    EXPECT_EQ(CEditSP::Accepts(CEditSP::kNumeric, QChar(c.c)), c.numeric) << int(c.c);
    EXPECT_EQ(CEditSP::Accepts(CEditSP::kAlphanumeric, QChar(c.c)), c.alnum) << int(c.c);
    EXPECT_EQ(CEditSP::Accepts(CEditSP::kPrintable, QChar(c.c)), c.printable) << int(c.c);
  }
}

void TypeFullWidthSlash(CEditSP& edit) {
  // No key code stands for this character, so it travels as the text of the event.
  QTest::sendKeyEvent(QTest::Click, &edit, Qt::Key_unknown, QStringLiteral("／"), Qt::NoModifier);
}

TEST(CEditSP, NumericFieldRefusesLettersAndFullWidthWithTheMessage) {
  test::MessageBoxAnswerer boxes;
  CEditSP edit;
  edit.SetFilterMode(CEditSP::kNumeric);
  QTest::keyClicks(&edit, "20.-6");
  EXPECT_EQ(edit.text(), "20.-6");
  EXPECT_TRUE(boxes.seen().empty());

  QTest::keyClicks(&edit, "a");
  TypeFullWidthSlash(edit);
  EXPECT_EQ(edit.text(), "20.-6");
  // One box for each refused character, the letter and the slash.
  ASSERT_EQ(boxes.seen().size(), 2u);
  EXPECT_EQ(boxes.seen()[0].text, test::Utf8("入力された文字は使用できません"));
  EXPECT_EQ(boxes.seen()[0].icon, QMessageBox::Warning);
  EXPECT_EQ(boxes.seen()[0].caption, QGuiApplication::applicationDisplayName());

  QTest::keyClick(&edit, Qt::Key_Backspace);
  EXPECT_EQ(edit.text(), "20.-");
}

TEST(CEditSP, UnfilteredFieldTakesEverything) {
  test::MessageBoxAnswerer boxes;
  CEditSP edit;
  QTest::keyClicks(&edit, "20.-a");
  TypeFullWidthSlash(edit);
  EXPECT_EQ(edit.text(), test::Utf8("20.-a／"));
  EXPECT_TRUE(boxes.seen().empty());
}

TEST(CEditSP, PastedTextPassesTheSameFilter) {
  test::MessageBoxAnswerer boxes;
  CEditSP edit;
  edit.SetFilterMode(CEditSP::kNumeric);
  edit.setText("1");
  // Puts the cursor after the 1 without selecting it, so a paste appends.
  edit.end(false);
  QGuiApplication::clipboard()->setText("2x");
  edit.paste();
  // The 2 alone would pass, but one refused character drops the whole paste.
  EXPECT_EQ(edit.text(), "1");
  QGuiApplication::clipboard()->setText("23");
  edit.paste();
  EXPECT_EQ(edit.text(), "123");
}

TEST(CEditSP, InputMethodFollowsTheFieldWhileFocused) {
  QWidget window;
  auto* code = new CEditSP(&window);
  code->SetFilterMode(CEditSP::kPrintable);
  code->SetImeOpen(false);
  auto* name = new CEditSP(&window);
  name->SetImeOpen(true);
  name->move(0, 40);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

  // Sets the opposite of what the field wants, so that the change on focus and the restore on
  // leaving are both visible.
  name->setAttribute(Qt::WA_InputMethodEnabled, false);
  name->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return name->hasFocus(); }));
  EXPECT_TRUE(name->testAttribute(Qt::WA_InputMethodEnabled));
  code->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return code->hasFocus(); }));
  EXPECT_FALSE(code->testAttribute(Qt::WA_InputMethodEnabled));
  // Leaving gives the name field back the state it had before it was focused.
  EXPECT_FALSE(name->testAttribute(Qt::WA_InputMethodEnabled));
}

}  // namespace
}  // namespace kalvora
