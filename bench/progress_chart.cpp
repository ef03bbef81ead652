// The progress chart of a student with 120 lines in the record book: opening
// the chart screen (reading the book, the series and summary, the screen and
// its first paint; the goal is under 100 ms), and its parts one by one, and
// the one-page report printed to a PDF file.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>

#include "BenchStation.h"
#include "core/app/FrameSettings.h"
#include "core/print/ProgressReportComposer.h"
#include "ui/app/FontSubstitution.h"
#include "ui/app/StationContext.h"
#include "ui/lists/CDialogGraph.h"
#include "ui/lists/ProgressChartPainter.h"
#include "ui/print/ProgressReportPrinter.h"

namespace {

using namespace kalvora;
using namespace kalvora::bench;

constexpr int kLines = 120;
// Page size in dots, then in millimetres: 210 mm / 25.4 x 600 dpi = 4961 dots across, and 297 mm
// gives 7016 down. It has to agree with the resolution, page size and margins that ReportToPdf
// sets on its writer.
constexpr PageMetrics kA4At600Dpi{4961, 7016, 210, 297};

// Shared by the benchmarks through one pointer; main owns it and the context it borrows, and both
// must outlive the benchmark run.
struct Station {
  StationContext* context;
  CandidateRecord student;
};

void OpenChart(benchmark::State& state, Station* s) {
  for (auto _ : state) {
    CDialogGraph screen(*s->context, s->student);
    // grab() renders the widget without showing it, which puts layout and first paint inside the
    // timed pass.
    const QImage shown = screen.grab().toImage();
    // Every book line must give one point; a shorter chart would be timed as a faster one.
    if (screen.Progress().points.size() != kLines || shown.isNull())
      state.SkipWithError("chart incomplete");
  }
}

void BuildProgress(benchmark::State& state, Station* s) {
  // Read once before the loop, so the timing covers only the calculation and no disk access.
  const std::vector<ResultRecord> lines = s->context->store->ReadResultLines(s->student);
  for (auto _ : state) benchmark::DoNotOptimize(BuildStudentProgress(lines, {{2024, 6, 1}}));
}

void PaintChart(benchmark::State& state, Station* s) {
  const StudentProgress progress =
      BuildStudentProgress(s->context->store->ReadResultLines(s->student), {{2024, 6, 1}});
  QImage image(560, 460, QImage::Format_RGB32);
  for (auto _ : state) {
    // The painter ends at the close of each pass, before the next one opens on the same image.
    QPainter p(&image);
    PaintProgressChart(p, QRectF(image.rect()), progress, {2024, 6, 1});
  }
}

void ReportToPdf(benchmark::State& state, Station* s) {
  const StudentProgress progress =
      BuildStudentProgress(s->context->store->ReadResultLines(s->student), {{2024, 6, 1}});
  const ProgressReportData data{s->student.schoolName, s->student.name, s->student.birthDate,
                                {2024, 6, 1}};
  for (auto _ : state) {
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    QPdfWriter writer(&pdf);
    writer.setResolution(600);
    writer.setPageSize(QPageSize(QPageSize::A4));
    // With no margins the paintable area is the whole sheet, the same size as kA4At600Dpi.
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter p(&writer);
    PaintProgressReportPage(p, ComposeProgressReport(data, progress, kA4At600Dpi), progress,
                            data.printedOn);
    // QPdfWriter completes the document only when painting ends, so the size is checked after
    // this.
    p.end();
    if (pdf.size() == 0) state.SkipWithError("no PDF");
  }
}

}  // namespace

int main(int argc, char** argv) {
  // The platform plugin is chosen in the QApplication constructor, so the variable must be set
  // first.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  InstallFontSubstitutions();
  SchoolFixture school(1, [](int) {
    std::string book;
    for (int k = 0; k < kLines; ++k) book += BookLine(k).ToLine();
    return book;
  });
  if (!school.Ready()) return 1;
  BenchStation bench(school);
  StationContext& context = bench.context;
  context.pictureFolder = QString(KALVORA_BINARY_DIR) + "/demo-station/PNG";
  Station station{&context, StudentNumber(0)};

  using Bench = void (*)(benchmark::State&, Station*);
  const std::pair<const char*, Bench> benches[] = {
      {"OpenProgressChart/120 lines", OpenChart},
      {"BuildStudentProgress/120 lines", BuildProgress},
      {"PaintChart/120 lines", PaintChart},
      {"ProgressReportToPdf/120 lines", ReportToPdf}};
  for (const auto& [name, fn] : benches)
    benchmark::RegisterBenchmark(name, fn, &station)->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
