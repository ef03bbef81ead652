/*
 * Hands out a document's rows one by one and composes list titles. The row source refers to the
 * document's rows without copying them, so the document must outlive it and stay unchanged
 * meanwhile.
 */
#include "core/lists/ResultList.h"

#include "core/text/Cp932.h"
#include "core/text/Format.h"

namespace kalvora {

bool DocumentRows::Next(ResultListRow& row) {
  if (next_ >= rows_.size()) return false;
  row = rows_[next_++];
  return true;
}

int DocumentRows::Percent() const {
  // Multiplying before dividing keeps the fraction: 1 of 3 rows gives 33. An empty list counts as
  // finished, which also avoids dividing by zero.
  return rows_.empty() ? 100 : static_cast<int>(100 * next_ / rows_.size());
}

const std::string& PersonalListTitleBase() {
  static const std::string kBase = Utf8ToCp932("検定試験　資料　個人　成績リスト");
  return kBase;
}

const std::string& AllStudentsListTitleBase() {
  static const std::string kBase = Utf8ToCp932("検定試験　資料　全員　成績リスト");
  return kBase;
}

std::string DatedListTitle(const std::string& base, const CalendarDate& today) {
  // The format is converted to match the CP932 base. Trail bytes in CP932 start at 0x40, so none
  // can pass for a percent sign. May 3 prints as 05月03日.
  static const std::string kFormat = Utf8ToCp932("%s %4d年%02d月%02d日");
  return StringPrintf(kFormat.c_str(), base.c_str(), today.year, today.month, today.day);
}

std::string CountedListTitle(const std::string& base, int students, const CalendarDate& today) {
  static const std::string kFormat = Utf8ToCp932("%s %d人 %4d年%02d月%02d日");
  return StringPrintf(kFormat.c_str(), base.c_str(), students, today.year, today.month, today.day);
}

std::string PeriodListTitle(const std::string& base, const CalendarDate& start,
                            const CalendarDate& end) {
  // U+FF5E is the CP932 wave dash 0x8160.
  static const std::string kFormat =
      Utf8ToCp932("%s 期間（%4d年%02d月%02d日\uFF5E%4d年%02d月%02d日）");
  return StringPrintf(kFormat.c_str(), base.c_str(), start.year, start.month, start.day,
                      end.year, end.month, end.day);
}

}  // namespace kalvora
