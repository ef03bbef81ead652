#pragma once
// What the store's fuzz targets share: one store over the process's fuzz
// folder and the student whose files they feed.
#include "FuzzSupport.h"
#include "core/app/CandidateRecord.h"
#include "core/store/RecordStore.h"
#include "core/text/Cp932.h"

namespace kalvora::fuzz {

inline RecordStore& Store() {
  static RecordStore store([] { return LocalTime{2024, 9, 1, 11, 20, 5}; });
  static bool ready = [] {
    store.Setup(Folder(), "A:", BodyFromSystemId("504").value());
    store.BuildFolders();
    return true;
  }();
  (void)ready;
  return store;
}

inline CandidateRecord Sakura() {
  CandidateRecord c;
  c.name = Utf8ToCp932("青木さくら");
  c.birthDate = "2006. 4. 1";
  return c;
}

}  // namespace kalvora::fuzz
