/*
 * Refuses a birth date whose DateKey is above today's, so being born today passes, and supplies
 * the refusal text for each screen.
 */
#include "core/roster/BirthDateRule.h"

#include "core/text/Cp932.h"

namespace kalvora {

bool IsFutureBirthDate(const CalendarDate& born, const CalendarDate& today) {
  return DateKey(born) > DateKey(today);
}

std::string FutureBirthDateSearchText() {
  return Utf8ToCp932(
      "生年月日が未来の日付です！\n\n生年月日を確認して[検索(F4)]ボタンを押して下さい。");
}

std::string FutureBirthDateUpdateText() {
  return Utf8ToCp932("生年月日が未来の日付です。\n\n生年月日を確認して下さい。");
}

}  // namespace kalvora
