// The results browser on a generated school of 2000 students with 60 result
// lines each: opening it (the names list of every book), selecting a student
// (reading and sorting the book) and composing the all-students list (reading
// every book, then the page grid for an A4 page at 600 dpi).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QApplication>
#include <QListWidget>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/app/FrameSettings.h"
#include "core/print/ResultListComposer.h"
#include "core/rules/GradeCatalogue.h"
#include "core/store/RecordStore.h"
#include "core/text/Cp932.h"
#include "core/text/DateText.h"
#include "ui/app/StationContext.h"
#include "ui/controls/CListCtrlSP.h"
#include "ui/lists/CDialogList.h"

namespace {

using namespace kalvora;

constexpr int kStudents = 2000;
constexpr int kLinesPerBook = 60;
constexpr PageMetrics kA4At600Dpi{4961, 7016, 210, 297};

ResultRecord BookLine(int k) {
  int day = k * 7;
  std::string stamp = FormatStamp(2015 + day / 336, 1 + day / 28 % 12, 1 + day % 28, 16, k % 60);
  bool pass = k % 3 == 2;
  std::string grade = GradeNameFromIndex(1 + k / 3 % 30);
  if (k == 0) return {stamp, grade, "CR0", Utf8ToCp932("　"), Utf8ToCp932("　")};
  return {stamp, grade, pass ? "90" : "50", Utf8ToCp932(pass ? "合格" : "　"), Utf8ToCp932("　")};
}

void WriteSchool(const RecordStore& store) {
  std::string book;
  for (int k = 0; k < kLinesPerBook; ++k) book += BookLine(k).ToLine();
  for (int i = 0; i < kStudents; ++i) {
    const std::string name = Utf8ToCp932("生徒") + std::to_string(i);
    const std::string birth = FormatDate(2005 + i % 10, 1 + i % 12, 1 + i % 28);
    std::ofstream(store.RecordBookPath(name, birth), std::ios::binary) << book;
  }
}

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
    const ResultListDocument list = screen.CurrentList();
    const ResultListGrid grid = ComposeResultList(list, kA4At600Dpi);
    if (grid.pages.size() != kStudents * kLinesPerBook / kResultRowsPerPage)
      state.SkipWithError("pages missing");
  }
}

void ComposeGridOnly(benchmark::State& state, StationContext* context) {
  CDialogList screen(*context);
  const ResultListDocument list = screen.CurrentList();
  for (auto _ : state) benchmark::DoNotOptimize(ComposeResultList(list, kA4At600Dpi));
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  std::string root = (std::filesystem::temp_directory_path() / "kalvora-bench-XXXXXX").string();
  if (!mkdtemp(root.data())) return 1;
  RecordStore store;
  store.Setup(root, "A:", BodyFromSystemId("504").value());
  store.BuildFolders();
  WriteSchool(store);
  StationConfig config;
  config.dataRoot = root;
  config.body = *BodyFromSystemId("504");
  FrameSettings settings;
  settings.schoolName = Utf8ToCp932("コルベナ珠算教室");
  settings.schoolNumber = "0123";
  StationContext context;
  context.config = &config;
  context.settings = &settings;
  context.store = &store;

  benchmark::RegisterBenchmark("OpenResultsBrowser/2000x60", OpenBrowser, &context)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("SelectStudent/2000x60", SelectStudent, &context)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("AllStudentsList/read+compose/2000x60", ComposeAllStudentsList,
                               &context)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("AllStudentsList/compose/2000x60", ComposeGridOnly, &context)
      ->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::filesystem::remove_all(root);
  return 0;
}
