// The result-data screen and the data conversion driven offscreen: the list
// of record books, deleting and moving chosen students, and CNVFILE.
#include <gtest/gtest.h>

#include <QFileDialog>
#include <QListWidget>

#include "core/lists/NameListItem.h"
#include "core/platform/FileSystem.h"
#include "core/problems/files/FileKey.h"
#include "core/problems/files/RecordFile.h"
#include "core/store/DataConversion.h"
#include "ui/controls/CColorButton.h"
#include "ui/maintenance/CDialogCnvFile.h"
#include "ui/maintenance/CDialogDelFile.h"
#include "ui/maintenance/CDialogKankyo2.h"
#include "ui/screens/ScreenTestKit.h"

namespace kalvora {
namespace {

using test::Utf8;

// Answers the next message box with Yes or No and keeps its text and caption.
struct Answer {
  QString text;
  QString caption;
  // Stays 0 if no box came up, so a test can tell a question not asked from one answered.
  int count = 0;
};
// Call this before the key that opens the box: the key click returns only once the modal box is
// closed. The answer is held by reference and must outlive the box.
void AnswerNextBox(Answer& answer, QMessageBox::StandardButton button) {
  test::WhenShown<QMessageBox>([&answer, button](QMessageBox* box) {
    answer.text = box->text();
    answer.caption = box->windowTitle();
    ++answer.count;
    box->button(button)->click();
  });
}

// visualItemRect is in viewport coordinates, so the click goes to the viewport and not to the list
// itself. Real clicks with modifiers exercise the list's own selection rules.
void ClickRow(QListWidget* list, int row, Qt::KeyboardModifiers modifiers) {
  const QRect r = list->visualItemRect(list->item(row));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, r.center());
}

// Registers four students in an order that differs from the sorted list, so row numbers in the
// tests follow the sorting and not the registration.
class DelFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fx.Register("山田花子", "2015. 3. 9", "１０級");
    fx.Register("佐藤一郎", "2014. 7. 7", "１０級");
    fx.Register("ABCDEFGHIJKLMNOPQ", "2013. 1. 1", "１０級");  // 17 bytes
    fx.Register("鈴木", "2012.12.12", "１０級");
  }
  // Names are written in UTF-8 here but stored in CP932, so they are converted before the path is
  // built.
  std::string Book(const char* name, const char* birthDate) const {
    return fx.store.RecordBookPath(Utf8ToCp932(name), birthDate);
  }
  // Compares the name alone, which is enough because the four names differ.
  bool Entered(const char* name) const {
    for (const RosterEntry& e : fx.store.ReadAllEntries())
      if (e.name == Utf8ToCp932(name)) return true;
    return false;
  }

  test::StationFixture fx;
};

TEST_F(DelFileTest, ListsEveryBookPaddedWithItsKeyAtTheSamePlace) {
  CDialogDelFile screen(fx.context);
  QListWidget* list = screen.list();
  ASSERT_EQ(list->count(), 4);
  EXPECT_EQ(list->objectName(), "1023");
  // The keys sit in a second, hidden list that runs parallel to the visible one.
  EXPECT_TRUE(screen.keys()->isHidden());
  EXPECT_EQ(list->selectionMode(), QAbstractItemView::ExtendedSelection);
  EXPECT_TRUE(list->selectedItems().isEmpty());
  // The 17-byte name gets 4 blanks in the row, so its date starts at byte 21; the key below has 5,
  // so there it starts at 22.
  EXPECT_EQ(list->item(0)->text(), "ABCDEFGHIJKLMNOPQ    2013. 1. 1");
  EXPECT_EQ(screen.keys()->item(0)->text(), "ABCDEFGHIJKLMNOPQ     2013. 1. 1");
  // Row and key at one index must parse to the same student; if the two lists were ordered
  // differently, a row would stand for someone else's book.
  for (int row = 0; row < list->count(); ++row) {
    std::string rowName, rowDate, keyName, keyDate;
    ASSERT_TRUE(ParseNameListItem(FromScreenText(list->item(row)->text()), rowName, rowDate));
    ASSERT_TRUE(ParseNameListKey(FromScreenText(screen.keys()->item(row)->text()), keyName,
                                 keyDate));
    EXPECT_EQ(rowName, keyName);
    EXPECT_EQ(rowDate, keyDate);
  }
  // In CP932 the name takes 4 bytes, and 18 blanks bring the date to byte 22.
  EXPECT_TRUE(list->findItems(Utf8("鈴木") + QString(18, ' ') + "2012.12.12", Qt::MatchExactly)
                  .size() == 1);
  EXPECT_EQ(screen.button(CDialogDelFile::kIdDelete)->text(), Utf8("削除（F6)"));
  EXPECT_EQ(screen.button(CDialogDelFile::kIdMove)->text(), Utf8("移動（F7)"));
  EXPECT_EQ(screen.button(kIdCancel)->text(), Utf8("閉じる（Esc)"));
  EXPECT_TRUE(screen.button(kIdOk)->isHidden());
}

TEST_F(DelFileTest, DeletingThreeRowsAsksOnceWithThree) {
  CDialogDelFile screen(fx.context);
  Answer no, yes;
  int selected = 0;
  QStringList left;
  // The lambda runs while the screen is open, so what it sees is kept in outer variables and
  // checked after the screen has closed.
  const int rc = test::ExecDriven<CDialogDelFile>(screen, [&](CDialogDelFile* s) {
    QListWidget* list = s->list();
    QTest::keyClick(s, Qt::Key_F6);  // nothing selected: nothing asked
    ClickRow(list, 0, Qt::NoModifier);
    ClickRow(list, 3, Qt::ShiftModifier);  // rows 0 to 3
    ClickRow(list, 2, Qt::ControlModifier);  // and 2 out again
    selected = list->selectedItems().size();
    // Answering No must leave both the rows and the selection alone: the second F6 asks again
    // without a new click and still counts three.
    AnswerNextBox(no, QMessageBox::No);
    QTest::keyClick(s, Qt::Key_F6);
    AnswerNextBox(yes, QMessageBox::Yes);
    QTest::keyClick(s, Qt::Key_F6);
    for (int row = 0; row < list->count(); ++row) left << list->item(row)->text();
    QTest::keyClick(s, Qt::Key_Return);  // swallowed
    QTest::keyClick(s, Qt::Key_Escape);
  });
  // Shows that Escape closed the screen and the Return before it did not.
  EXPECT_EQ(rc, QDialog::Rejected);
  EXPECT_EQ(selected, 3);
  EXPECT_EQ(no.count, 1);
  EXPECT_EQ(yes.count, 1);
  EXPECT_EQ(yes.text,
            Utf8("3個の成績データを削除します。\n復元は出来ません。\n本当に削除してもいいですか？"));
  EXPECT_EQ(yes.caption, Utf8("削除確認"));
  // Sorted rows: ABC…, 佐藤, 山田, 鈴木 (CP932 byte order); 山田 was taken out again.
  EXPECT_EQ(left.size(), 1);
  // value(0) gives an empty string for an empty list, so a wrong count fails here without
  // crashing.
  EXPECT_TRUE(left.value(0).startsWith(Utf8("山田花子")));
  EXPECT_TRUE(fs::Exists(Book("山田花子", "2015. 3. 9")));
  EXPECT_TRUE(Entered("山田花子"));
  // The range's type is deduced from the first element, the only one that names it; the plain
  // braces convert to it. Both the book file and the roster entry must be gone.
  for (const auto& [name, date] : {std::pair{"佐藤一郎", "2014. 7. 7"},
                                   {"ABCDEFGHIJKLMNOPQ", "2013. 1. 1"}, {"鈴木", "2012.12.12"}}) {
    EXPECT_FALSE(fs::Exists(Book(name, date))) << name;
    EXPECT_FALSE(Entered(name)) << name;
  }
}

TEST_F(DelFileTest, MoveReplacesTheBookInTheChosenFolder) {
  const std::string folder = fx.dir.Path("移動先");
  ASSERT_TRUE(fs::MakeDirectories(folder));
  const std::string book = Book("佐藤一郎", "2014. 7. 7");
  // Read before the move, since the book is gone from its old place afterwards.
  const std::string content = *fs::ReadFile(book);
  const std::string there = fs::Join(folder, std::filesystem::path(book).filename().string());
  // A file of the same name already waits in the target folder, so the move has to replace it and
  // not stop or pick another name.
  ASSERT_TRUE(fs::WriteFileAtomic(there, "older\r\n"));
  // Kept to show that choosing a folder leaves the process's working directory, and so every
  // relative path, unchanged.
  const QString cwd = QDir::currentPath();

  CDialogDelFile screen(fx.context);
  int rowsAfterCancel = 0;
  QStringList left;
  test::ExecDriven<CDialogDelFile>(screen, [&](CDialogDelFile* s) {
    ClickRow(s->list(), 1, Qt::NoModifier);  // 佐藤一郎
    // The folder dialog is cancelled first: all four rows must remain.
    test::WhenShown<QFileDialog>([](QFileDialog* d) { d->reject(); });
    QTest::keyClick(s, Qt::Key_F7);
    rowsAfterCancel = s->list()->count();
    // A plain click selects exactly this row, whatever the cancelled move left selected.
    ClickRow(s->list(), 1, Qt::NoModifier);
    test::WhenShown<QFileDialog>([&](QFileDialog* d) {
      d->setDirectory(QString::fromStdString(folder));
      d->selectFile(QString::fromStdString(folder));
      // QFileDialog::accept is protected, while the virtual QDialog::accept is public, so the call
      // goes through the base class and still reaches the override.
      static_cast<QDialog*>(d)->accept();
    });
    QTest::keyClick(s, Qt::Key_F7);
    for (int row = 0; row < s->list()->count(); ++row) left << s->list()->item(row)->text();
    QTest::keyClick(s, Qt::Key_Escape);
  });
  EXPECT_EQ(rowsAfterCancel, 4);
  // A missing file reads as empty and fails the comparison, where dereferencing the result would
  // be undefined.
  EXPECT_EQ(fs::ReadFile(there).value_or(""), content);
  EXPECT_FALSE(fs::Exists(book));
  EXPECT_FALSE(Entered("佐藤一郎"));
  EXPECT_EQ(left.size(), 3);
  EXPECT_FALSE(left.join("|").contains(Utf8("佐藤一郎")));
  EXPECT_EQ(QDir::currentPath(), cwd);
}

TEST_F(DelFileTest, InformationMenuOpensTheResultDataScreen) {
  CDialogKankyo2 menu(fx.context);
  QStringList opened;
  test::ExecDriven<CDialogKankyo2>(menu, [&](CDialogKankyo2* m) {
    // Must exist before F7 is pressed: that key click returns only after the screen it opens has
    // been closed.
    test::NestedScreenCloser closer(m);
    QTest::keyClick(m, Qt::Key_F7);
    opened = closer.closed();
    QTest::keyClick(m, Qt::Key_Escape);
  });
  EXPECT_EQ(opened, QStringList{"1554"});
}

class CnvFileTest : public ::testing::Test {
 protected:
  // Gives the full path for checks on the disk; fx.dir.Write takes the same place relative to the
  // temporary directory.
  std::string Config(const char* name) const {
    return fx.dir.Path(std::string(paths::kConfigFolder) + "/" + name);
  }
  test::ContextFixture fx;
};

TEST_F(CnvFileTest, OkConvertsEveryLineIntoOneRecord) {
  // Lines crossing the 1024-byte chunks, all three line ends and empty lines.
  std::string text;
  std::vector<std::string> lines;
  for (int i = 0; i < 40; ++i) {
    lines.push_back(std::string(50 + (i * 131) % 975,  // up to 1024 bytes
 static_cast<char>('A' + i % 26)));
    text += lines.back() + (i % 3 == 0 ? "\r\n" : i % 3 == 1 ? "\n\n" : "\r");
  }
  fx.dir.Write(std::string(paths::kConfigFolder) + "/" + kConversionSource, text);
  CDialogCnvFile dialog(fx.context, fx.dir.path());
  EXPECT_EQ(dialog.windowTitle(), Utf8("データコンバージョン"));
  const int rc = test::ExecDriven<CDialogCnvFile>(
      dialog, [](CDialogCnvFile* d) { QTest::keyClick(d, Qt::Key_Return); });
  EXPECT_EQ(rc, QDialog::Accepted);
  std::vector<std::string> read;
  ASSERT_TRUE(ReadRecordFile(Config(kConversionTarget), kFileKey, read));
  // The count is compared on its own so that a mismatch prints two numbers; the contents go
  // through EXPECT_TRUE, which keeps the long records out of the failure message.
  EXPECT_EQ(read.size(), lines.size());
  EXPECT_TRUE(read == lines);
}

TEST_F(CnvFileTest, CancelConvertsNothingAndNoSourceWritesNothing) {
  fx.dir.Write(std::string(paths::kConfigFolder) + "/" + kConversionSource, "a\r\n");
  CDialogCnvFile cancelled(fx.context, fx.dir.path());
  EXPECT_EQ(test::ExecDriven<CDialogCnvFile>(
                cancelled, [](CDialogCnvFile* d) { QTest::keyClick(d, Qt::Key_Escape); }),
            QDialog::Rejected);
  // The source is still there at this point, so the missing target is due to the cancel alone.
  EXPECT_FALSE(fs::Exists(Config(kConversionTarget)));

  // Removed only now, so that OK in the second dialog meets no source. It still closes as
  // accepted, and no empty target is left behind.
  fs::RemoveFile(Config(kConversionSource));
  CDialogCnvFile noSource(fx.context, fx.dir.path());
  EXPECT_EQ(test::ExecDriven<CDialogCnvFile>(
                noSource, [](CDialogCnvFile* d) { d->button(kIdOk)->click(); }),
            QDialog::Accepted);
  EXPECT_FALSE(fs::Exists(Config(kConversionTarget)));
}

}  // namespace
}  // namespace kalvora
