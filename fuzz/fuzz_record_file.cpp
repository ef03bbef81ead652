// RecordFile: the scrambled, checksummed files, read with the key and plain.
#include "FuzzSupport.h"
#include "core/problems/files/RecordFile.h"

using namespace kalvora;
using namespace kalvora::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string path = Put("records.dat", Bytes(data, size));
  for (std::string_view key : {kFileKey, std::string_view()}) {
    // Each key starts with an empty list and a new reader, so nothing carries over from the pass
    // before.
    std::vector<std::string> records;
    ReadRecordFile(path, key, records);
    RecordFile file;
    if (file.OpenRead(path, key)) {
      std::string record;
      // Ends only when ReadRecord returns false, so a reader that never did would show as a hang.
      while (file.ReadRecord(record, 17)) {
      }
    }
  }
  return 0;
}
