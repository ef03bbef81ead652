/*
 * Loads the problem and profile files, then turns the profile position of a body into a set number
 * and reads the starting values from that set. LoadProblemFiles has to run before
 * SelectStartupTest, which works on what it loaded.
 */
#include "core/problems/assembly/StartupTestValues.h"

namespace kalvora {

void LoadProblemFiles(ProblemBank& bank, ProfileForm& form, const std::string& dataRoot) {
  bank.Load(dataRoot);
  form.Load(dataRoot);
}

int SetNumberForPosition(int x, int y) {
  // Position (3, 2) gives 3 + 3 = 6; (7, 1) gives 1.
  int set = (x == 2 || x == 3) ? x : 1;
  return y == 2 ? set + 3 : set;
}

StartupTestValues SelectStartupTest(ProfileForm& form, ProblemBank& bank, int bodyNumber) {
  constexpr int kStartupVariant = 1;
  form.Select(bodyNumber, kStartupVariant);
  StartupTestValues v;
  v.profileName = form.CurrentName();
  int x = 0, y = 0;
  form.Position(x, y);
  v.setNumber = SetNumberForPosition(x, y);
  const LevelPair pair = form.Pair();
  // Selected before the lookups below, since the presets and the first spec are read from the set
  // in force.
  bank.SelectSet(v.setNumber);
  v.setInfoFound = bank.SetInfo(v.setInfo);
  v.presetBySecond = bank.InitialGrade(pair.second);
  v.presetByFirst = bank.InitialGrade(pair.first);
  v.currentGrade = 1;
  v.firstSpecFound = bank.LookupExamSpec(v.currentGrade, v.firstSpec);
  // A grade line with no numbers would divide by zero; such a line flashes nothing anyway.
  v.msPerNumber = v.firstSpec.numberCount > 0
                      ? static_cast<double>(v.firstSpec.totalMs) / v.firstSpec.numberCount
                      : static_cast<double>(v.firstSpec.totalMs);
  return v;
}

}  // namespace kalvora
