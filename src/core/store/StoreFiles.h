#pragma once
// Folder and file names of the store under the program folder (ASCII, so the
// same in CP932 and in the UTF-8 names on disk).
#include <cstddef>

namespace kalvora::store_files {

inline constexpr const char* kDataFolder = "DATA";          // pending result files
inline constexpr const char* kDatabaseFolder = "DATABASE";  // record books
inline constexpr const char* kNameFolder = "DATANAME";      // entry list and index
inline constexpr const char* kBackFolder = "DATABACK";      // pending results that cannot merge
inline constexpr const char* kTempFolder = "DATATEMP";

inline constexpr const char* kPendingPattern = "S*.dat";
inline constexpr const char* kPendingPrefix = "S";
// Each writer's own temporary file: "PENDING-<host>-<pid>-<n>.TMP", never
// matching the pattern.
inline constexpr const char* kPendingTempPrefix = "PENDING-";
inline constexpr const char* kPendingTempExtension = ".TMP";

inline constexpr const char* kRecordBookPattern = "DB*.dat";
inline constexpr const char* kRecordBookPrefix = "DB";
inline constexpr const char* kRecordBookExtension = ".dat";
inline constexpr const char* kRecordBookRewriteExtension = ".dbk";

inline constexpr const char* kEntryListPrefix = "NMDCLicenseEntry";  // + body letter + ".dat"
inline constexpr const char* kEntryListRewrite = "NMDDLicenseEntry.dat";
inline constexpr const char* kIndexPrefix = "NMDB";  // + body letter + time stamp + ".dat"
inline constexpr const char* kDatExtension = ".dat";
inline constexpr const char* kTempExtension = ".tmp";
// In DATATEMP: held by every change of the store, so that stations sharing
// one station folder change it one at a time.
inline constexpr const char* kStoreLock = "STORE.LCK";

// Read bounds: a file beyond them is treated as damaged (never cut and
// written back). The entry list and the index hold one short line per
// student, so 64 MB is over a million students; a book holds one line per
// exam, so 16 MB is well over a hundred thousand results.
inline constexpr size_t kRosterFileMax = 64u << 20;
inline constexpr size_t kRecordBookMax = 16u << 20;

}  // namespace kalvora::store_files
