// The teacher's list screens on a station the size of a certification body:
// 10 000 students with 60 record-book lines each (610 000 lines), written by
// the store's own writers and read by the station's readers. The real screens
// are driven offscreen as a teacher would (open, select, search, print to PDF,
// CSV, USB, FullDump, batch selection); each step reports its time, the time
// to the first progress shown (where the screen has a progress bar), the peak
// RSS while it ran and the RSS after it.
//
//   bench_teacher_screens [students] [--no-full-prints | --browsing-only]
// students: 10000 by default; --no-full-prints leaves out the two prints of
// the whole school (some minutes each), keeping their cancelled starts;
// --browsing-only stops after results browsing (for profiling its list print).
#include <malloc.h>
#include <sys/resource.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QListWidget>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "BenchStation.h"
#include "core/app/FrameSettings.h"
#include "core/app/StationPaths.h"
#include "core/lists/ListExports.h"
#include "core/lists/ResultCsv.h"
#include "core/text/Cp932.h"
#include "core/text/DateText.h"
#include "ui/app/FontSubstitution.h"
#include "ui/app/HeapSettings.h"
#include "ui/app/StationContext.h"
#include "ui/controls/CColorButton.h"
#include "ui/lists/CDialogExList.h"
#include "ui/lists/CDialogExListAL.h"
#include "ui/lists/CDialogList.h"
#include "ui/lists/CDialogListAL.h"
#include "ui/lists/ListControls.h"
#include "ui/lists/OutputProgress.h"
#include "ui/maintenance/CDialogDelFile.h"
#include "ui/roster/CDialogRegEdt.h"

namespace {

using namespace kalvora;
using namespace kalvora::bench;
using Clock = std::chrono::steady_clock;

// A record book of 60 lines from 2019-11 on: the registration, then one exam a
// month, a pass every third (every second pass with its certificate issued).
std::string MonthlyBook(int student) {
  std::string book;
  const std::string blank = Utf8ToCp932("　");
  // With 60 lines k ends at 59 and month at 69, which gives 2019 + 69 / 12 = 2024 and month 1 + 69
  // % 12 = 10. A book thus runs from 2019-11 to 2024-10.
  for (int k = 0; k < kLinesPerBook; ++k) {
    const int month = 10 + k;  // 2019-11 is month 10 counted from 2019-01
    // The day stays within 1 to 28, so it exists in every month, and the hour within 9 to 16.
    // Nothing is random: the same student number gives the same book in each run.
    const std::string stamp = FormatStamp(2019 + month / 12, 1 + month % 12, 1 + (student + k) % 28,
                                          9 + student % 8, (student * 7 + k) % 60);
    if (k == 0) {
      book += ResultRecord{stamp, GradeNameFromIndex(1), "CR0", blank, blank}.ToLine();
      continue;
    }
    // In a book of 60 lines the passes are k = 3, 6 … 57, 19 in all. Those at k = 6, 12 … 54 carry
    // the issued mark, which leaves 10 passes without a certificate.
    const bool pass = k % 3 == 0;
    const std::string issued = pass && k % 6 == 0 ? Utf8ToCp932("済") : blank;
    // Two exams share a grade: k = 1 and 2 give index 1, k = 3 and 4 index 2, and k = 59 reaches 1
    // + 29 = 30. The % 30 would keep longer books within 1 to 30.
    book += ResultRecord{stamp, GradeNameFromIndex(1 + (k - 1) / 2 % 30), pass ? "90" : "50",
                         pass ? Utf8ToCp932("合格") : blank, issued}
                .ToLine();
  }
  return book;
}

struct Memory {
  long rssKb = 0;
  long peakKb = 0;
};

Memory ReadMemory() {
  Memory m;
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) m.rssKb = std::stol(line.substr(6));
    if (line.rfind("VmHWM:", 0) == 0) m.peakKb = std::stol(line.substr(6));
  }
  return m;
}

// Starts a new peak (VmHWM) for the next step.
void ResetPeak() {
  // The temporary stream is destroyed at the end of this statement, which flushes the 5 to the
  // kernel before the step begins. The peak restarts from the present RSS, not from zero, so
  // memory kept by earlier steps counts in the next step's peak.
  std::ofstream("/proc/self/clear_refs") << "5";
}

std::string LoadAverage() {
  std::ifstream f("/proc/loadavg");
  std::string a, b, c;
  f >> a >> b >> c;
  return a + " " + b + " " + c;
}

// Answers every message box with OK (or Yes), as a teacher going on would.
class BoxAnswerer {
 public:
  // A message box run with exec() blocks the step that caused it but has an event loop of its own,
  // in which this timer still fires; so the box is answered before the step's click() returns. The
  // QApplication must exist before this object is made.
  BoxAnswerer() {
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [] {
      for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (!box || !box->isVisible()) continue;
        QAbstractButton* b = box->button(QMessageBox::Ok);
        if (!b) b = box->button(QMessageBox::Yes);
        // A box with neither button is dismissed, as the step would otherwise wait on it for ever.
        if (b)
          b->click();
        else
          box->reject();
      }
    });
    timer_.start();
  }

 private:
  QTimer timer_;
};

// The first change of any progress bar of a screen, timed from the step's start.
class ProgressWatch {
 public:
  // Finds only the bars that exist at this moment, so call it after the screen has built its
  // controls. Each connection ends with its bar, but the lambda holds this, so the watch must
  // outlive the screens.
  void Watch(QWidget* screen) {
    for (QProgressBar* bar : screen->findChildren<QProgressBar*>()) {
      QObject::connect(bar, &QProgressBar::valueChanged, bar, [this](int) {
        if (armed_ && first_ < 0) first_ = Seconds();
      });
    }
  }
  void Arm() {
    armed_ = true;
    first_ = -1;
    start_ = Clock::now();
  }
  void Disarm() { armed_ = false; }
  double First() const { return first_; }

 private:
  double Seconds() const { return std::chrono::duration<double>(Clock::now() - start_).count(); }
  bool armed_ = false;
  double first_ = -1;
  Clock::time_point start_;
};

// Presses the screen's cancel button as soon as its progress bar shows, as a
// teacher who started the wrong print would.
class CancelAtFirstProgress {
 public:
  CancelAtFirstProgress(QWidget* screen, OutputProgress* progress) {
    for (QProgressBar* bar : screen->findChildren<QProgressBar*>()) {
      connections_.push_back(QObject::connect(bar, &QProgressBar::valueChanged, [progress] {
        // Once Cancelled() holds, later changes of the bar no longer press the button, and changes
        // outside a running output are ignored.
        if (progress->Running() && !progress->Cancelled()) progress->CancelButton()->click();
      }));
    }
  }
  // The screen outlives this object and may print again in a later step; without the disconnect
  // that full print would be cancelled too.
  ~CancelAtFirstProgress() {
    for (const auto& c : connections_) QObject::disconnect(c);
  }

 private:
  std::vector<QMetaObject::Connection> connections_;
};

std::string Count(const std::string& folder, const char* pattern) {
  return std::to_string(
      QDir(QString::fromStdString(folder)).entryList({pattern}, QDir::Files).size());
}

// Sums all threads of the process, so a step that works in parallel can show more CPU seconds than
// elapsed ones.
double CpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  auto s = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
  return s(u.ru_utime) + s(u.ru_stime);
}

struct Row {
  std::string step;
  double seconds;
  double cpuSeconds;     // every thread's, user and system
  double firstProgress;  // < 0: none shown
  long peakKb;
  long afterKb;
  std::string note;
};

class Run {
 public:
  // The action returns the note for its row. The peak is reset before the clock starts and memory
  // is read after it stops, so neither counts in the time. Steps can't be nested: an inner one
  // would reset the peak and the progress watch of the outer.
  void Step(const std::string& name, const std::function<std::string()>& action) {
    ResetPeak();
    progress.Arm();
    const auto t0 = Clock::now();
    const double cpu0 = CpuSeconds();
    std::string note = action();
    const double s = std::chrono::duration<double>(Clock::now() - t0).count();
    const double cpu = CpuSeconds() - cpu0;
    progress.Disarm();
    const Memory m = ReadMemory();
    rows_.push_back({name, s, cpu, progress.First(), m.peakKb, m.rssKb, note});
    std::fprintf(stderr, "%-52s %8.2f s  cpu %7.2f s  peak %5ld MB  after %5ld MB  %s\n",
                 name.c_str(), s, cpu, m.peakKb / 1024, m.rssKb / 1024, note.c_str());
  }

  void Print(const std::string& load) const {
    std::printf("| step | time | cpu | first progress | peak RSS | RSS after | |\n");
    std::printf("|---|---:|---:|---:|---:|---:|---|\n");
    for (const Row& r : rows_) {
      char first[32] = "–";
      if (r.firstProgress >= 0) std::snprintf(first, sizeof first, "%.2f s", r.firstProgress);
      std::printf("| %s | %.2f s | %.2f s | %s | %ld MB | %ld MB | %s |\n", r.step.c_str(),
                  r.seconds, r.cpuSeconds, first, r.peakKb / 1024, r.afterKb / 1024,
                  r.note.c_str());
    }
    std::printf("\nload average (1, 5, 15 min): %s\n", load.c_str());
  }

  ProgressWatch progress;

 private:
  std::vector<Row> rows_;
};

// Controls are found by object name, the decimal text of their id. The result is null when no
// child of type T has that name, so type and id must fit together at each call.
template <class T>
T* Child(QWidget* screen, int id) {
  return screen->findChild<T*>(QString::number(id));
}

// With KALVORA_BENCH_SHOTS set to a folder, each screen is kept there as a
// picture once it is up, to be looked at.
void Settle(QWidget* screen, const char* shot = nullptr) {
  // Waits at most five seconds, then handles the events already queued, so that the first painting
  // counts in the step that opens the screen.
  QTest::qWaitForWindowExposed(screen, 5000);
  QCoreApplication::processEvents();
  const QByteArray folder = qgetenv("KALVORA_BENCH_SHOTS");
  if (shot && !folder.isEmpty()) screen->grab().save(QString(folder) + "/" + shot + ".png");
}

// Closes a screen as Esc does and lets Qt delete what it posted for deletion.
void Close(QDialog* screen) {
  // The screen must have been made with new, and the caller's pointer is dead afterwards. Deferred
  // deletions are sent explicitly because processEvents() doesn't carry them out here; without
  // that, their memory would still show in the RSS after closing.
  screen->reject();
  delete screen;
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
}

std::string FileSize(const std::string& path) {
  std::error_code ec;
  const auto bytes = std::filesystem::file_size(path, ec);
  if (ec) return "no file";
  char text[64];
  std::snprintf(text, sizeof text, "%.1f MB", bytes / 1e6);
  return text;
}

// The pages of a PDF as the PDF engine writes them: one page object each.
int PdfPages(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return 0;
  // The line end in the pattern keeps the page tree's "/Type /Pages" out of the count.
  return f.readAll().count("/Type /Page\n");
}

std::string NewestPdf(const std::string& folder) {
  QDir d(QString::fromStdString(folder));
  // QDir::Time puts the latest change first, so front() is the file just printed, provided the
  // step wrote one; otherwise an older PDF is described.
  const QStringList pdfs = d.entryList({"*.pdf"}, QDir::Files, QDir::Time);
  if (pdfs.isEmpty()) return "no PDF";
  return FileSize(d.filePath(pdfs.front()).toStdString()) + " PDF";
}

// The newest PDF's pages, and pages per second of the step's time.
std::string PagesOfNewestPdf(const std::string& folder, Clock::time_point since) {
  QDir d(QString::fromStdString(folder));
  const QStringList pdfs = d.entryList({"*.pdf"}, QDir::Files, QDir::Time);
  if (pdfs.isEmpty()) return "no PDF";
  const int pages = PdfPages(d.filePath(pdfs.front()));
  const double s = std::chrono::duration<double>(Clock::now() - since).count();
  char text[96];
  std::snprintf(text, sizeof text, "%d pages, %.0f pages/s, ", pages, pages / s);
  return text + NewestPdf(folder);
}

std::string Rows(size_t n) {
  return std::to_string(n) + " rows";
}

}  // namespace

int main(int argc, char** argv) {
  KeepLargeBlocksInHeap();  // as the station does
  // The count has to come first: an option in its place goes through atoi, gives 0 students and is
  // not seen as a mode.
  const int students = argc > 1 ? std::atoi(argv[1]) : 10000;
  const std::string mode = argc > 2 ? argv[2] : "";
  // Stays true for --browsing-only, so the full list print that this mode is there to profile
  // still runs.
  const bool fullPrints = mode != "--no-full-prints";
  const bool browsingOnly = mode == "--browsing-only";
  // Has to be set before the QApplication is made; a platform chosen by the caller is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  const std::string loadBefore = LoadAverage();
  const auto t0 = Clock::now();
  SchoolFixture school(students, MonthlyBook, true);
  if (!school.Ready()) return 1;
  school.Store().RebuildIndex();
  std::fprintf(stderr, "station of %d students × %d lines written in %.1f s at %s\n", students,
               kLinesPerBook, std::chrono::duration<double>(Clock::now() - t0).count(),
               school.Root().c_str());
  // Gives heap freed while the books were written back to the system, so that the first steps' RSS
  // doesn't start with those leftovers.
  malloc_trim(0);

  Run run;
  // Empty until the first step fills it, so that the application's start is timed. Declared before
  // bench and boxes, it is destroyed after them, and they never outlast the QApplication.
  std::unique_ptr<QApplication> app;
  BenchStation bench(school);
  StationConfig& config = bench.config;
  StationContext& context = bench.context;
  run.Step("start: application, fonts", [&] {
    app = std::make_unique<QApplication>(argc, argv);
    InstallFontSubstitutions();
    // This folder and the next are relative and end up under the station's root, where the print
    // steps look for their PDFs. The USB folder is a full path and stands in for the stick.
    config.listPdfFolder = "lists";
    config.certificatePdfFolder = "certificates";
    config.usbOutputFolder = school.Root() + "/usb";
    std::filesystem::create_directories(config.usbOutputFolder);
    const std::filesystem::path demo = std::filesystem::path(KALVORA_BINARY_DIR) / "demo-station";
    std::error_code ignored;
    for (const char* folder : {paths::kConfigFolder, paths::kPictureFolder})
      std::filesystem::copy(demo / folder, std::filesystem::path(school.Root()) / folder,
                            std::filesystem::copy_options::recursive, ignored);
    bench.settings.printThreshold = "20";
    context.pictureFolder = QString::fromStdString(school.Root() + "/PNG");
    return std::string();
  });
  BoxAnswerer boxes;
  const std::string lists = school.Root() + "/lists";

  // ---- F5 results browsing ----
  CDialogList* browser = nullptr;
  run.Step("F5 results browsing: open", [&] {
    browser = new CDialogList(context);
    browser->show();
    Settle(browser, "results-browsing");
    // Watched only once the screen is up, so this step reports no first progress; the list menu
    // and the batch screen are watched before the wait for their tables.
    run.progress.Watch(browser);
    return std::to_string(browser->names()->count()) + " names";
  });
  run.Step("F5: PageDown (first student, 60 lines)", [&] {
    QTest::keyClick(browser, Qt::Key_PageDown);
    Settle(browser, "results-browsing-student");
    return std::string();
  });
  run.Step("F5: F4 one student's list (PDF + CSV)", [&] {
    browser->button(CDialogList::kIdListPrint)->click();
    return NewestPdf(lists);
  });
  // With nobody selected, the outputs that follow cover all students instead of the one chosen
  // above.
  run.Step("F5: clear selection", [&] {
    browser->button(CDialogList::kIdClearSelection)->click();
    return std::string();
  });
  run.Step("F5: F4 all students' list, cancelled at first progress", [&] {
    // Counted before the click, so equal numbers on both sides of the arrow show that the
    // cancelled print added no PDF.
    const std::string pdfs = Count(lists, "*.pdf");
    CancelAtFirstProgress cancel(browser, browser->Progress());
    browser->button(CDialogList::kIdListPrint)->click();
    return "PDFs " + pdfs + " → " + Count(lists, "*.pdf") + ", CSV " + FileSize(browser->CsvPath());
  });
  if (fullPrints)
    run.Step("F5: F4 all students' list (PDF + CSV)", [&] {
      const auto t0 = Clock::now();
      browser->button(CDialogList::kIdListPrint)->click();
      return PagesOfNewestPdf(lists, t0) + ", CSV " + FileSize(browser->CsvPath());
    });
  run.Step("F5: F5 all students' CSV to USB", [&] {
    browser->button(CDialogList::kIdUsb)->click();
    return "CSV " + FileSize(config.usbOutputFolder + "/" + kAllStudentsCsvName);
  });
  run.Step("F5: close", [&] {
    Close(browser);
    return std::string();
  });
  if (browsingOnly) {
    run.Print(loadBefore + " before, " + LoadAverage() + " after");
    return 0;
  }

  // ---- F6 list menu and the three lists ----
  CDialogExList* menu = nullptr;
  run.Step("F6 list menu: open (students table)", [&] {
    menu = new CDialogExList(context);
    menu->show();
    run.progress.Watch(menu);
    // Waits up to ten minutes (600 000 ms) and handles events meanwhile, so loading and the
    // progress bar go on. The three lists below work on this table and have the menu as parent, so
    // it is closed after the last of them.
    QTest::qWaitFor([menu] { return menu->Loaded(); }, 600000);
    Settle(menu);
    return std::to_string(menu->Table().size()) + " students";
  });
  CDialogExListAL* list = nullptr;
  // The helpers capture list by reference and act on the list opened last. After closeList the
  // pointer is dead until the next openList, so the steps must keep the order open, use, close.
  auto openList = [&](ListType type) {
    list = new CDialogExListAL(context, menu->Table(), type, menu);
    list->show();
    Settle(list);
    run.progress.Watch(list);
    return Rows(list->Rows().size());
  };
  auto closeList = [&] {
    Close(list);
    return std::string();
  };
  auto print = [&] {
    const auto t0 = Clock::now();
    list->button(CDialogExListAL::kIdPrint)->click();
    return PagesOfNewestPdf(lists, t0);
  };
  auto usb = [&](const char* csv) {
    list->button(CDialogExListAL::kIdUsb)->click();
    return "CSV " + FileSize(config.usbOutputFolder + "/" + csv);
  };
  auto search = [&] {
    list->button(CDialogExListAL::kIdSearch)->click();
    return Rows(list->Rows().size());
  };

  run.Step("F6: F2 生徒名簿 open (search at once)", [&] { return openList(ListType::kLatest); });
  run.Step("F2: F9 FullDump.csv", [&] {
    QTest::keyClick(list, Qt::Key_F9);
    return FileSize(school.Root() + "/" + kFullDumpName);
  });
  run.Step("F2: F7 print (PDF + CSV)", print);
  run.Step("F2: close", closeList);

  run.Step("F6: F3 月間受験者名簿 open", [&] { return openList(ListType::kPeriod); });
  run.Step("F3: search 2019-11-01 … 2026-12-31", [&] {
    // The period runs from the earliest stamp a book can hold, 2019-11-01, past the last month of
    // a 60-line book, 2024-10, so no line falls outside it.
    SetPickedDate(Child<QDateEdit>(list, CDialogExListAL::kIdStartDate), {2019, 11, 1});
    SetPickedDate(Child<QDateEdit>(list, CDialogExListAL::kIdEndDate), {2026, 12, 31});
    const std::string rows = search();
    Settle(list, "period-list");
    return rows;
  });
  run.Step("F3: F8 CSV to USB", [&] { return usb("月間受験者名簿.csv"); });
  run.Step("F3: F7 print, cancelled at first progress", [&] {
    const std::string pdfs = Count(lists, "*.pdf");
    CancelAtFirstProgress cancel(list, list->Progress());
    list->button(CDialogExListAL::kIdPrint)->click();
    return "PDFs " + pdfs + " → " + Count(lists, "*.pdf");
  });
  if (fullPrints) run.Step("F3: F7 print (PDF + CSV)", print);
  run.Step("F3: close", closeList);

  run.Step("F6: F4 級別名簿 open", [&] { return openList(ListType::kGradeInPeriod); });
  run.Step("F4: search １５級, 2019-11-01 … 2026-12-31", [&] {
    SetPickedDate(Child<QDateEdit>(list, CDialogExListAL::kIdStartDate), {2019, 11, 1});
    SetPickedDate(Child<QDateEdit>(list, CDialogExListAL::kIdEndDate), {2026, 12, 31});
    Child<QComboBox>(list, CDialogExListAL::kIdGrade)->setCurrentIndex(kHighestGrade - 6);
    return search();
  });
  run.Step("F4: close", closeList);
  run.Step("F6: close list menu", [&] {
    Close(menu);
    return std::string();
  });

  // ---- F7 batch certificates ----
  CDialogListAL* batch = nullptr;
  run.Step("F7 batch certificates: open (table, search)", [&] {
    batch = new CDialogListAL(context);
    batch->show();
    run.progress.Watch(batch);
    QTest::qWaitFor([batch] { return batch->Loaded(); }, 600000);
    Settle(batch);
    return Rows(batch->Rows().size());
  });
  run.Step("F7: search all grades, all dates, double issue", [&] {
    SetPickedDate(Child<QDateEdit>(batch, CDialogListAL::kIdStartDate), {2019, 11, 1});
    SetPickedDate(Child<QDateEdit>(batch, CDialogListAL::kIdEndDate), {2026, 12, 31});
    Child<QComboBox>(batch, CDialogListAL::kIdLowerGrade)->setCurrentIndex(kHighestGrade - 1);
    Child<QCheckBox>(batch, CDialogListAL::kIdDoubleIssue)->setChecked(true);
    batch->button(CDialogListAL::kIdSearch)->click();
    Settle(batch, "batch-certificates");
    return Rows(batch->Rows().size());
  });
  run.Step("F7: F7 batch print of every row, cancelled at first progress", [&] {
    const std::string folder = school.Root() + "/certificates";
    CancelAtFirstProgress cancel(batch, batch->Progress());
    batch->button(CDialogListAL::kIdBatchPrint)->click();
    // No earlier step prints certificates, so the count shows what this print finished before it
    // was cancelled.
    return Count(folder, "*.pdf") + " PDF, " + Rows(batch->Rows().size()) + " again";
  });
  run.Step("F7: close", [&] {
    Close(batch);
    return std::string();
  });

  // ---- roster editing and data maintenance ----
  run.Step("roster editing: open", [&] {
    auto* roster = new CDialogRegEdt(context);
    roster->show();
    Settle(roster, "roster-editing");
    // Taken before Close, which deletes the screen. Both last screens are opened and closed within
    // one step, so their RSS after is that of the closed state.
    const std::string note = std::to_string(roster->rows().size()) + " rows";
    Close(roster);
    return note + " (closed)";
  });
  run.Step("data maintenance: open", [&] {
    auto* files = new CDialogDelFile(context);
    files->show();
    Settle(files);
    Close(files);
    return std::string("(closed)");
  });

  std::fflush(stderr);
  // The exit status is 0 whatever the notes say; a "no PDF" or "no file" shows only in the table
  // and the step lines.
  run.Print(loadBefore + " before, " + LoadAverage() + " after");
  return 0;
}
