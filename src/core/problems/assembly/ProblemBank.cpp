/*
 * Keeps one problem set in force and one generated test, and answers grade lookups from that set.
 * Load reads the list of sets and selects set 1, and SelectSet changes to another. GenerateTest
 * hands the chosen grade line to the generator and has a TestAssembler fill test_, which
 * CopyQuestion reads out. Until a set is in force the grade lookups find nothing, so Load comes
 * first.
 */
#include "core/problems/assembly/ProblemBank.h"

#include <ctime>

#include "core/app/StationPaths.h"
#include "core/platform/FileSystem.h"
#include "core/problems/files/FileKey.h"
#include "core/problems/files/RecordFile.h"
#include "core/problems/files/StationFileName.h"
#include "core/text/Cp932.h"
#include "core/text/Format.h"

namespace kalvora {

ProblemBank::ProblemBank() : ProblemBank(static_cast<uint32_t>(std::time(nullptr))) {}

ProblemBank::ProblemBank(uint32_t seed) : random_(seed) {}

bool ProblemBank::Load(const std::string& dataRoot) {
  ResetGenerator(dataRoot);
  setList_.clear();
  // Must be 0 before SelectSet(1): otherwise a reload with set 1 in force would return at once
  // with the set just cleared, and an unlisted set 1 would count as success.
  setInForce_ = 0;
  set_ = ProblemSet{};
  const std::string folder = fs::Join(dataRoot, paths::kConfigFolder);
  std::vector<std::string> records;
  if (!ReadRecordFile(FindStationFile(folder, kSetListFile), kFileKey, records)) return false;
  setList_ = ParseSetList(records);
  return SelectSet(1);
}

bool ProblemBank::ReadSetFile(const SetListEntry& entry, ProblemSet& set) const {
  // The name comes from a file: it may only name a file in the configuration folder.
  if (!IsPlainFileName(entry.fileName)) return false;
  const std::string folder = fs::Join(dataRoot_, paths::kConfigFolder);
  std::vector<std::string> records;
  if (!ReadRecordFile(FindStationFile(folder, Cp932ToUtf8(entry.fileName)), kFileKey, records)) {
    return false;
  }
  ParseProblemSet(records, set);
  return true;
}

// True means that some set is in force, not that it is setNumber: an unlisted number leaves the
// current set as it was.
bool ProblemBank::SelectSet(int setNumber) {
  if (setInForce_ != 0 && setInForce_ == setNumber) return true;
  bool listed = false;
  // Starts from the current set without its grade lines; each file listed under the number is
  // parsed into a copy of the result so far, and set_ is replaced only at the end.
  ProblemSet chosen = set_;
  chosen.entries.clear();
  for (const auto& entry : setList_) {
    if (entry.setNumber != setNumber) continue;
    listed = true;
    ProblemSet candidate = chosen;
    if (ReadSetFile(entry, candidate)) chosen = std::move(candidate);
  }
  if (listed) {
    set_ = std::move(chosen);
    setInForce_ = setNumber;
  }
  return setInForce_ != 0;
}

bool ProblemBank::SetInfo(ProblemSetInfo& info) const {
  if (setInForce_ == 0) return false;
  // Filled by position, so the order must follow the members of ProblemSetInfo; swapped integers
  // would still compile.
  info = {setInForce_,   set_.questionsPerTest,
          set_.passMark, static_cast<int>(set_.entries.size()),
          set_.title1,   set_.title2};
  return true;
}

// The last line wins when a grade is listed twice. The pointer refers into set_.entries and goes
// stale when another set is selected.
const GradeEntry* ProblemBank::FindGradeLine(GradeIndex grade) const {
  const GradeEntry* found = nullptr;
  for (const auto& e : set_.entries) {
    if (e.gradeIndex == grade) found = &e;
  }
  return found;
}

bool ProblemBank::LookupExamSpec(GradeIndex grade, ExamSpec& spec) const {
  const GradeEntry* e = FindGradeLine(grade);
  if (!e) return false;
  spec = ExamSpec{.gradeIndex = e->gradeIndex,
                  .digits = e->digits,
                  .numberCount = e->numberCount,
                  .totalMs = e->totalMs,
                  .generatorType = e->generatorType,
                  .designatedCount = e->designatedCount,
                  .entryName = e->entryName,
                  .levelNumber = e->levelNumber,
                  .entryFlag = e->entryFlag,
                  .setNumber = setInForce_,
                  .questionsPerTest = set_.questionsPerTest,
                  .passMark = set_.passMark,
                  .entryCount = static_cast<int>(set_.entries.size())};
  return true;
}

bool ProblemBank::LevelNumberAt(int position, int& levelNumber) const {
  if (position < 1 || position > static_cast<int>(set_.entries.size())) return false;
  levelNumber = set_.entries[position - 1].levelNumber;
  return true;
}

bool ProblemBank::DesignatedFileName(GradeIndex grade, std::string& name) const {
  if (grade < 1 || grade > static_cast<int>(set_.entries.size())) return false;
  // Set 2 and grade 15 give Md02015.dat.
  name = StringPrintf("Md%02d%03d.dat", setInForce_, grade);
  return true;
}

// Levels 3, 5, 8 with threshold 5 stop at position 3 and return 2; past the last line
// LevelNumberAt fails and ends the loop.
GradeIndex ProblemBank::InitialGrade(int threshold) const {
  int level = 0, position = 1;
  while (LevelNumberAt(position, level) && level <= threshold) ++position;
  return position - 1;
}

void ProblemBank::ResetGenerator(const std::string& dataRoot) {
  dataRoot_ = dataRoot;
  generator_.Reset(dataRoot);
}

bool ProblemBank::GenerateTest(GradeIndex grade) {
  const GradeEntry* line = FindGradeLine(grade);
  std::string designatedFile;
  // Checked before anything is changed, which keeps the previous test and its statistics when the
  // grade is refused.
  if (!line || !DesignatedFileName(grade, designatedFile)) return false;
  generator_.SetGrade(*line);
  stats_ = GenerationStats{};
  TestAssembler assembler(generator_, random_, test_, stats_, budget_);
  return assembler.Run(set_.questionsPerTest, line->designatedCount, designatedFile);
}

bool ProblemBank::CopyQuestion(int number, Question& question) const {
  if (number < 0 || number >= kMaxQuestionsPerTest) return false;
  question = test_[number];
  return true;
}

}  // namespace kalvora
