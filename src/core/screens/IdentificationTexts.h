#pragma once
// The guidance and outcome texts of candidate identification (CP932).
#include <string>

namespace kalvora {

// Guidance for the focused date field: 1 year, 2 month, 3 day.
std::string DateFieldGuidance(int field);
// birth date + " 生まれの人は見つかりませんでした。"
std::string NobodyFoundText(const std::string& birthDate);
// "自分の名前を選んでEnterキーを押すか\nダブルクリックで選んで下さい。"
std::string ChooseNameText();
// birth date + "生まれ　" + name + " さん" + grade + " を受験"
std::string ConfirmedText(const std::string& birthDate, const std::string& name,
                          const std::string& grade);
// birth date + "生まれ　" + name + " さんは\n" + "名簿に載っていません、登録仕直して下さい。"
std::string NotInEntryListText(const std::string& birthDate, const std::string& name);

}  // namespace kalvora
