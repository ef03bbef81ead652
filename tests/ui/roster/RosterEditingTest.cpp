#include <gtest/gtest.h>

#include <QHeaderView>

#include "core/roster/RosterTable.h"
#include "core/text/DateText.h"
#include "ui/controls/CColorButton.h"
#include "ui/controls/CEditSP.h"
#include "ui/controls/CListCtrlSP.h"
#include "ui/maintenance/CDialogKankyo2.h"
#include "ui/roster/CDialogRegEdt.h"
#include "ui/roster/RosterTestKit.h"

namespace kalvora {
namespace {

using test::Control;
using test::Utf8;
using R = CDialogRegEdt;

// 纊 with its NEC-selected IBM code ED40, as a school's older files hold it.
const std::string kNecName = "\xED\x40" + Utf8ToCp932("田 一郎");

// Reads the cells as displayed, not the dialog's records. The row must exist, since topLevelItem
// returns null for an index out of range.
QStringList RowTexts(R* r, int row) {
  QTreeWidgetItem* item = r->list()->topLevelItem(row);
  QStringList texts;
  for (int c = 0; c < kRosterColumnCount; ++c) texts << item->text(c);
  return texts;
}

// Returns the first row whose name column matches exactly, or -1. The comparison is on screen
// text, so a CP932 name has to be converted before it is passed in.
int RowOf(R* r, const QString& name) {
  for (int i = 0; i < r->list()->topLevelItemCount(); ++i)
    if (r->list()->topLevelItem(i)->text(1) == name) return i;
  return -1;
}

// Scrolls first and takes the rectangle afterwards, because visualItemRect is in viewport
// coordinates and scrolling changes it. The click goes to the viewport, where an item view
// receives its mouse events.
void ClickRow(R* r, int row) {
  CListCtrlSP* list = r->list();
  list->scrollToItem(list->topLevelItem(row));
  const QRect rect = list->visualItemRect(list->topLevelItem(row));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
}

// Clicks the middle of a column title, clear of the edges where a press would start a resize. A
// section at 60 that is 180 wide is hit at 60 + 90 = 150.
void ClickTitle(R* r, int column) {
  QHeaderView* header = r->list()->header();
  const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                  header->height() / 2);
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
}

class RosterEditingTest : public ::testing::Test {
 protected:
  // Builds a new dialog over the same station, so a second Run within one test sees the files the
  // first one left behind.
  int Run(std::function<void(R*)> drive) {
    R dialog(fx.context);
    return test::ExecDriven<R>(dialog, [drive](R* r) {
      // An inactive window gets no focus or shortcuts. This is an EXPECT, so drive still runs
      // after a timeout.
      EXPECT_TRUE(QTest::qWaitForWindowActive(r));
      drive(r);
      // An ASSERT that fails in drive leaves just that lambda, so control still gets here and Esc
      // ends the modal loop instead of letting the test hang.
      if (r->isVisible()) QTest::keyClick(r, Qt::Key_Escape);
    });
  }

  test::RosterStation fx;
  test::MessageBoxAnswerer boxes;
};

// Covers the three kinds of row: entry and book together, a book alone, and an entry alone. The
// entry without a book is stored second but must be listed third.
TEST_F(RosterEditingTest, RowsShowTheEntryListGradeAndTheContradictions) {
  fx.PutStudent(Utf8ToCp932("山田 花子"), "2010. 4. 1", "１０級");
  fx.PutStudent(Utf8ToCp932("名簿だけ"), "2011. 5. 5", "３級", false);
  CandidateRecord bookOnly = test::StationFixture::Student("本だけ", "2012. 6. 6");
  ASSERT_EQ(fx.store.AddResultLine(
                AddMode::kNew, bookOnly,
                {"2024. 4. 1  9:00", Utf8ToCp932("７級"), "CR0", "\x81\x40", "\x81\x40"}),
            1);
  Run([&](R* r) {
    QTreeWidgetItem* header = r->list()->headerItem();
    EXPECT_EQ(header->text(0), Utf8("行番号"));
    EXPECT_EQ(header->text(1), Utf8("氏名"));
    EXPECT_EQ(header->text(2), Utf8("生年月日"));
    EXPECT_EQ(header->text(3), Utf8("矛盾"));
    EXPECT_EQ(r->list()->columnWidth(1), 180);
    ASSERT_EQ(r->list()->topLevelItemCount(), 3);
    // Books in listing order, then the entry-list line without a book.
    EXPECT_EQ(RowTexts(r, 0), (QStringList{"      1", Utf8("山田 花子"), "2010. 4. 1", " "}));
    // Row numbers are padded to seven characters, which makes a plain text comparison put 2 before
    // 10.
    EXPECT_EQ(RowTexts(r, 1), (QStringList{"      2", Utf8("本だけ"), "2012. 6. 6", Utf8("情報")}));
    EXPECT_EQ(RowTexts(r, 2),
              (QStringList{"      3", Utf8("名簿だけ"), "2011. 5. 5", Utf8("名簿")}));
    EXPECT_EQ(Cp932ToUtf8(r->RowAt(0).grade), "１０級");
    // The book's one line says ７級, yet the row has ２０級, so the grade of a book without an entry is
    // not copied from that line.
    EXPECT_EQ(Cp932ToUtf8(r->RowAt(1).grade), "２０級");
    EXPECT_EQ(Cp932ToUtf8(r->RowAt(2).grade), "３級");
    EXPECT_FALSE(r->button(R::kIdUpdate)->isVisible());
    EXPECT_FALSE(Control<QDateEdit>(r, R::kIdBirthDate)->isVisible());

    // Boxes are cleared on each pass so that a count of one belongs to this click. A refused row
    // must also lose its highlight, or the list would show a choice the dialog does not hold.
    for (int contradiction : {1, 2}) {
      boxes.clear();
      ClickRow(r, contradiction);
      ASSERT_EQ(boxes.seen().size(), 1u);
      EXPECT_EQ(boxes.seen()[0].text, Utf8("矛盾が存在するままでは選択することはできません。"));
      EXPECT_EQ(boxes.seen()[0].caption, Utf8("更新選択不可"));
      EXPECT_EQ(boxes.seen()[0].icon, QMessageBox::Critical);
      EXPECT_FALSE(r->selected());
      EXPECT_FALSE(r->button(R::kIdUpdate)->isVisible());
      EXPECT_TRUE(r->list()->selectedItems().isEmpty());
    }
    // The row without a contradiction is accepted straight after two refusals: its values go into
    // the editors and the update button, hidden until now, appears.
    ClickRow(r, 0);
    EXPECT_TRUE(r->selected());
    EXPECT_EQ(Control<CEditSP>(r, R::kIdName)->text(), Utf8("山田 花子"));
    EXPECT_EQ(Control<QDateEdit>(r, R::kIdBirthDate)->date(), QDate(2010, 4, 1));
    EXPECT_TRUE(r->button(R::kIdUpdate)->isVisible());
    EXPECT_EQ(test::LabelText(r, R::kIdInfo),
              Utf8("名前・生年月日は変更しても更新(F6)操作をしないで再選択や他の生徒を選択すると"
                   "キャンセルされます。"));
    // A right click selects nothing for the update.
    ClickRow(r, 0);
    // The click lands on row 1, which has a contradiction, while row 0 is selected. Row 0 must
    // stay selected with its name still in the editor.
    QTest::mouseClick(r->list()->viewport(), Qt::RightButton, {},
                      r->list()->visualItemRect(r->list()->topLevelItem(1)).center());
    EXPECT_TRUE(r->selected());
    EXPECT_EQ(Control<CEditSP>(r, R::kIdName)->text(), Utf8("山田 花子"));
  });
}

TEST_F(RosterEditingTest, UnchangedAndTakenNamesAreRefused) {
  fx.PutStudent(Utf8ToCp932("山田 花子"), "2010. 4. 1", "１０級");
  fx.PutStudent(Utf8ToCp932("佐藤 太郎"), "2011. 5. 5", "３級");
  const std::string entries = fx.EntryListBytes();
  Run([&](R* r) {
    ClickRow(r, RowOf(r, Utf8("山田 花子")));
    QTest::keyClick(r, Qt::Key_F6);
    ASSERT_EQ(boxes.seen().size(), 1u);
    EXPECT_EQ(boxes.seen()[0].text, Utf8("氏名、生年月日が共に変更がありません。"));
    EXPECT_EQ(boxes.seen()[0].caption, Utf8("変更無し"));
    EXPECT_EQ(boxes.seen()[0].icon, QMessageBox::Information);
    EXPECT_TRUE(r->selected());
    Control<CEditSP>(r, R::kIdName)->setText(Utf8("佐藤 太郎"));
    Control<QDateEdit>(r, R::kIdBirthDate)->setDate(QDate(2011, 5, 5));
    QTest::keyClick(r, Qt::Key_F6);
    ASSERT_EQ(boxes.seen().size(), 2u);
    EXPECT_EQ(boxes.seen()[1].text, Utf8("同一の氏名・生年月日が既に存在しています。"));
    EXPECT_EQ(boxes.seen()[1].caption, Utf8("更新不可"));
    EXPECT_EQ(boxes.seen()[1].icon, QMessageBox::Critical);
    Control<CEditSP>(r, R::kIdName)->setText(Utf8("山田:花子"));
    QTest::keyClick(r, Qt::Key_F6);
    EXPECT_EQ(boxes.seen().size(), 2u);
    EXPECT_EQ(test::LabelText(r, R::kIdInfo),
              ToScreenText(NameProblemText(NameProblem::kForbiddenCharacter)));
    Control<CEditSP>(r, R::kIdName)->setText(Utf8("=2+3"));
    QTest::keyClick(r, Qt::Key_F6);
    EXPECT_EQ(boxes.seen().size(), 2u);
    EXPECT_EQ(test::LabelText(r, R::kIdInfo),
              Utf8("氏名の最初に半角の「=」は使えません！\n\n全角の「＝」などに直して下さい。"));
    QTest::keyClick(r, Qt::Key_Return);  // swallowed
    EXPECT_TRUE(r->isVisible());
  });
  EXPECT_EQ(fx.EntryListBytes(), entries);
}

TEST_F(RosterEditingTest, TheListIsAReportViewWithGridLines) {
  fx.PutStudent(Utf8ToCp932("山田 花子"), "2010. 4. 1", "１０級");
  Run([&](R* r) {
    CListCtrlSP* list = r->list();
    const QRect row = list->visualItemRect(list->topLevelItem(0));
    // Grabbing the viewport keeps the image in the coordinates of visualItemRect, so the two
    // positions below can be used as pixels directly. This holds at a device pixel ratio of 1.
    const QImage img = list->viewport()->grab().toImage();
    EXPECT_EQ(img.pixelColor(row.center().x(), row.bottom()), CListCtrlSP::kGridColour);
    // The column position is its left edge, hence the - 1: a column at 0 that is 60 wide has its
    // last pixel, the grid line, at 59.
    const int columnEdge = list->columnViewportPosition(0) + list->columnWidth(0) - 1;
    EXPECT_EQ(img.pixelColor(columnEdge, row.center().y()), CListCtrlSP::kGridColour);
  });
}

TEST_F(RosterEditingTest, AFutureBirthDateIsRefused) {
  fx.PutStudent(Utf8ToCp932("山田 花子"), "2010. 4. 1", "１０級");
  const std::string entries = fx.EntryListBytes();
  // Taken once, so the dates entered and the line expected at the end are worked out from the same
  // day.
  const QDate today = QDate::currentDate();
  Run([&](R* r) {
    ClickRow(r, 0);
    // Tomorrow is the nearest date to be refused, and the second date lies far beyond it. After a
    // refusal the row stays selected, so the loop need not click it again.
    for (const QDate& born : {today.addDays(1), today.addYears(6)}) {
      boxes.clear();
      Control<QDateEdit>(r, R::kIdBirthDate)->setDate(born);
      QTest::keyClick(r, Qt::Key_F6);
      ASSERT_EQ(boxes.seen().size(), 1u);
      EXPECT_EQ(boxes.seen()[0].text,
                Utf8("生年月日が未来の日付です。\n\n生年月日を確認して下さい。"));
      EXPECT_EQ(boxes.seen()[0].caption, Utf8("更新不可"));
      EXPECT_EQ(boxes.seen()[0].icon, QMessageBox::Critical);
      EXPECT_TRUE(r->selected());
    }
    EXPECT_EQ(fx.EntryListBytes(), entries);
    boxes.clear();
    Control<QDateEdit>(r, R::kIdBirthDate)->setDate(today);  // born today is possible
    QTest::keyClick(r, Qt::Key_F6);
    EXPECT_TRUE(boxes.seen().empty());
    EXPECT_FALSE(r->selected());
  });
  // An entry is date, name, grade and mark, parted by tabs and ended by CR LF. Just the date
  // differs from what PutStudent stored.
  EXPECT_EQ(fx.EntryListBytes(), FormatDate(today.year(), today.month(), today.day()) +
                                     Utf8ToCp932("\t山田 花子\t１０級\t \r\n"));
}

TEST_F(RosterEditingTest, ANewBirthDateMovesTheBookWithEveryLine) {
  const std::string name = Utf8ToCp932("山田 花子");
  fx.PutStudent(name, "2010. 4. 1", "１０級");
  CandidateRecord c;
  c.name = name;
  c.birthDate = "2010. 4. 1";
  // These two lines follow the registration line from PutStudent, so a move that kept one line of
  // the book would fail the byte comparison below.
  for (const char* stamp : {"2024. 5. 1 10:00", "2024. 6. 1 10:00"}) {
    ASSERT_EQ(fx.store.AddResultLine(AddMode::kAppend, c,
                                     {stamp, Utf8ToCp932("１０級"), "60", "\x81\x40", "\x81\x40"}),
              1);
  }
  // The path of a book depends on name and birth date. The bytes saved here under the old date
  // must turn up unchanged under the new one, and the old file must be gone.
  const std::string book = fx.BookBytes(name, "2010. 4. 1");
  Run([&](R* r) {
    ClickRow(r, 0);
    Control<QDateEdit>(r, R::kIdBirthDate)->setDate(QDate(2010, 4, 2));
    QTest::keyClick(r, Qt::Key_F6);
    // A successful update ends the selection, hides the button and empties the name. The blank
    // mark in the reloaded row shows that entry and book still agree.
    EXPECT_FALSE(r->selected());
    EXPECT_FALSE(r->button(R::kIdUpdate)->isVisible());
    EXPECT_TRUE(Control<CEditSP>(r, R::kIdName)->text().isEmpty());
    ASSERT_EQ(r->list()->topLevelItemCount(), 1);
    EXPECT_EQ(RowTexts(r, 0), (QStringList{"      1", Utf8("山田 花子"), "2010. 4. 2", " "}));
  });
  EXPECT_TRUE(boxes.seen().empty());
  EXPECT_EQ(fx.BookBytes(name, "2010. 4. 2"), book);
  EXPECT_FALSE(fs::Exists(fx.store.RecordBookPath(name, "2010. 4. 1")));
  EXPECT_EQ(fx.EntryListBytes(), Utf8ToCp932("2010. 4. 2\t山田 花子\t１０級\t \r\n"));
}

TEST_F(RosterEditingTest, ANameOver32BytesIsCutAndATwoCodeNameKeepsItsBytes) {
  fx.PutStudent(Utf8ToCp932("山田 花子"), "2010. 4. 1", "１０級");
  fx.PutStudent(kNecName, "2012. 3. 3", "３級");  // its book's file name spells FA5C
  Run([&](R* r) {
    ASSERT_EQ(r->list()->topLevelItemCount(), 2);
    const int nec = RowOf(r, ToScreenText(kNecName));
    ASSERT_GE(nec, 0);
    // The screen text cannot carry the ED40 code, so the row has to keep the stored bytes itself.
    // The blank mark below means the book was matched in spite of its other spelling.
    EXPECT_EQ(r->RowAt(nec).name, kNecName);
    EXPECT_EQ(r->RowAt(nec).mark, " ");
    ClickRow(r, nec);
    ASSERT_TRUE(r->selected());
    // Changing the date alone leaves the name editor untouched, so the update must write back the
    // stored bytes and not a conversion of the displayed text.
    Control<QDateEdit>(r, R::kIdBirthDate)->setDate(QDate(2012, 3, 4));
    QTest::keyClick(r, Qt::Key_F6);
    ClickRow(r, RowOf(r, Utf8("山田 花子")));
    // 33 bytes: cut to 32 without splitting a character.
    Control<CEditSP>(r, R::kIdName)->setText(Utf8("aあいうえおかきくけこさしすせそた"));
    // The a takes 1 byte and the 16 kana 2 each, 33 in all. A cut at 32 would halve た, so it is
    // dropped whole and 31 bytes are stored.
    QTest::keyClick(r, Qt::Key_F6);
  });
  EXPECT_TRUE(boxes.seen().empty());
  // An updated entry goes to the end of the list: 山田 was stored first but updated last, so that
  // line comes second.
  EXPECT_EQ(
      fx.EntryListBytes(),
      "2012. 3. 4\t" + kNecName +
          Utf8ToCp932("\t３級\t \r\n2010. 4. 1\taあいうえおかきくけこさしすせそ\t１０級\t \r\n"));
  EXPECT_NE(fx.BookBytes(kNecName, "2012. 3. 4"), "(none)");
  EXPECT_NE(fx.BookBytes(Utf8ToCp932("aあいうえおかきくけこさしすせそ"), "2010. 4. 1"), "(none)");
}

// The sort direction carries over from one dialog to the next, so the two Run calls below depend
// on their order and on the number of title clicks in each.
TEST_F(RosterEditingTest, SortDirectionAlternatesAcrossOpenings) {
  fx.PutStudent(Utf8ToCp932("山田 花子"), "2010. 4. 1", "１０級");
  fx.PutStudent(Utf8ToCp932("名簿だけ"), "2011. 5. 5", "３級", false);
  CandidateRecord bookOnly = test::StationFixture::Student("本だけ", "2012. 6. 6");
  ASSERT_EQ(fx.store.AddResultLine(
                AddMode::kNew, bookOnly,
                {"2024. 4. 1  9:00", Utf8ToCp932("７級"), "CR0", "\x81\x40", "\x81\x40"}),
            1);
  auto marks = [](R* r) {
    QStringList m;
    for (int i = 0; i < r->list()->topLevelItemCount(); ++i)
      m << r->list()->topLevelItem(i)->text(3);
    return m;
  };
  // The order agrees with CP932 bytes, 情 (8FEE) before 名 (96BC). By Unicode value 名 (U+540D) would
  // come before 情 (U+60C5).
  const QStringList ascending{" ", Utf8("情報"), Utf8("名簿")};
  const QStringList descending{Utf8("名簿"), Utf8("情報"), " "};
  Run([&](R* r) {
    ClickTitle(r, kRosterMark);
    EXPECT_EQ(marks(r), ascending);
    ClickTitle(r, kRosterMark);
    EXPECT_EQ(marks(r), descending);
    ClickTitle(r, kRosterRowNumber);  // the third click, on any column: ascending
    EXPECT_EQ(r->list()->topLevelItem(0)->text(0), "      1");
  });
  Run([&](R* r) {
    ClickTitle(r, kRosterMark);  // the fourth click since the start: descending
    EXPECT_EQ(marks(r), descending);
    // The number belongs to the record and moves with it: the 名簿 row, third in listing order, is
    // now on top and still reads 3.
    EXPECT_EQ(r->list()->topLevelItem(0)->text(0), "      3");
  });
}

TEST_F(RosterEditingTest, ABookThatCannotBeCopiedLeavesTheEntryListAsItWas) {
  const std::string name = Utf8ToCp932("山田 花子");
  fx.PutStudent(name, "2010. 4. 1", "１０級");
  const std::string entries = fx.EntryListBytes();
  const std::string book = fx.BookBytes(name, "2010. 4. 1");
  const std::string renamed = Utf8ToCp932("山田 華子");
  // A folder now holds the very name the store would use for writing the new book, so that file
  // cannot be created and the update must fail.
  ASSERT_TRUE(fs::MakeDirectories(
      fs::Join(fx.store.DatabasePath(), fx.store.RecordBookRewriteName(renamed, "2010. 4. 1"))));
  Run([&](R* r) {
    ClickRow(r, 0);
    Control<CEditSP>(r, R::kIdName)->setText(Utf8("山田 華子"));
    QTest::keyClick(r, Qt::Key_F6);
    EXPECT_EQ(RowTexts(r, 0), (QStringList{"      1", Utf8("山田 花子"), "2010. 4. 1", " "}));
  });
  ASSERT_EQ(boxes.seen().size(), 1u);
  EXPECT_EQ(boxes.seen()[0].caption, Utf8("更新不可"));
  // Nothing may be half done after the failure: the entry list and the old book keep their bytes,
  // and no book exists under the new name.
  EXPECT_EQ(fx.EntryListBytes(), entries);
  EXPECT_EQ(fx.BookBytes(name, "2010. 4. 1"), book);
  EXPECT_EQ(fx.BookBytes(renamed, "2010. 4. 1"), "(none)");
}

TEST_F(RosterEditingTest, InformationMenuF6OpensRosterEditing) {
  CDialogKankyo2 menu(fx.context);
  QStringList opened;
  test::ExecDriven<CDialogKankyo2>(menu, [&](CDialogKankyo2* m) {
    // The closer must exist before F6 is sent, because the nested dialog runs inside that key
    // press and would otherwise wait for input.
    test::NestedScreenCloser closer(m);
    QTest::keyClick(m, Qt::Key_F6);
    opened = closer.closed();
    QTest::keyClick(m, Qt::Key_Escape);
  });
  EXPECT_EQ(opened, QStringList{QString::number(R::kDialogId)});
}

}  // namespace
}  // namespace kalvora
