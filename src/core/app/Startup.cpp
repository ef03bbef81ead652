/*
 * Decides whether a station may start and gathers what it needs to run. CheckStartable looks for a
 * reason to refuse without writing anything; LoadStation then reads the same settings for real,
 * fills in missing keys and goes on to the configuration files. Both report a StartupRefusal,
 * which RefusalMessage turns into the text for the user.
 */
#include "core/app/Startup.h"

#include <iterator>

#include "core/app/KenteiConfig.h"
#include "core/app/StationFolder.h"
#include "core/app/StationPaths.h"
#include "core/platform/FileSystem.h"
#include "core/store/BodyCodes.h"
#include "core/text/Cp932.h"

namespace kalvora {
namespace {

constexpr const char* kUndefined = " ";  // a setting of one blank is "not defined"

struct SettingKey {
  const char* key;
  const char* defaultUtf8;
};
constexpr SettingKey kSchoolName{"APKeyJNM", "塾名未設定"};
constexpr SettingKey kSchoolNumber{"APKeyJNO", "塾番号未設定"};
constexpr SettingKey kOtherKeys[] = {
    {"APKeyJDK", "２０級"}, {"APKeyJPR", "AFT"}, {"APKeyJFT", "ＭＳ 明朝"},
    {"APKeyJSP", "10"},     {"APKeyJSX", "dx"},
};

// The value of a key; a missing key is stored with its default first.
std::string ReadOrDefault(SettingsStore& store, const SettingKey& k) {
  std::string value;
  if (store.Get(kSettingsSection, k.key, value) != 0) {
    // Set reports 0 even when it leaves the store unchanged, for example because the pair would
    // exceed the capacity, so the value is read back and may still be empty. The default goes into
    // the store's memory in CP932 and reaches the file only through Save.
    store.Set(kSettingsSection, k.key, Utf8ToCp932(k.defaultUtf8));
    store.Get(kSettingsSection, k.key, value);
  }
  // An unreadable store still runs with the defaults.
  return value.empty() ? Utf8ToCp932(k.defaultUtf8) : value;
}

}  // namespace

StartupRefusal CheckStartable(const std::string& dataRoot) {
  if (!IsStationFolder(dataRoot)) return StartupRefusal::kNoStation;
  // Only a stored value of one blank refuses; a missing store or key takes the default.
  const std::string settingsFile = fs::Join(dataRoot, paths::kSettingsFile);
  // Load creates a missing file, which would break the promise to leave the folder as it was,
  // hence the test first. The store is local because Load works once per object, and the caller's
  // store must still be able to load.
  if (fs::IsRegularFile(settingsFile)) {
    SettingsStore store;
    store.Load(settingsFile);
    std::string value;
    if (store.Get(kSettingsSection, kSchoolName.key, value) == 0 && value == kUndefined)
      return StartupRefusal::kSchoolName;
    if (store.Get(kSettingsSection, kSchoolNumber.key, value) == 0 && value == kUndefined)
      return StartupRefusal::kSchoolNumber;
  }
  std::string ini = fs::Join(fs::Join(dataRoot, paths::kConfigFolder), paths::kKenteiConfigIni);
  if (!BodyFromSystemId(IniFile::Load(ini).Get(kKenteiSection, "SystemID", kUndefined)))
    return StartupRefusal::kUnknownBody;
  return StartupRefusal::kNone;
}

StationLoad LoadStation(SettingsStore& store, const std::string& dataRoot, Size screen) {
  StationLoad load;
  std::string name = ReadOrDefault(store, kSchoolName);
  // The blank is tested before the number is read, so this refusal adds no default for any later
  // key.
  if (name == kUndefined) return {StartupRefusal::kSchoolName, false, {}, {}};
  std::string number = ReadOrDefault(store, kSchoolNumber);
  if (number == kUndefined) return {StartupRefusal::kSchoolNumber, false, {}, {}};
  std::string other[std::size(kOtherKeys)];
  for (size_t i = 0; i < std::size(kOtherKeys); ++i) other[i] = ReadOrDefault(store, kOtherKeys[i]);
  // The values go in by position, so the order of kOtherKeys must match the parameters of Assign.
  load.settings.Assign(name, number, other[0], other[1], other[2], other[3], other[4]);

  StationConfig& config = load.config;
  config.dataRoot = dataRoot;
  fs::MakeDirectories(config.ConfigFolder());
  config.firstStorePath = LoadSystemDat(config.ConfigFile(paths::kSystemDat));
  config.counters = LoadInitDat(config.ConfigFile(paths::kInitDat));
  // Set before the body is checked: a refusal for an unknown body still returns the counters and
  // this flag, while the two earlier refusals return an empty configuration with the flag false.
  load.countersLoaded = true;
  config.timings = LoadAutoTimer(config.ConfigFile(paths::kAutoTimerDat));
  IniFile ini = IniFile::Load(config.ConfigFile(paths::kKenteiConfigIni));
  ReadStationKeys(ini, screen, config);
  // Body number 0 means that no certification body was recognised; the presentation keys and bead
  // table are then left at their defaults.
  if (config.body.number == 0) {
    load.refusal = StartupRefusal::kUnknownBody;
    return load;
  }
  config.presentation = ReadPresentationKeys(ini);
  config.beadMoves = LoadBeadMoveTable(config.ConfigFile(paths::kBeadMoveDat));
  return load;
}

StartupMessage RefusalMessage(StartupRefusal refusal) {
  switch (refusal) {
    case StartupRefusal::kNoStation:
      return {"ステーションのフォルダが見つかりません。\n\n終了します。", "未設定"};
    case StartupRefusal::kSchoolName:
      return {"塾名が定義されていません。\n\n終了します。", "未設定"};
    case StartupRefusal::kSchoolNumber:
      return {"塾番号が定義されていません。\n\n終了します。", "未設定"};
    case StartupRefusal::kUnknownBody:
      return {"初期設定を行えませんでした。\n\n終了します。", "未設定"};
    case StartupRefusal::kNone:
      break;
  }
  return {"", ""};
}

StartupMessage UnsupportedOsMessage() {
  return {"WindowsXP以降専用ソフトです。\n\n終了します。", "ＯＳ不一致"};
}

}  // namespace kalvora
