#pragma once
// Texts and sound names of the exam start screen and the question titles (CP932).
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

// A number written in full-width digits ("１６").
std::string FullWidthNumber(int value);
// "題１問.wav" … "題２０問.wav": the voice that announces a question.
std::string TitleSoundName(int question);
// The grade's announcement: grade name + ".wav".
std::string GradeSoundName(const std::string& gradeName);

}  // namespace kalvora
