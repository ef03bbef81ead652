#pragma once
// The plain-text installation files of the configuration folder.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace kalvora {

inline constexpr const char* kDefaultFirstStorePath = "A:";

// Certificate serial counters: slot 0 for certificates whose grade names none,
// slot g for GradeIndex g.
using CertificateCounters = std::array<int, 31>;

// Answer limit, title display time and six values kept but unused.
using ScreenTimings = std::array<uint32_t, 8>;
inline constexpr ScreenTimings kDefaultScreenTimings = {5000, 2000, 2000, 2000,
                                                        2000, 2000, 2000, 2000};

// One row of the bead-move table: three moves of one addition on the ones rod.
using BeadMoveRow = std::array<int, 3>;
inline constexpr int kBeadMoveRows = 180;  // ones digit 0..9 × operand slot 0..17
using BeadMoveTable = std::array<BeadMoveRow, kBeadMoveRows>;

// SYSTEM.DAT: the first token is the first store path. A missing or empty file
// is (re)written with the path in force and CR LF.
std::string LoadSystemDat(const std::string& path);

// INIT.DAT: 31 counters, "%d\t" each, then CR LF. A missing file is created with zeros.
CertificateCounters LoadInitDat(const std::string& path);
// Replaces the file atomically; false when it cannot be written. Stations
// sharing the folder may have counted further: each counter saved is the
// larger of this one and the file's, under the file's lock, so a number is
// never handed out twice.
bool SaveInitDat(const std::string& path, const CertificateCounters& counters);
// For a certificate about to be printed: under the lock, counters take up
// what the file has counted further, the slot goes up by one and all are
// saved. The slot's new value; saved tells whether the file was written.
int AdvanceCertificateCounter(const std::string& path, CertificateCounters& counters, int slot,
                              bool& saved);
// Numbers of one slot handed out for a document that never reached the
// printer: the slot stood at `before`, the last number given is `last`.
struct CounterLoan {
  int slot = 0;
  int before = 0;
  int last = 0;
};
// Gives the numbers of the loans back: under the lock, a slot whose counter
// still stands at the loan's last number goes back to `before`; a slot that
// another station has counted further keeps the gap, so that no number is
// ever handed out twice. False when the file could not be written.
bool ReturnCertificateNumbers(const std::string& path, CertificateCounters& counters,
                              const std::vector<CounterLoan>& loans);
// The lock file beside INIT.DAT.
std::string InitDatLockPath(const std::string& path);
std::string FormatInitDat(const CertificateCounters& counters);

// AUTOTIMER.DAT: up to eight millisecond values; absent values keep their default.
ScreenTimings LoadAutoTimer(const std::string& path);

// TVSRRUL.DAT: a missing file leaves every move 0.
BeadMoveTable LoadBeadMoveTable(const std::string& path);
BeadMoveTable ParseBeadMoveTable(const std::string& text);

}  // namespace kalvora
