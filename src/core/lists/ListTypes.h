#pragma once
// The three result lists of the list-type menu: their headings, titles and
// CSV file names (CP932), and the titles with today's date or the period.
#include <string>

#include "core/lists/ListSearch.h"
#include "core/text/DateText.h"

namespace kalvora {

struct ListTypeTexts {
  std::string heading;  // shown above the list
  std::string title;    // printed and written as the list's title
  std::string csvName;  // file name in the working folder (UTF-8, as on disk)
};

const ListTypeTexts& TextsOf(ListType type);

// The printed title: type 1 its title alone, types 2 and 3 with the period
// (PeriodListTitle).
std::string PrintedListTitle(ListType type, const CalendarDate& start, const CalendarDate& end);
// The CSV title: type 1 with today's date (DatedListTitle), types 2 and 3 with the period.
std::string CsvListTitle(ListType type, const CalendarDate& start, const CalendarDate& end,
                         const CalendarDate& today);

// Headings that replace the type's heading.
std::string NothingFoundHeading();      // 指定した級・段順に該当者がいません。
std::string NothingSearchedHeading();   // 検索されていないか又は該当者がいません。

// Texts of the list screens' hints and messages.
std::string PeriodHint();        // type 2
std::string GradePeriodHint();   // type 3

}  // namespace kalvora
