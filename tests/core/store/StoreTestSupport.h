/*
 * Gives a test a working store in a temporary folder, plus helpers that build its input and
 * expected bytes in CP932. StoreStation sets the store up and builds its folders on construction,
 * so a test can use it at once. The path helpers ask the store where its files lie; Put and Get
 * then go to those files directly, past the store.
 */
#pragma once
// A station folder with a RecordStore of body 3 (コルベナ会, "K"/"KK") and a
// clock the test sets. Texts in tests are UTF-8 and converted with Sj().
#include <gtest/gtest.h>

#include <string>

#include "core/app/CandidateRecord.h"
#include "core/platform/FileSystem.h"
#include "core/store/RecordStore.h"
#include "core/text/Cp932.h"
#include "support/TempDir.h"

namespace kalvora::test {

inline std::string Sj(const std::string& utf8) {
  return Utf8ToCp932(utf8);
}

// UTF-8 lines joined with CR LF (and ended by one), as CP932.
inline std::string SjLines(std::initializer_list<const char*> lines) {
  std::string text;
  for (const char* line : lines) text += std::string(line) + "\r\n";
  return Sj(text);
}

inline std::string Fixture(const std::string& name) {
  return fs::ReadFile(std::string(KALVORA_TEST_DATA) + "/store/" + name)
      .value_or("(missing fixture)");
}

inline BodyCodes Korubena() {
  return BodyFromSystemId("504").value();
}

inline CandidateRecord Student(const std::string& nameUtf8, const std::string& birthDate) {
  CandidateRecord c;
  c.schoolNumber = "0123";
  c.schoolName = Sj("コルベナ珠算教室");
  c.name = Sj(nameUtf8);
  c.birthDate = birthDate;
  return c;
}

class StoreStation {
 public:
  // The clock lambda reads now through this, so a test moves the time by setting now. dir and now
  // are declared before store, so they exist when it is built and outlive it.
  explicit StoreStation(const BodyCodes& body = Korubena()) : store([this] { return now; }) {
    store.Setup(dir.path(), "A:", body);
    store.BuildFolders();
  }

  std::string Data(const std::string& name) const { return fs::Join(store.DataPath(), name); }
  std::string Book(const std::string& fileName) const {
    return fs::Join(store.DatabasePath(), fileName);
  }
  std::string Names(const std::string& name) const { return fs::Join(store.NamePath(), name); }
  std::string BookOf(const CandidateRecord& c) const {
    return store.RecordBookPath(c.name, c.birthDate);
  }
  std::string EntryListPath() const { return Names("NMDCLicenseEntryK.dat"); }

  static void Put(const std::string& path, const std::string& bytes) {
    // ASSERT_TRUE leaves only Put: the calling test runs on after a failed write.
    ASSERT_TRUE(fs::WriteFileAtomic(path, bytes)) << path;
  }
  static std::string Get(const std::string& path) { return fs::ReadFile(path).value_or("(none)"); }

  TempDir dir;
  LocalTime now{2024, 9, 1, 11, 20, 5};
  RecordStore store;
};

}  // namespace kalvora::test
