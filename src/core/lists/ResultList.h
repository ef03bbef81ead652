#pragma once
// A result list as the teacher's list screens print it and write it as CSV:
// the school name, a title and one row per result line. Texts are CP932.
#include <string>
#include <vector>

#include "core/store/ResultRecord.h"
#include "core/text/DateText.h"

namespace kalvora {

struct ResultListRow {
  int number = 0;  // "番号": line number in the book, or the student's table index
  std::string name;
  std::string birthDate;
  ResultRecord line;
  // Which student the row belongs to (rows of one student share it); lets the
  // printed grid leave repeated names blank.
  int student = 0;
};

struct ResultListDocument {
  std::string schoolName;
  std::string title;
  std::vector<ResultListRow> rows;
};

// The rows of a list handed out one at a time, in list order, so that a long
// list is printed and written without being held whole.
class ResultRowSource {
 public:
  virtual ~ResultRowSource() = default;
  // The next row; false once every row was handed out.
  virtual bool Next(ResultListRow& row) = 0;
  // How far the rows have come, 0..100.
  virtual int Percent() const = 0;
};

// The rows of a document held whole (short lists).
class DocumentRows : public ResultRowSource {
 public:
  explicit DocumentRows(const ResultListDocument& document) : rows_(document.rows) {}
  bool Next(ResultListRow& row) override;
  int Percent() const override;

 private:
  const std::vector<ResultListRow>& rows_;
  size_t next_ = 0;
};

// Base titles of the results browser (CP932).
const std::string& PersonalListTitleBase();  // 検定試験　資料　個人　成績リスト
const std::string& AllStudentsListTitleBase();  // 検定試験　資料　全員　成績リスト

// "%s %4d年%02d月%02d日"
std::string DatedListTitle(const std::string& base, const CalendarDate& today);
// "%s %d人 %4d年%02d月%02d日"
std::string CountedListTitle(const std::string& base, int students, const CalendarDate& today);
// "%s 期間（%4d年%02d月%02d日～%4d年%02d月%02d日）"
std::string PeriodListTitle(const std::string& base, const CalendarDate& start,
                            const CalendarDate& end);

}  // namespace kalvora
