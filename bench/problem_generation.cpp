// Time to generate a whole test: every grade of the three demo bodies' sets and
// every generator type at the digits and counts it is used with. Reports per
// benchmark the median and worst time of one GenerateTest call and the refused
// attempts (questions generated and not taken) per test. Times are the
// thread's CPU time, so that other work on a shared machine does not show as
// a slow test.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "core/platform/FileSystem.h"
#include "core/rules/FileKey.h"
#include "core/rules/ProblemBank.h"
#include "core/rules/RecordFile.h"
#include "core/text/Format.h"

namespace {

using kalvora::ProblemBank;

struct Summary {
  explicit Summary(const char* n) : name(n) {}
  const char* name;
  std::vector<double> times;  // microseconds per test
  long refused = 0, tests = 0;
  int maxRefused = 0;
};
Summary demoSummary{"demo sets"}, typeSummary{"generator types"};

double ThreadMicroseconds() {
  timespec t;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1e6 + t.tv_nsec / 1e3;
}

void RunGrade(benchmark::State& state, ProblemBank& bank, int set, int grade, Summary& summary) {
  bank.SelectSet(set);
  std::vector<double> times;
  long refused = 0;
  int maxRefused = 0;
  uint32_t seed = 1;
  for (auto _ : state) {
    bank.Seed(seed++);
    const double start = ThreadMicroseconds();
    bool ok = bank.GenerateTest(grade);
    const double us = ThreadMicroseconds() - start;
    if (!ok) state.SkipWithError("GenerateTest failed");
    times.push_back(us);
    int r = bank.LastGeneration().refusedAttempts;
    refused += r;
    maxRefused = std::max(maxRefused, r);
  }
  std::sort(times.begin(), times.end());
  state.counters["median_us"] = times[times.size() / 2];
  state.counters["worst_us"] = times.back();
  state.counters["refused_per_test"] = static_cast<double>(refused) / times.size();
  state.counters["max_refused"] = maxRefused;
  summary.times.insert(summary.times.end(), times.begin(), times.end());
  summary.refused += refused;
  summary.tests += static_cast<long>(times.size());
  summary.maxRefused = std::max(summary.maxRefused, maxRefused);
}

struct TypeCase {
  int type, digits, count;
};

// Generator types at the settings of the demo sets, and some heavier ones.
const std::vector<TypeCase> kTypeCases = {
    {1, 1, 4},   {1, 1, 10},   {1, 2, 7},    {1, 2, 10},  {1, 3, 10},  {1, 3, 15},  {1, 3, 30},
    {2, 1, 4},   {2, 1, 5},    {2, 2, 5},    {2, 3, 5},   {10, 1, 3},  {10, 2, 5},  {20, 1, 4},
    {30, 1, 4},  {40, 1, 3},   {50, 1, 3},   {50, 1, 4},  {50, 2, 5},  {28, 1, 3},  {28, 1, 4},
    {43, 1, 3},  {43, 1, 4},   {56, 1, 4},   {105, 2, 3}, {106, 2, 4}, {107, 2, 3}, {111, 2, 4},
    {112, 2, 3}, {119, 1, 3},  {120, 1, 3},  {121, 1, 2}, {202, 1, 4}, {202, 1, 5}, {202, 2, 5},
    {203, 1, 5}, {203, 2, 10}, {203, 3, 10},
};

// A station whose one set has a grade line per case, grade = case number + 1.
bool WriteTypeStation(const std::string& root) {
  using namespace kalvora;
  const std::string config = fs::Join(root, "初期設定");
  fs::MakeDirectories(config);
  std::vector<std::string> set = {"$1\ttypes", "$2\tbench", "$3\t10\t7", "!"};
  for (size_t i = 0; i < kTypeCases.size(); ++i) {
    const auto& c = kTypeCases[i];
    set.push_back(StringPrintf("%zu\t%d\t%d\t5000\t%d\t0\t-\tx\t%zu\t0", i + 1, c.digits, c.count,
                               c.type, i + 1));
  }
  return WriteRecordFileAtomic(fs::Join(config, "SKFORM00.dat"), kFileKey,
                               {"$9\t1", "$8\tbench\tTYPES.dat\t1"}) &&
         WriteRecordFileAtomic(fs::Join(config, "TYPES.dat"), kFileKey, set);
}

void PrintSummary(Summary& summary) {
  auto& t = summary.times;
  if (t.empty()) return;
  std::sort(t.begin(), t.end());
  std::printf(
      "%s: %ld tests, median %.1f us, worst %.1f us, refused attempts %ld "
      "(%.2f per test, at most %d in one test)\n",
      summary.name, summary.tests, t[t.size() / 2], t.back(), summary.refused,
      static_cast<double>(summary.refused) / summary.tests, summary.maxRefused);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  const std::string demo = std::string(KALVORA_BINARY_DIR) + "/demo-station";
  static ProblemBank demoBank(1), typeBank(1);
  if (!demoBank.Load(demo)) {
    std::fprintf(stderr, "no demo station at %s: build the demo_station target first\n",
                 demo.c_str());
    return 1;
  }
  const std::string types =
      (std::filesystem::temp_directory_path() / "kalvora-bench-types").string();
  if (!WriteTypeStation(types) || !typeBank.Load(types)) {
    std::fprintf(stderr, "cannot write the generator station at %s\n", types.c_str());
    return 1;
  }
  for (int set = 1; set <= 3; ++set) {
    for (int grade = 1; grade <= 30; ++grade) {
      benchmark::RegisterBenchmark(
          kalvora::StringPrintf("demo/set%d/grade%02d", set, grade).c_str(),
          [set, grade](benchmark::State& s) { RunGrade(s, demoBank, set, grade, demoSummary); })
          ->Iterations(300);
    }
  }
  for (size_t i = 0; i < kTypeCases.size(); ++i) {
    const auto& c = kTypeCases[i];
    benchmark::RegisterBenchmark(
        kalvora::StringPrintf("type%d/digits%d/count%d", c.type, c.digits, c.count).c_str(),
        [i](benchmark::State& s) {
          RunGrade(s, typeBank, 1, static_cast<int>(i) + 1, typeSummary);
        })
        ->Iterations(300);
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::printf("\n");
  PrintSummary(demoSummary);
  PrintSummary(typeSummary);
  std::filesystem::remove_all(types);
  return 0;
}
