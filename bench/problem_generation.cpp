// Time to generate a whole test: every grade of the three demo bodies' sets and
// every generator type at the digits and counts it is used with. Reports per
// benchmark the median and worst time of one GenerateTest call and the refused
// attempts (questions generated and not taken) per test. Times are the
// thread's CPU time, so that other work on a shared machine does not show as
// a slow test.
//
// Then the grid: every generator type × digits 1–3 × 2–30 numbers, a few test
// builds each within the exam start's time budget (wall time), and which
// combinations build slowly or not at all. --grid-only skips the rest,
// --no-grid skips the grid.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "core/platform/FileSystem.h"
#include "core/problems/assembly/ProblemBank.h"
#include "core/problems/files/FileKey.h"
#include "core/problems/files/RecordFile.h"
#include "core/problems/generators/AbacusGenerators.h"
#include "core/text/Format.h"

namespace {

using kalvora::ProblemBank;

// Collects the raw times of many RunGrade calls, so the printed median is taken over all tests of
// a group and not over the medians of its grades.
struct Summary {
  explicit Summary(const char* n) : name(n) {}
  const char* name;
  std::vector<double> times;  // microseconds per test
  long refused = 0, tests = 0;
  int maxRefused = 0;
};
Summary demoSummary{"demo sets"}, typeSummary{"generator types"};

// Counts from an arbitrary start, so only the difference of two readings on the same thread means
// anything.
double ThreadMicroseconds() {
  timespec t;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1e6 + t.tv_nsec / 1e3;
}

// Seeds run 1, 2, 3 and so on from the start of each call, so a grade gets the same seeds in every
// run and times can be compared between builds of the program.
void RunGrade(benchmark::State& state, ProblemBank& bank, int set, int grade, Summary& summary) {
  bank.SelectSet(set);
  std::vector<double> times;
  long refused = 0;
  int maxRefused = 0;
  uint32_t seed = 1;
  for (auto _ : state) {
    // Seeding stays before the first clock reading, so it is not part of the reported times.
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
  // After the sort, 300 times give element 150, the upper of the two middle ones. This and back()
  // need at least one pass, which the fixed iteration count provides.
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
    // The line puts digits and count before the type, unlike TypeCase. The eighth case {2, 1, 4}
    // becomes "8 1 4 5000 2 0 - x 8 0", with tabs between the fields.
    set.push_back(StringPrintf("%zu\t%d\t%d\t5000\t%d\t0\t-\tx\t%zu\t0", i + 1, c.digits, c.count,
                               c.type, i + 1));
  }
  // The form file names TYPES.dat as its only set, so that name must stay equal to the one written
  // next. If the first write fails, the second is not tried.
  return WriteRecordFileAtomic(fs::Join(config, "SKFORM00.dat"), kFileKey,
                               {"$9\t1", "$8\tbench\tTYPES.dat\t1"}) &&
         WriteRecordFileAtomic(fs::Join(config, "TYPES.dat"), kFileKey, set);
}

// Sorts the summary's own times in place. A benchmark filter can leave a group without a single
// run; the early return then keeps the division by tests and back() from running on nothing.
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

// The grid. A build slower than this is reported as slow.
constexpr double kSlowMs = 100;
constexpr int kGridBuilds = 3;
const int kGridTypes[] = {1,   2,   10,  20,  30,  40,  50,  28,  43,  56,
                          105, 106, 107, 111, 112, 119, 120, 121, 202, 203};

// kUnfit, kFails and kOutOfTime all mean that a build was refused and differ in the reason; kOk
// and kSlow mean that every build succeeded.
enum class Outcome { kOk, kSlow, kUnfit, kFails, kOutOfTime };

struct Cell {
  Outcome outcome = Outcome::kOk;
  double maxMs = 0;
};

// Drives the generator and assembler directly, without a station on disk. The seeds are fixed at 1
// to 3, so a cell gets the same random start each time, and the first failing build decides its
// outcome.
Cell BuildCell(int type, int digits, int count) {
  using namespace kalvora;
  // One test object is reused by all calls and overwritten by each build, so this function must
  // not run on two threads at once.
  static GeneratedTest test;
  GradeEntry line;
  line.gradeIndex = 1;
  line.digits = digits;
  line.numberCount = count;
  line.generatorType = type;
  RandomSource random(1);
  QuestionGenerator generator(random);
  generator.Reset("");
  generator.SetGrade(line);
  MonotonicClock clock;
  Cell cell;
  for (uint32_t seed = 1; seed <= kGridBuilds; ++seed) {
    random.Seed(seed);
    GenerationStats stats;
    // Stats and assembler are new for each build and the time budget is handed over per build, so
    // one combination may use up to three budgets.
    TestAssembler assembler(generator, random, test, stats, {&clock, kGenerationBudgetMs});
    const auto start = std::chrono::steady_clock::now();
    const bool ok = assembler.Run(kMaxQuestionsPerTest, 0, "");
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    // Taken before the check for failure, so the time of a failing build counts too.
    cell.maxMs = std::max(cell.maxMs, ms);
    if (!ok) {
      // The timeout is asked first: a combination that ran out of time is reported so even if
      // GeneratorFitProblem would also object to it.
      cell.outcome = stats.timedOut                             ? Outcome::kOutOfTime
                     : GeneratorFitProblem(type, digits, count) ? Outcome::kUnfit
                                                                : Outcome::kFails;
      return cell;
    }
  }
  // A build of exactly 100 ms still counts as ok.
  if (cell.maxMs > kSlowMs) cell.outcome = Outcome::kSlow;
  return cell;
}

// "5-9 12" from the counts with the outcome.
std::string Counts(const std::vector<Cell>& cells, Outcome outcome, bool withMs) {
  std::string text;
  for (int c = 2; c <= 30; ++c) {
    if (cells[c].outcome != outcome) continue;
    // The bounds matter: cells 0 and 1 are never built but hold the default kOk, so without c > 2
    // an ok count of 2 would look like the middle of a run. For 5 to 9 and 12, the 5 opens the
    // run, 6 to 8 print nothing, 9 adds "-9" and 12 stands alone.
    const bool runs = c > 2 && cells[c - 1].outcome == outcome;
    const bool continues = c < 30 && cells[c + 1].outcome == outcome;
    // With times, each count is printed singly, as each has its own.
    if (withMs) {
      text += kalvora::StringPrintf(" %d (%.0f ms)", c, cells[c].maxMs);
    } else if (!runs) {
      text += " " + std::to_string(c);
    } else if (!continues) {
      text += "-" + std::to_string(c);
    }
  }
  return text;
}

// Goes through 20 types, 3 digit settings and 29 counts: 1740 combinations and at most 5220
// builds.
void RunGrid() {
  std::printf(
      "\nGeneration grid: %d test builds of %d questions per combination, %u ms each "
      "at most; slow: over %.0f ms\n",
      kGridBuilds, kalvora::kMaxQuestionsPerTest, kalvora::kGenerationBudgetMs, kSlowMs);
  const auto start = std::chrono::steady_clock::now();
  int slow = 0, unbuildable = 0, unfit = 0, total = 0;
  for (int type : kGridTypes) {
    for (int digits = 1; digits <= 3; ++digits) {
      // Indexed by the count itself, 2 to 30.
      std::vector<Cell> cells(31);
      double worstOk = 0;
      for (int count = 2; count <= 30; ++count) {
        cells[count] = BuildCell(type, digits, count);
        ++total;
        const Outcome o = cells[count].outcome;
        slow += o == Outcome::kSlow;
        unbuildable += o == Outcome::kFails || o == Outcome::kOutOfTime;
        unfit += o == Outcome::kUnfit;
        // Slow cells are left out, so the maximum printed beside the ok counts never exceeds
        // kSlowMs.
        if (o == Outcome::kOk) worstOk = std::max(worstOk, cells[count].maxMs);
      }
      std::string line = kalvora::StringPrintf("type %3d, %d digits: ok", type, digits) +
                         Counts(cells, Outcome::kOk, false) +
                         kalvora::StringPrintf(" (max %.1f ms)", worstOk);
      if (std::string t = Counts(cells, Outcome::kSlow, true); !t.empty()) line += "; SLOW" + t;
      if (std::string t = Counts(cells, Outcome::kOutOfTime, false); !t.empty())
        line += "; OUT OF TIME" + t;
      if (std::string t = Counts(cells, Outcome::kFails, false); !t.empty()) line += "; FAILS" + t;
      if (std::string t = Counts(cells, Outcome::kUnfit, false); !t.empty()) line += "; unfit" + t;
      std::printf("%s\n", line.c_str());
    }
  }
  std::printf(
      "%d combinations: %d slow, %d unbuildable (failing or out of time), %d unfit for their "
      "type (refused by design); %.1f s\n",
      total, slow, unbuildable, unfit,
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
}

bool HasFlag(int argc, char** argv, const char* flag) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], flag) == 0) return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  // Takes the library's own flags out of argv; --grid-only and --no-grid stay for HasFlag.
  benchmark::Initialize(&argc, argv);
  // Returns before any station is loaded, so the grid alone needs no demo station.
  if (HasFlag(argc, argv, "--grid-only")) {
    RunGrid();
    return 0;
  }
  const std::string demo = std::string(KALVORA_BINARY_DIR) + "/demo-station";
  // Static, so the lambdas below can use the banks without capturing them.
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
      // Set and grade are captured by value because the benchmark runs only later, after these
      // loops have ended. This registers 90 benchmarks of 300 tests each.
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
          // Must follow the numbering of WriteTypeStation: case 0 is grade 1 of set 1.
          RunGrade(s, typeBank, 1, static_cast<int>(i) + 1, typeSummary);
        })
        ->Iterations(300);
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::printf("\n");
  // The summaries fill up while the benchmarks run, so they can be printed only now.
  PrintSummary(demoSummary);
  PrintSummary(typeSummary);
  std::filesystem::remove_all(types);
  if (!HasFlag(argc, argv, "--no-grid")) RunGrid();
  return 0;
}
