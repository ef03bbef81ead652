// The results browser and the result-line deletion driven offscreen with keys.
// With KALVORA_SCREEN_SHOTS set to a folder, the browser with a long name and
// many results is captured there (run under xvfb-run for a real picture).
#include <gtest/gtest.h>

#include <QDir>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QScreen>

#include "core/lists/NameListItem.h"
#include "core/lists/ResultCsv.h"
#include "core/platform/FileSystem.h"
#include "core/text/Format.h"
#include "ui/controls/CColorButton.h"
#include "ui/controls/CListCtrlSP.h"
#include "ui/lists/CDialogList.h"
#include "ui/lists/CDialogList3.h"
#include "ui/lists/UsbOutput.h"
#include "ui/print/CertificatePrintDialog.h"
#include "ui/print/PdfProbe.h"
#include "ui/print/PrivateCups.h"
#include "ui/screens/ScreenTestKit.h"

namespace kalvora {
namespace {

using test::MessageBoxAnswerer;
using test::Utf8;

// Drives the results browser and its line-deleting sister screen with keys and checks the lists,
// the message boxes and the files they leave behind. A test fills the record books first, then
// opens a screen, which lists the names from those books. A page key chooses a student and the
// newest line, the arrow keys move to another line, and function keys act on that choice or, with
// nobody chosen, on all students. Message boxes are answered by a helper that also records them,
// so it has to exist before the key that brings up a box. Certificates and lists go to PDF folders
// of the station.
class ResultsBrowsingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fx.config.certificatePdfFolder = "pdf";
    fx.config.listPdfFolder = "lists";
    // The path is only set here and the folder is not made. The output test creates it to play the
    // inserted stick, and the cancel test leaves it out to play a missing one.
    fx.config.usbOutputFolder = fx.dir.Path("stick");
    fx.context.pictureFolder = QString(KALVORA_BINARY_DIR) + "/demo-station/PNG";
  }

  // A student with a registration line and results; stamps in time order.
  void AddStudent(const char* name, const char* birth,
                  std::initializer_list<std::tuple<const char*, const char*, const char*, bool>>
                      results) {
    const CandidateRecord c = test::StationFixture::Student(name, birth);
    // Even a student with no results gets this one line, so row counts are the results plus one.
    // Results need stamps later than this one to keep the book in time order.
    fx.AddBookLine(c, "2024. 1. 5  9:00", "２０級", store_text::kRegistrationScore, false);
    for (const auto& [stamp, grade, score, pass] : results)
      fx.AddBookLine(c, stamp, grade, score, pass);
  }

  template <class Screen>
  void Show(Screen& screen) {
    screen.show();
    // ASSERT_TRUE can only be used in a function that returns void, so this helper has no result
    // to hand back.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));
  }

  static void Key(QWidget& screen, Qt::Key key) { QTest::keyClick(&screen, key); }

  static QString Cell(ResultsBrowser& screen, int row, int column) {
    QTreeWidgetItem* item = screen.results()->topLevelItem(row);
    // A missing row gives a text that no real cell holds, so a wrong row number fails the
    // comparison instead of reading through a null item.
    return item ? item->text(column) : QString("<no row>");
  }

  // These are bare names; callers put the folder in front again to open a file.
  std::vector<std::string> PdfFiles(const char* folder) const {
    return fs::FindFiles(fx.dir.Path(folder), "*.pdf");
  }

  test::StationFixture fx;
};

TEST_F(ResultsBrowsingTest, NamesArePaddedTo22BytesOrGetFourBlanksFrom17) {
  const std::string sixteen = Utf8ToCp932("山田太郎花子一二");  // 16 bytes
  // 16 bytes get 6 blanks to reach 22. At 17 bytes the rule changes: filling up to 22 would take 5
  // blanks, but exactly 4 are expected, which makes 21.
  const std::string seventeen = sixteen + "A";
  fx.AddBookLine(test::StationFixture::Student(Cp932ToUtf8(sixteen).c_str(), "2016. 4. 1"),
                 "2024. 1. 5  9:00", "２０級", "CR0", false);
  fx.AddBookLine(test::StationFixture::Student(Cp932ToUtf8(seventeen).c_str(), "2015.12.24"),
                 "2024. 1. 5  9:00", "２０級", "CR0", false);
  CDialogList screen(fx.context);
  // The screen is never shown here, so the names have to be in the list once the constructor is
  // done.
  ASSERT_EQ(screen.names()->count(), 2);
  EXPECT_EQ(screen.names()->item(0)->text(),
            ToScreenText(sixteen + std::string(6, ' ') + "2016. 4. 1"));
  EXPECT_EQ(screen.names()->item(1)->text(),
            ToScreenText(seventeen + std::string(4, ' ') + "2015.12.24"));
}

TEST_F(ResultsBrowsingTest, OpensWithNothingSelectedAndTheAllStudentsButtons) {
  AddStudent("佐藤 花子", "2010. 7. 7", {});
  CDialogList screen(fx.context);
  Show(screen);
  EXPECT_EQ(screen.SelectedName(), -1);
  EXPECT_EQ(screen.results()->topLevelItemCount(), 0);
  EXPECT_FALSE(screen.button(CDialogList::kIdClearSelection)->isVisible());
  EXPECT_EQ(screen.button(CDialogList::kIdListPrint)->text(), Utf8("全員リスト印刷(F4)"));
  EXPECT_EQ(screen.button(CDialogList::kIdUsb)->text(), Utf8("全員USB出力(F5)"));
  EXPECT_EQ(screen.Mode(), CDialogList::kAllStudents);
  // The results list: an invisible first column and the five book columns, 11 px a character.
  QTreeWidgetItem* header = screen.results()->headerItem();
  ASSERT_EQ(screen.results()->columnCount(), 6);
  const char* titles[] = {"", "日時", "段級", "得点", "合否", "証書"};
  // At 11 px a character, a stamp such as "2024. 1. 5  9:00" has 16 characters and needs 176. A
  // grade such as １５級 takes 6 half-width places, so 66, and the two-character titles take 4, so
  // 44.
  const int widths[] = {0, 176, 66, 44, 44, 44};
  for (int c = 0; c < 6; ++c) {
    EXPECT_EQ(header->text(c), Utf8(titles[c]));
    EXPECT_EQ(screen.results()->columnWidth(c), widths[c]);
  }

  // Choosing a student changes the mode, the button texts and the clear button together, and
  // clearing must turn all of them back.
  Key(screen, Qt::Key_PageDown);
  EXPECT_EQ(screen.Mode(), CDialogList::kSelectedStudent);
  EXPECT_TRUE(screen.button(CDialogList::kIdClearSelection)->isVisible());
  EXPECT_EQ(screen.button(CDialogList::kIdListPrint)->text(), Utf8("選択リスト印刷(F4)"));
  EXPECT_EQ(screen.button(CDialogList::kIdUsb)->text(), Utf8("選択USB出力(F5)"));
  Key(screen, Qt::Key_F3);  // the clear-selection button's key
  EXPECT_EQ(screen.SelectedName(), -1);
  EXPECT_EQ(screen.results()->topLevelItemCount(), 0);
  EXPECT_FALSE(screen.button(CDialogList::kIdClearSelection)->isVisible());
  EXPECT_EQ(screen.button(CDialogList::kIdListPrint)->text(), Utf8("全員リスト印刷(F4)"));
  EXPECT_EQ(screen.Mode(), CDialogList::kAllStudents);
}

TEST_F(ResultsBrowsingTest, PageKeysWrapAndSelectTheNewestLine) {
  AddStudent("A", "2010. 1. 1", {{"2024. 2. 1 10:00", "２０級", "100", true}});
  AddStudent("B", "2010. 1. 1", {{"2024. 3. 1 10:00", "２０級", "90", true},
                                 {"2024. 4. 1 10:00", "１９級", "80", true}});
  AddStudent("C", "2010. 1. 1", {});
  CDialogList screen(fx.context);
  Show(screen);
  Key(screen, Qt::Key_PageUp);  // from nothing: the last name
  // Names are numbered from 0 in the order A, B, C, so the last one is 2.
  EXPECT_EQ(screen.SelectedName(), 2);
  Key(screen, Qt::Key_PageDown);  // the last name wraps to the first
  EXPECT_EQ(screen.SelectedName(), 0);
  EXPECT_EQ(screen.SelectedRow(), 0);
  EXPECT_EQ(Cell(screen, 0, 1), "2024. 2. 1 10:00") << "newest line first";
  Key(screen, Qt::Key_PageUp);  // the first wraps to the last
  EXPECT_EQ(screen.SelectedName(), 2);
  Key(screen, Qt::Key_PageUp);
  EXPECT_EQ(screen.SelectedName(), 1);
  // B has the registration line and two results, shown newest first.
  ASSERT_EQ(screen.results()->topLevelItemCount(), 3);
  EXPECT_EQ(Cell(screen, 0, 1), "2024. 4. 1 10:00");
  EXPECT_EQ(Cell(screen, 2, 1), "2024. 1. 5  9:00");

  // ↑ and ↓ wrap as well.
  EXPECT_EQ(screen.SelectedRow(), 0);
  Key(screen, Qt::Key_Up);
  EXPECT_EQ(screen.SelectedRow(), 2);
  Key(screen, Qt::Key_Down);
  EXPECT_EQ(screen.SelectedRow(), 0);
  Key(screen, Qt::Key_Down);
  EXPECT_EQ(screen.SelectedRow(), 1);
  // The highlighted line and the screen's own row number must move together, since the keys act on
  // that number while the user sees the highlight.
  EXPECT_EQ(screen.results()->currentItem(), screen.results()->topLevelItem(1));
}

// The first page key after opening: the list made its first name current when
// it got the focus, and the name the key lands on must show as selected.
template <class Screen>
void FirstPageKeyHighlightsTheName(StationContext& context, Qt::Key key) {
  Screen screen(context);
  screen.show();
  // Waiting for an active window, not merely an exposed one, matters here: the case under test
  // arises only once the list has the focus.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
  QTest::keyClick(&screen, key);
  ASSERT_EQ(screen.SelectedName(), 0);
  EXPECT_TRUE(screen.names()->item(0)->isSelected()) << key;
  EXPECT_EQ(screen.names()->selectedItems().size(), 1);
  ASSERT_GT(screen.results()->topLevelItemCount(), 0);
  EXPECT_EQ(screen.results()->SelectedRow(), 0) << key;
}

TEST_F(ResultsBrowsingTest, TheFirstPageKeyHighlightsTheChosenName) {
  AddStudent("A", "2010. 1. 1", {{"2024. 2. 1 10:00", "２０級", "100", true}});
  // With a single student both keys land on name 0, one going forwards and one going backwards
  // from no choice. Each call opens a new screen, so each key really is the first.
  for (Qt::Key key : {Qt::Key_PageDown, Qt::Key_PageUp}) {
    FirstPageKeyHighlightsTheName<CDialogList>(fx.context, key);
    FirstPageKeyHighlightsTheName<CDialogList3>(fx.context, key);
  }
}

TEST_F(ResultsBrowsingTest, NoBookMeansNoNamesAndThePageKeysDoNothing) {
  CDialogList screen(fx.context);
  Show(screen);
  // With no names there is nothing to wrap to, so the choice must stay at -1 instead of becoming
  // 0.
  Key(screen, Qt::Key_PageDown);
  Key(screen, Qt::Key_PageUp);
  Key(screen, Qt::Key_Down);
  EXPECT_EQ(screen.names()->count(), 0);
  EXPECT_EQ(screen.SelectedName(), -1);
}

TEST_F(ResultsBrowsingTest, ColumnTitlesSortByBytesToggleAndSwitch) {
  // With the registration line at ２０級 this makes four rows. ２級 and ２０級 are the telling pair: by
  // Unicode values 級 comes before ０, so comparing screen texts would put ２級 first, while the
  // book's bytes put ２０級 first.
  AddStudent("A", "2010. 1. 1", {{"2024. 2. 1 10:00", "１９級", "90", true},
                                 {"2024. 3. 1 10:00", "１０級", "50", false},
                                 {"2024. 4. 1 10:00", "２級", "100", true}});
  CDialogList screen(fx.context);
  Show(screen);
  Key(screen, Qt::Key_PageDown);
  auto grades = [&] {
    QStringList g;
    for (int r = 0; r < screen.results()->topLevelItemCount(); ++r) g << Cell(screen, r, 2);
    return g;
  };
  QHeaderView* header = screen.results()->header();
  // Emitting the header's signal stands in for a mouse click on the column title.
  emit header->sectionClicked(2);  // another column: ascending by bytes
  // "２０級" (0x82 0x51 0x82 0x4F) sorts before "２級" (0x82 0x51 0x8B 0x89).
  EXPECT_EQ(grades(), (QStringList{Utf8("１０級"), Utf8("１９級"), Utf8("２０級"), Utf8("２級")}));
  emit header->sectionClicked(2);  // the same column: descending
  EXPECT_EQ(grades(), (QStringList{Utf8("２級"), Utf8("２０級"), Utf8("１９級"), Utf8("１０級")}));
  EXPECT_FALSE(screen.SortAscending());
  // A newly clicked column starts ascending again, although the column before it was left
  // descending. Scores are compared as text, so 100 comes before 50 because "1" is less than "5".
  emit header->sectionClicked(3);  // 得点 ascending: "100" < "50" < "90" < "CR0"
  EXPECT_EQ(Cell(screen, 0, 3), "100");
  EXPECT_EQ(Cell(screen, 3, 3), "CR0");
}

TEST_F(ResultsBrowsingTest, CertificateRefusalsAndQuestions) {
  AddStudent("A", "2010. 1. 1", {{"2024. 2. 1 10:00", "１５級", "50", false},
                                 {"2024. 3. 1 10:00", "１５級", "90", true}});
  CDialogList screen(fx.context);
  Show(screen);
  screen.names()->setCurrentRow(0);  // as a mouse click: no row selected
  EXPECT_EQ(screen.SelectedRow(), -1);
  // The answer is No, but these boxes only inform, so what counts is which of them appear.
  MessageBoxAnswerer boxes([](QMessageBox*) { return QMessageBox::No; });
  Key(screen, Qt::Key_F7);
  EXPECT_TRUE(boxes.texts().isEmpty()) << "no row selected: nothing";
  // From no row the first Down goes to row 0, the newest line with the pass, and the second to row
  // 1, the fail.
  Key(screen, Qt::Key_Down);
  Key(screen, Qt::Key_Down);  // the failed line
  Key(screen, Qt::Key_F7);
  ASSERT_EQ(boxes.texts().size(), 1);
  EXPECT_EQ(boxes.texts()[0], Utf8("検定試験に合格していません。　"));
  EXPECT_EQ(boxes.captions()[0], Utf8("発行不能"));
  EXPECT_EQ(boxes.icons()[0], QMessageBox::Critical);

  // １５級 under body 3 with APKeyJSP "10": refused.
  Key(screen, Qt::Key_Up);
  Key(screen, Qt::Key_F7);
  ASSERT_EQ(boxes.texts().size(), 2);
  EXPECT_EQ(boxes.texts()[1], Utf8("20級～11級の証書は発行しません。"));
  EXPECT_EQ(boxes.captions()[1], Utf8("告知"));
  EXPECT_TRUE(PdfFiles("pdf").empty());
  // A refusal must leave the line as it was, with the full-width blank in the certificate column.
  EXPECT_EQ(Cell(screen, 0, 5), Utf8("　"));
}

TEST_F(ResultsBrowsingTest, PrintedCertificateMarksTheLineAndAsksBeforeASecond) {
  // This setting lets the １５級 certificate be printed; the test before this one leaves it alone and
  // sees the same grade refused.
  fx.settings.printThreshold = "20";
  AddStudent("A", "2010. 1. 1", {{"2024. 3. 1 10:00", "１５級", "90", true}});
  CDialogList screen(fx.context);
  Show(screen);
  Key(screen, Qt::Key_PageDown);
  // The answerer reads this variable through a reference, so changing it later changes the reply
  // to the next box.
  QMessageBox::StandardButton answer = QMessageBox::No;
  MessageBoxAnswerer boxes([&](QMessageBox*) { return answer; });
  Key(screen, Qt::Key_F7);
  EXPECT_TRUE(boxes.texts().isEmpty());
  ASSERT_EQ(PdfFiles("pdf").size(), 1u);
  test::KeepPdf(QString::fromStdString(fx.dir.Path("pdf/" + PdfFiles("pdf")[0])),
                "chosen-certificate.pdf");
  EXPECT_EQ(Cell(screen, 0, 5), Utf8("済"));
  EXPECT_EQ(screen.SelectedRow(), -1) << "the list was loaded again";
  const CandidateRecord a = test::StationFixture::Student("A", "2010. 1. 1");
  // The book runs oldest first, so index 1 is the result after the registration line, while on the
  // screen the same line is row 0.
  EXPECT_EQ(fx.store.ReadResultLines(a)[1].certificate, store_text::kIssued);

  // "済": the double issue is asked; No prints nothing.
  Key(screen, Qt::Key_Down);
  // The reload had cleared the choice, so the Down above was needed to get back to row 0 before
  // this key can act.
  Key(screen, Qt::Key_F7);
  ASSERT_EQ(boxes.texts().size(), 1);
  EXPECT_EQ(boxes.texts()[0], Utf8("既に合格証書を発行しています。\n二重発行しますか？　"));
  EXPECT_EQ(boxes.captions()[0], Utf8("二重発行"));
  EXPECT_EQ(boxes.icons()[0], QMessageBox::Warning);
  EXPECT_EQ(PdfFiles("pdf").size(), 1u);
  answer = QMessageBox::Yes;
  // After No the list was not loaded again and the line is still chosen, so F7 works without
  // another arrow key. Yes prints the second PDF.
  Key(screen, Qt::Key_F7);
  EXPECT_EQ(boxes.texts().size(), 2);
  EXPECT_EQ(PdfFiles("pdf").size(), 2u);
}

TEST_F(ResultsBrowsingTest, CancelledPrintDialogLeavesTheLineUnmarked) {
  // Without this the １５級 certificate would be refused before any print dialog could open, and the
  // test would never reach the cancel.
  fx.settings.printThreshold = "20";
  fx.config.certificatePdfFolder.clear();  // through the print dialog of a printer
  test::PrivateCups cups;
  ASSERT_TRUE(cups.Started()) << cups.Log().toStdString();
  ASSERT_TRUE(cups.AddPdfQueue("pdf"));
  AddStudent("A", "2010. 1. 1", {{"2024. 3. 1 10:00", "１５級", "90", true}});
  CDialogList screen(fx.context);
  Show(screen);
  Key(screen, Qt::Key_PageDown);
  bool sawDialog = false;
  // Set up before F7, since the dialog opens and is rejected while that key click is running. The
  // flag proves that the dialog really came, because an unmarked line alone would also fit a print
  // that never started.
  test::WhenShown<CertificatePrintDialog>([&](CertificatePrintDialog* dialog) {
    sawDialog = true;
    dialog->reject();
  });
  Key(screen, Qt::Key_F7);
  EXPECT_TRUE(sawDialog);
  EXPECT_EQ(Cell(screen, 0, 5), Utf8("　"));
  // The book is checked as well as the screen, because the mark has to be missing from the stored
  // line too.
  EXPECT_EQ(fx.store.ReadResultLines(test::StationFixture::Student("A", "2010. 1. 1"))[1].certificate,
            store_text::kFullWidthBlank);
}

TEST_F(ResultsBrowsingTest, ListPrintOfOneStudentWritesPdfAndCsv) {
  AddStudent("A", "2010. 1. 1", {{"2024. 3. 1 10:00", "１５級", "90", true}});
  AddStudent("B", "2011. 1. 1", {});
  CDialogList screen(fx.context);
  Show(screen);
  // Only A is chosen, so B must not appear in the CSV that is compared in full below.
  Key(screen, Qt::Key_PageDown);
  MessageBoxAnswerer boxes;
  Key(screen, Qt::Key_F4);
  EXPECT_TRUE(boxes.texts().isEmpty());
  ASSERT_EQ(PdfFiles("lists").size(), 1u);
  const QString pdf = QString::fromStdString(fx.dir.Path("lists/" + PdfFiles("lists")[0]));
  EXPECT_EQ(test::PdfPageCount(pdf), 1);
  const std::string csv = fx.dir.Read(kPersonalCsvName);
  const LocalTime now = CurrentLocalTime();
  // The title holds the current date, so it is built with the program's own functions instead of
  // being written out.
  const std::string title = DatedListTitle(PersonalListTitleBase(), {now.year, now.month, now.day});
  // The CSV numbers the lines from the oldest, so the registration is 1 and the result 2, the
  // reverse of the order on the screen.
  EXPECT_EQ(csv, Utf8ToCp932("そろばん塾\r\n") + title + "\r\n" + ResultCsvHeader() + "\r\n" +
                     Utf8ToCp932("1,A,2010. 1. 1,２０級,CR0,　,　,2024. 1. 5  9:00,\r\n"
                                 "2,A,2010. 1. 1,１５級,90,合格,　,2024. 3. 1 10:00,\r\n"));
}

TEST_F(ResultsBrowsingTest, EmptySchoolPrintsOnePageAndTheCsvHeadingsOnly) {
  CDialogList screen(fx.context);
  Show(screen);
  MessageBoxAnswerer boxes;
  Key(screen, Qt::Key_F4);
  ASSERT_EQ(PdfFiles("lists").size(), 1u);
  const QString pdf = QString::fromStdString(fx.dir.Path("lists/" + PdfFiles("lists")[0]));
  EXPECT_EQ(test::PdfPageCount(pdf), 1);
  test::KeepPdf(pdf, "empty-school-list.pdf");
  const QString text = test::PdfPageText(pdf, 1);
  EXPECT_TRUE(text.contains(Utf8("そろばん塾")));
  EXPECT_TRUE(text.contains(Utf8("0人")));
  EXPECT_TRUE(text.contains(Utf8("番号")));
  const std::string csv = fx.dir.Read(kAllStudentsCsvName);
  // Three line ends are the headings alone; a single result line would make it four.
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 3);
}

TEST_F(ResultsBrowsingTest, UsbOutputWritesTheCsvIntoTheConfiguredFolder) {
  AddStudent("A", "2010. 1. 1", {{"2024. 3. 1 10:00", "１５級", "90", true}});
  AddStudent("B", "2011. 1. 1", {{"2024. 3. 2 10:00", "１９級", "70", true}});
  // The configured folder has to exist before F5, or the retry box comes up as in the cancel test.
  fs::MakeDirectories(fx.dir.Path("stick"));
  CDialogList screen(fx.context);
  Show(screen);
  MessageBoxAnswerer boxes;
  Key(screen, Qt::Key_F5);
  // The request, then the same confirmation as the list menu's: the file and where it went.
  ASSERT_EQ(boxes.captions(), (QStringList{Utf8("成績管理情報の出力"), Utf8("出力確認")}));
  EXPECT_EQ(boxes.texts()[0], Utf8("成績管理情報の出力用USBメモリー等を挿入して下さい。\n"
                                   "準備ができたらOKボタンを押して下さい。"));
  EXPECT_EQ(boxes.texts()[1], Utf8("ファイルに書き出しました。\n\nファイル名：") +
                                  QString::fromUtf8(kAllStudentsCsvName) + Utf8("\n書き出し先：") +
                                  QString::fromStdString(fx.dir.Path("stick/")));
  const std::string copied = fx.dir.Read(std::string("stick/") + kAllStudentsCsvName);
  EXPECT_EQ(copied, fx.dir.Read(kAllStudentsCsvName));
  EXPECT_EQ(fx.dir.Read("stick/全員成績リスト.xlsx"), fx.dir.Read("全員成績リスト.xlsx"));
  // Equal contents would also hold for two empty files. An xlsx workbook is a zip package, which
  // starts with PK, so this shows that something was really written.
  EXPECT_EQ(fx.dir.Read("全員成績リスト.xlsx").substr(0, 2), "PK");
  EXPECT_NE(copied.find(Utf8ToCp932("2人")), std::string::npos);
  // Numbering starts again for each student. A has two lines, so a count that ran on would give
  // B's first line the number 3.
  EXPECT_NE(copied.find(Utf8ToCp932("1,B,2011. 1. 1,")), std::string::npos);
}

TEST_F(ResultsBrowsingTest, CancelAtTheRetryWritesNothing) {
  AddStudent("A", "2010. 1. 1", {});
  CDialogList screen(fx.context);
  Show(screen);
  Key(screen, Qt::Key_PageDown);
  // The first request is answered with OK so that the search for the stick runs; only the retry
  // box, told by its title, is cancelled.
  MessageBoxAnswerer boxes([](QMessageBox* box) {
    return box->windowTitle() == UsbRetryCaption() ? QMessageBox::Cancel : QMessageBox::Ok;
  });
  Key(screen, Qt::Key_F5);
  EXPECT_EQ(boxes.captions(), (QStringList{Utf8("成績管理情報の出力"), Utf8("★無しor複数★")}));
  EXPECT_FALSE(fs::Exists(fx.dir.Path("stick")));
  // The file in the station's own folder must be missing too, so nothing is written before the
  // stick is found.
  EXPECT_FALSE(fs::Exists(fx.dir.Path(kPersonalCsvName)));
}

TEST_F(ResultsBrowsingTest, DeletingTheOnlyLineKeepsTheStudentListed) {
  fx.AddBookLine(test::StationFixture::Student("A", "2010. 1. 1"), "2024. 1. 5  9:00", "２０級",
                 "CR0", false);
  CDialogList3 screen(fx.context);
  Show(screen);
  EXPECT_EQ(screen.staticText(ResultsBrowser::kIdNamesHint)->text(),
            Utf8("名前の選択は\nマウス又はPageUp,PageDownで行えます。"));
  MessageBoxAnswerer boxes;
  Key(screen, Qt::Key_F6);  // no name, no row: nothing
  Key(screen, Qt::Key_PageDown);
  ASSERT_EQ(screen.results()->topLevelItemCount(), 1);
  Key(screen, Qt::Key_F6);
  EXPECT_TRUE(boxes.texts().isEmpty()) << "no question";
  EXPECT_EQ(screen.results()->topLevelItemCount(), 0);
  // The student stays in the list with a book of 0 lines, and the newly opened screen below shows
  // that this is so from the stored book and not just left over on the open screen.
  ASSERT_EQ(screen.names()->count(), 1);
  EXPECT_EQ(screen.SelectedName(), 0);
  EXPECT_EQ(fx.store.CountResultLines(test::StationFixture::Student("A", "2010. 1. 1")), 0);
  CDialogList3 reopened(fx.context);
  EXPECT_EQ(reopened.names()->count(), 1);
}

TEST_F(ResultsBrowsingTest, DeleteRemovesTheChosenLineOnly) {
  AddStudent("A", "2010. 1. 1", {{"2024. 2. 1 10:00", "１９級", "90", true},
                                 {"2024. 3. 1 10:00", "１８級", "90", true}});
  CDialogList3 screen(fx.context);
  Show(screen);
  Key(screen, Qt::Key_PageDown);
  // The rows are 1 March, 1 February and 5 January, so one step down from row 0 chooses the
  // February line, and the two around it must remain.
  Key(screen, Qt::Key_Down);  // the middle line
  Key(screen, Qt::Key_F6);
  ASSERT_EQ(screen.results()->topLevelItemCount(), 2);
  EXPECT_EQ(Cell(screen, 0, 1), "2024. 3. 1 10:00");
  EXPECT_EQ(Cell(screen, 1, 1), "2024. 1. 5  9:00");
  // Nothing is chosen after a deletion, so the line that moves up does not take the place of the
  // deleted one.
  EXPECT_EQ(screen.SelectedRow(), -1);
}

TEST_F(ResultsBrowsingTest, ScreenWithALongNameAndManyResults) {
  const char* longName = "勅使河原左衛門三郎右衛門之助子";
  const CandidateRecord c = test::StationFixture::Student(longName, "2006. 4. 1");
  fx.AddBookLine(c, "2020. 1. 5  9:00", "２０級", "CR0", false);
  // Four stamps a month, on days 1, 8, 15 and 22, give 40 different times in rising order: n = 5
  // makes "2021. 2. 8 10:00" and n = 39 makes "2021.10.22 10:00". Every third line is a fail with
  // 40 at １４級, the others are passes with 90 at １５級.
  for (int n = 0; n < 40; ++n) {
    fx.AddBookLine(c, StringPrintf("2021.%2d.%2d 10:00", 1 + n / 4, 1 + n % 4 * 7).c_str(),
                   n % 3 ? "１５級" : "１４級", n % 3 ? "90" : "40", n % 3 != 0);
  }
  AddStudent("佐藤 花子", "2010. 7. 7", {{"2024. 3. 1 10:00", "１９級", "90", true}});
  CDialogList screen(fx.context);
  Show(screen);
  Key(screen, Qt::Key_PageUp);  // the last name: 勅 (0x92) sorts after 佐 (0x8D)
  // The name has 15 characters; the blanks and the birth date that follow it in the list are cut
  // off before comparing.
  EXPECT_EQ(screen.names()->currentItem()->text().left(15), Utf8(longName));
  EXPECT_EQ(screen.results()->topLevelItemCount(), 41);
  const QByteArray folder = qgetenv("KALVORA_SCREEN_SHOTS");
  if (!folder.isEmpty()) {
    // The wait lets the window finish painting before it is captured.
    QTest::qWait(200);
    screen.grab().save(QString(folder) + "/results-browsing.png");
    screen.hide();
    CDialogList3 deletion(fx.context);
    Show(deletion);
    Key(deletion, Qt::Key_PageUp);
    QTest::qWait(200);
    deletion.grab().save(QString(folder) + "/result-line-deletion.png");
  }
}

}  // namespace
}  // namespace kalvora
