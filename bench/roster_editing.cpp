// Opening roster editing on a generated school of 2000 students with 60
// result lines each (every book also has its entry-list line): the merge of
// books and entry list alone, and the whole dialog with its list filled.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QApplication>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/app/CandidateRecord.h"
#include "core/problems/grades/GradeCatalogue.h"
#include "core/roster/RosterTable.h"
#include "core/store/RecordStore.h"
#include "core/text/Cp932.h"
#include "core/text/DateText.h"
#include "ui/app/StationContext.h"
#include "ui/controls/CListCtrlSP.h"
#include "ui/roster/CDialogRegEdt.h"

namespace {

using namespace kalvora;

constexpr int kStudents = 2000;
constexpr int kLinesPerBook = 60;

// Names are unique through the number; birth dates repeat every 420 students. Student 13 is born
// on 14 February 2008. Days stop at 28, so every date exists in every month.
CandidateRecord StudentNumber(int i) {
  CandidateRecord c;
  c.name = Utf8ToCp932("生徒") + std::to_string(i);
  c.birthDate = FormatDate(2005 + i % 10, 1 + i % 12, 1 + i % 28);
  return c;
}

// The book text is built once and written for every student. The folders must exist already, as an
// output stream creates none.
void WriteSchool(const RecordStore& store) {
  std::string book;
  for (int k = 0; k < kLinesPerBook; ++k) {
    int day = k * 7;
    std::string stamp = FormatStamp(2015 + day / 336, 1 + day / 28 % 12, 1 + day % 28, 16, k % 60);
    book += ResultRecord{stamp, GradeNameFromIndex(1 + k / 3 % 30), k == 0 ? "CR0" : "90",
                         Utf8ToCp932("　"), Utf8ToCp932("　")}
                .ToLine();
  }
  std::ofstream entries(store.NamePath() + "/NMDCLicenseEntryK.dat", std::ios::binary);
  for (int i = 0; i < kStudents; ++i) {
    CandidateRecord c = StudentNumber(i);
    // The temporary stream closes at the end of the statement, so only one book is open at a time.
    std::ofstream(store.RecordBookPath(c.name, c.birthDate), std::ios::binary) << book;
    entries << RosterEntry{c.birthDate, c.name, GradeNameFromIndex(1 + i % 20), " "}.ToLine();
  }
}

void MergeRoster(benchmark::State& state, RecordStore* store) {
  for (auto _ : state) {
    // Listing the books and reading the entries are timed along with the merge. Each student has
    // both a book and an entry, so 2000 rows mean that the pairs were joined.
    std::vector<RosterRow> rows = BuildRoster(store->ListRecordBooks(), store->ReadAllEntries());
    if (rows.size() != kStudents) state.SkipWithError("roster not merged");
  }
}

void OpenRosterEditing(benchmark::State& state, StationContext* context) {
  for (auto _ : state) {
    CDialogRegEdt dialog(*context);
    if (dialog.list()->topLevelItemCount() != kStudents) state.SkipWithError("roster not listed");
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Must come before QApplication, which picks its platform when constructed; a platform already
  // set is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  std::string root = (std::filesystem::temp_directory_path() / "kalvora-bench-XXXXXX").string();
  // mkdtemp replaces the X's in root itself, so root is the real folder from here on.
  if (!mkdtemp(root.data())) return 1;
  RecordStore store;
  store.Setup(root, "A:", BodyFromSystemId("504").value());
  store.BuildFolders();
  WriteSchool(store);
  StationContext context;
  context.store = &store;
  context.pictureFolder = QString::fromStdString(root + "/PNG");

  benchmark::RegisterBenchmark("MergeRoster/2000x60", MergeRoster, &store)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("OpenRosterEditing/2000x60", OpenRosterEditing, &context)
      ->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::filesystem::remove_all(root);
  return 0;
}
