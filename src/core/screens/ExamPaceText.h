#pragma once
// Texts of the exam start screen and the question titles (CP932).
#include <string>

namespace kalvora {

// "%s  %d桁　%d口　%d.%d秒": the tenths are always shown.
std::string StartScreenPace(const std::string& gradeName, int digits, int numberCount, int totalMs);
// "氏名： %s"
std::string StartScreenName(const std::string& name);

// "%d 番"
std::string TitleQuestionNumber(int question);
// "%d 桁　%d 口　%d.%d 秒", without ".%d" when the tenths are 0.
std::string TitlePace(int digits, int numberCount, int totalMs);

}  // namespace kalvora
