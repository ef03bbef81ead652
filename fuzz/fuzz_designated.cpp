// A designated-question file, loaded for a grade and played through.
#include "FuzzSupport.h"
#include "core/app/StationPaths.h"
#include "core/problems/generators/QuestionGenerator.h"
#include "core/problems/generators/RandomSource.h"

using namespace kalvora;
using namespace kalvora::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Put(std::string(paths::kDesignatedFolder) + "/Md01001.dat", Bytes(data, size));
  // The fixed seed makes an input play the same way each time, so a finding can be repeated.
  RandomSource random(1);
  QuestionGenerator generator(random);
  generator.Reset(Folder());
  GradeEntry entry;
  entry.gradeIndex = 1;
  // The length sets the grade's shape: 37 bytes give 37 % 32 = 5 numbers of 1 + 37 % 3 = 2 digits.
  entry.numberCount = static_cast<int>(size % 32);
  entry.digits = 1 + static_cast<int>(size % 3);
  generator.SetGrade(entry);
  if (generator.LoadDesignated("Md01001.dat")) {
    for (int i = 0; i < 12 && generator.HasDesignated(); ++i) generator.Generate();
  }
  return 0;
}
