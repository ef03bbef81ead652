#pragma once
// The teacher access code: four printable characters, kept in the settings
// store only as a salted PBKDF2 hash ("P1$iterations$salt$hash", hex).
#include <cstdint>
#include <string>
#include <string_view>

namespace kalvora {

class SettingsStore;

inline constexpr const char* kAccessCodeKey = "APKeyJAC";
// Used until the teacher sets a code of the school's own.
inline constexpr const char* kDefaultAccessCode = "0000";
inline constexpr size_t kAccessCodeLength = 4;
inline constexpr uint32_t kAccessCodeIterations = 10000;

// Exactly four printable ASCII characters.
bool IsWellFormedAccessCode(std::string_view code);

std::string MakeAccessCodeRecord(std::string_view code, std::string_view salt,
                                 uint32_t iterations = kAccessCodeIterations);
// The same with a fresh random salt.
std::string MakeAccessCodeRecord(std::string_view code);

// True when the record parses and the typed text is a well-formed code whose
// hash equals the stored one. The digests are compared in full, so neither the
// answer nor its timing tells which character was wrong.
bool AccessCodeMatches(std::string_view record, std::string_view typed);

// True when the text has the record's form (a damaged record refuses every code).
bool IsAccessCodeRecord(std::string_view record);

// Checks a typed code against the setting APKeyJAC of section "Orlavex". A
// missing setting is first stored as the record of the default code.
bool CheckAccessCode(SettingsStore& settings, std::string_view typed);

// True while the code in force is the new station's (no record stored, or
// the record of the default code).
bool UsesNewStationCode(const SettingsStore& settings);

// Stores the record of a new code; false (nothing stored) when the code is not
// four printable characters or the settings text has no room for it.
bool ChangeAccessCode(SettingsStore& settings, std::string_view code);

}  // namespace kalvora
