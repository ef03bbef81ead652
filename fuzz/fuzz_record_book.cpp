// A record book: read, counted, a line found, one merged in, updated and deleted.
#include "StoreFuzzing.h"

using namespace kalvora;
using namespace kalvora::fuzz;

// Makes the input the student's record book, then reads it, changes it and rebuilds the index from
// what is left.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  RecordStore& store = Store();
  const CandidateRecord student = Sakura();
  Put("DATABASE/" + Cp932ToUtf8(store.RecordBookName(student.name, student.birthDate)),
      Bytes(data, size));
  store.ReadResultLines(student);
  store.CountResultLines(student);
  FieldList fields;
  store.ReadResultLine(student, 1, fields);
  store.FindResultLine(student, "2024. 9. 1 11:20", fields);
  ResultRecord line{"2024. 9. 1 11:20", "x", "1", "x", "x"};
  store.AddResultLine(AddMode::kAppend, student, line);
  // fields still holds what the lookups above left there, so the update and the deletion can work
  // on values from the input.
  store.UpdateResultLine(student, fields);
  store.DeleteResultLine(student, fields);
  store.LoadStudentBooks();
  store.RebuildIndex();
  store.CurrentChallengeGrade(student, 20);
  return 0;
}
