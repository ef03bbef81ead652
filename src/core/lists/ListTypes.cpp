#include "core/lists/ListTypes.h"

#include <cstdio>

#include "core/text/Cp932.h"

namespace kalvora {

const ListTypeTexts& TextsOf(ListType type) {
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
  return kTexts[0];
}

std::string PeriodTitle(const std::string& title, const CalendarDate& start,
                        const CalendarDate& end) {
  static const std::string kFormat =
      Utf8ToCp932("%s 期間（%4d年%02d月%02d日～%4d年%02d月%02d日）");
  char buffer[256];
  std::snprintf(buffer, sizeof buffer, kFormat.c_str(), title.c_str(), start.year, start.month,
                start.day, end.year, end.month, end.day);
  return buffer;
}

std::string DatedTitle(const std::string& title, const CalendarDate& day) {
  static const std::string kFormat = Utf8ToCp932("%s %4d年%02d月%02d日");
  char buffer[256];
  std::snprintf(buffer, sizeof buffer, kFormat.c_str(), title.c_str(), day.year, day.month,
                day.day);
  return buffer;
}

std::string PrintedListTitle(ListType type, const CalendarDate& start, const CalendarDate& end) {
  const std::string& title = TextsOf(type).title;
  return type == ListType::kLatest ? title : PeriodTitle(title, start, end);
}

std::string CsvListTitle(ListType type, const CalendarDate& start, const CalendarDate& end,
                         const CalendarDate& today) {
  const std::string& title = TextsOf(type).title;
  return type == ListType::kLatest ? DatedTitle(title, today) : PeriodTitle(title, start, end);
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
