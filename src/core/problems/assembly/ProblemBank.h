#pragma once
// Room core/problems/assembly: the problem bank, the assembly of a test at
// exam start and the start-up test values. May include: generators, files,
// grades.
//
// The problem set in force and the generated test. Reads the set list and set
// files of the configuration folder, answers grade lookups and builds a
// test's questions for a grade.
#include <cstdint>
#include <string>
#include <vector>

#include "core/problems/assembly/TestAssembler.h"
#include "core/problems/files/ProblemSet.h"
#include "core/problems/files/SetList.h"
#include "core/problems/generators/QuestionGenerator.h"
#include "core/problems/generators/RandomSource.h"
#include "core/problems/grades/ExamSpec.h"

namespace kalvora {

struct ProblemSetInfo {
  int setNumber = 0;
  int questionsPerTest = 0;
  int passMark = 0;
  int entryCount = 0;
  std::string title1, title2;  // CP932
};

class ProblemBank {
 public:
  // Seeded with the current time, as the station does at start-up.
  ProblemBank();
  explicit ProblemBank(uint32_t seed);
  ProblemBank(const ProblemBank&) = delete;
  ProblemBank& operator=(const ProblemBank&) = delete;

  void Seed(uint32_t seed) { random_.Seed(seed); }

  // Resets the generator, reads "初期設定/SKFORM00.dat" and selects set 1.
  // False when the list cannot be read or no set is in force afterwards.
  bool Load(const std::string& dataRoot);
  int SetCount() const { return static_cast<int>(setList_.size()); }
  const std::vector<SetListEntry>& SetList() const { return setList_; }

  bool SelectSet(int setNumber);
  bool SetInfo(ProblemSetInfo& info) const;
  // Leaves the given ExamSpec untouched when the set has no line for the grade.
  bool LookupExamSpec(GradeIndex grade, ExamSpec& spec) const;
  bool LevelNumberAt(int position, int& levelNumber) const;
  bool DesignatedFileName(GradeIndex grade, std::string& name) const;
  // Position of the last grade line before the first whose level number
  // exceeds the threshold (0 when the first does, entryCount when none does).
  GradeIndex InitialGrade(int threshold) const;
  const std::vector<GradeEntry>& GradeEntries() const { return set_.entries; }

  void ResetGenerator(const std::string& dataRoot);
  // Bounds each GenerateTest by time on this clock (not owned); none: no bound.
  void SetTimeBudget(Clock* clock, uint32_t ms) { budget_ = {clock, ms}; }
  // Builds the questions of a test for the grade; the stored questions stay as
  // they were when the grade has no line or is outside 1..entryCount. False
  // as well when the line's questions cannot be built (in time).
  bool GenerateTest(GradeIndex grade);
  bool CopyQuestion(int number, Question& question) const;
  const GenerationStats& LastGeneration() const { return stats_; }
  const QuestionGenerator& Generator() const { return generator_; }

 private:
  const GradeEntry* FindGradeLine(GradeIndex grade) const;
  bool ReadSetFile(const SetListEntry& entry, ProblemSet& set) const;

  RandomSource random_;
  std::string dataRoot_;
  std::vector<SetListEntry> setList_;
  int setInForce_ = 0;
  ProblemSet set_;
  QuestionGenerator generator_{random_};
  GeneratedTest test_{};
  GenerationStats stats_;
  GenerationBudget budget_;
};

// Time one exam start may spend on building its test; the rest of the start
// (files, screens) stays within half a second.
inline constexpr uint32_t kGenerationBudgetMs = 400;

}  // namespace kalvora
