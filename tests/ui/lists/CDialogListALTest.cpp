/*
 * Drives the certificate dialog, which searches passes by period and grade, prints certificates
 * for the whole list or for one right-clicked row, and marks what was issued. Four of the tests
 * wait for loading, call SearchMay() to get the same four rows and then print from them. The
 * effects are checked in the list, which printing rebuilds, and outside the dialog in the PDFs and
 * the issued marks. Message boxes are answered by a polling BoxAnswerer that reads answerYes.
 */
#include "ui/lists/CDialogListAL.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QProgressBar>

#include "core/app/ConfigFiles.h"
#include "core/app/StationPaths.h"
#include "core/lists/ListSearch.h"
#include "ui/controls/CColorButton.h"
#include "ui/controls/CListCtrlSP.h"
#include "ui/lists/ListControls.h"
#include "ui/lists/BoxAnswerer.h"
#include "ui/lists/ListScreensKit.h"

namespace kalvora {
namespace {

using test::Utf8;
using Id = CDialogListAL::Id;

class CDialogListALTest : public ::testing::Test {
 protected:
  template <class T>
  static T* Control(CDialogListAL* d, int id) {
    return d->findChild<T*>(QString::number(id));
  }
  static CListCtrlSP* List(CDialogListAL* d) { return Control<CListCtrlSP>(d, Id::kIdList); }

  // May 2024, grades down to ２０級, then 検索.
  static void SearchMay(CDialogListAL* d, bool doubleIssue = false) {
    SetPickedDate(Control<QDateEdit>(d, Id::kIdStartDate), {2024, 5, 1});
    SetPickedDate(Control<QDateEdit>(d, Id::kIdEndDate), {2024, 5, 31});
    // Reaches down to ２０級, below the default of １０級, so that the １５級 passes are found.
    Control<QComboBox>(d, Id::kIdLowerGrade)->setCurrentIndex(29);
    // Unticked, lines already issued are left out; ticked, they are listed as well.
    Control<QCheckBox>(d, Id::kIdDoubleIssue)->setChecked(doubleIssue);
    d->button(Id::kIdSearch)->click();
  }

  static QStringList RowTexts(CDialogListAL* d) {
    QStringList rows;
    CListCtrlSP* list = List(d);
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
      QStringList cells;
      // Column 0 has no header and zero width, so it is left out.
      for (int c = 1; c < list->columnCount(); ++c) cells << list->topLevelItem(i)->text(c);
      rows << cells.join('|');
    }
    return rows;
  }

  test::ListsStation st;
  bool answerYes = false;  // questions are declined until a test says otherwise
  // The callback looks at answerYes each time a box is found, so a test can change its answer
  // between two boxes. A box with a Yes button counts as a question; others get OK.
  test::BoxAnswerer boxes{[this](QMessageBox* box) {
    if (box->button(QMessageBox::Yes)) return answerYes ? QMessageBox::Yes : QMessageBox::No;
    return QMessageBox::Ok;
  }};
};

TEST_F(CDialogListALTest, OpensOnLastMonthWithDefaultGradesAndListsItsPasses) {
  const CalendarDate today = Today();
  // Stamps are made from today because the dialog opens on the month up to today; the station's
  // own lines from 2024 are too old to appear.
  const std::string todayStamp = FormatStamp(today.year, today.month, today.day, 9, 0);
  st.Put("山田花子", "2009. 3. 3",
         test::SjLines({(todayStamp + "\t１１級\t90\t合格\t　").c_str(),
                        (todayStamp + "\t１０級\t90\t合格\t　").c_str()}));
  CDialogListAL dialog(st.context);
  QStringList rows, headers;
  test::ExecDriven<CDialogListAL>(dialog, [&](CDialogListAL* d) {
    ASSERT_TRUE(test::WaitFor([d] { return d->Loaded(); }));
    EXPECT_EQ(DateKey(PickedDate(Control<QDateEdit>(d, Id::kIdEndDate))), DateKey(today));
    EXPECT_EQ(DateKey(PickedDate(Control<QDateEdit>(d, Id::kIdStartDate))),
              DateKey(OneMonthBack(today)));
    EXPECT_EQ(Control<QComboBox>(d, Id::kIdUpperGrade)->currentText(), Utf8("十段"));
    EXPECT_EQ(Control<QComboBox>(d, Id::kIdLowerGrade)->currentText(), Utf8("１０級"));
    EXPECT_FALSE(Control<QCheckBox>(d, Id::kIdDoubleIssue)->isChecked());
    EXPECT_TRUE(Control<QProgressBar>(d, Id::kIdProgress)->isHidden());
    EXPECT_EQ(d->button(Id::kIdBatchPrint)->text(), Utf8("賞状の一括印刷(F7)"));
    EXPECT_EQ(d->staticText(Id::kIdHint)->text(),
              Utf8("検索範囲の変更は、期間、級段、\n許可を変更した後に検索ボタン\nを押して下さい。"));
    QTreeWidgetItem* header = List(d)->headerItem();
    for (int c = 0; c < List(d)->columnCount(); ++c) headers << header->text(c);
    EXPECT_EQ(List(d)->columnWidth(0), 0);
    EXPECT_EQ(List(d)->columnWidth(1), 220);
    rows = RowTexts(d);
    // Enter does nothing; Esc closes.
    QTest::keyClick(d, Qt::Key_Return);
    EXPECT_TRUE(d->isVisible());
    QTest::keyClick(d, Qt::Key_Escape);
  });
  EXPECT_EQ(headers, (QStringList{"", Utf8("氏名"), Utf8("誕生日"), Utf8("検定日時"), Utf8("段級"),
                                  Utf8("得点"), Utf8("合否"), Utf8("証書")}));
  // Only the １０級 pass of this month: １１級 is below the default lower grade.
  EXPECT_EQ(rows, QStringList{Utf8("山田花子|2009. 3. 3|") + QString::fromStdString(todayStamp) +
                              Utf8("|１０級|90|合格|　")});
}

TEST_F(CDialogListALTest, BatchPrintsOneDocumentOfConsecutiveCertificatesAndRebuildsTheList) {
  // With this value １５級 gets certificates; the next test sets 10 and has it refused.
  st.settings.printThreshold = "20";
  CDialogListAL dialog(st.context);
  QStringList before, after, withDoubleIssue;
  test::ExecDriven<CDialogListAL>(dialog, [&](CDialogListAL* d) {
    ASSERT_TRUE(test::WaitFor([d] { return d->Loaded(); }));
    SearchMay(d);
    before = RowTexts(d);
    QTest::keyClick(d, Qt::Key_F7);
    // Empty, because the rebuilt list still leaves out issued lines and the four rows are now
    // issued.
    after = RowTexts(d);
    SearchMay(d, true);
    withDoubleIssue = RowTexts(d);
    d->reject();
  });
  // Two of the six lines in May are no passes and stay out; the rest run from the lowest grade up.
  EXPECT_EQ(before, (QStringList{Utf8("田中一郎|2008. 2. 2|2024. 5.12  9:00|１５級|70|合格|　"),
                                 Utf8("青木さくら|2006. 4. 1|2024. 5.10 10:00|１５級|80|合格|　"),
                                 Utf8("青木さくら|2006. 4. 1|2024. 5.20 10:00|１５級|90|合格|　"),
                                 Utf8("加藤大輝|2005.11.23|2024. 5.10 11:00|初段|100|合格|　")}));
  EXPECT_TRUE(after.isEmpty());
  EXPECT_EQ(withDoubleIssue.size(), 4);
  EXPECT_TRUE(withDoubleIssue[0].endsWith(Utf8("|済")));
  EXPECT_TRUE(boxes.texts.isEmpty());
  // One mark per line of the station, student by student in date order: two lines, two lines, four
  // lines. So X. then X. then .XX. are the four passes found above.
  EXPECT_EQ(st.IssuedMarks(), "X.X..XX.");
  // The serial counters on disk already count every page of the job.
  const CertificateCounters saved = LoadInitDat(st.config.ConfigFile(paths::kInitDat));
  EXPECT_EQ(saved[6], 3);   // １５級
  EXPECT_EQ(saved[21], 1);  // 初段

  const QStringList pdfs = st.Pdfs();
  ASSERT_EQ(pdfs.size(), 1);
  test::KeepPrint(pdfs[0], "batch-certificates");
  ASSERT_EQ(test::PdfPageCount(pdfs[0]), 4);
  // Pages follow the list order, and the serial starts again at 00001 with the new grade.
  const char* expected[][2] = {{"田中一郎", "-00001"}, {"青木さくら", "-00002"},
                               {"青木さくら", "-00003"}, {"加藤大輝", "-00001"}};
  for (int page = 1; page <= 4; ++page) {
    const QString text = test::PdfPageText(pdfs[0], page);
    SCOPED_TRACE(text.toStdString());
    EXPECT_TRUE(text.contains(Utf8(expected[page - 1][0])));
    EXPECT_TRUE(text.contains(QString::fromUtf8(expected[page - 1][1])));
  }
}

TEST_F(CDialogListALTest, LowKyuRowsUnderBodyThreePrintNothingAndTellOnce) {
  st.settings.printThreshold = "10";
  CDialogListAL dialog(st.context);
  QStringList after;
  test::ExecDriven<CDialogListAL>(dialog, [&](CDialogListAL* d) {
    ASSERT_TRUE(test::WaitFor([d] { return d->Loaded(); }));
    SearchMay(d);
    // Only the upper bound moves. With ２０級 still the lower one, 初段 drops out and three of the four
    // rows remain.
    Control<QComboBox>(d, Id::kIdUpperGrade)->setCurrentIndex(24);  // １５級 only
    d->button(Id::kIdSearch)->click();
    EXPECT_EQ(d->Rows().size(), 3u);
    d->button(Id::kIdBatchPrint)->click();
    after = RowTexts(d);
    d->reject();
  });
  // Three rows are refused, but the batch tells it in one box.
  ASSERT_EQ(boxes.texts.size(), 1);
  EXPECT_EQ(boxes.texts[0],
            Utf8("20級～11級のデータが含まれていましたが\n\n20級～11級の証書は発行しません。"));
  EXPECT_EQ(boxes.captions[0], Utf8("告知"));
  EXPECT_TRUE(st.Pdfs().isEmpty());
  EXPECT_EQ(st.IssuedMarks(), "........");
  EXPECT_EQ(after.size(), 3);  // rebuilt: still not issued
}

TEST_F(CDialogListALTest, RightClickAsksThenPrintsThatRowAlone) {
  st.settings.printThreshold = "20";
  CDialogListAL dialog(st.context);
  QStringList afterNo, afterYes;
  test::ExecDriven<CDialogListAL>(dialog, [&](CDialogListAL* d) {
    ASSERT_TRUE(test::WaitFor([d] { return d->Loaded(); }));
    SearchMay(d);
    auto rightClick = [d](int row) {
      CListCtrlSP* list = List(d);
      // The rectangle is in viewport coordinates, so the click goes to the viewport and not to the
      // list.
      const QRect r = list->visualItemRect(list->topLevelItem(row));
      QTest::mouseClick(list->viewport(), Qt::RightButton, {}, r.center());
    };
    // The answerer works on a timer, so the test waits for the box count to pass this value and
    // does not rely on the click alone.
    const qsizetype seen = boxes.texts.size();
    rightClick(1);
    ASSERT_TRUE(test::WaitFor([&] { return boxes.texts.size() > seen; }));
    afterNo = RowTexts(d);
    answerYes = true;
    rightClick(1);
    // Four rows become three once the printed one is marked and the list rebuilt.
    ASSERT_TRUE(test::WaitFor([&] { return RowTexts(d).size() == 3; }));
    afterYes = RowTexts(d);
    d->reject();
  });
  ASSERT_EQ(boxes.texts.size(), 2);
  EXPECT_EQ(boxes.texts[0], Utf8("青木さくら　の証書を印刷します。いいですか？"));
  EXPECT_EQ(boxes.captions[0], Utf8("印刷確認"));
  EXPECT_EQ(boxes.icons[0], QMessageBox::Warning);
  EXPECT_EQ(afterNo.size(), 4);
  // Row 1 was this line; the same student's line of May 20 stays.
  EXPECT_FALSE(afterYes.join('\n').contains("2024. 5.10 10:00"));
  // Sixth mark: four lines of the first two students, then the second line of the third.
  EXPECT_EQ(st.IssuedMarks(), ".....X..");
  const QStringList pdfs = st.Pdfs();
  ASSERT_EQ(pdfs.size(), 1);
  EXPECT_EQ(test::PdfPageCount(pdfs[0]), 1);
}

TEST_F(CDialogListALTest, RightClickOnARefusedGradeShowsItsNoticeAndPrintsNothing) {
  st.config.gradeMode = GradeMode::kNoDanCertificates;
  CDialogListAL dialog(st.context);
  // Yes to the question, so that the refusal comes after consent and not from a No.
  answerYes = true;
  test::ExecDriven<CDialogListAL>(dialog, [&](CDialogListAL* d) {
    ASSERT_TRUE(test::WaitFor([d] { return d->Loaded(); }));
    SearchMay(d);
    CListCtrlSP* list = List(d);
    // Lowest grades come first, so 初段 stands after the three １５級 rows.
    const QRect r = list->visualItemRect(list->topLevelItem(3));  // 初段
    QTest::mouseClick(list->viewport(), Qt::RightButton, {}, r.center());
    // The question comes first and the notice second, hence index 1 below.
    ASSERT_TRUE(test::WaitFor([&] { return boxes.texts.size() == 2; }));
    d->reject();
  });
  EXPECT_EQ(boxes.texts[1], Utf8("段位の証書は発行しません。"));
  EXPECT_EQ(boxes.captions[1], Utf8("告知"));
  EXPECT_TRUE(st.Pdfs().isEmpty());
  EXPECT_EQ(st.IssuedMarks(), "........");
}

}  // namespace
}  // namespace kalvora
