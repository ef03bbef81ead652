// The list screens on a generated school of 2000 students with 60 result lines
// each: loading the students table, each search, composing the printed list
// and the full dump.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/app/CandidateRecord.h"
#include "core/lists/ListExports.h"
#include "core/lists/ListSearch.h"
#include "core/lists/ListTypes.h"
#include "core/lists/StudentsTable.h"
#include "core/print/ResultListComposer.h"
#include "core/rules/GradeCatalogue.h"
#include "core/store/RecordStore.h"
#include "core/text/Cp932.h"
#include "core/text/DateText.h"

namespace {

using namespace kalvora;

constexpr int kStudents = 2000;
constexpr int kLinesPerBook = 60;
// Lines span 2015-01-01 … 2016-03; one month in the middle and the whole range.
constexpr DatePeriod kOneMonth{20150601, 20150630};
// A month whose passes are of certificate grades (１０級 and up).
constexpr DatePeriod kCertificateMonth{20150901, 20150930};
constexpr DatePeriod kEverything{20000101, 20991231};
constexpr PageMetrics kA4At600Dpi{4960, 7015, 210, 297};

CandidateRecord StudentNumber(int i) {
  CandidateRecord c;
  c.name = Utf8ToCp932("生徒") + std::to_string(i);
  c.birthDate = FormatDate(2005 + i % 10, 1 + i % 12, 1 + i % 28);
  return c;
}

// Line k of a book: the registration, then one exam a week, a pass every third.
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
    CandidateRecord c = StudentNumber(i);
    std::ofstream(store.RecordBookPath(c.name, c.birthDate), std::ios::binary) << book;
  }
}

void LoadTable(benchmark::State& state, const RecordStore* store) {
  int steps = 0;
  for (auto _ : state) {
    StudentsTable table = LoadStudentsTable(*store, [&steps](int) { ++steps; });
    if (table.size() != kStudents || table.back().lines.size() != kLinesPerBook)
      state.SkipWithError("school not loaded");
  }
  benchmark::DoNotOptimize(steps);
}

void Search(benchmark::State& state, const StudentsTable* table, ListType type, DatePeriod period,
            int pick) {
  size_t rows = 0;
  for (auto _ : state) rows = SearchList(*table, type, period, pick).size();
  state.counters["rows"] = static_cast<double>(rows);
}

void Batch(benchmark::State& state, const StudentsTable* table, BatchSearch search) {
  size_t rows = 0;
  for (auto _ : state) rows = SearchBatch(*table, search).size();
  state.counters["rows"] = static_cast<double>(rows);
}

void ComposeList(benchmark::State& state, const StudentsTable* table, ListType type,
                 DatePeriod period) {
  const std::vector<ListRow> rows = SearchList(*table, type, period, -1);
  size_t pages = 0;
  for (auto _ : state) {
    ResultListDocument doc = SelectedListDocument(*table, rows, Utf8ToCp932("珠算教室"),
                                                  TextsOf(type).title);
    pages = ComposeResultList(doc, kA4At600Dpi, {true}).pages.size();
  }
  state.counters["rows"] = static_cast<double>(rows.size());
  state.counters["pages"] = static_cast<double>(pages);
}

void FullDump(benchmark::State& state, const StudentsTable* table) {
  size_t bytes = 0;
  for (auto _ : state) bytes = FullDumpBytes(*table).size();
  state.counters["bytes"] = static_cast<double>(bytes);
}

}  // namespace

int main(int argc, char** argv) {
  std::string root = (std::filesystem::temp_directory_path() / "kalvora-bench-XXXXXX").string();
  if (!mkdtemp(root.data())) return 1;
  RecordStore store;
  store.Setup(root, "A:", BodyFromSystemId("504").value());
  store.BuildFolders();
  WriteSchool(store);
  const StudentsTable table = LoadStudentsTable(store);
  const int kyu15 = kHighestGrade - 6;

  auto ms = [](benchmark::internal::Benchmark* b) { b->Unit(benchmark::kMillisecond); };
  ms(benchmark::RegisterBenchmark("LoadStudentsTable/2000x60", LoadTable, &store));
  ms(benchmark::RegisterBenchmark("Search/type1/latest", Search, &table, ListType::kLatest,
                                  kEverything, -1));
  ms(benchmark::RegisterBenchmark("Search/type2/oneMonth", Search, &table, ListType::kPeriod,
                                  kOneMonth, -1));
  ms(benchmark::RegisterBenchmark("Search/type2/everything", Search, &table, ListType::kPeriod,
                                  kEverything, -1));
  ms(benchmark::RegisterBenchmark("Search/type3/oneGradeEverything", Search, &table,
                                  ListType::kGradeInPeriod, kEverything, kyu15));
  ms(benchmark::RegisterBenchmark("Search/batch/defaultGradesOneMonth", Batch, &table,
                                  BatchSearch{kCertificateMonth, 0, 19, false}));
  ms(benchmark::RegisterBenchmark("Search/batch/allGradesEverythingDoubleIssue", Batch, &table,
                                  BatchSearch{kEverything, 0, 29, true}));
  ms(benchmark::RegisterBenchmark("ComposePrintedList/type1", ComposeList, &table,
                                  ListType::kLatest, kEverything));
  ms(benchmark::RegisterBenchmark("ComposePrintedList/type2/everything", ComposeList, &table,
                                  ListType::kPeriod, kEverything));
  ms(benchmark::RegisterBenchmark("FullDump/2000x60", FullDump, &table));
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::filesystem::remove_all(root);
  return 0;
}
