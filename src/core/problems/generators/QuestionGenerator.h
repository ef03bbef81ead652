#pragma once
// Room core/problems/generators: Question, the random source, the bead move
// rules, the addend picker, the generator families, question fill and checks.
// May include: files, grades.
//
// Builds one question at a time for the grade being generated: the next
// designated question while a designated list is loaded, otherwise a question
// of the grade's generator type.
#include <string>
#include <vector>

#include "core/problems/files/ProblemSet.h"
#include "core/problems/generators/Question.h"
#include "core/problems/generators/RandomSource.h"

namespace kalvora {

class QuestionGenerator {
 public:
  explicit QuestionGenerator(RandomSource& random) : random_(random) {}

  // Clears the current question, the grade values and the designated list.
  void Reset(const std::string& dataRoot);
  void SetGrade(const GradeEntry& entry);

  // Loads "指定問題/<fileName>" for the current grade; false (nothing loaded)
  // when the file is missing or holds no usable question.
  bool LoadDesignated(const std::string& fileName);
  void DropDesignated() { designatedGrade_ = kNoGrade; }
  bool HasDesignated() const { return designatedGrade_ != kNoGrade && designatedGrade_ == grade_; }

  // Fills the current question; false for a failed question.
  bool Generate();
  const Question& Current() const { return current_; }

  int digits() const { return digits_; }
  int numberCount() const { return numberCount_; }
  // Whole-question restarts since the last Reset, and designated lines left out.
  long restarts() const { return restarts_; }
  int skippedDesignatedLines() const { return skippedLines_; }

 private:
  void TakeDesignated();

  RandomSource& random_;
  std::string dataRoot_;
  GradeIndex grade_ = kNoGrade;
  int digits_ = 1, numberCount_ = 0, generatorType_ = 0;
  // Designated list: questions, shuffled play order (0-based here) and cursor.
  GradeIndex designatedGrade_ = kNoGrade;
  std::string designatedTitle_;
  std::vector<std::vector<int>> designated_;
  std::vector<int> playOrder_;
  size_t cursor_ = 0;
  int skippedLines_ = 0;
  Question current_;
  long restarts_ = 0;
};

}  // namespace kalvora
