// The list screens on a generated school of 2000 students with 60 result lines
// each: loading the students table, each search, composing the printed list
// page by page and the full dump.
#include <benchmark/benchmark.h>

#include <string>

#include "SchoolFixture.h"
#include "core/lists/ListExports.h"
#include "core/lists/ListSearch.h"
#include "core/lists/ListTypes.h"
#include "core/lists/StudentsTable.h"
#include "core/print/ResultListComposer.h"
#include "core/text/Cp932.h"

namespace {

using namespace kalvora;
using namespace kalvora::bench;

// Lines span 2015-01-01 … 2016-03; one month in the middle and the whole range.
constexpr DatePeriod kOneMonth{20150601, 20150630};
// A month whose passes are of certificate grades (１０級 and up).
constexpr DatePeriod kCertificateMonth{20150901, 20150930};
// Wider than any date the fixture writes, so a search over it filters by type and grade alone.
constexpr DatePeriod kEverything{20000101, 20991231};
// Pixels first, then millimetres: 210 mm / 25.4 × 600 = 4960 and 297 mm / 25.4 × 600 = 7015, both
// rounded down. Change the two pairs together.
constexpr PageMetrics kA4At600Dpi{4960, 7015, 210, 297};

// Times a full read of the school from disk. The size check covers the number of students and the
// last student's lines, so a partly read school is reported as an error and not as a fast load.
void LoadTable(benchmark::State& state, const RecordStore* store) {
  int steps = 0;
  for (auto _ : state) {
    StudentsTable table = LoadStudentsTable(*store, [&steps](int) { ++steps; });
    if (table.size() != kStudents || table.back().lines.size() != kLinesPerBook)
      state.SkipWithError("school not loaded");
  }
  // Uses the count the callback made, so the compiler cannot drop it as unused work.
  benchmark::DoNotOptimize(steps);
}

// The rows counter holds the last pass's result size; it shows how much a search found, which the
// time must be read against. main passes -1 as pick except for the one-grade search.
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
  // Searched once, before the timed loop, so that only composing is measured.
  const std::vector<ListRow> rows = SearchList(*table, type, period, -1);
  size_t pages = 0;
  for (auto _ : state) {
    // Source and composer are built anew for each pass, so every pass starts at the first row and
    // first page.
    SelectedRows source(*table, rows);
    ResultListPages composer(kA4At600Dpi, Utf8ToCp932("珠算教室"), TextsOf(type).title,
                             {true});
    ResultListPage page;
    // Reset per pass, so the counter gives the pages of one list and not the sum over all
    // iterations.
    pages = 0;
    while (composer.Next(source, page)) ++pages;
  }
  state.counters["rows"] = static_cast<double>(rows.size());
  state.counters["pages"] = static_cast<double>(pages);
}

// Builds the dump in memory only; no file is written, so the time contains no disk output.
void FullDump(benchmark::State& state, const StudentsTable* table) {
  size_t bytes = 0;
  for (auto _ : state) bytes = FullDumpBytes(*table).size();
  state.counters["bytes"] = static_cast<double>(bytes);
}

}  // namespace

// The benchmarks are registered with pointers to the store and table on this stack frame, so both
// must outlive RunSpecifiedBenchmarks. The searches share one table loaded up front; only
// LoadTable reads the folder again.
int main(int argc, char** argv) {
  SchoolFixture school;
  if (!school.Ready()) return 1;
  const RecordStore& store = school.Store();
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
  // Returning destroys the fixture, which deletes the temporary school.
  return 0;
}
