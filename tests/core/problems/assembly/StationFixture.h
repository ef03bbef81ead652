#pragma once
// Builds small station folders for the problem-set tests: a set list, set
// files and designated-question files written as the station reads them.
#include <string>
#include <vector>

#include "core/platform/FileSystem.h"
#include "core/problems/files/FileKey.h"
#include "core/problems/files/RecordFile.h"
#include "core/text/Cp932.h"
#include "core/text/Format.h"
#include "support/TempDir.h"

namespace kalvora::test {

// A grade line with the ten fields in file order.
inline std::string GradeLine(int grade, int digits, int count, int ms, int type, int designated,
                             int level = 0, const std::string& name = "x") {
  return StringPrintf("%d\t%d\t%d\t%d\t%d\t%d\t-\t%s\t%d\t0\r\n", grade, digits, count, ms, type,
                      designated, name.c_str(), level);
}

// Set-file records: titles, questions per test and pass mark, a comment, then the lines.
inline std::vector<std::string> SetRecords(int questions, int passMark,
                                           const std::vector<std::string>& lines,
                                           const std::string& title = "T1") {
  std::vector<std::string> r = {"$1\t" + title + "\r\n", "$2\tT2\r\n",
                                StringPrintf("$3\t%d\t%d\r\n", questions, passMark), "!\r\n"};
  r.insert(r.end(), lines.begin(), lines.end());
  return r;
}

class StationFixture {
 public:
  const std::string& root() const { return dir_.path(); }
  std::string ConfigPath(const std::string& name) const { return dir_.Path("初期設定/" + name); }

  void WriteRecords(const std::string& path, const std::vector<std::string>& records) const {
    fs::MakeDirectories(fs::Join(root(), "初期設定"));
    WriteRecordFileAtomic(path, kFileKey, records);
  }
  // "$9" with the count of files, then one "$8" per (file, set number).
  void WriteSetList(const std::vector<std::pair<std::string, int>>& sets) const {
    std::vector<std::string> r = {"!list\r\n", StringPrintf("$9\t%zu\r\n", sets.size())};
    for (const auto& [file, number] : sets) {
      r.push_back(StringPrintf("$8\tbody\t%s\t%d\r\n", file.c_str(), number));
    }
    WriteRecords(ConfigPath("SKFORM00.dat"), r);
  }
  void WriteSet(const std::string& file, const std::vector<std::string>& records) const {
    WriteRecords(ConfigPath(file), records);
  }
  void WriteDesignated(const std::string& file, const std::string& text) const {
    dir_.Write("指定問題/" + file, text);
  }

 private:
  TempDir dir_;
};

}  // namespace kalvora::test
