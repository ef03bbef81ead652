// The store on a generated school of 2000 students with 60 result lines each:
// index rebuild, loading every book, one merge, finds in the entry list.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/app/CandidateRecord.h"
#include "core/rules/GradeCatalogue.h"
#include "core/store/RecordStore.h"
#include "core/text/Cp932.h"
#include "core/text/DateText.h"

namespace {

using namespace kalvora;

constexpr int kStudents = 2000;
constexpr int kLinesPerBook = 60;

CandidateRecord StudentNumber(int i) {
  CandidateRecord c;
  c.schoolNumber = "0123";
  c.schoolName = Utf8ToCp932("コルベナ珠算教室");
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
  std::ofstream entries(store.NamePath() + "/NMDCLicenseEntryK.dat", std::ios::binary);
  for (int i = 0; i < kStudents; ++i) {
    CandidateRecord c = StudentNumber(i);
    std::ofstream(store.RecordBookPath(c.name, c.birthDate), std::ios::binary) << book;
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
  std::string root = (std::filesystem::temp_directory_path() / "kalvora-bench-XXXXXX").string();
  if (!mkdtemp(root.data())) return 1;
  RecordStore store;
  store.Setup(root, "A:", BodyFromSystemId("504").value());
  store.BuildFolders();
  WriteSchool(store);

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
  std::filesystem::remove_all(root);
  return 0;
}
