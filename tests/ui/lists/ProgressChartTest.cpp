// The progress chart screen and its printed report, driven offscreen. With
// KALVORA_SCREEN_SHOTS set to a folder, the charts and reports of a student
// with 60 lines and of one with 2 lines are kept there to be looked at.
#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QRegularExpression>
#include <tuple>

#include "ListScreensKit.h"
#include "core/progress/ProgressBooks.h"
#include "core/progress/ProgressTexts.h"
#include "core/text/Cp932.h"
#include "core/text/Format.h"
#include "ui/controls/CColorButton.h"
#include "ui/controls/CListCtrlSP.h"
#include "ui/lists/CDialogGraph.h"
#include "ui/lists/CDialogList.h"
#include "ui/lists/ProgressChartPainter.h"
#include "ui/lists/ProgressChartView.h"

namespace kalvora {
namespace {

using test::Utf8;

// Puts record books into a test station, opens the chart screen on one student and checks what a
// user would see: the points, the tip under the mouse, the summary and the printed report. Each
// test writes its books before it builds the screen that shows them. Keys drive the screen from
// there, and F4 writes the report as a PDF whose text is read back and searched. The last tests
// reach the chart from the results browser and try a long and a short book. Googletest builds the
// fixture anew for each test, so each starts with its own station object.
class ProgressChartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fx.config.listPdfFolder = "lists";
    fx.context.pictureFolder = QString(KALVORA_BINARY_DIR) + "/demo-station/PNG";
    // The first screen test expects the window's top left corner at exactly this point, so a
    // change here has to be made in its geometry check too.
    fx.context.dialogOrigin = QPoint(24, 16);
  }

  CandidateRecord Student(const char* nameUtf8, const std::string& birthDate) const {
    CandidateRecord c = test::StationFixture::Student(nameUtf8, birthDate);
    // The tests hand the candidate straight to the chart screen, so the school fields are filled
    // in here from the station's settings.
    c.schoolName = fx.settings.schoolName;
    c.schoolNumber = fx.settings.schoolNumber;
    return c;
  }

  // Registration at ２０級, fails, passes, a skip grade to １２級 and its pass.
  CandidateRecord PutStory() {
    // The tests count on the places of these lines: 0 is the registration, 2 the pass at ２０級, 3
    // the pass at １９級, 4 the skip and 6 the pass after it. An added or moved line shifts those
    // indexes and the expected count of 7.
    test::PutBook(fx.store, "山田花子", "2016. 4. 1",
                  test::SjLines({"2023. 4. 1  9:00\t２０級\tCR0\t　\t　",
                                 "2023. 5. 1 10:00\t２０級\t60\t　\t　",
                                 "2023. 5.15 10:00\t２０級\t80\t合格\t　",
                                 "2023. 6. 1 10:00\t１９級\t90\t合格\t済",
                                 "2023. 7. 1 10:00\t１２級\tJP0\t　\t　",
                                 "2023. 8. 1 10:00\t１２級\t50\t　\t　",
                                 "2023. 9. 1 10:00\t１２級\t70\t合格\t　"}));
    return Student("山田花子", "2016. 4. 1");
  }

  QString LastPdf() const {
    // The search gives bare file names, so the folder is put in front again. With no PDF the
    // result is an empty string, which the caller asserts on before it reads a file.
    const std::vector<std::string> files = fs::FindFiles(fx.dir.Path("lists"), "*.pdf");
    return files.empty() ? QString()
                         : QString::fromStdString(fx.dir.Path("lists/" + files.back()));
  }

  test::StationFixture fx;
};

TEST_F(ProgressChartTest, TheScreenShowsTheBookItsSummaryAndEachLineUnderTheMouse) {
  CDialogGraph screen(fx.context, PutStory());
  screen.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));
  EXPECT_EQ(screen.geometry(), QRect(QPoint(24, 16), QSize(800, 600)));
  ASSERT_EQ(screen.Progress().points.size(), 7u);

  const QString summary = screen.staticText(CDialogGraph::kIdSummary)->text();
  // ２０級 runs from 1 April to the pass on 15 May: 30 days to 1 May and 14 more make 44, with the
  // scores 60 and 80 as its 2 tests. １２級 was reached by the skip, so 飛び級 stands where the days
  // would be, and its 50 and 70 count as 2 tests.
  for (const char* want : {"山田花子", "2016年4月1日生", "2023年4月1日", "１１級",
                           "各級にかかった期間", "１２級　飛び級（2回）", "２０級　44日（2回）"}) {
    EXPECT_TRUE(summary.contains(Utf8(want))) << want << "\n" << summary.toStdString();
  }
  // Newest first.
  EXPECT_LT(summary.indexOf(Utf8("１２級　飛び級")), summary.indexOf(Utf8("２０級　44日")));

  // Each tip is asked for at the position the chart itself gives for the point, so the checks hold
  // whatever scale it chooses. Points are numbered from the oldest line, while the summary starts
  // with the newest grade.
  const ProgressChartView* chart = screen.Chart();
  EXPECT_EQ(chart->TipAt(chart->PointPosition(2)), Utf8("2023年5月15日 10:00　２０級　80点　合格"));
  EXPECT_EQ(chart->TipAt(chart->PointPosition(1)),
            Utf8("2023年5月1日 10:00　２０級　60点　不合格"));
  EXPECT_EQ(chart->TipAt(chart->PointPosition(4)), Utf8("2023年7月1日 10:00　１２級　飛び級"));
  EXPECT_EQ(chart->TipAt(chart->PointPosition(0)), Utf8("2023年4月1日 09:00　２０級　登録"));
  // A spot in the corner, away from the marks, must give no tip.
  EXPECT_TRUE(chart->TipAt(QPoint(2, 2)).isEmpty());
  // Passes lie higher than the fails before them, and time runs to the right.
  EXPECT_LT(chart->PointPosition(3).y(), chart->PointPosition(2).y());
  EXPECT_LT(chart->PointPosition(1).x(), chart->PointPosition(2).x());

  QTest::keyClick(&screen, Qt::Key_Escape);
  EXPECT_FALSE(screen.isVisible());
  EXPECT_EQ(screen.result(), QDialog::Rejected);
}

// The first day of a new school: registration, a fail, a pass, a skip grade and
// its pass, all on one day; each mark is seen and tells its own line.
TEST_F(ProgressChartTest, MarksOfOneDayStandSideBySideAndEachTellsItsOwnLine) {
  test::PutBook(
      fx.store, "田中三郎", "2017. 5. 5",
      test::SjLines(
          {"2024. 4. 1  9:00\t２０級\tCR0\t　\t　", "2024. 4. 1 10:02\t２０級\t40\t　\t　",
           "2024. 4. 1 10:30\t２０級\t70\t合格\t　", "2024. 4. 1 11:00\t１８級\tJP0\t　\t　",
           "2024. 4. 1 11:45\t１８級\t80\t合格\t　"}));
  CDialogGraph screen(fx.context, Student("田中三郎", "2017. 5. 5"));
  screen.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));
  const ProgressChartView* chart = screen.Chart();
  const char* const tips[] = {
      "2024年4月1日 09:00　２０級　登録", "2024年4月1日 10:02　２０級　40点　不合格",
      "2024年4月1日 10:30　２０級　70点　合格", "2024年4月1日 11:00　１８級　飛び級",
      "2024年4月1日 11:45　１８級　80点　合格"};
  // The loop below indexes the points by the tips, so the counts have to agree before it starts.
  ASSERT_EQ(screen.Progress().points.size(), std::size(tips));
  for (int i = 0; i < static_cast<int>(std::size(tips)); ++i) {
    EXPECT_EQ(chart->TipAt(chart->PointPosition(i)), Utf8(tips[i])) << i;
    // Two marks on one spot could not be told apart by eye or by mouse. Comparing each mark with
    // the earlier ones covers all 10 pairs of the 5 marks.
    for (int j = 0; j < i; ++j) EXPECT_NE(chart->PointPosition(i), chart->PointPosition(j));
  }
  // Side by side in time order, on their grade's row.
  EXPECT_LT(chart->PointPosition(0).x(), chart->PointPosition(1).x());
  EXPECT_LT(chart->PointPosition(1).x(), chart->PointPosition(2).x());
  EXPECT_EQ(chart->PointPosition(0).y(), chart->PointPosition(2).y());
  EXPECT_LT(chart->PointPosition(3).x(), chart->PointPosition(4).x());
  // y grows downwards, so the higher grade １８級 has the smaller y.
  EXPECT_LT(chart->PointPosition(3).y(), chart->PointPosition(0).y());
  // The summary and the report say 飛び級 for the grade reached by the skip.
  EXPECT_TRUE(
      screen.staticText(CDialogGraph::kIdSummary)->text().contains(Utf8("１８級　飛び級（1回）")));
  QTest::keyClick(&screen, Qt::Key_F4);
  ASSERT_FALSE(screen.LastReportFile().isEmpty());
  const QString text = test::PdfPageText(screen.LastReportFile(), 1);
  // １８級 was skipped to at 11:00 and passed at 11:45 on the same day. Counted in days it would read
  // 0日, so this text must not appear for it.
  EXPECT_FALSE(text.contains(Utf8("0日（1回）"))) << text.toStdString();
  EXPECT_TRUE(text.contains(
      QRegularExpression(Utf8("１８級\\s+2024年4月1日\\s+80点\\s+1回目で合格\\s+飛び級"))))
      << text.toStdString();
  // ２０級 was registered, failed with 40 and passed with 70 on one day, so 0日 is right here, unlike
  // for the skipped grade. The \\s+ allows for whatever spacing the text taken from the PDF has
  // between the columns.
  EXPECT_TRUE(text.contains(
      QRegularExpression(Utf8("２０級\\s+2024年4月1日\\s+70点\\s+2回目で合格\\s+0日"))))
      << text.toStdString();
}

// The grades up the side are those of the student, with a little room.
TEST_F(ProgressChartTest, TheGradeAxisFitsABeginnerAndADanStudent) {
  test::PutBook(fx.store, "鈴木二郎", "2018. 1.20",
                test::SjLines({"2024. 4. 1  9:00\t２０級\tCR0\t　\t　",
                               "2024. 4.20 10:00\t２０級\t70\t合格\t　"}));
  test::PutBook(
      fx.store, "高橋四郎", "2008. 3. 3",
      test::SjLines({"2023. 4. 1  9:00\t１級\tCR0\t　\t　", "2023. 6. 1 10:00\t１級\t90\t合格\t　",
                     "2023. 9. 1 10:00\t初段\t50\t　\t　", "2023.12. 1 10:00\t初段\t80\t合格\t　",
                     "2024. 3. 1 10:00\t二段\t90\t合格\t　"}));
  struct Case {
    const char* name;
    const char* birth;
    // Both expected ranges hold 8 grades, 1 to 8 and 18 to 25, although the first student has
    // lines at one grade only.
    GradeIndex lowest, highest;
  };
  for (const Case& c :
       {Case{"鈴木二郎", "2018. 1.20", 1, 8}, Case{"高橋四郎", "2008. 3. 3", 18, 25}}) {
    CDialogGraph screen(fx.context, Student(c.name, c.birth));
    screen.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));
    const ProgressChartView* chart = screen.Chart();
    EXPECT_EQ(chart->ShownGrades().lowest, c.lowest) << c.name;
    EXPECT_EQ(chart->ShownGrades().highest, c.highest) << c.name;
    // A grade's row is an eighth of the chart, not a thirtieth: one grade climbs visibly.
    const size_t last = screen.Progress().points.size() - 1;
    // The first point's y minus the last one's is positive when the student has climbed, because y
    // grows downwards.
    const int climb =
        chart->PointPosition(0).y() - chart->PointPosition(static_cast<int>(last)).y();
    const int grades = screen.Progress().points[last].grade - screen.Progress().points[0].grade;
    // 鈴木二郎 stays at ２０級 and has no climb to measure. Otherwise each grade must lift the mark by
    // more than a twelfth of the chart's height, so two grades need more than a sixth; that is
    // less than a full eighth per grade and leaves room for margins.
    if (grades > 0) {
      EXPECT_GT(climb * 12, chart->height() * grades) << c.name;
    }
    // The lowest grade in the file name keeps the two pictures apart: axis-1 and axis-18.
    if (const QByteArray folder = qgetenv("KALVORA_SCREEN_SHOTS"); !folder.isEmpty())
      screen.grab().save(QString(folder) + "/progress-chart-axis-" + QString::number(c.lowest) +
                         ".png");
  }
}

TEST_F(ProgressChartTest, TheReportIsOnePageWithTheStudentAndThePassedGrades) {
  CDialogGraph screen(fx.context, PutStory());
  screen.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));
  QTest::keyClick(&screen, Qt::Key_F4);
  const QString pdf = LastPdf();
  ASSERT_FALSE(pdf.isEmpty());
  // The path the screen reports must be the file really found in the list folder.
  EXPECT_EQ(screen.LastReportFile(), pdf);
  EXPECT_EQ(test::PdfPageCount(pdf), 1);
  test::KeepPdf(pdf, "progress-report.pdf");
  const QString text = test::PdfPageText(pdf, 1);
  for (const char* want : {"成績の記録", "そろばん塾", "山田花子", "2016年4月1日", "現在の挑戦級",
                           "１１級", "2023年5月15日", "2023年6月1日", "2023年9月1日", "80点",
                           "合格した級・段"}) {
    EXPECT_TRUE(text.contains(Utf8(want))) << want << "\n" << text.toStdString();
  }
}

TEST_F(ProgressChartTest, BrowsingOffersTheChartOnlyWithOneStudentChosenAndKeepsTheChoice) {
  PutStory();
  test::PutBook(fx.store, "鈴木二郎", "2018. 1.20",
                test::SjLines({"2024. 4. 1  9:00\t２０級\tCR0\t　\t　"}));
  CDialogList browser(fx.context);
  browser.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&browser));
  const CColorButton* chartButton = browser.button(CDialogList::kIdProgressChart);
  ASSERT_NE(chartButton, nullptr);
  EXPECT_EQ(chartButton->text(), Utf8("成績グラフ(F8)"));
  EXPECT_FALSE(chartButton->isVisible());
  {
    // The closer lives only in this block, so it is gone before the later F8, whose chart has to
    // stay open long enough to be read. The short wait gives a wrongly opened screen time to
    // appear.
    test::NestedScreenCloser closer(&browser);
    QTest::keyClick(&browser, Qt::Key_F8);  // nobody chosen: nothing opens
    QTest::qWait(50);
    EXPECT_TRUE(closer.closed().isEmpty());
  }

  QTest::keyClick(&browser, Qt::Key_PageDown);  // 山田花子
  QTest::keyClick(&browser, Qt::Key_Down);
  QTest::keyClick(&browser, Qt::Key_Down);
  EXPECT_TRUE(chartButton->isVisible());
  const int name = browser.SelectedName();
  const int row = browser.SelectedRow();
  ASSERT_GE(row, 0);
  size_t charted = 0;
  QString summary;
  // This is set up before the key is pressed, because the chart is opened, read and closed while
  // that key click is still running. The values checked after it come from here.
  test::WhenShown<CDialogGraph>([&](CDialogGraph* chart) {
    charted = chart->Progress().points.size();
    summary = chart->staticText(CDialogGraph::kIdSummary)->text();
    QTest::keyClick(chart, Qt::Key_Escape);
  });
  QTest::keyClick(&browser, Qt::Key_F8);
  EXPECT_EQ(charted, 7u);
  EXPECT_TRUE(summary.startsWith(Utf8("山田花子"))) << summary.toStdString();
  // Back in browsing with the same student and line chosen.
  EXPECT_TRUE(browser.isVisible());
  EXPECT_EQ(browser.SelectedName(), name);
  EXPECT_EQ(browser.SelectedRow(), row);
  EXPECT_EQ(browser.results()->topLevelItemCount(), 7);
  EXPECT_TRUE(chartButton->isVisible());

  QTest::keyClick(&browser, Qt::Key_F3);
  EXPECT_FALSE(chartButton->isVisible());
}

TEST_F(ProgressChartTest, ChartsOfSixtyLinesAndOfTwo) {
  test::PutBook(fx.store, "佐藤一郎", "2012. 7. 7", [] {
    // The lines are joined with nothing between them, so ToLine has to bring each line's own
    // ending.
    std::string book;
    for (const ResultRecord& line : test::SixtyLineBook()) book += line.ToLine();
    return book;
  }());
  test::PutBook(fx.store, "鈴木二郎", "2018. 1.20",
                test::SjLines({"2024. 4. 1  9:00\t２０級\tCR0\t　\t　",
                               "2024. 4.20 10:00\t２０級\t70\t合格\t　"}));
  for (const auto& [name, birth, lines, shot] :
       {std::tuple{"佐藤一郎", "2012. 7. 7", 60u, "progress-chart-60"},
        std::tuple{"鈴木二郎", "2018. 1.20", 2u, "progress-chart-2"}}) {
    SCOPED_TRACE(name);
    CDialogGraph screen(fx.context, Student(name, birth));
    screen.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));
    EXPECT_EQ(screen.Progress().points.size(), lines);
    EXPECT_EQ(screen.Progress().unreadableLines, 0);
    if (const QByteArray folder = qgetenv("KALVORA_SCREEN_SHOTS"); !folder.isEmpty())
      screen.grab().save(QString(folder) + "/" + shot + ".png");
    // However long the book, the report stays one page.
    QTest::keyClick(&screen, Qt::Key_F4);
    ASSERT_FALSE(screen.LastReportFile().isEmpty());
    EXPECT_EQ(test::PdfPageCount(screen.LastReportFile()), 1);
    const QString text = test::PdfPageText(screen.LastReportFile(), 1);
    EXPECT_TRUE(text.contains(Utf8(name)));
    // Every pass a row with the test it was passed on and its time, 飛び級 for the skip.
    for (const GradeTime& t : screen.Progress().summary.gradeTimes) {
      // For 鈴木二郎 the pattern asks for ２０級, 2024年4月20日, some score, 1回目で合格 and 19日, the days from 1
      // to 20 April. The registration is not counted as a test, and the score may be any number.
      const QString row = QString::fromStdString(
          Cp932ToUtf8(GradeNameFromIndex(t.grade)) + "\\s+" +
          Cp932ToUtf8(ProgressDateText(t.passedOn)) + "\\s+\\d+点\\s+" + std::to_string(t.exams) +
          "回目で合格\\s+" + (t.skipGrade ? std::string("飛び級") : std::to_string(t.days) + "日"));
      EXPECT_TRUE(text.contains(QRegularExpression(row))) << row.toStdString() << "\n"
                                                          << text.toStdString();
    }
    EXPECT_TRUE(text.contains(Utf8("先生から")));
    // The words of the chart too can be read on paper.
    for (const test::PdfWord& w : test::PdfWords(screen.LastReportFile()))
      EXPECT_GE(w.yMax - w.yMin, kPaperTextPoints - 0.05) << w.text.toStdString();
    // The report takes the picture's name with one word changed, so progress-chart-60 gives
    // progress-report-60.pdf.
    test::KeepPdf(screen.LastReportFile(), QString(shot).replace("chart", "report") + ".pdf");
  }
}

}  // namespace
}  // namespace kalvora
