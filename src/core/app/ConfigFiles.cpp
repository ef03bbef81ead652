/*
 * Reads the small configuration files as tokens or lines and fills what is absent with defaults or
 * zeros. Saving, advancing and returning certificate numbers share one pattern: take the lock
 * file, raise the counters to the file's where those are larger, apply the change and replace the
 * file. The lock has to span both the read and the write, or two stations could start from the
 * same number.
 */
#include "core/app/ConfigFiles.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <optional>

#include "core/platform/FileLock.h"
#include "core/platform/FileSystem.h"
#include "core/text/Tokens.h"

namespace kalvora {
namespace {

constexpr size_t kConfigReadLimit = 1024;
constexpr size_t kBeadMoveReadLimit = 4096;
constexpr size_t kBeadMoveLineLimit = 259;
constexpr size_t kMinInitDatBytes = 11;

}  // namespace

std::string LoadSystemDat(const std::string& path) {
  std::string firstPath = kDefaultFirstStorePath;
  auto data = fs::ReadFile(path, kConfigReadLimit);
  // A file under two bytes counts as empty; one without any token is rewritten as well.
  if (data && data->size() >= 2) {
    auto tokens = SplitTokens(*data);
    if (!tokens.empty()) return tokens.front();
  }
  fs::WriteFileAtomic(path, firstPath + "\r\n");
  return firstPath;
}

std::string FormatInitDat(const CertificateCounters& counters) {
  std::string text;
  for (int v : counters) text += std::to_string(v) + "\t";
  return text + "\r\n";
}

namespace {

CertificateCounters ParseInitDat(const std::string& data) {
  CertificateCounters counters{};
  if (data.size() < kMinInitDatBytes) return counters;
  size_t i = 0;
  for (const auto& token : SplitTokens(data)) {
    if (i == counters.size()) break;
    int v = 0;
    // A token that is not a number still uses up its slot, so the later ones stay aligned: 4, x, 7
    // gives 4, 0, 7.
    if (ParseInt(token, v)) counters[i] = v;
    ++i;
  }
  return counters;
}

// Takes up in counters what the file has counted further.
void TakeUpFile(const std::string& path, CertificateCounters& counters) {
  if (auto data = fs::ReadFile(path, kConfigReadLimit)) {
    CertificateCounters onDisk = ParseInitDat(*data);
    for (size_t i = 0; i < counters.size(); ++i) counters[i] = std::max(counters[i], onDisk[i]);
  }
}

}  // namespace

std::string InitDatLockPath(const std::string& path) {
  return path + ".lck";
}

CertificateCounters LoadInitDat(const std::string& path) {
  auto data = fs::ReadFile(path, kConfigReadLimit);
  if (!data) {
    fs::WriteFileAtomic(path, FormatInitDat(CertificateCounters{}));
    return CertificateCounters{};
  }
  return ParseInitDat(*data);
}

bool SaveInitDat(const std::string& path, const CertificateCounters& counters) {
  fs::ScopedFileLock lock(InitDatLockPath(path));
  if (!lock.ok()) return false;
  // The merge works on a copy, so the caller's counters do not take up the file's larger values
  // here.
  CertificateCounters merged = counters;
  TakeUpFile(path, merged);
  return fs::WriteFileAtomic(path, FormatInitDat(merged));
}

// The slot must lie in 0 to 30. Without the lock the number still goes up in memory and is
// returned, with saved false.
int AdvanceCertificateCounter(const std::string& path, CertificateCounters& counters, int slot,
                              bool& saved) {
  fs::ScopedFileLock lock(InitDatLockPath(path));
  if (lock.ok()) TakeUpFile(path, counters);
  int& counter = counters[slot];
  if (counter < INT_MAX) ++counter;
  saved = lock.ok() && fs::WriteFileAtomic(path, FormatInitDat(counters));
  return counter;
}

bool ReturnCertificateNumbers(const std::string& path, CertificateCounters& counters,
                              const std::vector<CounterLoan>& loans) {
  fs::ScopedFileLock lock(InitDatLockPath(path));
  if (!lock.ok()) return false;
  TakeUpFile(path, counters);
  for (const CounterLoan& loan : loans) {
    // With before 40 and last 42, a counter at 42 returns to 40, but one at 43 stays. Successive
    // loans of one slot unwind fully just when the latest comes first, since each must match the
    // counter left by the one before it.
    if (counters[loan.slot] == loan.last) counters[loan.slot] = loan.before;
  }
  return fs::WriteFileAtomic(path, FormatInitDat(counters));
}

ScreenTimings LoadAutoTimer(const std::string& path) {
  ScreenTimings timings = kDefaultScreenTimings;
  auto data = fs::ReadFile(path, kConfigReadLimit);
  if (!data || data->size() < 2) return timings;
  size_t i = 0;
  for (const auto& token : SplitTokens(*data)) {
    if (i == timings.size()) break;
    int v = 0;
    // The sign test keeps a negative value from becoming a huge unsigned time; its slot keeps the
    // default.
    if (ParseInt(token, v) && v >= 0) timings[i] = static_cast<uint32_t>(v);
    ++i;
  }
  return timings;
}

BeadMoveTable ParseBeadMoveTable(const std::string& text) {
  BeadMoveTable table{};
  size_t row = 0;
  for (const auto& line : SplitLines(text)) {
    if (row == table.size()) break;
    if (line[0] == '!') continue;
    std::string limited = line.substr(0, kBeadMoveLineLimit);
    int v[5] = {0, 0, 0, 0, 0};
    // The first two numbers are read just to be passed over, as the row comes from the line's
    // position: "3 4 5 -1 0" stores 5, -1, 0. Numbers absent from a short line stay 0.
    std::sscanf(limited.c_str(), "%d%d%d%d%d", &v[0], &v[1], &v[2], &v[3], &v[4]);
    table[row++] = {v[2], v[3], v[4]};
  }
  return table;
}

BeadMoveTable LoadBeadMoveTable(const std::string& path) {
  auto data = fs::ReadFile(path, kBeadMoveReadLimit);
  if (!data || data->empty()) return BeadMoveTable{};
  return ParseBeadMoveTable(*data);
}

}  // namespace kalvora
