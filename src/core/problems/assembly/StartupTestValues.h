#pragma once
// The problem-set part of the station's start-up: the profile position for
// the configured body selects the set, and the level pairs preset the grade.
#include <string>

#include "core/problems/assembly/ProblemBank.h"
#include "core/problems/files/ProfileForm.h"
#include "core/problems/grades/ExamSpec.h"

namespace kalvora {

// What the main frame keeps from start-up until the first candidate.
struct StartupTestValues {
  std::string profileName;  // CP932, CurrentName of the profile form
  int setNumber = 1;        // body 1..3, plus 3 for variant 2
  bool setInfoFound = false;
  ProblemSetInfo setInfo;
  GradeIndex presetBySecond = 0;  // InitialGrade with the pair's second value
  GradeIndex presetByFirst = 0;   // InitialGrade with the pair's first value
  GradeIndex currentGrade = 1;
  bool firstSpecFound = false;
  ExamSpec firstSpec;           // grade 1; the empty line's values when none
  double msPerNumber = 1000.0;  // firstSpec.totalMs / firstSpec.numberCount
};

// Loads both files from the program folder; the results do not stop start-up.
void LoadProblemFiles(ProblemBank& bank, ProfileForm& form, const std::string& dataRoot);

// Selects the profile position (bodyNumber, variant 1), then the set it names,
// and reads the presets and the first test parameters.
StartupTestValues SelectStartupTest(ProfileForm& form, ProblemBank& bank, int bodyNumber);

// The set of a profile position: x = 2 or 3 keeps it, any other x counts as 1; y = 2 adds 3.
int SetNumberForPosition(int x, int y);

}  // namespace kalvora
