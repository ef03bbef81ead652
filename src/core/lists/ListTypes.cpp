/*
 * Supplies the fixed wording of the three list types and builds their titles. The title functions
 * take the base title from one shared table and hand it to the date or period formatters of the
 * result lists, and the remaining functions convert one message each to CP932 on every call.
 */
#include "core/lists/ListTypes.h"

#include "core/lists/ResultList.h"
#include "core/text/Cp932.h"

namespace kalvora {

const ListTypeTexts& TextsOf(ListType type) {
  // Built on the first call and kept until the program ends, so returned references stay valid.
  // The order follows the enum, with type 1 at index 0.
  static const ListTypeTexts kTexts[] = {
      {Utf8ToCp932("級・段順に最新全リストを印刷します。"),
       Utf8ToCp932("検定試験　資料　級順　最新名簿"), "生徒名簿.csv"},
      {Utf8ToCp932("級・段順に指定期間のリストを印刷します。"),
       Utf8ToCp932("検定試験　資料　級順期間指定　名簿"), "月間受験者名簿.csv"},
      {Utf8ToCp932("指定級・段の指定期間のリストを印刷します。"),
       Utf8ToCp932("検定試験　資料　級指定期間指定　名簿"), "級別名簿.csv"},
  };
  switch (type) {
    case ListType::kPeriod:
      return kTexts[1];
    case ListType::kGradeInPeriod:
      return kTexts[2];
    case ListType::kLatest:
      break;
  }
  // The latest list and a value outside the enum both end here.
  return kTexts[0];
}

std::string PrintedListTitle(ListType type, const CalendarDate& start, const CalendarDate& end) {
  const std::string& title = TextsOf(type).title;
  // For the latest list start and end are ignored, so callers may pass any dates.
  return type == ListType::kLatest ? title : PeriodListTitle(title, start, end);
}

std::string CsvListTitle(ListType type, const CalendarDate& start, const CalendarDate& end,
                         const CalendarDate& today) {
  const std::string& title = TextsOf(type).title;
  return type == ListType::kLatest ? DatedListTitle(title, today) : PeriodListTitle(title, start, end);
}

std::string NothingFoundHeading() {
  return Utf8ToCp932("指定した級・段順に該当者がいません。");
}

std::string NothingSearchedHeading() {
  return Utf8ToCp932("検索されていないか又は該当者がいません。");
}

std::string PeriodHint() {
  return Utf8ToCp932("検索範囲の変更は期間を変更した後に検索ボタンを押して下さい。");
}

std::string GradePeriodHint() {
  return Utf8ToCp932("検索範囲の変更は期間、級段等を変更した後に検索ボタンを押して下さい。");
}

}  // namespace kalvora
