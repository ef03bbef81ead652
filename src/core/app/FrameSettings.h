#pragma once
// The main frame's copies of the settings store's values, with the capacities
// of the frame's fields (bytes including the terminating zero of the original).
#include <string>

namespace kalvora {

struct FrameSettings {
  static constexpr size_t kSchoolNameCapacity = 267;
  static constexpr size_t kSchoolNumberCapacity = 17;
  static constexpr size_t kDefaultGradeCapacity = 7;
  static constexpr size_t kPrintTimingCapacity = 4;
  static constexpr size_t kCertificateFontCapacity = 32;
  static constexpr size_t kPrintThresholdCapacity = 3;
  static constexpr size_t kSoundOutputCapacity = 3;

  std::string schoolName;       // APKeyJNM
  std::string schoolNumber;     // APKeyJNO
  std::string defaultGrade;     // APKeyJDK, preselected in registration
  std::string printTiming;      // APKeyJPR, "NOW" prints from the result screen
  std::string certificateFont;  // APKeyJFT, kept but unused
  std::string printThreshold;   // APKeyJSP, "20" or "10"
  std::string soundOutput;      // APKeyJSX, "dx" for preloaded cues

  // Copies values in, each cut to its capacity without splitting a character.
  void Assign(const std::string& name, const std::string& number, const std::string& grade,
              const std::string& timing, const std::string& font, const std::string& threshold,
              const std::string& sound);

  bool PrintsNow() const { return printTiming == "NOW"; }
  bool SoundIsPreloaded() const { return soundOutput == "dx"; }
};

}  // namespace kalvora
