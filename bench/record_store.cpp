// The store on a generated school of 2000 students with 60 result lines each:
// index rebuild, loading every book, one merge, finds in the entry list.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "SchoolFixture.h"

namespace {

using namespace kalvora;
using namespace kalvora::bench;

// The exam entry list of the school: every student, at one of the first grades.
void WriteEntryList(const RecordStore& store) {
  std::ofstream entries(store.NamePath() + "/NMDCLicenseEntryK.dat", std::ios::binary);
  for (int i = 0; i < kStudents; ++i) {
    CandidateRecord c = StudentNumber(i);
    entries << RosterEntry{c.birthDate, c.name, GradeNameFromIndex(1 + i % 20), " "}.ToLine();
  }
}

void RebuildIndex(benchmark::State& state, RecordStore* store) {
  for (auto _ : state) benchmark::DoNotOptimize(store->RebuildIndex());
}

void LoadEveryBook(benchmark::State& state, RecordStore* store) {
  for (auto _ : state) {
    std::vector<StudentBook> books = store->LoadStudentBooks();
    if (books.size() != kStudents || books.back().lines.size() != kLinesPerBook) {
      state.SkipWithError("school not loaded");
    }
  }
}

// One result screen's worth: write the pending file and merge it. Each pass
// goes to another student with a later stamp, so books grow by one line at most.
void MergeOneResult(benchmark::State& state, RecordStore* store) {
  int serial = 0;
  for (auto _ : state) {
    CandidateRecord c = StudentNumber(serial % kStudents);
    int minute = serial / kStudents;
    ResultRecord r{FormatStamp(2030, 1, 1 + minute / 1440 % 28, minute / 60 % 24, minute % 60),
                   GradeNameFromIndex(5), "80", Utf8ToCp932("合格"), ""};
    std::string path;
    store->WritePendingResult(c, r.ToFields(), path);
    store->MergePendingResults();
    ++serial;
  }
}

void FindEntries(benchmark::State& state, RecordStore* store, LookupMode mode) {
  CandidateRecord last = StudentNumber(kStudents - 1);
  for (auto _ : state) {
    int number = 0;
    RosterEntry out;
    store->FindEntries(last, mode, number, out);
    if (number < 1) state.SkipWithError("student not found");
  }
}

}  // namespace

int main(int argc, char** argv) {
  SchoolFixture school;
  if (!school.Ready()) return 1;
  RecordStore& store = school.Store();
  WriteEntryList(store);

  benchmark::RegisterBenchmark("RebuildIndex/2000x60", RebuildIndex, &store)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("LoadEveryBook/2000x60", LoadEveryBook, &store)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("MergeOneResult/60lines", MergeOneResult, &store)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("FindEntries/2000/byBoth", FindEntries, &store, LookupMode::kBoth)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("FindEntries/2000/byBirthDate", FindEntries, &store,
                               LookupMode::kBirthDate)
      ->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
