/*
 * Builds the sound file names that depend on a digit, a question number or a grade. They carry no
 * folder; the caller adds it.
 */
#include "media/SoundFiles.h"

#include "core/text/Format.h"

namespace kalvora::sounds {

std::string NumberVoice(int digit) {
  return StringPrintf("A000%01d.wav", digit);
}

std::string LastNumberVoice(int digit) {
  return StringPrintf("AL000%01d.wav", digit);
}

std::string QuestionTitle(int question) {
  static const char* const kWide[] = {"０", "１", "２", "３", "４", "５", "６", "７", "８", "９"};
  std::string digits;
  for (char c : std::to_string(question)) {
    // Question 12 becomes １２; a minus sign has no entry in the table and is kept as it is.
    digits += c >= '0' && c <= '9' ? kWide[c - '0'] : std::string(1, c);
  }
  return "題" + digits + "問.wav";
}

std::string GradeAnnouncement(const std::string& gradeNameUtf8) {
  return gradeNameUtf8 + ".wav";
}

}  // namespace kalvora::sounds
