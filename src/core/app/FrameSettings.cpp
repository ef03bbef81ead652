/*
 * Fills the main frame's copies of the settings, passing each value through one cutting helper
 * with that field's capacity.
 */
#include "core/app/FrameSettings.h"

#include "core/text/Cp932.h"

namespace kalvora {

void FrameSettings::Assign(const std::string& name, const std::string& number,
                           const std::string& grade, const std::string& timing,
                           const std::string& font, const std::string& threshold,
                           const std::string& sound) {
  // One byte of each capacity is set aside for the terminating zero: printTiming, with capacity 4,
  // keeps 3 bytes, just enough for "NOW".
  auto fit = [](const std::string& v, size_t capacity) { return TruncateCp932(v, capacity - 1); };
  schoolName = fit(name, kSchoolNameCapacity);
  schoolNumber = fit(number, kSchoolNumberCapacity);
  defaultGrade = fit(grade, kDefaultGradeCapacity);
  printTiming = fit(timing, kPrintTimingCapacity);
  certificateFont = fit(font, kCertificateFontCapacity);
  printThreshold = fit(threshold, kPrintThresholdCapacity);
  soundOutput = fit(sound, kSoundOutputCapacity);
}

}  // namespace kalvora
