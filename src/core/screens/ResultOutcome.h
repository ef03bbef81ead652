#pragma once
// What the result screen shows and hands to the store for the test just sat.
#include <string>

#include "core/store/FieldList.h"
#include "core/text/DateText.h"

namespace kalvora {

// "%s  %d点　合格" or "%s  %d点　不合格" (CP932).
std::string ResultOutcomeLine(const std::string& grade, int score, bool passed);

// 日時 (the stamp of `now`), 段級, 得点 and 合否 ("合格", or a full-width blank).
FieldList ResultScreenFields(const LocalTime& now, const std::string& grade, int score,
                             bool passed);

}  // namespace kalvora
