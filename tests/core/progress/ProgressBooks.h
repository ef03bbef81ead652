#pragma once
// Record books for the progress tests: UTF-8 lines "stamp grade score [合格]"
// (fields split at blanks after the 16-character stamp) read as the store reads them.
#include <sstream>
#include <string>
#include <vector>

#include "core/problems/grades/GradeCatalogue.h"
#include "core/progress/CivilTime.h"
#include "core/store/ResultRecord.h"
#include "core/store/StoreTexts.h"
#include "core/text/Cp932.h"
#include "core/text/DateText.h"

namespace kalvora::test {

inline ResultRecord BookLine(const std::string& utf8) {
  std::istringstream rest(utf8.substr(16));
  std::string grade, score, pass;
  rest >> grade >> score >> pass;
  return {utf8.substr(0, 16), Utf8ToCp932(grade), score,
          pass.empty() ? store_text::kFullWidthBlank : Utf8ToCp932(pass),
          store_text::kFullWidthBlank};
}

inline std::vector<ResultRecord> Book(std::initializer_list<const char*> lines) {
  std::vector<ResultRecord> book;
  for (const char* l : lines) book.push_back(BookLine(l));
  return book;
}

// A long book: the registration at ２０級, then one test a week, passing every
// third, climbing through the grades (and staying at 十段 at the top).
inline std::vector<ResultRecord> LongBook(int lines) {
  std::vector<ResultRecord> book;
  GradeIndex grade = kLowestGrade;
  for (int k = 0; k < lines; ++k) {
    const int day = k * 7;
    const std::string stamp = FormatStamp(2015 + day / 336, 1 + day / 28 % 12, 1 + day % 28, 16, 0);
    const std::string name = GradeNameFromIndex(grade);
    if (k == 0) {
      book.push_back({stamp, name, store_text::kRegistrationScore, store_text::kFullWidthBlank,
                      store_text::kFullWidthBlank});
      continue;
    }
    const bool pass = k % 3 == 0;
    book.push_back({stamp, name, pass ? "90" : "40",
                    pass ? store_text::kPass : store_text::kFullWidthBlank,
                    store_text::kFullWidthBlank});
    if (pass) grade = NextGrade(grade, kHighestGrade);
  }
  return book;
}

// A student as a school sees one: registered at ２０級, quick passes at first,
// more tries higher up, a skip grade to １３級 once １６級 is passed, sixty lines in all.
inline std::vector<ResultRecord> SixtyLineBook() {
  std::vector<ResultRecord> book;
  long long day = DayNumber({2021, 4, 3});
  auto add = [&](GradeIndex grade, const std::string& score, bool pass) {
    const CalendarDate d = DateOfDay(day);
    book.push_back({FormatStamp(d.year, d.month, d.day, book.size() % 2 ? 14 : 10, 0),
                    GradeNameFromIndex(grade), score,
                    pass ? store_text::kPass : store_text::kFullWidthBlank,
                    store_text::kFullWidthBlank});
    day += 9 + static_cast<long long>(book.size() * 13 % 11);
  };
  add(kLowestGrade, store_text::kRegistrationScore, false);
  GradeIndex grade = kLowestGrade;
  int tries = 0;
  while (book.size() < 60) {
    if (grade == 6 && tries == 0 && book.size() < 20) {  // after １６級: the skip grade
      grade = 8;
      add(grade, store_text::kSkipGradeScore, false);
      continue;
    }
    const int needed = grade < 6 ? 1 : 2 + grade % 3;
    const int k = static_cast<int>(book.size());
    if (++tries >= needed) {
      add(grade, std::to_string(70 + k * 7 % 4 * 10), true);
      grade = NextGrade(grade, kHighestGrade);
      tries = 0;
    } else {
      add(grade, std::to_string(30 + k * 17 % 4 * 10), false);
    }
  }
  return book;
}

}  // namespace kalvora::test
