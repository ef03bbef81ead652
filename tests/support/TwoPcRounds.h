#pragma once
// Two classroom PCs on one station folder of a file server, started at the
// same moment again and again: each PC is a process with the station's own
// store code on its own mount of the share, and each starts with results in
// its reserve folder for the same students (the station's import at start).
// Afterwards every result must be in its record book once, or still pending;
// every book whole lines of written results only. Counts are taken on the
// server's side of the share, so that no client's cache can hide a fault.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "core/app/CandidateRecord.h"
#include "core/platform/FileSystem.h"
#include "core/store/PendingCatchUp.h"
#include "core/store/PendingResult.h"
#include "core/store/RecordStore.h"
#include "core/store/StoreLines.h"
#include "core/text/Cp932.h"
#include "core/text/DateText.h"

namespace kalvora::test {

struct TwoPcCounts {
  int rounds = 0;
  int written = 0;     // results put into the two reserve folders
  int recorded = 0;    // in a record book once
  int waiting = 0;     // pending in DATA or the reserve folder, in no book
  int lost = 0;        // in no book and not pending
  int duplicated = 0;  // more than once
  int damagedBooks = 0;
  int books = 0;
  int failedStarts = 0;  // a station process that did not end normally

  void Print(const char* what) const {
    std::printf(
        "%s: %d rounds, %d results written, %d recorded, %d waiting, %d lost, "
        "%d duplicated, %d of %d books damaged, %d failed starts\n",
        what, rounds, written, recorded, waiting, lost, duplicated, damagedBooks, books,
        failedStarts);
    std::fflush(stdout);
  }
};

class TwoPcRounds {
 public:
  static constexpr int kStudents = 8;
  static constexpr int kPerStation = 5;

  // mounts: the share as each PC sees it; share: the same folder on the
  // server; stateHome: a private folder for the two reserve folders.
  TwoPcRounds(std::vector<std::string> mounts, std::string share, std::string stateHome)
      : mounts_(std::move(mounts)), share_(std::move(share)), stateHome_(std::move(stateHome)) {
    body_ = BodyFromSystemId("504").value();
    for (int i = 0; i < kStudents; ++i) {
      CandidateRecord c;
      c.schoolNumber = "0123";
      c.schoolName = Utf8ToCp932("コルベナ珠算教室");
      c.name = Utf8ToCp932("生徒") + std::to_string(i + 1);
      c.birthDate = "2010. 1. " + std::to_string(i + 1);
      students_.push_back(c);
    }
  }

  // Sets the station folder up through the first PC; false when it cannot.
  bool Prepare() {
    RecordStore first;
    first.Setup(Station(0), "A:", body_);
    if (first.BuildFolders() != 1) return false;
    const ResultRecord registration{"2000. 1. 1  0:00", Utf8ToCp932("２０級"), "CR0",
                                    Utf8ToCp932("　"), Utf8ToCp932("　")};
    for (const CandidateRecord& s : students_) {
      if (first.AddResultLine(AddMode::kNew, s, registration) != 1) return false;
    }
    expected_[registration.dateTime] = registration.ToLine();
    return true;
  }

  // One start of every PC at the same moment.
  void Round() {
    std::vector<RecordStore> stores(mounts_.size());
    for (size_t pc = 0; pc < mounts_.size(); ++pc) {
      ::setenv("XDG_STATE_HOME", (stateHome_ + "/pc" + std::to_string(pc)).c_str(), 1);
      stores[pc].Setup(Station(pc), "A:", body_);
      for (int k = 0; k < kPerStation; ++k) {
        const int n = counts_.written++;
        const ResultRecord r = ResultOf(n);
        expected_[r.dateTime] = r.ToLine();
        std::string path;
        stores[pc].WriteReservedResult(students_[n % kStudents], r.ToFields(), path);
        if (path.empty()) ++counts_.failedStarts;
      }
    }
    ::unsetenv("XDG_STATE_HOME");
    int go[2];
    if (::pipe(go) != 0) return;
    std::vector<pid_t> pcs;
    for (RecordStore& store : stores) {
      const pid_t pid = ::fork();
      if (pid == 0) {
        ::close(go[1]);
        char byte;
        while (::read(go[0], &byte, 1) < 0) {
        }
        store::CatchUpAtStart(store);
        ::_exit(0);
      }
      pcs.push_back(pid);
    }
    ::close(go[0]);
    ::close(go[1]);  // both PCs start now
    for (pid_t pid : pcs) {
      int status = 0;
      ::waitpid(pid, &status, 0);
      if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ++counts_.failedStarts;
    }
    ++counts_.rounds;
  }

  // Counts on the server's side; finalMerge: a last start of the first PC
  // first, for what was left waiting.
  TwoPcCounts Count(bool finalMerge) {
    if (finalMerge) {
      RecordStore first;
      first.Setup(Station(0), "A:", body_);
      first.MergePending(std::chrono::seconds(20));
    }
    TwoPcCounts c = counts_;
    std::map<std::string, int> seen, waiting;
    const std::string server = share_ + "/station";
    for (const std::string& name : fs::FindFiles(server + "/DATABASE", "*")) {
      ++c.books;
      const std::string book = fs::ReadFile(server + "/DATABASE/" + name).value_or("");
      bool whole =
          !book.empty() && book.size() >= 2 && book.compare(book.size() - 2, 2, "\r\n") == 0;
      for (std::string_view line : store::SplitFileLines(book)) {
        const std::string stamp(line.substr(0, std::min<size_t>(16, line.size())));
        auto it = expected_.find(stamp);
        if (it == expected_.end() || it->second != std::string(line) + "\r\n") whole = false;
        ++seen[stamp];
      }
      if (book.find("\r\r") != std::string::npos) whole = false;
      if (!whole) ++c.damagedBooks;
    }
    std::vector<std::string> pendingFolders{server + "/DATA"};
    for (size_t pc = 0; pc < mounts_.size(); ++pc) {
      ::setenv("XDG_STATE_HOME", (stateHome_ + "/pc" + std::to_string(pc)).c_str(), 1);
      RecordStore s;
      s.Setup(Station(pc), "A:", body_);
      pendingFolders.push_back(s.ReserveFolder());
    }
    ::unsetenv("XDG_STATE_HOME");
    for (const std::string& folder : pendingFolders) {
      for (const std::string& name : fs::FindFiles(folder, "S*.dat")) {
        std::optional<std::string> text = fs::ReadFile(folder + "/" + name);
        std::optional<store::PendingResult> p =
            text ? store::PendingResult::Parse(*text) : std::nullopt;
        if (p) ++waiting[p->result.dateTime];
      }
    }
    for (int n = 0; n < c.written; ++n) {
      const std::string stamp = Stamp(n);
      const int inBooks = seen.count(stamp) ? seen[stamp] : 0;
      const int pending = waiting.count(stamp) ? waiting[stamp] : 0;
      if (inBooks + pending == 0) ++c.lost;
      if (inBooks + pending > 1) ++c.duplicated;
      if (inBooks == 1 && pending == 0) ++c.recorded;
      if (inBooks == 0 && pending == 1) ++c.waiting;
    }
    return c;
  }

 private:
  std::string Station(size_t pc) const { return mounts_[pc] + "/station"; }
  static std::string Stamp(int n) {
    return FormatStamp(2001, 1, 1 + n / 1440, n / 60 % 24, n % 60);
  }
  static ResultRecord ResultOf(int n) {
    return {Stamp(n), Utf8ToCp932("２０級"), std::to_string(n % 100), Utf8ToCp932("　"),
            Utf8ToCp932("　")};
  }

  std::vector<std::string> mounts_;
  std::string share_;
  std::string stateHome_;
  BodyCodes body_;
  std::vector<CandidateRecord> students_;
  std::map<std::string, std::string> expected_;
  TwoPcCounts counts_;
};

}  // namespace kalvora::test
