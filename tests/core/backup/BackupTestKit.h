#pragma once
// A small school's station folder for the backup tests: one file of every
// kind a snapshot takes, and beside them files it must leave out.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "core/backup/SnapshotFolders.h"
#include "core/platform/FileSystem.h"
#include "support/TempDir.h"

namespace kalvora::test {

inline LocalTime At(int year, int month, int day, int hour = 17, int minute = 30) {
  return {year, month, day, hour, minute, 0};
}

class FixtureSchool {
 public:
  // What a snapshot takes, sorted as the manifest lists it.
  static std::vector<std::string> DataFiles() {
    return {"DATA/PENDING-pc1-4242-1.TMP",
            "DATA/SK20240901112000.dat",
            "DATABACK/SK20240101000000.dat.1",
            "DATABASE/DBKK加藤大輝2005_11_23.dat",
            "DATABASE/DBKK青木さくら2006_ 4_ 1.dat",
            "DATABASE/DBVV佐藤陽菜2007_ 1_ 9.dat",
            "DATANAME/NMDBK20240901112000.dat",
            "DATANAME/NMDCLicenseEntryK.dat",
            "QZSPFORM.DAT",
            "QZSPMb標準.DAT",
            "Registration.dat",
            "初期設定/INIT.DAT",
            "初期設定/KENTEICONFIG.ini",
            "初期設定/SKFORM03.dat",
            "初期設定/レイアウト/CARD.DAT",
            "指定問題/Md01014.dat"};
  }

  explicit FixtureSchool(const std::string& folder = {}) : station_(folder) {
    if (station_.empty()) station_ = dir_.Path("Kalvora");
    for (const std::string& path : DataFiles()) Put(path, Content(path));
    // Left out: the program link, pictures and sounds, rewrite copies, locks,
    // a link inside the configuration, and earlier snapshots.
    for (const char* path :
         {"PNG/背景.png", "SOUND/数字表示.wav", "DATABASE/DBKKx.dbk",
          "DATANAME/NMDDLicenseEntry.dat", "DATANAME/NMDBK.tmp", "DATATEMP/STORE.LCK",
          "初期設定/INIT.DAT.lck", "初期設定/INIT.DAT.lck.excl", "初期設定/SKFORM03.dat.tmp",
          "DATABACK/20240101/MANIFEST.txt", "DATA/notes.txt", "QZSPFORM.TMP"})
      Put(path, "not school data");
    std::filesystem::create_symlink("/bin/true", Path("kalvora"));
    std::filesystem::create_symlink("INIT.DAT", Path("初期設定/INIT-link.DAT"));
  }

  const std::string& station() const { return station_; }
  std::string Path(const std::string& rel) const { return fs::Join(station_, rel); }
  std::string BackupFolder() const { return Path("DATABACK"); }

  void Put(const std::string& rel, const std::string& bytes) const {
    const std::string path = Path(rel);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    ::chmod(path.c_str(), 0644);  // a copy in a snapshot is read-only
    fs::RemoveFile(path);
    fs::WriteFileAtomic(path, bytes);
  }
  std::string Read(const std::string& rel) const { return fs::ReadFile(Path(rel)).value_or("-"); }

  // Every data file with its bytes.
  std::map<std::string, std::string> DataBytes() const {
    std::map<std::string, std::string> bytes;
    for (const std::string& path : DataFiles()) {
      if (fs::Exists(Path(path))) bytes[path] = Read(path);
    }
    return bytes;
  }

  static std::string Content(const std::string& path) {
    std::string bytes = "content of " + path + "\r\n";
    // One larger file, over several read blocks.
    if (path == "初期設定/SKFORM03.dat") {
      for (int i = 0; bytes.size() < 200000; ++i) bytes += std::to_string(i * 7919 % 1000) + "\t";
    }
    return bytes;
  }

 private:
  TempDir dir_;
  std::string station_;
};

// Writes to a file of a snapshot, whose copies are read-only.
inline void Tamper(const std::string& path, const std::string& bytes) {
  ::chmod(path.c_str(), 0644);
  std::filesystem::remove(path);  // a linked copy belongs to other snapshots too
  std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace kalvora::test
