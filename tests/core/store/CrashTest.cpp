// A process that merges results and rewrites the store's files is killed at
// random moments, again and again. Every record book, the entry list and the
// index must afterwards be either the old or the new file, never a part, and
// no result whose pending file was written may be lost.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <set>

#include "core/store/PendingResult.h"
#include "core/store/StoreLines.h"
#include "core/store/StoreTestSupport.h"
#include "core/text/DateText.h"

namespace kalvora {
namespace {

using test::Sj;
using test::StoreStation;

constexpr int kRounds = 40;
// Round r starts at serial r * 100000, so rounds share no serial as long as a child writes fewer
// results than that before it is killed.
constexpr int kSerialsPerRound = 100000;
constexpr int kMaxKillDelayUs = 12000;

// Parent and child each build their own copy with the same values, which lets the parent work out
// what the child must have written. A serial belongs to the student at serial % 3.
struct Crew {
  std::vector<CandidateRecord> students = {test::Student("青木さくら", "2006. 4. 1"),
                                           test::Student("加藤大輝", "2005.11.23"),
                                           test::Student("佐藤陽菜", "2007. 1. 9")};
  RosterEntry mover{"2012. 1.15", Sj("高橋悠真"), Sj("５級"), " "};  // removed and added again
  // This lies before the stamp of serial 0, so the registration line stays the first line of its
  // book.
  std::string registrationStamp = "2000. 1. 1  0:00";
};

// Serial n is minute n after 2001-01-01 00:00, so stamps rise with serials.
std::string Stamp(int serial) {
  // Every month is given 28 days, so each date exists and the sum can be reversed: 1440 minutes a
  // day, 40320 a month, 483840 a year. Serial 100000 becomes 2001-03-14 10:40.
  int minute = serial % 60, hour = serial / 60 % 24, day = serial / 1440 % 28 + 1;
  int month = serial / 40320 % 12 + 1, year = 2001 + serial / 483840;
  return FormatStamp(year, month, day, hour, minute);
}

int SerialOf(const std::string& stamp) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0;
  // A stamp that cannot be read gives -1, which matches no student index in CheckBook and so fails
  // there. The %d conversions skip the blanks that pad short numbers.
  if (std::sscanf(stamp.c_str(), "%d.%d.%d %d:%d", &y, &mo, &d, &h, &mi) != 5) return -1;
  return (((y - 2001) * 12 + mo - 1) * 28 + d - 1) * 1440 + h * 60 + mi;
}

// All fields follow from the serial alone, so CheckBook can rebuild the expected line and compare
// it byte for byte.
ResultRecord Result(int serial) {
  return {Stamp(serial), Sj("２０級"), std::to_string(serial % 100), Sj(serial % 2 ? "合格" : "　"),
          Sj("　")};
}

[[noreturn]] void RunChild(const std::string& root, int firstSerial, int reportFd) {
  Crew crew;
  RecordStore store;  // the real clock
  store.Setup(root, "A:", test::Korubena());
  // The child ends by itself after ten seconds if no kill reaches it.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  for (int serial = firstSerial; std::chrono::steady_clock::now() < deadline; ++serial) {
    const CandidateRecord& student = crew.students[serial % 3];
    std::string path;
    store.WritePendingResult(student, Result(serial).ToFields(), path);
    // A serial is reported only once its pending file has a path, so each reported serial is a
    // result that must survive. One killed between the two steps goes unreported, and its loss or
    // survival is not judged.
    if (!path.empty() && write(reportFd, &serial, sizeof serial) != sizeof serial) break;
    store.MergePendingResults();
    // The update goes to the next student's book, so one pass rewrites two different books.
    const CandidateRecord& other = crew.students[(serial + 1) % 3];
    FieldList registration;
    store.ReadResultLine(other, 1, registration);
    const std::string* mark = registration.Find(Sj("証書"));
    // Toggling the mark makes each update change the line, so the book is really rewritten.
    registration.Set(Sj("証書"), Sj(mark && *mark == Sj("済") ? "　" : "済"));
    store.UpdateResultLine(other, registration);
    // The mover is the last entry, so removing and appending it gives the same list again. A kill
    // between the two calls leaves the list without it.
    store.RemoveEntry(crew.mover);
    store.AppendEntry(crew.mover);
    store.RebuildIndex();
  }
  // _exit skips the exit handlers and stream buffers that the fork copied from the test process.
  _exit(0);
}

class StoreCrashTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const CandidateRecord& st : crew_.students) {
      ResultRecord reg{crew_.registrationStamp, Sj("２０級"), "CR0", Sj("　"), Sj("　")};
      ASSERT_EQ(s_.store.AddResultLine(AddMode::kNew, st, reg), 1);
      s_.store.AppendEntry({st.birthDate, st.name, Sj("２０級"), " "});
    }
    s_.store.AppendEntry(crew_.mover);
    entryLines_ = s_.Get(s_.EntryListPath());
  }

  // Runs one child until it has written a result, kills it after a random
  // delay and collects the results it reported.
  void KillOneChild(int round, std::mt19937& rng) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(fds[0]);
      RunChild(s_.dir.path(), round * kSerialsPerRound, fds[1]);
    }
    // The parent must give up its own write end, or the last read loop would wait for ever instead
    // of seeing the end of the pipe.
    close(fds[1]);
    int serial = 0;
    // This blocks until the first result is reported, so the kill cannot come before the child has
    // begun to write; a child that ends early gives a short read instead.
    bool started = read(fds[0], &serial, sizeof serial) == sizeof serial;
    if (started) reported_.insert(serial);
    usleep(std::uniform_int_distribution<int>(0, kMaxKillDelayUs)(rng));
    kill(pid, SIGKILL);
    // The child has to be gone before its files are checked. What it had already put into the pipe
    // outlives it and is read next.
    waitpid(pid, nullptr, 0);
    while (read(fds[0], &serial, sizeof serial) == sizeof serial) reported_.insert(serial);
    close(fds[0]);
    // The check comes last so that a failure leaves neither a running child nor an open descriptor
    // behind.
    ASSERT_TRUE(started) << "the child wrote no result";
  }

  // Stamps of the results still waiting in DATA; every pending file must be whole.
  std::set<std::string> PendingStamps() {
    std::set<std::string> stamps;
    for (const std::string& file : fs::FindFiles(s_.store.DataPath(), "S*.dat")) {
      auto pending = store::PendingResult::Parse(s_.Get(s_.Data(file)));
      EXPECT_TRUE(pending.has_value()) << "partial pending file " << file;
      if (pending) stamps.insert(pending->result.dateTime);
    }
    return stamps;
  }

  // Every line is a whole line the child could have written, in ascending order.
  std::set<std::string> CheckBook(size_t index) {
    const CandidateRecord& st = crew_.students[index];
    std::string content = s_.Get(s_.BookOf(st));
    EXPECT_TRUE(content.ends_with("\r\n")) << "book " << index << " cut short";
    std::set<std::string> stamps;
    std::string previous;
    for (std::string_view view : store::SplitFileLines(content)) {
      std::string line(view);
      // A stamp is 16 bytes wide, as in "2024. 4. 1  9:00".
      std::string stamp = line.substr(0, 16);
      int serial = SerialOf(stamp);
      if (stamp == crew_.registrationStamp) {  // its certificate mark toggles
        EXPECT_TRUE(line == Sj(crew_.registrationStamp + "\t２０級\tCR0\t　\t　") ||
                    line == Sj(crew_.registrationStamp + "\t２０級\tCR0\t　\t済"))
            << Cp932ToUtf8(line);
      } else {
        EXPECT_EQ(serial % 3, static_cast<int>(index));
        // Comparing with the rebuilt line finds a cut line as well as one mixed from two results.
        EXPECT_EQ(line + "\r\n", Result(serial).ToLine()) << "partial line in book " << index;
      }
      // Stamps have a fixed width and are padded with blanks, so comparing text compares time.
      // Equality fails too: it would mean that a result was merged again after a kill that came
      // before its pending file was removed.
      EXPECT_LT(previous, stamp) << "order or duplicate in book " << index;
      previous = stamp;
      stamps.insert(stamp);
    }
    return stamps;
  }

  void CheckEntryList() {
    std::string content = s_.Get(s_.EntryListPath());
    // SetUp appended the mover last, so cutting one line's length off the end gives the list
    // without it.
    std::string withoutMover =
        entryLines_.substr(0, entryLines_.size() - crew_.mover.ToLine().size());
    EXPECT_TRUE(content == entryLines_ || content == withoutMover) << Cp932ToUtf8(content);
  }

  void CheckIndexes() {
    std::vector<std::string> files = fs::FindFiles(s_.store.NamePath(), "NMDBK*.dat");
    EXPECT_GE(files.size(), 1u);
    // Two files are allowed because a kill can fall between writing the new index and deleting the
    // old one.
    EXPECT_LE(files.size(), 2u);
    for (const std::string& file : files) {
      std::string content = s_.Get(s_.Names(file));
      auto lines = store::SplitFileLines(content);
      // One line for each student with a book; the mover has an entry but no book and so no line
      // here.
      EXPECT_EQ(lines.size(), 3u) << file;
      EXPECT_TRUE(content.ends_with("\r\n")) << file;
      for (auto line : lines) EXPECT_EQ(store::LineFields(line).size(), 4u) << file;
    }
  }

  void CheckNothingLost() {
    // A result may be in DATA, in its book or in both, since a kill can come between the book's
    // rewrite and the removal of the pending file.
    std::set<std::string> inBooks = PendingStamps();
    for (size_t i = 0; i < crew_.students.size(); ++i) inBooks.merge(CheckBook(i));
    for (int serial : reported_) {
      EXPECT_TRUE(inBooks.count(Stamp(serial))) << "result " << serial << " lost";
    }
    EXPECT_TRUE(fs::FindFiles(s_.store.BackPath(), "*").empty());
  }

  StoreStation s_;
  Crew crew_;
  std::string entryLines_;
  std::set<int> reported_;
};

TEST_F(StoreCrashTest, KilledWritersLeaveWholeFilesAndLoseNoResult) {
  std::random_device device;
  unsigned seed = device();
  std::mt19937 rng(seed);
  SCOPED_TRACE("seed " + std::to_string(seed));
  // Without an index made here, a first child killed before its own rebuild would leave none and
  // CheckIndexes would fail.
  s_.store.RebuildIndex();
  // A failed ASSERT in a helper only leaves that helper, so the loop has to ask for failures
  // itself.
  for (int round = 0; round < kRounds && !HasFailure(); ++round) {
    KillOneChild(round, rng);
    CheckNothingLost();
    CheckEntryList();
    CheckIndexes();
  }
  // Each round reports at least one serial from its own range, so the set holds no fewer serials
  // than there were rounds.
  EXPECT_GE(reported_.size(), static_cast<size_t>(kRounds));

  // What is still pending merges now, and then nothing is missing from the books.
  s_.store.MergePendingResults();
  EXPECT_TRUE(fs::FindFiles(s_.store.DataPath(), "S*.dat").empty());
  std::set<std::string> inBooks;
  for (size_t i = 0; i < crew_.students.size(); ++i) inBooks.merge(CheckBook(i));
  for (int serial : reported_) EXPECT_TRUE(inBooks.count(Stamp(serial))) << serial;
}

}  // namespace
}  // namespace kalvora
