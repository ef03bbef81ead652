/*
 * Checks, reads and writes a station's school name, number and certification body, and builds new
 * stations from a template. The name and number live in the settings store and the body in the ini
 * file, so reading and writing touch both. Screen texts are UTF-8 and the store holds CP932.
 * CreateStation assembles everything in a temporary folder, calls WriteSchoolSetup on it and
 * renames it into place last. Functions that can fail return a message for the user, and an empty
 * string means success.
 */
#include "core/app/SchoolSetup.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "core/app/IniFile.h"
#include "core/app/KenteiConfig.h"
#include "core/app/SettingsStore.h"
#include "core/app/StationPaths.h"
#include "core/platform/FileSystem.h"
#include "core/store/BodyCodes.h"
#include "core/store/StoreFiles.h"
#include "core/text/Cp932.h"

namespace kalvora {
namespace {

namespace stdfs = std::filesystem;

constexpr const char* kSchoolNameKey = "APKeyJNM";
constexpr const char* kSchoolNumberKey = "APKeyJNO";
// U+3000 in UTF-8, three bytes long, which is the count OnlyBlanks erases.
constexpr const char* kFullWidthBlank = "\xE3\x80\x80";

bool OnlyBlanks(std::string s) {
  for (size_t at; (at = s.find(kFullWidthBlank)) != std::string::npos;) s.erase(at, 3);
  return s.find_first_not_of(' ') == std::string::npos;
}

// The settings store splits its text at tabs and line ends.
bool HasControlCharacter(const std::string& s) {
  return std::any_of(s.begin(), s.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

// Characters CP932 lacks come out of the conversion as '?'.
bool FitsCp932(const std::string& utf8, const std::string& cp932) {
  // A question mark typed by the user counts once on both sides, so just a lost character makes
  // the counts differ. The byte cannot be half of a two-byte CP932 character, since second bytes
  // start at 0x40.
  return std::count(utf8.begin(), utf8.end(), '?') == std::count(cp932.begin(), cp932.end(), '?');
}

std::string SettingsPath(const std::string& station) {
  return fs::Join(station, paths::kSettingsFile);
}

std::string KenteiPath(const std::string& station) {
  return fs::Join(fs::Join(station, paths::kConfigFolder), paths::kKenteiConfigIni);
}

std::string Get(const SettingsStore& store, const char* key) {
  std::string value;
  store.Get(kSettingsSection, key, value);
  return value;
}

}  // namespace

// Returns the first fault found, in the order name, number, body.
std::string SchoolSetupFault(const SchoolSetup& setup) {
  if (OnlyBlanks(setup.name)) return "塾名を入力して下さい。";
  const std::string name = Utf8ToCp932(setup.name);
  if (HasControlCharacter(setup.name) || !FitsCp932(setup.name, name))
    return "塾名に使えない文字が含まれています。";
  // Measured after conversion, because the limit is in CP932 bytes: sixteen full-width characters
  // take 32 bytes there but 48 in UTF-8.
  if (name.size() > kSchoolNameMaxBytes)
    return "塾名が長すぎます(全角16文字・半角32文字まで)。";
  if (setup.number.empty()) return "塾番号を入力して下さい。";
  if (setup.number.size() > kSchoolNumberMaxDigits ||
      setup.number.find_first_not_of("0123456789") != std::string::npos)
    return "塾番号は半角数字16桁までで入力して下さい。";
  if (!BodyFromSystemId(setup.systemId)) return "検定団体を選んで下さい。";
  return {};
}

SchoolSetup ReadSchoolSetup(const std::string& stationFolder) {
  SchoolSetup setup;
  if (fs::IsRegularFile(SettingsPath(stationFolder))) {
    SettingsStore store;
    store.Load(SettingsPath(stationFolder));
    setup.name = Cp932ToUtf8(Get(store, kSchoolNameKey));
    setup.number = Cp932ToUtf8(Get(store, kSchoolNumberKey));
  }
  setup.systemId = IniFile::Load(KenteiPath(stationFolder)).Get(kKenteiSection, "SystemID", "");
  return setup;
}

std::string WriteSchoolSetup(const std::string& stationFolder, const SchoolSetup& setup) {
  if (std::string fault = SchoolSetupFault(setup); !fault.empty()) return fault;
  if (!fs::IsDirectory(stationFolder)) return "ステーションのフォルダがありません。";
  const std::string cannotWrite = "設定を書き込めませんでした。";

  const std::string ini = KenteiPath(stationFolder);
  // Read whole, as SetIniValue passes the other keys through and the file is replaced by its
  // result.
  std::string iniText = fs::ReadFile(ini).value_or("");
  iniText = SetIniValue(iniText, kKenteiSection, "SystemID", setup.systemId);

  SettingsStore store;
  // Noted before the store is loaded, so that the failure path below removes a settings file just
  // when none stood there at the start.
  const bool hadSettings = fs::Exists(SettingsPath(stationFolder));
  if (store.Load(SettingsPath(stationFolder)) != 0) return cannotWrite;
  store.Set(kSettingsSection, kSchoolNameKey, Utf8ToCp932(setup.name));
  // Needs no conversion: the check above let through ASCII digits alone, which are the same bytes
  // in CP932.
  store.Set(kSettingsSection, kSchoolNumberKey, setup.number);
  // A store too full to take the values keeps its old ones: tell, write nothing.
  if (Get(store, kSchoolNameKey) != Utf8ToCp932(setup.name) ||
      Get(store, kSchoolNumberKey) != setup.number) {
    if (!hadSettings) fs::RemoveFile(SettingsPath(stationFolder));
    return cannotWrite;
  }
  // The steps run in order and stop at the first failure: the ini file needs its folder, and the
  // settings are saved once the ini file is written.
  if (!fs::MakeDirectories(fs::Join(stationFolder, paths::kConfigFolder)) ||
      !fs::WriteFileAtomic(ini, iniText) || store.Save() != 0)
    return cannotWrite;
  return {};
}

bool IsFreeForNewStation(const std::string& folder) {
  std::error_code ec;
  // Looks at the name itself rather than through a link, so a link pointing nowhere counts as
  // taken.
  if (!stdfs::exists(stdfs::symlink_status(folder, ec))) return true;
  return stdfs::is_directory(folder, ec) && stdfs::is_empty(folder, ec);
}

std::string CreateStation(const std::string& templateFolder, const std::string& stationFolder,
                          const std::string& programPath, const SchoolSetup& setup) {
  if (std::string fault = SchoolSetupFault(setup); !fault.empty()) return fault;
  if (!fs::IsDirectory(templateFolder)) return "ステーションのひな形が見つかりません。";
  if (!IsFreeForNewStation(stationFolder)) return "そのフォルダは既に使われています。";

  std::error_code ec;
  const stdfs::path target = stdfs::path(stationFolder).lexically_normal();
  const stdfs::path parent = target.parent_path();
  stdfs::create_directories(parent, ec);
  // The work folder sits beside the target so that the final rename stays within one file system.
  // For a target named "dojo" it is ".dojo.new-" plus six characters that mkdtemp writes over the
  // X's in place, hence the writable buffer.
  std::string tmpl = (parent / ("." + target.filename().string() + ".new-XXXXXX")).string();
  if (!mkdtemp(tmpl.data())) return "ステーションのフォルダを作れませんでした。";
  const stdfs::path work = tmpl;
  // Every failure from here on goes through this, so no half-built work folder is left behind;
  // parent folders made above remain.
  auto fail = [&](const char* message) {
    stdfs::remove_all(work, ec);
    return std::string(message);
  };

  stdfs::copy(templateFolder, work, stdfs::copy_options::recursive, ec);
  if (ec) return fail("ステーションのひな形を写せませんでした。");
  // The copied files belong to the school now, whatever the template's modes were.
  for (auto it = stdfs::recursive_directory_iterator(work, ec);
       !ec && it != stdfs::recursive_directory_iterator(); it.increment(ec)) {
    // The bits are added to the existing ones, so a read-only template file becomes writable and
    // an execute bit stays.
    stdfs::permissions(it->path(), stdfs::perms::owner_read | stdfs::perms::owner_write,
                       stdfs::perm_options::add, ec);
  }
  for (const char* data : {store_files::kDataFolder, store_files::kDatabaseFolder,
                           store_files::kNameFolder, store_files::kBackFolder,
                           store_files::kTempFolder}) {
    if (!fs::MakeDirectories((work / data).string())) return fail("データのフォルダを作れませんでした。");
  }
  // An empty program path means a station without the link.
  if (!programPath.empty()) {
    stdfs::create_symlink(programPath, work / paths::kProgramName, ec);
    if (ec) return fail("プログラムへのリンクを作れませんでした。");
  }
  // Written into the work folder, so the station already carries its school's settings when it
  // appears under its final name.
  if (std::string fault = WriteSchoolSetup(work.string(), setup); !fault.empty())
    return fail(fault.c_str());
  // An empty folder standing in the place is replaced; anything else is left alone.
  if (stdfs::is_directory(target, ec)) stdfs::remove(target, ec);
  // If something was put into the target folder meanwhile, the remove above fails and so does this
  // rename, and those contents stay untouched.
  stdfs::rename(work, target, ec);
  if (ec) return fail("ステーションのフォルダを作れませんでした。");
  return {};
}

}  // namespace kalvora
