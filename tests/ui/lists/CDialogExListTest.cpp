/*
 * Drives the list type menu and the three kinds of list with keys and clicks, then checks what
 * they show and the PDF, CSV, workbook and message boxes they leave. A fixture gives each test its
 * own station, a table loaded from that station's store, and an answerer that keeps what every box
 * said. While a dialog is open, a lambda steers it and copies rows and headings into locals; most
 * checks follow once it has closed. Dates are only set by the period helper, so a test has to
 * click search before it reads new rows.
 */
#include "ui/lists/CDialogExList.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QProgressBar>
#include <QSignalSpy>

#include "core/lists/ListSearch.h"
#include "core/lists/ListExports.h"
#include "ui/controls/CColorButton.h"
#include "ui/controls/CListCtrlSP.h"
#include "ui/lists/CDialogExListAL.h"
#include "ui/lists/ListControls.h"
#include "ui/lists/ListScreensKit.h"

namespace kalvora {
namespace {

using test::Utf8;
using Id = CDialogExListAL::Id;

// pdftotext gives full-width blanks as plain ones and the wave dash as U+301C.
QString Flat(QString text) {
  // Brings a page's text to the form of the expected strings, which use plain blanks and U+FF5E.
  // The argument is a copy, so the caller's text keeps its own characters.
  return text.replace(QChar(0x3000), ' ').replace(QChar(0x301C), QChar(0xFF5E));
}

class ListScreensTest : public ::testing::Test {
 protected:
  // The stick is played by a folder inside the station's temporary one, and it is created here so
  // that it exists before a test presses F8. The PDF folder name is the one the tests hand to
  // Pdfs().
  ListScreensTest() {
    st.config.listPdfFolder = "lists";
    st.config.usbOutputFolder = st.dir.Path("usb");
    std::filesystem::create_directories(st.config.usbOutputFolder);
    table = LoadStudentsTable(st.store);
  }

  template <class T>
  static T* Control(CDialogExListAL* d, int id) {
    // Finds a control by its object name, which is its id written in decimal. The result is null
    // when no child of type T bears that name, and the callers use it without a check, so type and
    // id must match.
    return d->findChild<T*>(QString::number(id));
  }
  // Gives one string per row with the cells joined by bars. Column 0 is left out, so an expected
  // row has eight cells, from the number to the date.
  static QStringList RowTexts(CDialogExListAL* d) {
    QStringList rows;
    auto* list = Control<CListCtrlSP>(d, Id::kIdList);
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
      QStringList cells;
      for (int c = 1; c < list->columnCount(); ++c) cells << list->topLevelItem(i)->text(c);
      rows << cells.join('|');
    }
    return rows;
  }
  static QString Heading(CDialogExListAL* d) { return d->staticText(Id::kIdHeading)->text(); }
  // Sets both dates but does not search; the rows stay those of the last search until the search
  // button is clicked.
  static void SetPeriod(CDialogExListAL* d, CalendarDate start, CalendarDate end) {
    SetPickedDate(Control<QDateEdit>(d, Id::kIdStartDate), start);
    SetPickedDate(Control<QDateEdit>(d, Id::kIdEndDate), end);
  }
  // An unreadable file reads as "(none)". When two files are compared with each other, one of them
  // also needs a check against known content, since two missing files would read alike.
  std::string Read(const std::string& path) const { return fs::ReadFile(path).value_or("(none)"); }

  test::ListsStation st;
  test::MessageBoxAnswerer boxes;
  StudentsTable table;
};

TEST_F(ListScreensTest, TypeMenuLoadsTheTableAndOpensEachType) {
  CDialogExList menu(st.context);
  std::vector<QString> headings;
  bool shiftBlocked = false;
  const int rc = test::ExecDriven<CDialogExList>(menu, [&](CDialogExList* m) {
    // The keys below need the loaded table. A failed ASSERT leaves only this lambda, not the test,
    // so the checks after the dialog still run.
    ASSERT_TRUE(test::WaitFor([m] { return m->Loaded(); }));
    EXPECT_EQ(m->Table().size(), 4u);
    EXPECT_TRUE(m->findChild<QProgressBar*>(QString::number(CDialogExList::kIdProgress))->isHidden());
    EXPECT_EQ(m->button(CDialogExList::kIdLatestList)->text(), Utf8("生徒名簿（F2）"));
    CColorButton* period = m->button(CDialogExList::kIdPeriodList);
    EXPECT_EQ(period->text(), Utf8(" \n月間受験者名簿（F3）"));
    EXPECT_EQ(period->faceColor(), QColor(83, 169, 133));
    EXPECT_EQ(period->pressedColor(), QColor(41, 84, 66));
    EXPECT_EQ(period->textColor(), QColor(Qt::white));
    EXPECT_EQ(m->button(kIdCancel)->text(), Utf8("メインメニュー（Esc）"));

    // Shift blocks every key, Enter does nothing.
    QSignalSpy latest(m->button(CDialogExList::kIdLatestList), &QPushButton::clicked);
    QTest::keyClick(m, Qt::Key_F2, Qt::ShiftModifier);
    QTest::keyClick(m, Qt::Key_Escape, Qt::ShiftModifier);
    QTest::keyClick(m, Qt::Key_Return);
    // Read before the plain keys follow, because the last Escape closes the menu and would make
    // this false.
    shiftBlocked = m->isVisible();
    for (Qt::Key key : {Qt::Key_F2, Qt::Key_F3, Qt::Key_F4}) {
      // The watcher is set before the key that opens the list. It notes the heading and closes the
      // list with Escape, so that the next key reaches the menu again.
      test::WhenShown<CDialogExListAL>([&headings](CDialogExListAL* l) {
        headings.push_back(Heading(l));
        QTest::keyClick(l, Qt::Key_Escape);
      });
      QTest::keyClick(m, key);
    }
    QTest::keyClick(m, Qt::Key_Escape);
  });
  EXPECT_TRUE(shiftBlocked);
  // The menu ends through its own Escape, which counts as a rejection.
  EXPECT_EQ(rc, QDialog::Rejected);
  // Type 1 searched at once; types 2 and 3 wait for 検索.
  EXPECT_EQ(headings, (std::vector<QString>{Utf8("級・段順に最新全リストを印刷します。"),
                                            Utf8("級・段順に指定期間のリストを印刷します。"),
                                            Utf8("指定級・段の指定期間のリストを印刷します。")}));
}

TEST_F(ListScreensTest, LatestListShowsPrintsWritesCsvAndFullDump) {
  CDialogExListAL dialog(st.context, table, ListType::kLatest);
  QStringList rows;
  std::vector<bool> hidden;
  test::ExecDriven<CDialogExListAL>(dialog, [&](CDialogExListAL* d) {
    // Read without any search click: this type fills its rows when it opens.
    rows = RowTexts(d);
    for (int id : {Id::kIdStartDate, Id::kIdEndDate, Id::kIdGrade, Id::kIdSearch, Id::kIdHint,
                   Id::kIdStartLabel, Id::kIdEndLabel, Id::kIdGradeLabel})
      hidden.push_back(d->findChild<QWidget*>(QString::number(id))->isHidden());
    // F7 leaves the PDF, F9 the FullDump files and F8 the copy on the stick; Escape then closes
    // the list.
    QTest::keyClick(d, Qt::Key_F7);
    QTest::keyClick(d, Qt::Key_F9);
    QTest::keyClick(d, Qt::Key_F8);
    QTest::keyClick(d, Qt::Key_Escape);
  });
  // One row per student, the newest result only: 青木さくら appears with 1 June and not with the May
  // results. The table's fourth student has no results and is missing here. The order runs by
  // grade, from １３級 over １２級 to 二段.
  EXPECT_EQ(rows, (QStringList{Utf8("     3|青木さくら|2006. 4. 1|１３級|50|　|　|2024. 6. 1 10:00"),
                               Utf8("     2|田中一郎|2008. 2. 2|１２級|JP0|　|　|2024. 5.15 10:00"),
                               Utf8("     1|加藤大輝|2005.11.23|二段|20|　|　|2024. 5.31 11:00")}));
  // With neither period nor grade to choose, all eight search controls asked for above are hidden.
  EXPECT_EQ(hidden, std::vector<bool>(8, true));
  // Only the USB request and its confirmation: F7 and F9 say nothing.
  ASSERT_EQ(boxes.seen().size(), 2u);
  EXPECT_EQ(boxes.seen()[1].text,
            Utf8("ファイルに書き出しました。\n\nファイル名：生徒名簿.csv\n書き出し先：") +
                QString::fromStdString(st.dir.Path("usb/")));
  EXPECT_EQ(Read(st.dir.Path("usb/生徒名簿.csv")), Read(st.dir.Path("生徒名簿.csv")));

  const QStringList pdfs = st.Pdfs("lists");
  ASSERT_EQ(pdfs.size(), 1);
  EXPECT_EQ(test::PdfPageCount(pdfs[0]), 1);
  const QString page = test::PdfPageText(pdfs[0], 1);
  EXPECT_TRUE(Flat(page).contains(Utf8("検定試験 資料 級順 最新名簿"))) << page.toStdString();

  // The CSV title ends with the current date, so it is built here; 1 June 2024 would give "
  // 2024年06月01日", with month and day filled to two digits.
  const CalendarDate today = Today();
  char date[32];
  std::snprintf(date, sizeof date, " %4d年%02d月%02d日", today.year, today.month, today.day);
  // The same rows in the same order as on the screen, but the number has no leading blanks, and
  // each data row ends with a comma while the header does not.
  EXPECT_EQ(Read(st.dir.Path("生徒名簿.csv")),
            test::SjLines({"そろばん塾", (std::string("検定試験　資料　級順　最新名簿") + date).c_str(),
                           "番号,名前,誕生日,級／段,得点,合否,証書,日付",
                           "3,青木さくら,2006. 4. 1,１３級,50,　,　,2024. 6. 1 10:00,",
                           "2,田中一郎,2008. 2. 2,１２級,JP0,　,　,2024. 5.15 10:00,",
                           "1,加藤大輝,2005.11.23,二段,20,　,　,2024. 5.31 11:00,"}));
  // F9: the whole table, with the empty book as its own line (bytes checked in core).
  const std::string dump = Read(st.dir.Path("FullDump.csv"));
  EXPECT_EQ(dump, FullDumpBytes(table));
  // A workbook is a zip archive, and those begin with "PK".
  EXPECT_EQ(Read(st.dir.Path("FullDump.xlsx")).substr(0, 2), "PK");
  EXPECT_EQ(Read(st.dir.Path("生徒名簿.xlsx")).substr(0, 2), "PK");
  // A student without results still gets a line in the dump, with number 0 and the result fields
  // empty.
  EXPECT_NE(dump.find(Utf8ToCp932("\r\n0,佐藤陽菜,2007. 1. 9,,,,,\r\n")), std::string::npos);
}

TEST_F(ListScreensTest, PeriodListSearchesPrintsNamesOnceAndGoesToUsb) {
  CDialogExListAL dialog(st.context, table, ListType::kPeriod);
  QStringList rows;
  QString sameDayHeading, emptyHeading, changedHeading, printEmptyHeading;
  int sameDayRows = -1;
  test::ExecDriven<CDialogExListAL>(dialog, [&](CDialogExListAL* d) {
    EXPECT_EQ(d->staticText(Id::kIdHint)->text(),
              Utf8("検索範囲の変更は期間を変更した後に検索ボタンを押して下さい。"));
    EXPECT_TRUE(Control<QComboBox>(d, Id::kIdGrade)->isHidden());
    EXPECT_FALSE(Control<QDateEdit>(d, Id::kIdStartDate)->isHidden());
    // Nothing searched yet: print and USB only say so.
    QTest::keyClick(d, Qt::Key_F7);
    printEmptyHeading = Heading(d);

    // The period starts one day after 青木さくら's result of 1 June, the newest in the table, so
    // nothing matches.
    SetPeriod(d, {2024, 6, 2}, {2024, 6, 30});
    d->button(Id::kIdSearch)->click();
    emptyHeading = Heading(d);
    SetPeriod(d, {2024, 5, 10}, {2024, 5, 10});
    // Taken before the next search: changing the dates alone already replaces the "nobody found"
    // heading.
    changedHeading = Heading(d);
    d->button(Id::kIdSearch)->click();
    // Start and end are the same day, and the two results of 10 May, at 10:00 and 11:00, are both
    // found, so both ends of the period belong to it.
    sameDayRows = d->Rows().size();
    sameDayHeading = Heading(d);

    SetPeriod(d, {2024, 5, 1}, {2024, 5, 31});
    d->button(Id::kIdSearch)->click();
    rows = RowTexts(d);
    QTest::keyClick(d, Qt::Key_F7);
    QTest::keyClick(d, Qt::Key_F8);
    QTest::keyClick(d, Qt::Key_Escape);
  });
  EXPECT_EQ(printEmptyHeading, Utf8("検索されていないか又は該当者がいません。"));
  EXPECT_EQ(emptyHeading, Utf8("指定した級・段順に該当者がいません。"));
  EXPECT_EQ(changedHeading, Utf8("級・段順に指定期間のリストを印刷します。"));
  EXPECT_EQ(sameDayRows, 2);
  EXPECT_EQ(sameDayHeading, Utf8("級・段順に指定期間のリストを印刷します。"));
  // Sorted by grade first. Within １５級 a student's lines stay together, oldest first: 田中一郎's 12 May
  // stands before 青木さくら's 10 May and 20 May. The result of 31 May 11:00 is in, as the whole last
  // day counts.
  EXPECT_EQ(rows, (QStringList{Utf8("     2|田中一郎|2008. 2. 2|１５級|70|合格|　|2024. 5.12  9:00"),
                               Utf8("     3|青木さくら|2006. 4. 1|１５級|80|合格|　|2024. 5.10 10:00"),
                               Utf8("     3|青木さくら|2006. 4. 1|１５級|90|合格|　|2024. 5.20 10:00"),
                               Utf8("     2|田中一郎|2008. 2. 2|１２級|JP0|　|　|2024. 5.15 10:00"),
                               Utf8("     1|加藤大輝|2005.11.23|初段|100|合格|　|2024. 5.10 11:00"),
                               Utf8("     1|加藤大輝|2005.11.23|二段|20|　|　|2024. 5.31 11:00")}));

  // The printed list shows a repeated student's name once.
  const QStringList pdfs = st.Pdfs("lists");
  ASSERT_EQ(pdfs.size(), 1);
  test::KeepPrint(pdfs[0], "list-type2");
  const QString page = test::PdfPageText(pdfs[0], 1);
  // 青木さくら's two lines follow each other and share one name. 田中一郎's stand apart, under １５級 and １２級,
  // so that name is printed twice.
  EXPECT_EQ(page.count(Utf8("青木さくら")), 1) << page.toStdString();
  EXPECT_EQ(page.count(Utf8("田中一郎")), 2);
  EXPECT_TRUE(Flat(page).contains(Utf8("期間（2024年05月01日～2024年05月31日）")))
      << page.toStdString();

  // USB: the request, then the file on the stick and the confirmation.
  const std::string csv = Read(st.dir.Path("月間受験者名簿.csv"));
  EXPECT_EQ(Read(st.dir.Path("usb/月間受験者名簿.csv")), csv);
  // Its workbook beside it, here and on the stick (cells checked in core).
  const std::string workbook = Read(st.dir.Path("月間受験者名簿.xlsx"));
  EXPECT_EQ(workbook.substr(0, 2), "PK");
  EXPECT_EQ(Read(st.dir.Path("usb/月間受験者名簿.xlsx")), workbook);
  // Cuts out the first two lines: the inner find gives the end of the first, adding 2 steps over
  // its line break, and the outer find gives the end of the second.
  EXPECT_EQ(csv.substr(0, csv.find("\r\n", csv.find("\r\n") + 2)),
            Utf8ToCp932("そろばん塾\r\n検定試験　資料　級順期間指定　名簿 "
                        "期間（2024年05月01日～2024年05月31日）"));
  // The answerer watched the whole run, so this also shows that the two presses of F7 opened no
  // box.
  ASSERT_EQ(boxes.seen().size(), 2u);
  EXPECT_EQ(boxes.seen()[0].text,
            Utf8("成績管理情報の出力用USBメモリー等を挿入して下さい。\n\n(アプリケーションが入っていないUSBを用意して下さい)\n\n準備ができたらOKボタンを押して下さい。"));
  EXPECT_EQ(boxes.seen()[0].caption, Utf8("成績管理情報の出力"));
  EXPECT_EQ(boxes.seen()[1].text,
            Utf8("ファイルに書き出しました。\n\nファイル名：月間受験者名簿.csv\n書き出し先：") +
                QString::fromStdString(st.dir.Path("usb/")));
  EXPECT_EQ(boxes.seen()[1].caption, Utf8("出力確認"));
}

TEST_F(ListScreensTest, GradeListNeedsAGradeAndListsItsLines) {
  CDialogExListAL dialog(st.context, table, ListType::kGradeInPeriod);
  QString noGrade;
  QStringList rows;
  test::ExecDriven<CDialogExListAL>(dialog, [&](CDialogExListAL* d) {
    EXPECT_EQ(d->staticText(Id::kIdHint)->text(),
              Utf8("検索範囲の変更は期間、級段等を変更した後に検索ボタンを押して下さい。"));
    // No grade is chosen at the start, and the search below then finds nobody although the period
    // holds results.
    EXPECT_EQ(Control<QComboBox>(d, Id::kIdGrade)->currentIndex(), -1);
    SetPeriod(d, {2024, 4, 1}, {2024, 5, 31});
    d->button(Id::kIdSearch)->click();
    noGrade = Heading(d);
    // The index is the grade's place in the box, so it has to follow any change in the order of
    // the grades.
    Control<QComboBox>(d, Id::kIdGrade)->setCurrentIndex(24);  // １５級
    d->button(Id::kIdSearch)->click();
    rows = RowTexts(d);
    // Printing and USB go through the buttons here, where the other tests use F7 and F8.
    d->button(Id::kIdPrint)->click();
    d->button(Id::kIdUsb)->click();
    QTest::keyClick(d, Qt::Key_Escape);
  });
  EXPECT_EQ(noGrade, Utf8("指定した級・段順に該当者がいません。"));
  // The result of 1 April is listed, so the first day counts, and so is a line without a pass
  // mark.
  EXPECT_EQ(rows, (QStringList{Utf8("     2|田中一郎|2008. 2. 2|１５級|70|合格|　|2024. 5.12  9:00"),
                               Utf8("     3|青木さくら|2006. 4. 1|１５級|CR0|　|　|2024. 4. 1  9:00"),
                               Utf8("     3|青木さくら|2006. 4. 1|１５級|80|合格|　|2024. 5.10 10:00"),
                               Utf8("     3|青木さくら|2006. 4. 1|１５級|90|合格|　|2024. 5.20 10:00")}));
  const QStringList pdfs = st.Pdfs("lists");
  ASSERT_EQ(pdfs.size(), 1);
  EXPECT_TRUE(Flat(test::PdfPageText(pdfs[0], 1))
                  .contains(Utf8("級指定期間指定 名簿 期間（2024年04月01日～2024年05月31日）")));
  EXPECT_EQ(Read(st.dir.Path("級別名簿.csv")),
            test::SjLines({"そろばん塾",
                           "検定試験　資料　級指定期間指定　名簿 期間（2024年04月01日～2024年05月31日）",
                           "番号,名前,誕生日,級／段,得点,合否,証書,日付",
                           "2,田中一郎,2008. 2. 2,１５級,70,合格,　,2024. 5.12  9:00,",
                           "3,青木さくら,2006. 4. 1,１５級,CR0,　,　,2024. 4. 1  9:00,",
                           "3,青木さくら,2006. 4. 1,１５級,80,合格,　,2024. 5.10 10:00,",
                           "3,青木さくら,2006. 4. 1,１５級,90,合格,　,2024. 5.20 10:00,"}));
  EXPECT_EQ(Read(st.dir.Path("usb/級別名簿.csv")), Read(st.dir.Path("級別名簿.csv")));
}

}  // namespace
}  // namespace kalvora
