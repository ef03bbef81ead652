#include "KioskSession.h"

#include <sstream>
#include <vector>

#include "core/platform/FileSystem.h"

namespace kalvora::tool {
namespace {

// The user's previous choice, kept in the same file until "kiosk off".
constexpr const char* kSavedPrefix = "X-Kalvora-Saved-";
constexpr size_t kMaxUserFile = 64 * 1024;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

bool StartsWith(const std::string& s, const std::string& prefix) {
  return s.rfind(prefix, 0) == 0;
}

// AccountsService's [User] section with Session and XSession set to the exam
// session (on) or back to what they were (off).
std::string UpdatedUserFile(const std::string& text, bool on) {
  std::vector<std::string> kept, user;
  std::string saved[2];
  bool hasSaved = false, inUser = false;
  const char* keys[2] = {"Session=", "XSession="};
  for (const std::string& line : Lines(text)) {
    if (!line.empty() && line[0] == '[') {
      inUser = line == "[User]";
      if (inUser) continue;
    }
    if (!inUser) {
      kept.push_back(line);
      continue;
    }
    bool taken = false;
    for (int k = 0; k < 2; ++k) {
      if (StartsWith(line, std::string(kSavedPrefix) + keys[k])) {
        saved[k] = line.substr(std::string(kSavedPrefix).size() + std::string(keys[k]).size());
        hasSaved = taken = true;
      } else if (StartsWith(line, keys[k])) {
        if (!hasSaved && on) saved[k] = line.substr(std::string(keys[k]).size());
        taken = true;
      }
    }
    if (!taken) user.push_back(line);
  }
  std::string out;
  for (const std::string& line : kept) out += line + "\n";
  out += "[User]\n";
  for (const std::string& line : user) out += line + "\n";
  if (on) {
    out += std::string("Session=") + kExamSessionName + "\nXSession=\n";
    for (int k = 0; k < 2; ++k) out += std::string(kSavedPrefix) + keys[k] + saved[k] + "\n";
  } else {
    for (int k = 0; k < 2; ++k) out += std::string(keys[k]) + saved[k] + "\n";
  }
  return out;
}

bool SetAccountsService(bool on, const std::string& user, const std::string& root,
                        std::ostream& out) {
  const std::string folder = root + "/var/lib/AccountsService/users";
  if (!fs::IsDirectory(folder)) return true;
  const std::string path = folder + "/" + user;
  const std::string before = fs::ReadFile(path, kMaxUserFile).value_or("");
  if (!on && before.find(kSavedPrefix) == std::string::npos) {
    out << "GDM: " << user << " のセッションは変えていません\n";
    return true;
  }
  if (!fs::WriteFileAtomic(path, UpdatedUserFile(before, on))) {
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
  if (!on) {
    if (fs::IsRegularFile(path) && !fs::RemoveFile(path)) {
      out << "LightDM: " << path << " を消せません (sudo で実行してください)\n";
      return false;
    }
    out << "LightDM: 自動ログインを止めました\n";
    return true;
  }
  const std::string text = std::string("[Seat:*]\nautologin-user=") + user +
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
