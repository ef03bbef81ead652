// A pending result file, merged into an existing book.
#include "StoreFuzzing.h"

using namespace kalvora;
using namespace kalvora::fuzz;

// Merges the input, as a pending file, into a fixed one-line book, then empties the store's back
// and data folders so that no file is carried into the next run.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  RecordStore& store = Store();
  const CandidateRecord student = Sakura();
  Put("DATABASE/" + Cp932ToUtf8(store.RecordBookName(student.name, student.birthDate)),
      "2024. 4. 1  9:00\tx\tCR0\tx\tx\r\n");
  std::string path = Put("DATA/SK20240901112005.dat", Bytes(data, size));
  // Gives even an empty input a line to merge.
  store.AppendLine(path, "x");
  store.MergePendingResults();
  for (const std::string& name : fs::FindFiles(store.BackPath(), "*")) {
    fs::RemoveFile(fs::Join(store.BackPath(), name));
  }
  for (const std::string& name : fs::FindFiles(store.DataPath(), "*")) {
    fs::RemoveFile(fs::Join(store.DataPath(), name));
  }
  return 0;
}
