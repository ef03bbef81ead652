// sets and test: what a station folder's problem sets hold and what they generate.
#include <algorithm>
#include <chrono>
#include <set>

#include "ToolCommands.h"
#include "core/app/StationPaths.h"
#include "core/platform/Clock.h"
#include "core/platform/FileSystem.h"
#include "core/problems/assembly/ProblemBank.h"
#include "core/problems/files/DesignatedQuestions.h"
#include "core/problems/files/FileKey.h"
#include "core/problems/files/RecordFile.h"
#include "core/problems/files/SetList.h"
#include "core/problems/files/StationFileName.h"
#include "core/problems/generators/AbacusGenerators.h"
#include "core/text/Cp932.h"
#include "core/text/Format.h"
#include "core/text/Tokens.h"

namespace kalvora::tool {
namespace {

// Reports what the problem sets of a station folder hold and tries out the tests they generate.
// Each command begins with LoadStation, which turns a missing folder or an unreadable set list
// into a message before the ProblemBank is filled. The bank carries the state from then on:
// SelectSet picks the set whose grade lines are read and built, so it has to come before those
// calls. ListSets prints the lines with notes on what does not fit, CheckSets times repeated
// builds of each line, and PrintTest shows a single test in full.
bool LoadStation(const std::string& station, ProblemBank& bank, std::ostream& err) {
  if (!fs::IsDirectory(station)) {
    err << "kalvora-tool: " << station << ": no such station folder\n";
    return false;
  }
  const std::string list = FindStationFile(fs::Join(station, paths::kConfigFolder), kSetListFile);
  std::vector<std::string> records;
  if (!fs::IsRegularFile(list)) {
    err << "kalvora-tool: " << list
        << ": missing: not a station folder, or the problem sets are not installed\n";
    return false;
  }
  // This read only tests the list against the key and checksum; the records are not used further,
  // and the bank loads from the station folder itself.
  if (!ReadRecordFile(list, kFileKey, records)) {
    err << "kalvora-tool: " << list
        << ": checksum does not match (damaged, or written with another key)\n";
    return false;
  }
  bank.Load(station);
  return true;
}

// Notes on one grade line: generator fit and its designated-question file.
std::string GradeNotes(const ProblemBank& bank, const std::string& station, const GradeEntry& e,
                       int position) {
  // Notes are bracketed pieces added one after another, so a line with nothing to report gives an
  // empty string.
  std::string notes;
  // Positions count from 1. After a gap all later lines are marked: indexes 1, 3, 4 stand at
  // positions 1, 2, 3, so the last two get the note.
  if (e.gradeIndex != position)
    notes += " [grade " + std::to_string(e.gradeIndex) + " out of order]";
  if (const char* fit = GeneratorFitProblem(e.generatorType, e.digits, e.numberCount)) {
    notes += std::string(" [type ") + std::to_string(e.generatorType) + " " + fit + "]";
  }
  std::string name;
  // Without designated questions, or without a file name for the grade, there is no file to
  // examine and the notes end here.
  if (e.designatedCount <= 0 || !bank.DesignatedFileName(e.gradeIndex, name)) return notes;
  const std::string folder = fs::Join(station, paths::kDesignatedFolder);
  auto text = fs::ReadFile(FindStationFile(folder, name), kDesignatedFileMaxBytes);
  if (!text) return notes + " [" + name + " missing: questions are generated]";
  auto file = ParseDesignatedText(*text);
  // Counts the questions for which no problem is reported. With 10 in the file and 8 usable the
  // note reads "8 questions, 2 left out (wrong count)".
  int usable = 0;
  for (const auto& q : file.questions)
    usable += DesignatedQuestionProblem(q, e.numberCount) ? 0 : 1;
  notes += " [" + name + ": " + std::to_string(usable) + " questions";
  if (usable < static_cast<int>(file.questions.size())) {
    notes += ", " + std::to_string(file.questions.size() - usable) + " left out (wrong count)";
  }
  return notes + "]";
}

// UTF-8 text padded to a width in terminal columns (Japanese characters take two).
std::string Padded(const std::string& cp932, size_t columns) {
  // The width is counted on the CP932 bytes, where a two-byte character fills two columns. "３級" is
  // 4 bytes and 4 columns there but 6 bytes in UTF-8, so padding by UTF-8 length would misalign
  // the table; for 7 columns it gets 3 spaces.
  size_t width = 0;
  for (size_t i = 0; i < cp932.size(); ++i) {
    bool wide = IsCp932LeadByte(static_cast<unsigned char>(cp932[i]));
    width += wide ? 2 : 1;
    // Steps over the trail byte, which could otherwise be counted as a character of its own.
    i += wide ? 1 : 0;
  }
  std::string utf8 = Cp932ToUtf8(cp932);
  // Text that fills or exceeds the width is returned whole, with no space after it.
  return width < columns ? utf8 + std::string(columns - width, ' ') : utf8;
}

void PrintSet(ProblemBank& bank, const std::string& station, std::ostream& out) {
  ProblemSetInfo info;
  if (!bank.SetInfo(info)) return;
  out << StringPrintf("set %d: %s / %s\n", info.setNumber, Cp932ToUtf8(info.title1).c_str(),
                      Cp932ToUtf8(info.title2).c_str());
  out << StringPrintf("  %d questions per test, pass mark %d, %d grades\n", info.questionsPerTest,
                      info.passMark, info.entryCount);
  // A listed set can still have no grade lines; the table header is then left out.
  if (info.entryCount == 0) {
    out << "  (no grade lines: the set file is missing or damaged)\n";
    return;
  }
  out << "  grade     label           digits count time ms  type desig level flag\n";
  int position = 0;
  for (const auto& e : bank.GradeEntries()) {
    ++position;
    out << StringPrintf("  %2d ", e.gradeIndex) << Padded(GradeNameFromIndex(e.gradeIndex), 7)
        << Padded(e.entryName, 16)
        << StringPrintf("%6d %5d %7d %5d %5d %5d %4d", e.digits, e.numberCount, e.totalMs,
                        e.generatorType, e.designatedCount, e.levelNumber, e.entryFlag)
        << GradeNotes(bank, station, e, position) << "\n";
  }
}

// A grade given as its index ("18") or its text ("３級").
GradeIndex ParseGrade(const std::string& text) {
  int index = 0;
  // Only text that reads back the same is an index: "18" is, but "018" differs from "18" and is
  // looked up as a grade name.
  if (ParseInt(text, index) && std::to_string(index) == text) return index;
  return GradeIndexFromName(Utf8ToCp932(text));
}

std::string Column(const std::array<int, kQuestionSlots>& digits, int n) {
  std::string line;
  // Slot 0 is not used, so n must stay below kQuestionSlots. A missing digit prints as a dash in
  // the same six columns as a number, which keeps the rows under each other.
  for (int i = 1; i <= n; ++i) {
    line += digits[i] == kNoDigit ? std::string("     -") : StringPrintf("%6d", digits[i]);
  }
  return line;
}

void PrintQuestion(const Question& q, int number, int n, bool designated, std::ostream& out) {
  out << StringPrintf("question %d: sum %d%s\n", number, q.sum(),
                      designated ? "  (designated)" : "");
  std::string values;
  // The same 1 to n as in Column, so each value stands above its own digits.
  for (int i = 1; i <= n; ++i) values += StringPrintf("%6d", q.values[i]);
  out << "  numbers" << values << "\n";
  out << "  upper  " << Column(q.upper, n) << "\n";
  out << "  tens   " << Column(q.tens, n) << "\n";
  out << "  ones   " << Column(q.ones, n) << "\n";
}

// A build slower than this is worth a look: the exam start waits for it.
constexpr double kSlowBuildMs = 100;

// The result of building one grade line repeatedly. BuildLine leaves ms sorted upwards with one
// time per build, so the last is the slowest. failed and timedOut are counted separately, and one
// build can add to both.
struct LineFigures {
  int builds = 0, failed = 0, timedOut = 0;
  std::vector<double> ms;
};

// Builds the grade's test in the selected set under a time budget, up to `builds` times. `builds`
// must be at least 1, because CheckSets reads the last and middle times without testing for an
// empty list.
LineFigures BuildLine(ProblemBank& bank, GradeIndex grade, int builds) {
  LineFigures f;
  MonotonicClock clock;
  bank.SetTimeBudget(&clock, kGenerationBudgetMs);
  for (int i = 0; i < builds; ++i) {
    // The seeds are 1, 2, 3 and so on, so that a later run starts its builds from the same seeds
    // and its figures can be compared.
    bank.Seed(static_cast<uint32_t>(i + 1));
    // A steady clock, so a change of the system time cannot distort the figure.
    const auto start = std::chrono::steady_clock::now();
    const bool ok = bank.GenerateTest(grade);
    f.ms.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count());
    ++f.builds;
    if (!ok) ++f.failed;
    // When the first three builds all run out of time the loop stops there, and builds is 3 even
    // if 30 were asked for. A single build in time among them makes the counts differ for good,
    // and the full number is run.
    if (bank.LastGeneration().timedOut) ++f.timedOut;
    // A line that keeps running out of time has said enough.
    if (f.timedOut >= 3 && f.timedOut == f.builds) break;
  }
  // The clock is a local variable, so the bank must let go of its pointer before this function
  // returns.
  bank.SetTimeBudget(nullptr, 0);
  std::sort(f.ms.begin(), f.ms.end());
  return f;
}

}  // namespace

int CheckSets(const std::string& station, int setNumber, int builds, std::ostream& out,
              std::ostream& err) {
  ProblemBank bank;
  if (!LoadStation(station, bank, err)) return 1;
  std::set<int> numbers;
  for (const auto& entry : bank.SetList()) {
    // Set number 0 takes in all sets. Collecting the numbers in a std::set means that one listed
    // twice is built once, and that the report runs in ascending order.
    if (setNumber == 0 || entry.setNumber == setNumber) numbers.insert(entry.setNumber);
  }
  if (numbers.empty()) {
    err << "kalvora-tool: set " << setNumber << " is not in the set list\n";
    return 1;
  }
  out << StringPrintf("%d builds per grade line, %u ms allowed per build\n", builds,
                      kGenerationBudgetMs);
  int failing = 0, slow = 0, lines = 0;
  for (int n : numbers) {
    if (!bank.SelectSet(n)) continue;
    ProblemSetInfo info;
    bank.SetInfo(info);
    out << StringPrintf("set %d: %s\n", n, Cp932ToUtf8(info.title1).c_str());
    for (const GradeEntry& e : bank.GradeEntries()) {
      ++lines;
      const LineFigures f = BuildLine(bank, e.gradeIndex, builds);
      const bool fails = f.failed > 0;
      // A failing line is not counted as slow too. The slowest build decides: one of 120 ms among
      // 30 makes the line SLOW even if the median is 5 ms.
      const bool isSlow = !fails && f.ms.back() > kSlowBuildMs;
      failing += fails;
      slow += isSlow;
      // The median is the element at half the size: with 30 builds that is index 15, the upper of
      // the two middle times.
      out << StringPrintf("  grade %2d ", e.gradeIndex)
          << Padded(GradeNameFromIndex(e.gradeIndex), 7)
          << StringPrintf("type %3d, %d digits, %2d numbers: ", e.generatorType, e.digits,
                          e.numberCount)
          << (fails    ? "FAILS"
              : isSlow ? "SLOW"
                       : "ok")
          << StringPrintf(" (%d of %d builds failed, %d out of time; median %.1f ms, max %.1f ms)",
                          f.failed, f.builds, f.timedOut, f.ms[f.ms.size() / 2], f.ms.back())
          << "\n";
    }
  }
  out << StringPrintf("%d grade lines: %d fail, %d build slowly\n", lines, failing, slow);
  if (failing > 0) {
    out << "An exam start on a failing line is refused with a message to the teacher: "
           "correct the line (digits, numbers, type) or give it designated questions.\n";
  }
  // Slow lines are reported but do not change the exit status.
  return failing > 0 ? 1 : 0;
}

int ListSets(const std::string& station, std::ostream& out, std::ostream& err) {
  ProblemBank bank;
  if (!LoadStation(station, bank, err)) return 1;
  out << "set list: " << bank.SetCount() << " sets\n";
  std::set<int> numbers;
  for (const auto& entry : bank.SetList()) {
    out << StringPrintf("  set %d: %s\n", entry.setNumber, Cp932ToUtf8(entry.fileName).c_str());
    numbers.insert(entry.setNumber);
  }
  // Details come once per set number in ascending order, whereas the list above shows the entries
  // as they stand, repeated numbers included.
  for (int n : numbers) {
    if (!bank.SelectSet(n)) continue;
    out << "\n";
    PrintSet(bank, station, out);
  }
  return 0;
}

int PrintTest(const std::string& station, int setNumber, const std::string& gradeText,
              uint32_t seed, std::ostream& out, std::ostream& err) {
  ProblemBank bank(seed);
  if (!LoadStation(station, bank, err)) return 1;
  const auto& list = bank.SetList();
  // Tested first so that a wrong set number gets its own message and is not reported as a missing
  // grade line.
  if (std::none_of(list.begin(), list.end(),
                   [&](const SetListEntry& e) { return e.setNumber == setNumber; })) {
    err << "kalvora-tool: set " << setNumber << " is not in the set list\n";
    return 1;
  }
  bank.SelectSet(setNumber);
  const GradeIndex grade = ParseGrade(gradeText);
  ExamSpec spec;
  if (!bank.LookupExamSpec(grade, spec)) {
    err << "kalvora-tool: set " << setNumber << " has no grade line for \"" << gradeText << "\"\n";
    return 1;
  }
  out << StringPrintf(
      "set %d, grade %d %s (%s): %d digits, %d numbers in %d ms, type %d, "
      "%d designated, seed %u\n",
      setNumber, grade, Cp932ToUtf8(GradeNameFromIndex(grade)).c_str(),
      Cp932ToUtf8(spec.entryName).c_str(), spec.digits, spec.numberCount, spec.totalMs,
      spec.generatorType, spec.designatedCount, seed);
  // The result is kept until the end: figures and questions are printed for a failed test too, and
  // only then does the error follow.
  const bool ok = bank.GenerateTest(grade);
  const auto& stats = bank.LastGeneration();
  out << StringPrintf("pass %c%s, %d refused attempts\n", stats.pass ? stats.pass : '-',
                      stats.fellBackToA ? " (fallback)" : "", stats.refusedAttempts);
  // Both counts serve as loop limits over fixed-size arrays, so they are clamped whatever the
  // grade line says. A negative count becomes 0 and prints nothing.
  const int n = std::clamp(spec.numberCount, 0, kMaxNumbersPerQuestion);
  const int questions = std::clamp(spec.questionsPerTest, 0, kMaxQuestionsPerTest);
  for (int i = 0; i < questions; ++i) {
    Question q;
    bank.CopyQuestion(i, q);
    PrintQuestion(q, i + 1, n, stats.designatedSlot[i], out);
  }
  if (!ok) {
    err << "kalvora-tool: the test could not be generated: its questions cannot be told apart "
           "or the generator cannot build them\n";
    return 1;
  }
  return 0;
}

}  // namespace kalvora::tool
