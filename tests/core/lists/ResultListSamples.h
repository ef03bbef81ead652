#pragma once
// Result lists shared by the CSV and printed-list tests, and the golden files
// they are compared with (tests/data/lists/). KALVORA_UPDATE_GOLDEN=1 rewrites them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/lists/ResultList.h"
#include "core/platform/FileSystem.h"
#include "core/store/StoreTexts.h"
#include "core/text/Cp932.h"

namespace kalvora::test {

inline ResultListRow SampleRow(int number, const char* stamp, const char* gradeUtf8,
                               const char* score, bool pass, bool issued) {
  ResultListRow row;
  row.number = number;
  row.name = Utf8ToCp932("山田太郎");
  row.birthDate = "2016. 4. 1";
  row.line = {stamp, Utf8ToCp932(gradeUtf8), score,
              pass ? store_text::kPass : store_text::kFullWidthBlank,
              issued ? store_text::kIssued : store_text::kFullWidthBlank};
  return row;
}

// One student's book of three lines: registration, a pass with certificate, a fail.
inline ResultListDocument SmallBookList() {
  ResultListDocument doc;
  doc.schoolName = Utf8ToCp932("そろばん塾");
  doc.title = DatedListTitle(PersonalListTitleBase(), {2026, 12, 14});
  doc.rows = {SampleRow(1, "2024. 4. 1  9:00", "１５級", "CR0", false, false),
              SampleRow(2, "2024. 5.10 14:05", "１５級", "80", true, true),
              SampleRow(3, "2024. 6. 2 10:30", "１４級", "60", false, false)};
  return doc;
}

inline ResultListDocument EmptySchoolList() {
  ResultListDocument doc;
  doc.schoolName = Utf8ToCp932("そろばん塾");
  doc.title = CountedListTitle(AllStudentsListTitleBase(), 0, {2026, 12, 14});
  return doc;
}

inline void ExpectGolden(const std::string& name, const std::string& actual) {
  const std::string path = std::string(KALVORA_TEST_DATA) + "/lists/" + name;
  if (std::getenv("KALVORA_UPDATE_GOLDEN")) {
    ASSERT_TRUE(fs::WriteFileAtomic(path, actual));
  }
  auto expected = fs::ReadFile(path);
  ASSERT_TRUE(expected.has_value()) << path;
  EXPECT_EQ(actual, *expected) << "differs from " << path;
}

}  // namespace kalvora::test
