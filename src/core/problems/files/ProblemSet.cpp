/*
 * Sorts the records of a set file by their prefix and position into the titles, the test settings
 * and the grade entries. Field access is tolerant throughout: a missing field yields 0 or an empty
 * text, so no record makes the parse fail.
 */
#include "core/problems/files/ProblemSet.h"

#include "core/problems/grades/ExamSpec.h"
#include "core/text/Cp932.h"
#include "core/text/Tokens.h"

namespace kalvora {
namespace {

// A field read as a decimal number; a missing or non-numeric field gives 0.
int NumberField(const std::vector<std::string>& fields, size_t index) {
  int value = 0;
  if (index < fields.size() && !ParseInt(fields[index], value)) value = 0;
  return value;
}

std::string TextField(const std::vector<std::string>& fields, size_t index, size_t maxBytes) {
  return index < fields.size() ? TruncateCp932(fields[index], maxBytes) : std::string();
}

bool StartsWith(std::string_view record, std::string_view prefix) {
  return record.substr(0, prefix.size()) == prefix;
}

}  // namespace

// Every number is assigned, so GradeEntry's defaults do not survive: a line without a third field
// gives a numberCount of 0, not 5.
GradeEntry ParseGradeLine(std::string_view record) {
  auto f = SplitTokens(record);
  GradeEntry e;
  e.gradeIndex = NumberField(f, 0);
  e.digits = NumberField(f, 1);
  e.numberCount = NumberField(f, 2);
  e.totalMs = NumberField(f, 3);
  e.generatorType = NumberField(f, 4);
  e.designatedCount = NumberField(f, 5);
  e.entryName = TextField(f, 7, kEntryNameMaxBytes);
  e.levelNumber = NumberField(f, 8);
  e.entryFlag = NumberField(f, 9);
  return e;
}

void ParseProblemSet(const std::vector<std::string>& records, ProblemSet& set) {
  set.entries.clear();
  int recordNumber = 0;
  for (const auto& record : records) {
    // Counts every record, comments and \"$\" records included, because grade lines are recognised
    // by their position in the file. A grade line in record 4 is ignored; one in record 5 is taken
    // if it has at least 12 bytes.
    ++recordNumber;
    if (StartsWith(record, "$1")) {
      // Field 0 is the \"$1\" marker itself, so the values start at field 1.
      set.title1 = TextField(SplitTokens(record), 1, kSetTitleMaxBytes);
    } else if (StartsWith(record, "$2")) {
      set.title2 = TextField(SplitTokens(record), 1, kSetTitleMaxBytes);
    } else if (StartsWith(record, "$3")) {
      auto f = SplitTokens(record);
      set.questionsPerTest = NumberField(f, 1);
      set.passMark = NumberField(f, 2);
    } else if (StartsWith(record, "!")) {
      continue;
    } else if (recordNumber >= kFirstGradeRecord && record.size() >= kMinGradeRecordBytes &&
               static_cast<int>(set.entries.size()) < kMaxGradeEntries) {
      set.entries.push_back(ParseGradeLine(record));
    }
  }
}

}  // namespace kalvora
