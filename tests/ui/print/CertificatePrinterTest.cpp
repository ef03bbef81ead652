/*
 * Prints certificates into PDF files in a temporary data folder and reads them back to check text,
 * position and numbering. The tests call the printer in a fixed order: Prepare, LoadLayout,
 * BeginDocument, PrintCertificate per page, then EndDocument or AbortDocument. The number counters
 * live both in config_ and in a file on disk; printing a certificate advances them at once, and
 * dropping the document takes them back. The tests therefore look at both places as well as at the
 * PDF folder.
 */
#include "ui/print/CertificatePrinter.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileInfo>
#include <QFontInfo>
#include <QWidget>

#include "core/app/StationPaths.h"
#include "core/platform/FileSystem.h"
#include "core/print/LayoutFiles.h"
#include "core/text/Cp932.h"
#include "support/TempDir.h"
#include "ui/print/CertificatePagePainter.h"
#include "ui/print/PdfProbe.h"
#include "ui/print/QtFaceMetrics.h"

namespace kalvora {
namespace {

using Item = CertificateItem;
using test::PdfWord;
using test::PdfWords;

// Record fields and layout files hold CP932 text, while the literals here are UTF-8.
std::string Sj(const std::string& utf8) {
  return Utf8ToCp932(utf8);
}

class CertificatePrinterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    config_.dataRoot = dir_.path();
    config_.body = *BodyFromSystemId("302");  // ミルトア会, "M"
    config_.certificatePdfFolder = "賞状PDF";
    std::string folder = config_.ConfigFolder() + "/";
    // A dummy file that brings the configuration folder into being before the layout files are
    // written there.
    dir_.Write(std::string(paths::kConfigFolder) + "/x", "");
    config_.counters = LoadInitDat(InitDat());
    // Set in memory only; nothing in this fixture saves it. A test that finds 18 or 17 on disk
    // thus sees what the printer wrote. Index 18 counts 3級 and index 21 初段.
    config_.counters[18] = 17;
    // The default layout written out as a body's files, Japanese era years.
    std::string base =
        Sj("SSFORM\tミルトア会\ttest\r\n塾番号\t35\t400\t430\r\n検定段級\t200\t450\t800\r\n"
           "氏名\t120\t400\t850\r\n生年月日\t50\t400\t1000\r\n検定日\t50\t480\t1590\r\n");
    fs::WriteFileAtomic(folder + LayoutFileName(kBaseLayoutPrefix, "M"), base);
    fs::WriteFileAtomic(folder + LayoutFileName(kEraPrefix, "M"), "2\r\n");
  }
  std::string InitDat() const { return config_.ConfigFile(paths::kInitDat); }

  CandidateRecord Record() const {
    CandidateRecord r;
    r.schoolNumber = "0123";
    r.schoolName = "ABC";
    r.name = Sj("山田太郎");
    r.birthDate = "2012. 4. 5";
    r.grade = Sj("３級");
    r.issueDate = "2009. 4. 5";
    return r;
  }

  test::TempDir dir_;
  StationConfig config_;
};

TEST_F(CertificatePrinterTest, StationFacesAreDrawnWithIpaFonts) {
  CertificatePrinter printer(config_);  // installs the IPA substitutes
  // Qt keeps substitutes in lower case; family names match regardless of case.
  EXPECT_EQ(QtFaceMetrics::InstalledFamily(Sj("ＭＳ Ｐ明朝")).toLower(), "ipapmincho");
  EXPECT_EQ(QtFaceMetrics::InstalledFamily(Sj("ＭＳ ゴシック")).toLower(), "ipagothic");
  EXPECT_TRUE(QtFaceMetrics::InstalledFamily("No Such Face").isEmpty());
  QtFaceMetrics metrics;
  auto m = metrics.Metrics(Sj("ＭＳ Ｐゴシック"));
  ASSERT_TRUE(m.has_value());
  EXPECT_EQ(m->emSize, 2048);  // IPA fonts are designed on a 2048 em
  EXPECT_GT(m->cellHeight, 0);
  EXPECT_GT(m->averageWidth, 0);
  EXPECT_FALSE(metrics.Metrics("No Such Face").has_value());
  // Asking Qt for the Windows face by name must also end at the IPA font, since painting goes
  // through QFont.
  EXPECT_EQ(QFontInfo(QFont(QString::fromUtf8("ＭＳ Ｐ明朝"))).family(), "IPAPMincho");
}

TEST_F(CertificatePrinterTest, PrintsOneCertificateToPdfWhereTheLayoutPutsIt) {
  CertificatePrinter printer(config_);
  printer.Prepare();
  printer.LoadLayout();
  ASSERT_TRUE(printer.BeginDocument()) << printer.ErrorText().toStdString();
  EXPECT_TRUE(printer.OutputFile().startsWith(QString::fromStdString(dir_.path()) + "/賞状PDF/"));
  ASSERT_TRUE(printer.PrintCertificate(Record()));
  // The counter is on disk before the document is finished: a crash now
  // cannot hand the number out again.
  EXPECT_EQ(LoadInitDat(InitDat())[18], 18);
  ASSERT_TRUE(printer.EndDocument());
  const QString pdf = printer.OutputFile();
  ASSERT_TRUE(QFileInfo::exists(pdf));
  EXPECT_EQ(test::PdfPageCount(pdf), 1);

  // Where each item should start, from the composition of the same page.
  CertificateCounters counters{};
  // Starts from the same 17 as the printer did, so this composition also arrives at number 00018
  // and its items are the same as on the printed page.
  counters[18] = 17;
  CertificateComposer composer(counters, "");
  composer.LoadLayout(config_.ConfigFolder(), 2, "M");
  QtFaceMetrics faces;
  CertificatePage page = composer.ComposePage(Record(), printer.Page(), faces);
  // The page is laid out in pixels at 600 dpi and PDF positions are in points: 72 / 600 = 0.12, so
  // 1000 pixels are 120 points.
  const double ptPerPixel = 72.0 / 600;

  std::vector<PdfWord> words = PdfWords(pdf);
  ASSERT_FALSE(words.empty()) << "pdftotext found no text";
  struct Expect {
    Item item;
    const char* firstWord;
  } expected[] = {
      {Item::kNumber, "0123-ABC-03K-00018"}, {Item::kName, "山田太郎"},
      {Item::kBirthDate, "平成24年"},        {Item::kGrade, "３級"},
      {Item::kIssueDate, "平成21年"},
  };
  for (const auto& e : expected) {
    SCOPED_TRACE(e.firstWord);
    // Only the first word of an item is looked up, because its left and top edges are those of the
    // whole item. The era years follow from the record: 2012 - 1988 = 24 and 2009 - 1988 = 21.
    auto it = std::find_if(words.begin(), words.end(), [&](const PdfWord& w) {
      return w.text == QString::fromUtf8(e.firstWord);
    });
    ASSERT_NE(it, words.end());
    const PageTextItem& item = page[static_cast<int>(e.item)];
    EXPECT_NEAR(it->xMin, item.left * ptPerPixel, 3.0);
    EXPECT_NEAR(it->yMin, item.top * ptPerPixel, 2.0);
    // The line is one em high: the size of the layout reached the page.
    EXPECT_NEAR(it->yMax - it->yMin, item.emPixels * ptPerPixel, 0.15 * item.emPixels * ptPerPixel);
  }
  // The rest of the dates, with the blanks of " 4" and " 5" kept.
  for (const char* rest : {"4月", "5日生", "5日"}) {
    // The blanks split the dates into separate words. "5日生" ends the birth date and "5日" the issue
    // date, so both must be present.
    EXPECT_TRUE(std::any_of(words.begin(), words.end(), [&](const PdfWord& w) {
      return w.text == QString::fromUtf8(rest);
    })) << rest;
  }
}

TEST_F(CertificatePrinterTest, BatchPrintsManyPagesInOneDocument) {
  CertificatePrinter printer(config_);
  printer.Prepare();
  printer.LoadLayout();
  ASSERT_TRUE(printer.BeginDocument());
  CandidateRecord dan = Record();
  dan.grade = Sj("初段");
  ASSERT_TRUE(printer.PrintCertificate(Record()));
  ASSERT_TRUE(printer.PrintCertificate(dan));
  ASSERT_TRUE(printer.EndDocument());
  EXPECT_EQ(test::PdfPageCount(printer.OutputFile()), 2);
  CertificateCounters onDisk = LoadInitDat(InitDat());
  // Each grade has its own counter: the 3級 page moves 17 to 18, and the 初段 page moves its counter
  // to 1.
  EXPECT_EQ(onDisk[18], 18);
  EXPECT_EQ(onDisk[21], 1);

  // A second document in the same second gets a file of its own.
  QString first = printer.OutputFile();
  ASSERT_TRUE(printer.BeginDocument());
  // A document without any certificate can still be ended, and it must not overwrite the first
  // one.
  ASSERT_TRUE(printer.EndDocument());
  EXPECT_NE(printer.OutputFile(), first);
  EXPECT_TRUE(QFileInfo::exists(first));
}

TEST_F(CertificatePrinterTest, UnwritablePdfFolderStartsNoDocument) {
  dir_.Write("blocked", "a file where the folder should be");
  // The name belongs to an ordinary file, so no folder can be made there and no PDF opened.
  config_.certificatePdfFolder = "blocked";
  CertificatePrinter printer(config_);
  printer.Prepare();
  EXPECT_FALSE(printer.BeginDocument());
  EXPECT_FALSE(printer.ErrorText().isEmpty());
  // With no document open, printing is refused and the counter checked below stays at 17.
  EXPECT_FALSE(printer.PrintCertificate(Record()));
  EXPECT_EQ(config_.counters[18], 17);
}

TEST_F(CertificatePrinterTest, AbortedDocumentLeavesNoFileAndNoNumber) {
  {
    CertificatePrinter printer(config_);
    printer.Prepare();
    printer.LoadLayout();
    ASSERT_TRUE(printer.BeginDocument());
    ASSERT_TRUE(printer.PrintCertificate(Record()));
    EXPECT_EQ(LoadInitDat(InitDat())[18], 18);
    printer.AbortDocument();
    EXPECT_FALSE(QFileInfo::exists(printer.OutputFile()));
    // The abort has to write the old number back, since 18 was already on disk.
    EXPECT_EQ(LoadInitDat(InitDat())[18], 17);

    // A document dropped without an end is discarded the same way.
    ASSERT_TRUE(printer.BeginDocument());
    // The layout loaded earlier still serves this second document. Leaving the scope destroys the
    // printer with the document open, so the checks below see what its destructor did.
    ASSERT_TRUE(printer.PrintCertificate(Record()));
  }
  EXPECT_EQ(config_.counters[18], 17);
  EXPECT_EQ(LoadInitDat(InitDat())[18], 17);
  EXPECT_TRUE(fs::FindFiles(dir_.Path("賞状PDF"), "*.pdf").empty());
}

}  // namespace
}  // namespace kalvora
