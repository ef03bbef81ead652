#pragma once
// Everything start-up reads from the configuration folder, held by the
// application object and handed to the frame.
#include <string>

#include "core/app/ConfigFiles.h"
#include "core/app/DisplayGeometry.h"
#include "core/store/BodyCodes.h"

namespace kalvora {

// Grade modes of SystemKmod.
enum class GradeMode { kAll = 0, kNoDanCertificates = 1, kKyuOnly = 2 };

// Settings of the abacus image presentation.
struct PresentationSettings {
  int speedId = 1;                  // bead movement step, 1..20
  bool minusVoiceOnSwitch = false;  // VoiceHiki "切り替え時"
  int imageFinishMs = 500;          // pause after the last number, 0..10000
  double imageMoveRate = 0.5;       // travel of a moving bead in bead heights, 0.5..2.0
};

inline constexpr int kSoundOffsetMinMs = -200;
inline constexpr int kSoundOffsetMaxMs = 200;

struct StationConfig {
  std::string dataRoot;  // program folder
  DisplayChoice display;
  GradeMode gradeMode = GradeMode::kAll;
  bool printTypeFlag = false;  // SystemPtype other than "0"
  std::string systemId;
  BodyCodes body;
  std::string firstStorePath = kDefaultFirstStorePath;
  CertificateCounters counters{};
  ScreenTimings timings = kDefaultScreenTimings;
  PresentationSettings presentation;
  BeadMoveTable beadMoves{};
  // KENTEICONFIG.ini, System, CertificatePdfFolder: certificates go to PDF files
  // in this folder (relative to the program folder) instead of a printer; empty: printer.
  std::string certificatePdfFolder;
  // KENTEICONFIG.ini, System, ListPdfFolder: printed result lists go to PDF files
  // in this folder (relative to the program folder) instead of a printer; empty: printer.
  std::string listPdfFolder;
  // KENTEICONFIG.ini, System, UsbOutputFolder: this folder stands for the USB
  // memory stick of the list exports; empty: the mounted removable drives.
  std::string usbOutputFolder;
  // KENTEICONFIG.ini, System, SoundOffsetMs: the delay of the speaker that no
  // software sees (Bluetooth, a television), kSoundOffsetMinMs..kSoundOffsetMaxMs;
  // negative when the picture comes late instead.
  int soundOffsetMs = 0;

  std::string ConfigFolder() const;
  std::string ConfigFile(const char* name) const;
  uint32_t AnswerLimitMs() const { return timings[0]; }
  uint32_t TitleDisplayMs() const { return timings[1]; }
  // Highest grade offered for the next challenge: １級 in kyu-only mode.
  bool KyuOnly() const { return gradeMode == GradeMode::kKyuOnly; }
  bool DanCertificates() const { return gradeMode == GradeMode::kAll; }
};

}  // namespace kalvora
