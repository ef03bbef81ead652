/*
 * Builds the guidance and outcome messages of candidate identification as CP932 strings. The
 * Japanese literals are converted from UTF-8 on each call, while the birth date, name and grade
 * are joined in byte for byte, so callers must pass them already in CP932.
 */
#include "core/screens/IdentificationTexts.h"

#include "core/text/Cp932.h"

namespace kalvora {

std::string DateFieldGuidance(int field) {
  switch (field) {
    case 1:
      return Utf8ToCp932("生まれた年を平成(例:18)または西暦(例:2006)で入力。");
    case 2:
      return Utf8ToCp932("生まれた月を入力。");
    case 3:
      return Utf8ToCp932("生まれた日を入力。");
    // A field number outside 1 to 3 gives an empty text, not an error.
    default:
      return std::string();
  }
}

std::string NobodyFoundText(const std::string& birthDate) {
  return birthDate + Utf8ToCp932(" 生まれの人は見つかりませんでした。");
}

std::string ChooseNameText() {
  return Utf8ToCp932("自分の名前を選んでEnterキーを押すか\nダブルクリックで選んで下さい。");
}

std::string ConfirmedText(const std::string& birthDate, const std::string& name,
                          const std::string& grade) {
  return birthDate + Utf8ToCp932("生まれ　") + name + Utf8ToCp932(" さん") + grade +
         Utf8ToCp932(" を受験");
}

std::string NotInEntryListText(const std::string& birthDate, const std::string& name) {
  return birthDate + Utf8ToCp932("生まれ　") + name + Utf8ToCp932(" さんは\n") +
         Utf8ToCp932("名簿に載っていません、登録仕直して下さい。");
}

}  // namespace kalvora
