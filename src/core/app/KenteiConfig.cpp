/*
 * Turns the text values of the System section into typed station and presentation settings, each
 * with a default for a missing key and, for numbers, a clamp to the allowed range. Values come out
 * of the file as CP932 bytes, so folders and the printer name are converted to UTF-8 on reading,
 * and the printer name back again on writing.
 */
#include "core/app/KenteiConfig.h"

#include <algorithm>

#include "core/text/Cp932.h"
#include "core/text/Tokens.h"

namespace kalvora {
namespace {

// Not a key of the original stations: the printer chosen last in the print dialog.
constexpr const char* kLastPrinterKey = "LastPrinter";

GradeMode GradeModeFrom(const std::string& v) {
  if (v == "1") return GradeMode::kNoDanCertificates;
  if (v == "2") return GradeMode::kKyuOnly;
  return GradeMode::kAll;
}

// On a failed parse v is set back, so the result does not depend on what ParseDouble left in it.
// For ImageMoveRate, 3 becomes 2.0 and "abc" becomes 0.5.
double ReadReal(const IniFile& ini, const char* key, double fallback, double lo, double hi) {
  double v = fallback;
  if (!ParseDouble(ini.Get(kKenteiSection, key, ""), v)) v = fallback;
  return std::clamp(v, lo, hi);
}

}  // namespace

void ReadStationKeys(const IniFile& ini, Size screen, StationConfig& config) {
  config.gradeMode = GradeModeFrom(ini.Get(kKenteiSection, "SystemKmod", "0"));
  // Anything other than exactly "0" sets the flag, even a key with an empty value.
  config.printTypeFlag = ini.Get(kKenteiSection, "SystemPtype", "0") != "0";
  config.display = ChooseDisplayMode(ini.Get(kKenteiSection, "DisplayMode", "full"), screen);
  config.systemId = ini.Get(kKenteiSection, "SystemID", " ");
  // An unrecognised SystemID leaves config.body as the caller passed it in.
  if (auto body = BodyFromSystemId(config.systemId)) config.body = *body;
  // Not a key of the original stations: certificates into PDF files instead of a printer.
  config.certificatePdfFolder = Cp932ToUtf8(ini.Get(kKenteiSection, "CertificatePdfFolder", ""));
  // Nor these: printed lists into PDF files, and a fixed folder for the USB stick.
  config.listPdfFolder = Cp932ToUtf8(ini.Get(kKenteiSection, "ListPdfFolder", ""));
  config.usbOutputFolder = Cp932ToUtf8(ini.Get(kKenteiSection, "UsbOutputFolder", ""));
  config.soundOffsetMs = ReadSoundOffsetMs(ini);
}

int ReadSoundOffsetMs(const IniFile& ini) {
  int offset = 0;
  if (!ParseInt(ini.Get(kKenteiSection, kSoundOffsetKey, "0"), offset)) return 0;
  return std::clamp(offset, kSoundOffsetMinMs, kSoundOffsetMaxMs);
}

PresentationSettings ReadPresentationKeys(const IniFile& ini) {
  // Converted to CP932 because the value it is compared with is still in the file's encoding.
  static const std::string kSwitchOnly = Utf8ToCp932("切り替え時");
  PresentationSettings p;
  int speed = 1;
  if (!ParseInt(ini.Get(kKenteiSection, "SpeedID", "1"), speed)) speed = 1;
  p.speedId = std::clamp(speed, 1, 20);
  p.minusVoiceOnSwitch = ini.Get(kKenteiSection, "VoiceHiki", "") == kSwitchOnly;
  // Seconds in the file, milliseconds here: 0.5 gives 500, and the clamp keeps the result within 0
  // to 10000.
  p.imageFinishMs = static_cast<int>(ReadReal(ini, "ImageFinishTime", 0.5, 0.0, 10.0) * 1000.0);
  p.imageMoveRate = ReadReal(ini, "ImageMoveRate", 0.5, 0.5, 2.0);
  return p;
}

std::string ReadLastPrinter(const std::string& kenteiIniPath) {
  return Cp932ToUtf8(IniFile::Load(kenteiIniPath).Get(kKenteiSection, kLastPrinterKey, ""));
}

bool RememberLastPrinter(const std::string& kenteiIniPath, const std::string& printerUtf8) {
  std::string stored;
  if (printerUtf8.empty() || !Utf8ToCp932Exactly(printerUtf8, stored)) return false;
  // The same printer as before counts as success without rewriting the file.
  if (ReadLastPrinter(kenteiIniPath) == printerUtf8) return true;
  return WriteIniValue(kenteiIniPath, kKenteiSection, kLastPrinterKey, stored);
}

}  // namespace kalvora
