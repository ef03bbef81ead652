// The files a printed list leaves: its PDF is named after the list, and a long
// list asks before it goes to a printer, when its CSV file is already written.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateEdit>

#include "core/lists/ResultCsv.h"
#include "ui/lists/CDialogExListAL.h"
#include "ui/lists/CDialogGraph.h"
#include "ui/lists/CDialogList.h"
#include "ui/lists/ListControls.h"
#include "ui/lists/ListOutput.h"
#include "ui/print/CertificatePrintDialog.h"
#include "ui/print/PrintingStation.h"
#include "ui/print/PrivateCups.h"

namespace kalvora {
namespace {

using test::Utf8;

// Prints from the results screen, which starts with all students; Page Down before F4 narrows it
// to one. F4 leaves the screen open, so it is closed by hand.
void PrintResultsList(test::ListsStation& st, bool oneStudent) {
  CDialogList screen(st.context);
  test::ExecDriven<CDialogList>(screen, [oneStudent](CDialogList* d) {
    if (oneStudent) QTest::keyClick(d, Qt::Key_PageDown);
    QTest::keyClick(d, Qt::Key_F4);
    d->reject();
  });
}

// Prints one kind of list over the whole of 2024. Dates and grade are set for every type, also
// where their controls are hidden, so that one function serves all three.
void PrintExList(test::ListsStation& st, ListType type) {
  StudentsTable table = LoadStudentsTable(st.store);
  CDialogExListAL screen(st.context, table, type);
  test::ExecDriven<CDialogExListAL>(screen, [](CDialogExListAL* d) {
    SetPickedDate(d->findChild<QDateEdit*>(QString::number(CDialogExListAL::kIdStartDate)),
                  {2024, 1, 1});
    SetPickedDate(d->findChild<QDateEdit*>(QString::number(CDialogExListAL::kIdEndDate)),
                  {2024, 12, 31});
    auto* grade = d->findChild<QComboBox*>(QString::number(CDialogExListAL::kIdGrade));
    // Looked up by its text, so the order of the grades in the box does not matter.
    grade->setCurrentIndex(grade->findText(Utf8("１５級")));
    // The latest list has no visible search button and has already filled its rows; the other two
    // stay empty until the click.
    if (d->button(CDialogExListAL::kIdSearch)->isVisible())
      QTest::mouseClick(d->button(CDialogExListAL::kIdSearch), Qt::LeftButton);
    // F7 on an empty list prints nothing, so this tells a failed search from a missing PDF.
    EXPECT_FALSE(d->Rows().empty());
    QTest::keyClick(d, Qt::Key_F7);
    d->reject();
  });
}

TEST(ListFiles, EachListsPdfIsNamedAfterTheList) {
  const struct {
    // Only the beginning of the file name, up to the underscore, is compared.
    const char* stem;
    std::function<void(test::ListsStation&)> print;
  } cases[] = {
      {"全員成績リスト_", [](auto& st) { PrintResultsList(st, false); }},
      {"個人成績リスト_", [](auto& st) { PrintResultsList(st, true); }},
      {"生徒名簿_", [](auto& st) { PrintExList(st, ListType::kLatest); }},
      {"月間受験者名簿_", [](auto& st) { PrintExList(st, ListType::kPeriod); }},
      {"級別名簿_", [](auto& st) { PrintExList(st, ListType::kGradeInPeriod); }},
      {"成績の記録_",
       [](auto& st) {
         // This screen is shown without its own event loop, so the key goes to it directly and it
         // is destroyed when the lambda ends.
         CDialogGraph screen(st.context, st.Student("青木さくら", "2006. 4. 1"));
         screen.show();
         QTest::keyClick(&screen, Qt::Key_F4);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stem);
    // Each case has a fresh station; otherwise the PDFs of earlier cases would break the count of
    // one.
    test::ListsStation st;
    st.config.listPdfFolder = "lists";
    test::MessageBoxAnswerer boxes;
    c.print(st);
    const QStringList pdfs = st.Pdfs("lists");
    ASSERT_EQ(pdfs.size(), 1) << boxes.texts().join("|").toStdString();
    // Keeps what follows the last slash. Without a slash lastIndexOf gives -1, and the whole
    // string stays.
    const QString name = pdfs[0].mid(pdfs[0].lastIndexOf('/') + 1);
    EXPECT_TRUE(name.startsWith(Utf8(c.stem))) << name.toStdString();
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join("|").toStdString();
  }
}

TEST(ListFiles, TheLongListQuestionCountsPagesWithSeparators) {
  // Thousands are set off with a comma, while 101 below stays as it is.
  EXPECT_EQ(PrintLongListQuestion(12236),
            Utf8("成績リストは 12,236 ページあります。印刷しますか？"));
  EXPECT_EQ(PrintLongListQuestion(101), Utf8("成績リストは 101 ページあります。印刷しますか？"));
}

// A school of 300 students × 20 results: more than a hundred pages.
void PutLongSchool(test::ListsStation& st) {
  // Every student gets the same twenty results, ten on each of two days, a minute apart: k = 13
  // gives "2024. 5.11 10:03". With 300 students that makes 6,000 lines.
  std::string lines;
  for (int k = 0; k < 20; ++k)
    lines += "2024. 5." + std::to_string(10 + k / 10) + " 10:0" + std::to_string(k % 10) +
             "\t１５級\t80\t合格\t　\r\n";
  const std::string book = Utf8ToCp932(lines);
  for (int n = 0; n < 300; ++n) {
    // All share one birth date, so the name alone, from 生徒1000 to 生徒1299, tells the students
    // apart.
    const std::string name = "生徒" + std::to_string(1000 + n);
    st.Put(name.c_str(), "2010. 1. 1", book);
  }
}

// Before a long list goes to a printer the teacher is asked, its CSV file
// already complete; the other choice keeps the list as a PDF file and sends
// nothing to the printer.
TEST(ListFiles, ALongListAsksBeforeThePrinterAndCanGoToAPdfInstead) {
  for (const bool print : {false, true}) {
    SCOPED_TRACE(print ? "印刷する" : "PDFファイルに保存");
    test::PrintingStation st;
    PutLongSchool(st);
    test::PrivateCups cups;
    ASSERT_TRUE(cups.Started()) << cups.Log().toStdString();
    ASSERT_TRUE(cups.AddPdfQueue("office"));
    // Set before printing starts, because the print dialog opens inside PrintResultsList, which
    // does not return until it is answered.
    test::WhenShown<CertificatePrintDialog>([](CertificatePrintDialog* d) {
      auto* printers = d->findChild<QComboBox*>("printer");
      printers->setCurrentIndex(printers->findData("office"));
      d->accept();
    });
    std::string csvAtQuestion;
    // Starts as true so that the check below fails if the question never comes.
    bool tmpAtQuestion = true;
    // Runs while the question is still open, so the CSV file is read in the state the teacher
    // would find it. Other boxes are answered with OK.
    st.boxes.setChooser([&](QMessageBox* box) {
      if (!box->text().contains(Utf8("ページあります"))) return QMessageBox::Ok;
      csvAtQuestion = st.dir.Read(kAllStudentsCsvName);
      tmpAtQuestion =
          std::filesystem::exists(st.dir.Path(std::string(kAllStudentsCsvName) + ".tmp"));
      // Retry stands for printing and Cancel for keeping the list as a PDF file.
      return print ? QMessageBox::Retry : QMessageBox::Cancel;
    });
    PrintResultsList(st, false);
    ASSERT_GE(st.boxes.texts().size(), 1);
    const QString asked = st.boxes.texts()[0];
    EXPECT_TRUE(asked.startsWith(Utf8("成績リストは "))) << asked.toStdString();
    // Takes the second word of the question and drops the comma, as toInt would give 0 for
    // "12,236".
    const int pages = asked.section(' ', 1, 1).remove(',').toInt();
    EXPECT_GT(pages, kPagesAskedBeforePrinting);
    EXPECT_EQ(csvAtQuestion, st.dir.Read(kAllStudentsCsvName)) << "finished before the question";
    EXPECT_FALSE(tmpAtQuestion);
    if (print) {
      // The queue delivers its file in its own time, so the test waits for it before it counts the
      // pages.
      ASSERT_TRUE(cups.WaitForPdfs("office", 1));
      EXPECT_EQ(test::PdfPageCount(cups.Pdfs("office").first()), pages);
      EXPECT_TRUE(st.Pdfs("リストPDF").isEmpty());
    } else {
      const QStringList pdfs = st.Pdfs("リストPDF");
      ASSERT_EQ(pdfs.size(), 1);
      EXPECT_EQ(test::PdfPageCount(pdfs[0]), pages);
      // The question and the message about the saved file, whose second line is the path.
      ASSERT_EQ(st.boxes.texts().size(), 2);
      EXPECT_EQ(st.boxes.texts()[1], Utf8("成績リストをPDFファイルに保存しました。\n") + pdfs[0]);
      EXPECT_TRUE(cups.Pdfs("office").isEmpty());
    }
    test::CancelPendingWatches();
  }
}

}  // namespace
}  // namespace kalvora
