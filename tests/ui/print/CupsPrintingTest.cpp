// Printing through a real printer system: a private cupsd per test with
// cups-pdf queues (one without margins, one with) and a queue whose printer
// never finishes. Certificates, a batch and a list go through the station's
// own screens and printers; the PDFs the queues write are read back.
// With KALVORA_SCREEN_SHOTS set to a folder, the print dialog, the job window,
// the printed PDFs and the measured positions are kept there.
#include <gtest/gtest.h>

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextStream>

#include "core/app/KenteiConfig.h"
#include "core/app/StationPaths.h"
#include "core/lists/ResultCsv.h"
#include "ui/lists/CDialogList.h"
#include "ui/print/CertificatePrintDialog.h"
#include "ui/print/CertificatePrinter.h"
#include "ui/print/PdfInk.h"
#include "ui/print/PrintingStation.h"
#include "ui/print/PrivateCups.h"
#include "ui/print/ResultScreenCertificate.h"

namespace kalvora {
namespace {

using test::PrivateCups;
using test::Utf8;

constexpr double kMmPerPoint = 25.4 / 72;
const PrivateCups::Margins kQueueMargins{17, 23, 11, 28};  // points: left, bottom, right, top

QString ShotFolder() {
  return QString::fromLocal8Bit(qgetenv("KALVORA_SCREEN_SHOTS"));
}

void KeepShot(QWidget* w, const QString& name) {
  if (ShotFolder().isEmpty()) return;
  QApplication::processEvents();  // a state of two lines has grown the dialog
  w->grab().save(ShotFolder() + "/" + name + ".png");
}

// Chooses `queue` in the next print dialog, does `meanwhile` (the printer
// changes while the dialog is open) and presses 印刷.
void PrintOn(const QString& queue, std::function<void()> meanwhile = {}) {
  test::WhenShown<CertificatePrintDialog>([queue, meanwhile](CertificatePrintDialog* d) {
    auto* printers = d->findChild<QComboBox*>("printer");
    printers->setCurrentIndex(printers->findData(queue));
    if (meanwhile) meanwhile();
    KeepShot(d, "print-dialog-" + queue);
    d->accept();
  });
}

// Runs `action` on the job window ("印刷しています") once it shows.
void WhenJobWindowShown(std::function<void(QDialog*)> action) {
  auto* timer = new QTimer(&test::PendingWatches());
  timer->setInterval(5);
  QObject::connect(timer, &QTimer::timeout, [timer, action] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w->objectName() == "CupsJobWatch" && w->isVisible()) {
        timer->stop();
        timer->deleteLater();
        action(static_cast<QDialog*>(w));
        return;
      }
    }
  });
  timer->start();
}

// A printing station with a scheduler of its own.
struct CupsStation : test::PrintingStation {
  PrivateCups cups;
};

TEST(CupsPrinting, BatchPrintsEveryPageAndMarksWhatThePrinterTook) {
  CupsStation st;
  ASSERT_TRUE(st.cups.Started()) << st.cups.Log().toStdString();
  ASSERT_TRUE(st.cups.AddPdfQueue("plain"));
  ASSERT_TRUE(st.cups.AddPdfPrinterQueue("office", kQueueMargins));
  ASSERT_TRUE(st.cups.Admin({"lpadmin", "-d", "plain"}));
  const CertificateCounters before = st.Counters();
  EXPECT_EQ(st.IssuedMarks(), "........");

  PrintOn("office");
  const test::BatchRun run = test::PrintMayBatch(st.context);
  EXPECT_TRUE(st.boxes.texts().isEmpty()) << st.boxes.texts().join("|").toStdString();

  // Four certificates in one job: the dialog offers no page range, so every page comes out.
  ASSERT_TRUE(st.cups.WaitForPdfs("office", 1));
  const QString pdf = st.cups.Pdfs("office").first();
  test::KeepPdf(pdf, "batch-office.pdf");
  ASSERT_EQ(test::PdfPageCount(pdf), 4);
  // The certificates in list order, each with the next number of its grade
  // (１５級 numbers 15K, 初段 01D).
  const char* names[] = {"田中一郎", "青木さくら", "青木さくら", "加藤大輝"};
  for (int page = 1; page <= 4; ++page) {
    const int serial = page < 4 ? before[6] + page : before[21] + 1;
    const QString number = QStringLiteral("0123-%1-%2-%3")
                               .arg(Utf8("そろばん塾"), page < 4 ? "15K" : "01D")
                               .arg(serial, 5, 10, QChar('0'));
    const QString text = test::PdfPageText(pdf, page);
    EXPECT_TRUE(text.contains(number) && text.contains(Utf8(names[page - 1])))
        << page << "\n" << text.toStdString();
  }
  EXPECT_EQ(run.rowsBefore, 4);
  EXPECT_EQ(run.rowsAfter, 0);
  EXPECT_EQ(st.IssuedMarks(), "X.X..XX.");
  const CertificateCounters after = st.Counters();
  EXPECT_EQ(after[6], before[6] + 3);    // １５級
  EXPECT_EQ(after[21], before[21] + 1);  // 初段
  EXPECT_TRUE(st.cups.Pdfs("plain").isEmpty());

  // The station remembers the printer: the next dialog offers it first, not the default.
  EXPECT_EQ(ReadLastPrinter(st.config.ConfigFile(paths::kKenteiConfigIni)), "office");
  std::string offered;
  test::WhenShown<CertificatePrintDialog>([&](CertificatePrintDialog* d) {
    offered = d->ChosenPrinter();
    d->reject();
  });
  CertificatePrinter printer(st.config);
  EXPECT_FALSE(printer.BeginDocument());
  EXPECT_EQ(offered, "office");
}

// Where the certificate's items land on each queue's sheet, against the same
// certificate in the PDF folder (A4, no margins) mapped into the queue's
// imageable area: positions are fractions of the printable area. Measured on
// the ink of the rendered pages, as cups-pdf leaves most Japanese text unreadable.
TEST(CupsPrinting, CertificateItemsLandOnTheQueuesPrintableArea) {
  CupsStation st;
  ASSERT_TRUE(st.cups.Started()) << st.cups.Log().toStdString();
  ASSERT_TRUE(st.cups.AddPdfQueue("plain"));
  ASSERT_TRUE(st.cups.AddPdfQueue("margins", kQueueMargins));
  ASSERT_TRUE(st.cups.AddPdfPrinterQueue("office", kQueueMargins));
  CandidateRecord data;
  data.schoolNumber = "0123";
  data.schoolName = "ABC";
  data.name = Utf8ToCp932("山田太郎");
  data.birthDate = "2012. 4. 5";
  data.grade = Utf8ToCp932("３級");
  data.issueDate = "2018. 6.30";

  auto printOne = [&](const QString& queue) {
    if (!queue.isEmpty()) PrintOn(queue);
    CertificatePrinter printer(st.config);
    printer.Prepare();
    printer.LoadLayout();
    EXPECT_TRUE(printer.BeginDocument()) << printer.ErrorText().toStdString();
    EXPECT_TRUE(printer.PrintCertificate(data));
    EXPECT_TRUE(printer.EndDocument()) << printer.ErrorText().toStdString();
    printer.FollowUp();
    return printer.OutputFile();
  };
  st.config.certificatePdfFolder = "ref";
  const QString reference = printOne({});
  st.config.certificatePdfFolder.clear();
  printOne("plain");
  printOne("margins");
  printOne("office");
  EXPECT_TRUE(st.boxes.texts().isEmpty()) << st.boxes.texts().join("|").toStdString();
  ASSERT_TRUE(st.cups.WaitForPdfs("plain", 1) && st.cups.WaitForPdfs("margins", 1) &&
              st.cups.WaitForPdfs("office", 1));

  constexpr int kDpi = 300;
  const test::GreyPage refPage(reference, 1, kDpi);
  ASSERT_TRUE(refPage.Valid());
  const std::vector<test::PdfWord> refWords = test::PdfWords(reference);
  struct Queue {
    QString name;
    PrivateCups::Margins m;
  } queues[] = {{"plain", {0, 0, 0, 0}}, {"margins", kQueueMargins}, {"office", kQueueMargins}};
  const char* items[] = {"0123-ABC-03K-", "山田太郎", "平成24年", "３級", "平成30年"};
  QString figures;
  QTextStream out(&figures);
  if (!st.cups.RealCupsPdf()) out << "# cups-pdf stood in by a file: device and Ghostscript\n";
  out << "queue, item, PDF folder x/y mm, expected x/y mm, printed x/y mm\n";
  for (const Queue& q : queues) {
    const QString pdf = st.cups.Pdfs(q.name).first();
    test::KeepPdf(pdf, "certificate-" + q.name + ".pdf");
    EXPECT_EQ(test::PdfPageCount(pdf), 1);
    // Only the PDF printer's page keeps all of its text.
    if (q.name == "office") {
      const QString text = test::PdfPageText(pdf, 1);
      for (const char* part : {"0123-ABC-03K-", "山田太郎", "平成24年", "３級", "平成30年"})
        EXPECT_TRUE(text.contains(Utf8(part))) << part;
    }
    const test::GreyPage page(pdf, 1, kDpi);
    ASSERT_TRUE(page.Valid());
    // The reference sheet is A4 (210 × 297 mm) without margins; the queue's is
    // its PPD's A4 (595 × 842 pt) less its margins.
    const double left = q.m.left * kMmPerPoint, top = q.m.top * kMmPerPoint;
    const double sx = (595 - q.m.left - q.m.right) * kMmPerPoint / 210.0;
    const double sy = (842 - q.m.top - q.m.bottom) * kMmPerPoint / 297.0;
    for (const char* item : items) {
      SCOPED_TRACE(q.name.toStdString() + " " + item);
      auto word = std::find_if(refWords.begin(), refWords.end(), [&](const test::PdfWord& w) {
        return w.text.startsWith(Utf8(item));
      });
      ASSERT_NE(word, refWords.end());
      const QRectF area(QPointF(word->xMin, word->yMin) * kMmPerPoint,
                        QPointF(word->xMax, word->yMax) * kMmPerPoint);
      const std::optional<QRectF> ink = refPage.InkIn(area.adjusted(-1, -1, 1, 1));
      ASSERT_TRUE(ink.has_value());
      const QPointF expected(left + ink->left() * sx, top + ink->top() * sy);
      const QRectF around(QPointF(left + area.left() * sx, top + area.top() * sy),
                          QSizeF(area.width() * sx, area.height() * sy));
      const std::optional<QRectF> printed = page.InkIn(around.adjusted(-3, -3, 3, 3));
      ASSERT_TRUE(printed.has_value());
      EXPECT_NEAR(printed->left(), expected.x(), 0.5);
      EXPECT_NEAR(printed->top(), expected.y(), 0.5);
      auto mm = [](double v) { return QString::number(v, 'f', 2); };
      out << q.name << ", " << item << ", " << mm(ink->left()) << "/" << mm(ink->top()) << ", "
          << mm(expected.x()) << "/" << mm(expected.y()) << ", " << mm(printed->left()) << "/"
          << mm(printed->top()) << "\n";
    }
  }
  if (!ShotFolder().isEmpty()) {
    QFile f(ShotFolder() + "/certificate-positions.csv");
    if (f.open(QIODevice::WriteOnly)) f.write(figures.toUtf8());
  }
}

TEST(CupsPrinting, ListPrintsEveryPageOnThePrinterAndWritesItsCsv) {
  CupsStation st;
  ASSERT_TRUE(st.cups.Started()) << st.cups.Log().toStdString();
  ASSERT_TRUE(st.cups.AddPdfPrinterQueue("office"));
  CDialogList screen(st.context);
  PrintOn("office");
  test::ExecDriven<CDialogList>(screen, [](CDialogList* d) {
    QTest::keyClick(d, Qt::Key_F4);
    d->reject();
  });
  EXPECT_TRUE(st.boxes.texts().isEmpty()) << st.boxes.texts().join("|").toStdString();
  ASSERT_TRUE(st.cups.WaitForPdfs("office", 1));
  const QString pdf = st.cups.Pdfs("office").first();
  test::KeepPdf(pdf, "list-office.pdf");
  EXPECT_EQ(test::PdfPageCount(pdf), 1);
  const QString text = test::PdfPageText(pdf, 1);
  EXPECT_TRUE(text.contains(Utf8("そろばん塾")));
  EXPECT_TRUE(text.contains(Utf8("青木さくら")));
  EXPECT_FALSE(st.dir.Read(kAllStudentsCsvName).empty());
}

// Each way the printer system can refuse a batch: nothing is marked, no number
// is spent, the rows stay in the list, and the teacher is told why.
TEST(CupsPrinting, ABatchThePrinterDidNotTakeLeavesEverythingAsItWas) {
  struct Case {
    const char* name;
    std::function<void(PrivateCups&)> before, inDialog;
    const char* told;
  } cases[] = {
      {"rejecting", [](PrivateCups& c) { c.Admin({"cupsreject", "-r", "Form change", "pdf"}); },
       {}, "ジョブを受け付けていません（Form change）"},
      {"stopped", [](PrivateCups& c) { c.Admin({"cupsdisable", "-r", "Out of paper", "pdf"}); },
       {}, "停止しています（一時停止、Out of paper）"},
      {"deleted", {}, [](PrivateCups& c) { c.Admin({"lpadmin", "-x", "pdf"}); },
       "見つかりません"},
      {"scheduler down", {}, [](PrivateCups& c) { c.StopScheduler(); },
       "印刷システム（CUPS）に接続できません"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CupsStation st;
    ASSERT_TRUE(st.cups.Started()) << st.cups.Log().toStdString();
    ASSERT_TRUE(st.cups.AddPdfQueue("pdf"));
    const CertificateCounters before = st.Counters();
    if (c.before) c.before(st.cups);
    PrintOn("pdf", c.inDialog ? [&] { c.inDialog(st.cups); } : std::function<void()>{});
    const test::BatchRun run = test::PrintMayBatch(st.context);

    EXPECT_EQ(st.IssuedMarks(), "........");
    EXPECT_EQ(st.Counters(), before);
    EXPECT_EQ(st.config.counters, before);
    EXPECT_EQ(run.rowsBefore, 4);
    EXPECT_EQ(run.rowsAfter, run.rowsBefore);
    ASSERT_EQ(st.boxes.texts().size(), 1);
    EXPECT_TRUE(st.boxes.texts()[0].contains(Utf8(c.told))) << st.boxes.texts()[0].toStdString();
    EXPECT_TRUE(st.boxes.texts()[0].contains(Utf8("発行済みにしていません")));
    EXPECT_TRUE(st.cups.Pdfs("pdf").isEmpty());
    test::CancelPendingWatches();
  }
}

TEST(CupsPrinting, AListThePrinterDidNotTakeSaysSoAndStillWritesItsCsv) {
  CupsStation st;
  ASSERT_TRUE(st.cups.Started()) << st.cups.Log().toStdString();
  ASSERT_TRUE(st.cups.AddPdfQueue("pdf"));
  ASSERT_TRUE(st.cups.Admin({"cupsreject", "-r", "Form change", "pdf"}));
  CDialogList screen(st.context);
  PrintOn("pdf");
  test::ExecDriven<CDialogList>(screen, [](CDialogList* d) {
    QTest::keyClick(d, Qt::Key_F4);
    d->reject();
  });
  ASSERT_EQ(st.boxes.texts().size(), 1);
  const QString told = st.boxes.texts()[0];
  EXPECT_TRUE(told.startsWith(Utf8("印刷できませんでした。"))) << told.toStdString();
  EXPECT_TRUE(told.contains(Utf8("ジョブを受け付けていません")));
  EXPECT_TRUE(told.contains(Utf8("CSVファイルは書き出しました。")));
  EXPECT_FALSE(st.dir.Read(kAllStudentsCsvName).empty());
}

// A job the printer system took that then does not come out: cancelled at the
// printer, or its printer stopped and the teacher stops waiting. The
// certificates stay issued (their pages may have come out or will, their
// numbers are spent) and the teacher reads the printer's reason and which
// certificates to look after.
TEST(CupsPrinting, AJobThatDoesNotComeOutNamesItsCertificates) {
  struct Case {
    const char* name;
    QStringList command;  // run at the scheduler while the job window shows
    const char* state;    // what the window then says
    const char* told;
  } cases[] = {
      {"cancelled at the printer", {"cancel", "-a", "held"}, nullptr,
       "プリンター「held」で賞状の印刷が取り消されました。"},
      {"printer stopped", {"cupsdisable", "-r", "Paper jam", "held"},
       "プリンターが止まっています",
       "プリンター「held」が止まっているため、賞状はまだ印刷されていません。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CupsStation st;
    ASSERT_TRUE(st.cups.Started()) << st.cups.Log().toStdString();
    ASSERT_TRUE(st.cups.AddHoldingQueue("held"));
    const CertificateCounters before = st.Counters();
    PrintOn("held");
    WhenJobWindowShown([&](QDialog* window) {
      auto* state = window->findChild<QLabel*>("state");
      EXPECT_TRUE(test::WaitFor([&] { return state->text().startsWith(Utf8("印刷しています")); }));
      KeepShot(window, "job-window");
      EXPECT_TRUE(st.cups.Admin(c.command)) << st.cups.LastOutput().toStdString();
      if (!c.state) return;  // the window closes by itself
      EXPECT_TRUE(test::WaitFor([&] { return state->text().startsWith(Utf8(c.state)); }))
          << state->text().toStdString();
      KeepShot(window, "job-window-stopped");
      // The printer's reason is long: the window grows to show all of it.
      EXPECT_GE(state->height(), state->heightForWidth(state->width()));
      window->findChild<QPushButton*>("leave")->click();
    });
    test::PrintMayBatch(st.context);

    EXPECT_EQ(st.IssuedMarks(), "X.X..XX.");
    EXPECT_EQ(st.Counters()[6], before[6] + 3);
    ASSERT_EQ(st.boxes.texts().size(), 1);
    const QString told = st.boxes.texts()[0];
    EXPECT_TRUE(told.startsWith(Utf8(c.told))) << told.toStdString();
    EXPECT_TRUE(told.contains(Utf8("「二重発行許可」で印刷し直して下さい")));
    for (const char* line : {"田中一郎　１５級　0123-", "青木さくら　１５級", "加藤大輝　初段"})
      EXPECT_TRUE(told.contains(Utf8(line))) << line;
    test::CancelPendingWatches();
  }
}

// The result screen's 印刷(Enter): the pending result gets its "済" line only
// when the printer took the certificate.
TEST(CupsPrinting, ResultScreenMarksOnlyACertificateThePrinterTook) {
  struct Case {
    const char* name;
    bool rejecting;
    int pdfs;
    std::vector<std::string> appended;
    int told;
  } cases[] = {
      {"taken", false, 1, {"pending|済"}, 0},
      {"rejected", true, 0, {}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CupsStation st;
    ASSERT_TRUE(st.cups.Started()) << st.cups.Log().toStdString();
    ASSERT_TRUE(st.cups.AddPdfPrinterQueue("office"));
    if (c.rejecting) {
      ASSERT_TRUE(st.cups.Admin({"cupsreject", "office"}));
    }
    const CertificateCounters before = st.Counters();
    CandidateRecord candidate = test::StationFixture::Student("山田太郎", "2012. 4. 5");
    candidate.schoolNumber = "0123";
    candidate.schoolName = "ABC";
    candidate.grade = Utf8ToCp932("３級");
    std::vector<std::string> appended;
    PrintOn("office");
    const ResultScreenPrintOutcome outcome = PrintCertificateFromResultScreen(
        nullptr, st.config, st.settings, candidate, 3, "pending",
        [&](const std::string& path, const std::string& text) {
          appended.push_back(path + "|" + Cp932ToUtf8(text));
          return 1;
        });
    EXPECT_TRUE(outcome.attempted);
    EXPECT_EQ(outcome.printed, c.pdfs == 1);
    EXPECT_EQ(appended, c.appended);
    EXPECT_EQ(st.Counters()[18], before[18] + c.pdfs);
    EXPECT_EQ(st.boxes.texts().size(), c.told);
    if (c.pdfs) {
      ASSERT_TRUE(st.cups.WaitForPdfs("office", 1));
      EXPECT_TRUE(test::PdfPageText(st.cups.Pdfs("office")[0], 1).contains(Utf8("山田太郎")));
    }
    EXPECT_EQ(st.cups.Pdfs("office").size(), c.pdfs);
    test::CancelPendingWatches();
  }
}

// The dialog shows each printer's state, offers nothing but the printer, and
// a cancelled dialog prints and counts nothing.
TEST(CupsPrinting, DialogShowsThePrintersStateAndItsCancelChangesNothing) {
  CupsStation st;
  ASSERT_TRUE(st.cups.Started()) << st.cups.Log().toStdString();
  ASSERT_TRUE(st.cups.AddPdfQueue("plain"));
  ASSERT_TRUE(st.cups.AddPdfQueue("margins", kQueueMargins));
  ASSERT_TRUE(st.cups.Admin({"cupsdisable", "-r", "Out of paper", "margins"}));
  ASSERT_TRUE(st.cups.Admin({"lpadmin", "-d", "plain"}));
  const CertificateCounters before = st.Counters();
  QStringList states, papers;
  bool onlyPrinterChoice = false;
  test::WhenShown<CertificatePrintDialog>([&](CertificatePrintDialog* d) {
    EXPECT_EQ(d->ChosenPrinter(), "plain");  // the system's default: nothing used yet
    states << d->StateText();
    papers << d->PaperText();
    auto* printers = d->findChild<QComboBox*>("printer");
    printers->setCurrentIndex(printers->findData("margins"));
    states << d->StateText();
    papers << d->PaperText();
    KeepShot(d, "print-dialog-stopped");
    // Nothing to type or pick but the printer: no page range, page set or copies.
    onlyPrinterChoice = d->findChildren<QComboBox*>().size() == 1 &&
                        d->findChildren<QLineEdit*>().isEmpty() &&
                        d->findChildren<QAbstractSpinBox*>().isEmpty() &&
                        d->findChildren<QCheckBox*>().isEmpty();
    d->reject();
  });
  CertificatePrinter printer(st.config);
  printer.Prepare();
  printer.LoadLayout();
  EXPECT_FALSE(printer.BeginDocument());
  EXPECT_TRUE(printer.ErrorText().isEmpty());
  EXPECT_FALSE(printer.PrintCertificate(CandidateRecord{}));
  EXPECT_TRUE(onlyPrinterChoice);
  ASSERT_EQ(states.size(), 2);
  EXPECT_EQ(states[0].toStdString(), "待機中");
  EXPECT_EQ(states[1].toStdString(), "停止中（一時停止、Out of paper）\nこのプリンターでは今は印刷できません。");
  EXPECT_EQ(papers[0].toStdString(), "A4 209.9 × 297.0 mm、余白なし");
  EXPECT_EQ(papers[1].toStdString(),
            "A4 209.9 × 297.0 mm\n印刷できる範囲 200.0 × 279.1 mm"
            "（余白 左 6.0・上 9.9・右 3.9・下 8.1 mm）");
  EXPECT_EQ(st.Counters(), before);
  EXPECT_TRUE(st.boxes.texts().isEmpty());
}

}  // namespace
}  // namespace kalvora
