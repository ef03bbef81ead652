// A new school without a printer: with no printer installed, or no printer
// system running, certificates, lists and the test print go to PDF files in
// the station folder, and a message names the file; no print dialog opens.
#include <gtest/gtest.h>


#include "core/lists/ResultCsv.h"
#include "ui/lists/CDialogList.h"
#include "ui/print/CDialogPrSet.h"
#include "ui/print/CertificatePrintDialog.h"
#include "ui/print/PrintingStation.h"
#include "ui/print/PrivateCups.h"

namespace kalvora {
namespace {

using test::Utf8;

struct NoPrinterStation : test::PrintingStation {
  NoPrinterStation() {
    test::WhenShown<CertificatePrintDialog>([this](CertificatePrintDialog* d) {
      dialogShown = true;
      d->reject();
    });
  }
  // The one message, which must name the one PDF file of the folder.
  void ExpectToldOfTheOnlyPdf(const char* folder, const char* what) {
    const QStringList pdfs = Pdfs(folder);
    ASSERT_EQ(pdfs.size(), 1) << folder;
    ASSERT_EQ(boxes.texts().size(), 1);
    EXPECT_EQ(boxes.texts()[0],
              Utf8("プリンターがないため、") + Utf8(what) + Utf8("をPDFファイルに保存しました。\n") +
                  pdfs[0]);
    EXPECT_EQ(test::PdfPageCount(pdfs[0]), 1);
    EXPECT_FALSE(dialogShown);
  }

  bool dialogShown = false;
};

// No scheduler answers (the test programs point the client at a socket no one serves).
TEST(NoPrinter, TestPrintGoesToTheCertificatePdfFolder) {
  NoPrinterStation st;
  st.config.counters[0] = 4;
  CDialogPrSet screen(st.context);
  test::ExecDriven<CDialogPrSet>(screen, [](CDialogPrSet* s) {
    s->button(CDialogPrSet::kIdTestPrint)->click();
    s->button(kIdOk)->click();
  });
  st.ExpectToldOfTheOnlyPdf("賞状PDF", "賞状");
  EXPECT_TRUE(test::PdfPageText(st.Pdfs("賞状PDF")[0], 1).contains("TEST-00005"));
  EXPECT_EQ(LoadInitDat(st.config.ConfigFile(paths::kInitDat))[0], 5);
}

TEST(NoPrinter, ListGoesToTheListPdfFolderWithItsCsv) {
  NoPrinterStation st;
  CDialogList screen(st.context);
  test::ExecDriven<CDialogList>(screen, [](CDialogList* d) {
    QTest::keyClick(d, Qt::Key_F4);
    d->reject();
  });
  st.ExpectToldOfTheOnlyPdf("リストPDF", "成績リスト");
  EXPECT_FALSE(st.dir.Read(kAllStudentsCsvName).empty());
}

// A scheduler that runs but has no printer: the same, and the certificates
// written to the file count as issued.
TEST(NoPrinter, BatchWithoutAnyPrinterQueueGoesToPdfAndIsMarked) {
  NoPrinterStation st;
  test::PrivateCups cups;
  ASSERT_TRUE(cups.Started()) << cups.Log().toStdString();
  EXPECT_EQ(test::PrintMayBatch(st.context).rowsAfter, 0);
  const QStringList pdfs = st.Pdfs("賞状PDF");
  ASSERT_EQ(pdfs.size(), 1);
  EXPECT_EQ(test::PdfPageCount(pdfs[0]), 4);
  ASSERT_EQ(st.boxes.texts().size(), 1);
  EXPECT_TRUE(st.boxes.texts()[0].endsWith(pdfs[0]));
  EXPECT_EQ(st.IssuedMarks(), "X.X..XX.");
  EXPECT_FALSE(st.dialogShown);
}

}  // namespace
}  // namespace kalvora
