#pragma once
// Names (UTF-8) of the sound files in the station's sound folder.
#include <string>

namespace kalvora::sounds {

inline constexpr const char* kNumberShown = "数字表示.wav";
inline constexpr const char* kFlashStart = "スタート01.wav";
inline constexpr const char* kAnswerEntry = "答え入力.wav";  // preloaded answer cue
inline constexpr const char* kAnswerEntryFile =
    "答え記入.wav";  // the same cue played from its file
inline constexpr const char* kExamStart = "試験開始.wav";
inline constexpr const char* kBeadMove = "イメージ2.wav";
inline constexpr const char* kAbacusStart = "START.WAV";
inline constexpr const char* kAbacusEnd = "END.WAV";
inline constexpr const char* kPlus = "Tasu.wav";
inline constexpr const char* kMinus = "HIKU.WAV";
inline constexpr const char* kStartButton = "スタートボタン.wav";
inline constexpr const char* kPass = "合格.wav";
inline constexpr const char* kFail = "不合格.wav";
inline constexpr const char* kInsertUsb = "USBをいれる.wav";

inline constexpr int kQuestionTitleVoices = 20;  // 題１問 .. 題２０問

// "A000%01d.wav": the number voice of the abacus presentation.
std::string NumberVoice(int digit);
// "AL000%01d.wav": the voice of its last number.
std::string LastNumberVoice(int digit);
// "題１問.wav": question numbers in full-width digits.
std::string QuestionTitle(int question);
// The grade's announcement: its name (UTF-8) + ".wav".
std::string GradeAnnouncement(const std::string& gradeNameUtf8);

}  // namespace kalvora::sounds
