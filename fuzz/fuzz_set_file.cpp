// A set file named by a fixed set list: the grade table and the examination
// data, then one test generated for the first grade it names.
#include "FuzzSupport.h"
#include "core/app/StationPaths.h"
#include "core/problems/assembly/ProblemBank.h"

using namespace kalvora;
using namespace kalvora::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string config = paths::kConfigFolder;
  PutRecords(config + "/SKFORM00.dat", std::string("$9\t1") + '\0' + "$8\tx\tSET1.dat\t1");
  PutRecords(config + "/SET1.dat", Bytes(data, size));
  ProblemBank bank(1);
  if (!bank.Load(Folder())) return 0;
  ProblemSetInfo info;
  bank.SetInfo(info);
  if (!bank.GradeEntries().empty()) {
    const GradeIndex grade = bank.GradeEntries().front().gradeIndex;
    ExamSpec spec;
    bank.LookupExamSpec(grade, spec);
    bank.InitialGrade(50);
    if (bank.GenerateTest(grade)) {
      Question question;
      bank.CopyQuestion(1, question);
    }
  }
  return 0;
}
