// The results browser on a generated school of 2000 students with 60 result
// lines each: opening it (the names list of every book), selecting a student
// (reading and sorting the book) and composing the all-students list page by
// page for an A4 page at 600 dpi (every book read as its turn comes).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QListWidget>
#include <memory>

#include "BenchStation.h"
#include "core/app/FrameSettings.h"
#include "core/print/ResultListComposer.h"
#include "core/text/Cp932.h"
#include "ui/app/StationContext.h"
#include "ui/controls/CListCtrlSP.h"
#include "ui/lists/CDialogList.h"

namespace {

using namespace kalvora;
using namespace kalvora::bench;

constexpr PageMetrics kA4At600Dpi{4961, 7016, 210, 297};

void OpenBrowser(benchmark::State& state, StationContext* context) {
  for (auto _ : state) {
    CDialogList screen(*context);
    if (screen.names()->count() != kStudents) state.SkipWithError("names missing");
  }
}

void SelectStudent(benchmark::State& state, StationContext* context) {
  CDialogList screen(*context);
  int n = 0;
  for (auto _ : state) {
    screen.names()->setCurrentRow(n);
    n = (n + 997) % kStudents;
    if (screen.results()->topLevelItemCount() != kLinesPerBook) state.SkipWithError("lines missing");
  }
}

void ComposeAllStudentsList(benchmark::State& state, StationContext* context) {
  CDialogList screen(*context);
  for (auto _ : state) {
    std::unique_ptr<BookRows> rows = screen.CurrentRows();
    ResultListPages pages(kA4At600Dpi, "", screen.CurrentTitle());
    ResultListPage page;
    int count = 0;
    while (pages.Next(*rows, page)) ++count;
    if (count != kStudents * kLinesPerBook / kResultRowsPerPage) state.SkipWithError("pages missing");
  }
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  SchoolFixture school;
  if (!school.Ready()) return 1;
  BenchStation bench(school);
  StationContext& context = bench.context;

  benchmark::RegisterBenchmark("OpenResultsBrowser/2000x60", OpenBrowser, &context)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("SelectStudent/2000x60", SelectStudent, &context)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("AllStudentsList/read+compose pages/2000x60", ComposeAllStudentsList,
                               &context)
      ->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
