#include "core/screens/ExamPaceText.h"

#include "core/text/Cp932.h"
#include "core/text/Format.h"

namespace kalvora {
namespace {

// Formats are kept in UTF-8 here and converted once; CP932 trail bytes never
// equal '%', so the converted text is a safe printf format.
std::string Cp932Text(const char* utf8) {
  return Utf8ToCp932(utf8);
}

struct Seconds {
  int whole;
  int tenths;
};

Seconds SecondsOf(int ms) {
  return {ms / 1000, (ms % 1000) / 100};
}

}  // namespace

std::string StartScreenPace(const std::string& gradeName, int digits, int numberCount,
                            int totalMs) {
  Seconds s = SecondsOf(totalMs);
  return StringPrintf(Cp932Text("%s  %d桁　%d口　%d.%d秒").c_str(), gradeName.c_str(), digits,
                      numberCount, s.whole, s.tenths);
}

std::string StartScreenName(const std::string& name) {
  return Cp932Text("氏名： ") + name;
}

std::string TitleQuestionNumber(int question) {
  return StringPrintf(Cp932Text("%d 番").c_str(), question);
}

std::string TitlePace(int digits, int numberCount, int totalMs) {
  Seconds s = SecondsOf(totalMs);
  if (s.tenths == 0) {
    return StringPrintf(Cp932Text("%d 桁　%d 口　%d 秒").c_str(), digits, numberCount, s.whole);
  }
  return StringPrintf(Cp932Text("%d 桁　%d 口　%d.%d 秒").c_str(), digits, numberCount, s.whole,
                      s.tenths);
}

}  // namespace kalvora
