// FullDump with its workbook on a generated school (default 10 000 students
// with 60 result lines each): seconds and peak memory of writing
// FullDump.csv and FullDump.xlsx, beside the CSV text alone for comparison.
// Usage: bench_full_dump_workbook [students]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "SchoolFixture.h"
#include "core/lists/ListExports.h"
#include "core/lists/ResultSheet.h"
#include "core/lists/StudentsTable.h"
#include "core/platform/FileSystem.h"

namespace {

using namespace kalvora;

// Resident memory now and its peak since the last reset, in MB (/proc/self/status).
double StatusMb(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(field, 0) == 0) return std::atof(line.c_str() + std::strlen(field)) / 1024.0;
  }
  return -1;
}

// The kernel starts the peak anew from the current resident size.
void ResetPeak() {
  std::ofstream("/proc/self/clear_refs") << "5";
}

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

}  // namespace

int main(int argc, char** argv) {
  const int students = argc > 1 ? std::atoi(argv[1]) : 10000;
  bench::SchoolFixture school(students);
  if (!school.Ready()) return 1;
  auto start = std::chrono::steady_clock::now();
  const StudentsTable table = LoadStudentsTable(school.Store());
  std::printf("school: %d students x %d lines, table loaded in %.2f s, resident %.0f MB\n",
              students, bench::kLinesPerBook, Seconds(start), StatusMb("VmRSS:"));

  const std::string path = school.Root() + "/" + kFullDumpName;
  ResetPeak();
  double before = StatusMb("VmRSS:");
  start = std::chrono::steady_clock::now();
  if (!WriteFullDump(path, table, Utf8ToCp932("コルベナ珠算教室"))) {
    std::printf("FullDump could not be written\n");
    return 1;
  }
  const double seconds = Seconds(start);
  const double peak = StatusMb("VmHWM:");
  const auto csvBytes = fs::ReadFile(path).value_or("").size();
  const auto xlsxBytes = fs::ReadFile(WorkbookPathOf(path)).value_or("").size();
  std::printf("FullDump.csv + FullDump.xlsx: %.2f s, peak %.0f MB (+%.0f MB over the table)\n",
              seconds, peak, peak - before);
  std::printf("files: csv %.1f MB, xlsx %.1f MB (%zu rows)\n", csvBytes / 1e6, xlsxBytes / 1e6,
              static_cast<size_t>(students) * bench::kLinesPerBook);

  // For comparison: the CSV text made whole in memory, as the list bench does it.
  const std::string textPath = school.Root() + "/FullDumpText.csv";
  ResetPeak();
  before = StatusMb("VmRSS:");
  start = std::chrono::steady_clock::now();
  if (!fs::WriteFileAtomic(textPath, FullDumpBytes(table))) return 1;
  std::printf("CSV text alone (held whole):  %.2f s, peak %.0f MB (+%.0f MB over the table)\n",
              Seconds(start), StatusMb("VmHWM:"), StatusMb("VmHWM:") - before);

  std::printf("goal: peak under 250 MB, a few seconds: %s\n",
              peak < 250 && seconds < 10 ? "met" : "NOT MET");
  return peak < 250 ? 0 : 2;
}
