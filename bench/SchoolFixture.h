#pragma once
// A generated school for the benchmark programs: a temporary station folder
// with its store, and kStudents record books of kLinesPerBook lines each.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "core/app/CandidateRecord.h"
#include "core/problems/grades/GradeCatalogue.h"
#include "core/store/RecordStore.h"
#include "core/text/Cp932.h"
#include "core/text/DateText.h"

namespace kalvora::bench {

constexpr int kStudents = 2000;
constexpr int kLinesPerBook = 60;

// Student i of the school; birth dates repeat, names do not.
inline CandidateRecord StudentNumber(int i) {
  CandidateRecord c;
  c.schoolNumber = "0123";
  c.schoolName = Utf8ToCp932("コルベナ珠算教室");
  c.name = Utf8ToCp932("生徒") + std::to_string(i);
  c.birthDate = FormatDate(2005 + i % 10, 1 + i % 12, 1 + i % 28);
  return c;
}

// Line k of a book: the registration, then one exam a week, a pass every third.
inline ResultRecord BookLine(int k) {
  int day = k * 7;
  std::string stamp = FormatStamp(2015 + day / 336, 1 + day / 28 % 12, 1 + day % 28, 16, k % 60);
  bool pass = k % 3 == 2;
  std::string grade = GradeNameFromIndex(1 + k / 3 % 30);
  if (k == 0) return {stamp, grade, "CR0", Utf8ToCp932("　"), Utf8ToCp932("　")};
  return {stamp, grade, pass ? "90" : "50", Utf8ToCp932(pass ? "合格" : "　"), Utf8ToCp932("　")};
}

// Writes the lines of one record book.
using BookMaker = std::string (*)(int student);

inline std::string WeeklyBook(int) {
  std::string book;
  for (int k = 0; k < kLinesPerBook; ++k) book += BookLine(k).ToLine();
  return book;
}

// A station folder of body 504 in the temporary folder, holding the school's
// record books (and, when asked, each student's entry-list line); removed with
// the object.
class SchoolFixture {
 public:
  explicit SchoolFixture(int students = kStudents, BookMaker makeBook = WeeklyBook,
                         bool entryList = false) {
    root_ = (std::filesystem::temp_directory_path() / "kalvora-bench-XXXXXX").string();
    if (!mkdtemp(root_.data())) {
      root_.clear();
      return;
    }
    store_.Setup(root_, "A:", BodyFromSystemId("504").value());
    store_.BuildFolders();
    std::ofstream entries;
    if (entryList) entries.open(store_.NamePath() + "/NMDCLicenseEntry" + store_.Body().letter + ".dat",
                                std::ios::binary);
    for (int i = 0; i < students; ++i) {
      CandidateRecord c = StudentNumber(i);
      std::ofstream(store_.RecordBookPath(c.name, c.birthDate), std::ios::binary) << makeBook(i);
      if (entryList) entries << RosterEntry{c.birthDate, c.name, GradeNameFromIndex(1 + i % 20), " "}.ToLine();
    }
  }
  ~SchoolFixture() {
    std::error_code ignored;
    if (!root_.empty()) std::filesystem::remove_all(root_, ignored);
  }
  SchoolFixture(const SchoolFixture&) = delete;
  SchoolFixture& operator=(const SchoolFixture&) = delete;

  // False when the temporary folder could not be made.
  bool Ready() const { return !root_.empty(); }
  const std::string& Root() const { return root_; }
  RecordStore& Store() { return store_; }

 private:
  std::string root_;
  RecordStore store_;
};

}  // namespace kalvora::bench
