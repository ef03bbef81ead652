#include "KioskSession.h"

#include <filesystem>
#include <optional>
#include <sstream>
#include <vector>

#include "core/platform/FileSystem.h"

namespace kalvora::tool {
namespace {

// What "kiosk on" changed, noted in the same file until "kiosk off":
// X-Kalvora-Saved-KEY=old value where the key had a line, X-Kalvora-Unset-KEY
// where it had none; Unset-User and Unset-File where the section or the file
// itself was not there.
constexpr const char* kMarkPrefix = "X-Kalvora-";
constexpr const char* kSavedPrefix = "X-Kalvora-Saved-";
constexpr const char* kUnsetPrefix = "X-Kalvora-Unset-";
constexpr const char* kUserSection = "[User]";
constexpr const char* kSectionMark = "User";
constexpr const char* kFileMark = "File";
constexpr size_t kMaxUserFile = 64 * 1024;

// Drop-in comment when "kiosk on" made lightdm.conf.d itself.
constexpr const char* kMadeFolderNote = "# kalvora-tool kiosk on made lightdm.conf.d\n";

struct SessionKey {
  const char* name;
  std::string examValue;
};

std::vector<SessionKey> SessionKeys() {
  return {{"Session", kExamSessionName}, {"XSession", ""}};
}

bool StartsWith(const std::string& s, const std::string& prefix) {
  return s.rfind(prefix, 0) == 0;
}

// An ini-style file as lines, and where its [User] section lies.
struct UserFile {
  std::vector<std::string> lines;
  bool endsWithNewline = true;
  size_t userBegin = 0;  // the line after "[User]"; 0 when there is none
  size_t userEnd = 0;    // one past its last line

  explicit UserFile(const std::string& text) {
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    endsWithNewline = text.empty() || text.back() == '\n';
    FindUser();
  }

  void FindUser() {
    userBegin = userEnd = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
      if (lines[i] == kUserSection) {
        userBegin = i + 1;
        userEnd = userBegin;
        while (userEnd < lines.size() && (lines[userEnd].empty() || lines[userEnd][0] != '['))
          ++userEnd;
        return;
      }
    }
  }

  bool HasUser() const { return userBegin > 0; }

  // The line of the [User] section starting with prefix, if any.
  std::optional<size_t> Find(const std::string& prefix) const {
    for (size_t i = userBegin; HasUser() && i < userEnd; ++i)
      if (StartsWith(lines[i], prefix)) return i;
    return std::nullopt;
  }

  // Puts a line at the end of the section's keys (before blank lines that part it from the next).
  void Append(const std::string& line) {
    size_t at = userEnd;
    while (at > userBegin && lines[at - 1].empty()) --at;
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), line);
    FindUser();
  }

  void Erase(size_t i) {
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
    FindUser();
  }

  void Set(const std::string& key, const std::string& value) {
    const std::string line = key + "=" + value;
    if (std::optional<size_t> i = Find(key + "=")) {
      lines[*i] = line;
    } else {
      Append(line);
    }
  }

  bool Marked() const { return Find(kMarkPrefix).has_value(); }

  // Takes a marker line out; true when it was there.
  bool TakeMark(const std::string& prefix, std::string* value = nullptr) {
    std::optional<size_t> i = Find(prefix);
    if (!i) return false;
    if (value) *value = lines[*i].substr(prefix.size());
    Erase(*i);
    return true;
  }

  std::string Text() const {
    std::string out;
    for (size_t i = 0; i < lines.size(); ++i) {
      out += lines[i];
      if (i + 1 < lines.size() || endsWithNewline) out += "\n";
    }
    return out;
  }
};

// The user file with the exam session set, what it replaced noted.
std::string ExamUserFile(const std::string& text, bool fileExisted) {
  UserFile file(text);
  if (!file.Marked()) {
    std::vector<std::string> marks;
    if (!fileExisted) marks.push_back(std::string(kUnsetPrefix) + kFileMark + "=true");
    if (!file.HasUser()) {
      marks.push_back(std::string(kUnsetPrefix) + kSectionMark + "=true");
      file.lines.push_back(kUserSection);
      file.endsWithNewline = true;
      file.FindUser();
    }
    for (const SessionKey& key : SessionKeys()) {
      const std::string prefix = std::string(key.name) + "=";
      if (std::optional<size_t> i = file.Find(prefix)) {
        marks.push_back(kSavedPrefix + prefix + file.lines[*i].substr(prefix.size()));
      } else {
        marks.push_back(std::string(kUnsetPrefix) + key.name + "=true");
      }
    }
    for (const std::string& mark : marks) file.Append(mark);
  }
  for (const SessionKey& key : SessionKeys()) file.Set(key.name, key.examValue);
  return file.Text();
}

// The user file as it was before "kiosk on"; nullopt when the file itself is to go.
std::optional<std::string> RestoredUserFile(const std::string& text) {
  UserFile file(text);
  for (const SessionKey& key : SessionKeys()) {
    const std::string prefix = std::string(key.name) + "=";
    std::string old;
    if (file.TakeMark(kSavedPrefix + prefix, &old)) {
      file.Set(key.name, old);
    } else if (file.TakeMark(std::string(kUnsetPrefix) + prefix)) {
      if (std::optional<size_t> i = file.Find(prefix)) file.Erase(*i);
    }
  }
  const bool addedSection = file.TakeMark(std::string(kUnsetPrefix) + kSectionMark + "=");
  const bool addedFile = file.TakeMark(std::string(kUnsetPrefix) + kFileMark + "=");
  if (addedSection && file.HasUser() && file.userEnd == file.userBegin)
    file.Erase(file.userBegin - 1);
  if (addedFile && file.lines.empty()) return std::nullopt;
  return file.Text();
}

bool SetAccountsService(bool on, const std::string& user, const std::string& root,
                        std::ostream& out) {
  const std::string folder = root + "/var/lib/AccountsService/users";
  if (!fs::IsDirectory(folder)) return true;
  const std::string path = folder + "/" + user;
  const bool existed = fs::Exists(path);
  const std::optional<std::string> before =
      existed ? fs::ReadWholeFile(path, kMaxUserFile) : std::string();
  if (!before) {
    out << "GDM: " << path << " を読めません (sudo で実行してください)\n";
    return false;
  }
  if (!on && !UserFile(*before).Marked()) {
    out << "GDM: " << user << " のセッションは変えていません\n";
    return true;
  }
  const std::optional<std::string> after =
      on ? ExamUserFile(*before, existed) : RestoredUserFile(*before);
  if (after ? !fs::WriteFileAtomic(path, *after) : !fs::RemoveFile(path)) {
    out << "GDM: " << path << " に書けません (sudo で実行してください)\n";
    return false;
  }
  out << (on ? "GDM: " + user + " のセッションを「カルボラ検定（試験用）」にしました\n"
             : "GDM: " + user + " のセッションを元に戻しました\n");
  return true;
}

bool SetLightDm(bool on, const std::string& user, const std::string& root, std::ostream& out) {
  if (!fs::IsDirectory(root + "/etc/lightdm")) return true;
  const std::string folder = root + "/etc/lightdm/lightdm.conf.d";
  const std::string path = folder + "/50-kalvora-exam.conf";
  const bool ours = fs::IsRegularFile(path);
  const bool madeFolder =
      ours ? fs::ReadWholeFile(path, kMaxUserFile).value_or("").find(kMadeFolderNote) !=
                 std::string::npos
           : !fs::IsDirectory(folder);
  if (!on) {
    if (!ours) {
      out << "LightDM: 自動ログインは変えていません\n";
      return true;
    }
    std::error_code ignored;
    if (!fs::RemoveFile(path)) {
      out << "LightDM: " << path << " を消せません (sudo で実行してください)\n";
      return false;
    }
    // Only if nothing else was put there since.
    if (madeFolder) std::filesystem::remove(folder, ignored);
    out << "LightDM: 自動ログインを元に戻しました\n";
    return true;
  }
  const std::string text = std::string(madeFolder ? kMadeFolderNote : "") +
                           "[Seat:*]\nautologin-user=" + user +
                           "\nautologin-session=" + kExamSessionName + "\n";
  if (!fs::MakeDirectories(folder) || !fs::WriteFileAtomic(path, text)) {
    out << "LightDM: " << path << " に書けません (sudo で実行してください)\n";
    return false;
  }
  out << "LightDM: " << user << " で「カルボラ検定（試験用）」に自動ログインします\n";
  return true;
}

}  // namespace

bool SetExamSession(bool on, const std::string& user, const std::string& systemRoot,
                    std::ostream& out) {
  const bool gdm = SetAccountsService(on, user, systemRoot, out);
  const bool lightdm = SetLightDm(on, user, systemRoot, out);
  if (!fs::IsDirectory(systemRoot + "/var/lib/AccountsService/users") &&
      !fs::IsDirectory(systemRoot + "/etc/lightdm")) {
    out << "ログイン画面で「カルボラ検定（試験用）」を選んでください\n";
  }
  return gdm && lightdm;
}

}  // namespace kalvora::tool
