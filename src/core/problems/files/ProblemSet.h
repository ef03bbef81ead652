#pragma once
// One problem set file: two titles, the questions per test and pass mark
// ("$1", "$2", "$3"), comments ("!") and the grade lines.
#include <string>
#include <string_view>
#include <vector>

#include "core/problems/grades/GradeCatalogue.h"

namespace kalvora {

constexpr int kMaxGradeEntries = 200;
constexpr size_t kSetTitleMaxBytes = 63;
// Grade lines start at this record; shorter records are never grade lines.
constexpr int kFirstGradeRecord = 5;
constexpr size_t kMinGradeRecordBytes = 12;

// One grade line. The defaults are the values of a grade the set does not define.
struct GradeEntry {
  GradeIndex gradeIndex = 0;
  int digits = 1;
  int numberCount = 5;
  int totalMs = 5000;
  int generatorType = 0;
  int designatedCount = 0;
  std::string entryName;  // CP932, at most 32 bytes
  int levelNumber = 0;
  int entryFlag = 0;
};

struct ProblemSet {
  std::string title1, title2;  // CP932, at most 63 bytes each
  int questionsPerTest = 0;
  int passMark = 0;
  std::vector<GradeEntry> entries;  // in file order, at most 200
};

// Ten TAB-separated fields; the seventh is not read. Missing numbers read as 0.
GradeEntry ParseGradeLine(std::string_view record);

// Applies a set file's records: the grade lines are replaced; titles, questions
// per test and pass mark change only where the file has their records.
void ParseProblemSet(const std::vector<std::string>& records, ProblemSet& set);

}  // namespace kalvora
