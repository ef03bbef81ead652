#pragma once
// One grade's test as the problem set defines it.
#include <string>

#include "core/problems/grades/GradeCatalogue.h"

namespace kalvora {

struct ExamSpec {
  GradeIndex gradeIndex = 0;
  int digits = 1;          // digits of each flashed number
  int numberCount = 5;     // numbers flashed per question (口数), 1..30
  int totalMs = 5000;      // time in which all numbers of a question are flashed
  int generatorType = 0;   // question generator; 1 = balanced
  int designatedCount = 0; // questions taken from the grade's designated file
  std::string entryName;   // the grade line's own label (CP932, at most 32 bytes)
  int levelNumber = 0;
  int entryFlag = 0;       // 1 changes how the first number is drawn
  int setNumber = 0;       // problem set in force, 1..6
  int questionsPerTest = 0;
  int passMark = 0;
  int entryCount = 0;      // grade lines of the set = highest grade offered
};

constexpr int kMaxQuestionsPerTest = 20;
constexpr int kMaxNumbersPerQuestion = 30;
constexpr int kEntryNameMaxBytes = 32;

}  // namespace kalvora
