// Every store operation is run again and again with one writing step made to
// fail (ENOSPC or EIO), for every step it takes. Afterwards each file is its
// old content or its new one, a reported failure left the old content, a
// result not yet in its book is still pending, and running the operation
// again without a failure reaches the new state.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <set>

#include "core/app/ConfigFiles.h"
#include "core/app/SettingsStore.h"
#include "core/problems/files/FileKey.h"
#include "core/problems/files/ProfileForm.h"
#include "core/problems/files/RecordFile.h"
#include "core/store/StoreLines.h"
#include "core/store/StoreTestSupport.h"

namespace kalvora {
namespace {

using test::Sj;
using test::StoreStation;
using View = std::map<std::string, std::string>;

const CandidateRecord kSakura = test::Student("青木さくら", "2006. 4. 1");
const CandidateRecord kDaiki = test::Student("加藤大輝", "2005.11.23");
const ResultRecord kFirst{"2024. 4. 1  9:00", Sj("２０級"), "CR0", Sj("　"), Sj("　")};
const ResultRecord kLater{"2024. 9. 1 11:20", Sj("１９級"), "85", Sj("合格"), Sj("　")};
const RosterEntry kSakuraEntry{"2006. 4. 1", Sj("青木さくら"), Sj("２０級"), " "};
const RosterEntry kDaikiEntry{"2005.11.23", Sj("加藤大輝"), Sj("１０級"), " "};
// Name and birth date both differ from kSakura. Book names are built from these two values, so the
// rename has to leave the old book's key and arrive at another one.
const CandidateRecord kSakuraRenamed = test::Student("青木咲良", "2006. 4. 2");

// What readers see of the station: the files that hold data (never the
// rewrite copies), and of the indexes only the one in force.
View ViewOf(const StoreStation& s) {
  // Each key is a folder tag plus the file name. A result file of the same name in DATA and in the
  // reserve folder therefore stays two entries, and a move between folders shows as one key gone
  // and another added.
  View view;
  auto add = [&](const std::string& folder, const char* pattern, const char* tag) {
    for (const std::string& name : fs::FindFiles(folder, pattern)) {
      view[std::string(tag) + name] = StoreStation::Get(fs::Join(folder, name));
    }
  };
  add(s.store.DataPath(), "S*.dat", "pending/");
  add(s.store.DatabasePath(), "DB*.dat", "book/");
  add(s.store.BackPath(), "*", "aside/");
  add(s.store.ReserveFolder(), "S*.dat", "reserve/");
  add(s.store.NamePath(), "NMDCLicenseEntry*.dat", "entries/");
  std::vector<std::string> indexes = fs::FindFiles(s.store.NamePath(), "NMDBK*.dat");
  // The index goes under a fixed key because its file name carries the time of the rebuild. Two
  // indexes with the same content but different names compare equal, and an older one still lying
  // beside the newest is not seen here.
  if (!indexes.empty()) view["index"] = StoreStation::Get(s.Names(indexes.back()));
  for (const char* config : {"INIT.DAT", "Registration.dat", "QZSPFORM.DAT"}) {
    // A missing config file gets no key at all, which keeps it apart from one that exists but is
    // empty.
    if (fs::Exists(s.dir.Path(config))) view[config] = StoreStation::Get(s.dir.Path(config));
  }
  return view;
}

// One case of the table. The test calls prepare on a new station for every failing step and
// compares the result with views taken from another station, so prepare has to give the same
// contents each time. run may be called twice on one station, first with the failure and then
// without it, so it must not rely on being the first call.
struct Operation {
  const char* name;
  std::function<void(StoreStation&)> prepare;
  // true/false: success or failure as the operation reports it; nullopt: the
  // operation reports none (a merge tries again next time by itself).
  std::function<std::optional<bool>(StoreStation&)> run;
  // A file that a reported success may leave with its old content, and how the
  // teacher clears it afterwards (data deletion); none for most operations.
  std::function<std::string(StoreStation&)> leftOver = {};
  // Called only after a reported success whose view differs from the new state. It must bring the
  // station itself to that state, since the test looks at the station again afterwards.
  std::function<void(StoreStation&)> clearLeftOver = {};
};

// Uses EXPECT rather than ASSERT because a gtest ASSERT can only stand in a function that returns
// void.
std::string PendingOf(StoreStation& s, const ResultRecord& r) {
  std::string path;
  s.store.WritePendingResult(kSakura, r.ToFields(), path);
  EXPECT_FALSE(path.empty());
  return path;
}

// The book has to exist before the index is rebuilt, or the index would have no line for kSakura.
// A failing ASSERT here leaves only this function; the calling prepare goes on.
void BookAndRoster(StoreStation& s) {
  ASSERT_EQ(s.store.AddResultLine(AddMode::kNew, kSakura, kFirst), 1);
  ASSERT_EQ(s.store.AppendEntry(kSakuraEntry), 1);
  ASSERT_EQ(s.store.RebuildIndex(), 1);
  s.now.minute += 1;  // the rebuilt index gets a newer name
}

CertificateCounters Counters(int base) {
  CertificateCounters c{};
  // Every slot differs between two bases: slot 3 is 4 for Counters(1) and 103 for Counters(100). A
  // file put together from both sets would match neither.
  for (size_t i = 0; i < c.size(); ++i) c[i] = base + static_cast<int>(i);
  return c;
}

// The table the test walks through. An operation added here must take at least one writing step
// and must change something ViewOf shows; otherwise the run without failures stops the test.
std::vector<Operation> Operations() {
  return {
      {"write a pending result", BookAndRoster,
       [](StoreStation& s) -> std::optional<bool> {
         std::string path;
         s.store.WritePendingResult(kSakura, kLater.ToFields(), path);
         return !path.empty();
       }},
      {"merge a pending result",
       [](StoreStation& s) {
         BookAndRoster(s);
         PendingOf(s, kLater);
       },
       [](StoreStation& s) -> std::optional<bool> {
         s.store.MergePendingResults();
         return std::nullopt;
       }},
      {"keep a result in the reserve folder", BookAndRoster,
       [](StoreStation& s) -> std::optional<bool> {
         std::string path;
         s.store.WriteReservedResult(kSakura, kLater.ToFields(), path);
         return !path.empty();
       }},
      {"bring a reserved result into DATA",
       [](StoreStation& s) {
         BookAndRoster(s);
         std::string path;
         s.store.WriteReservedResult(kSakura, kLater.ToFields(), path);
         ASSERT_FALSE(path.empty());
       },
       [](StoreStation& s) -> std::optional<bool> {
         return s.store.ImportReservedResults() == 1;
       }},
      {"set aside a pending result no book can take",
       [](StoreStation& s) {
         // Put down by hand under a name the merge looks for, because WritePendingResult would
         // only produce a well-formed file. The new state has this file in the folder for results
         // set aside instead of a line in a book.
         StoreStation::Put(s.Data("SK20240101000000.dat"),
                           "\t2006. 4. 1\t0123\tx\r\n2024. 9. 1 11:20\tx\t10\tx\r\n");
       },
       [](StoreStation& s) -> std::optional<bool> {
         s.store.MergePendingResults();
         return std::nullopt;
       }},
      {"append to a pending result",
       [](StoreStation& s) { PendingOf(s, kLater); },
       [](StoreStation& s) -> std::optional<bool> {
         // The name is looked up in DATA on each run. If a failed append had left its text behind,
         // the second run would add it again and the last comparison with the new state would
         // fail.
         std::string path = s.Data(fs::FindFiles(s.store.DataPath(), "S*.dat").at(0));
         return s.store.AppendLine(path, Sj("済")) == 1;
       }},
      {"start a record book", [](StoreStation&) {},
       [](StoreStation& s) -> std::optional<bool> {
         // The old state has no key for this book, so a half-written one matches neither the old
         // state nor the new one.
         return s.store.AddResultLine(AddMode::kNew, kSakura, kFirst) == 1;
       }},
      {"append a result line", BookAndRoster,
       [](StoreStation& s) -> std::optional<bool> {
         return s.store.AddResultLine(AddMode::kAppend, kSakura, kLater) == 1;
       }},
      {"update a result line", BookAndRoster,
       [](StoreStation& s) -> std::optional<bool> {
         // Only the certificate field differs from the stored line, so the update has to find that
         // line by its other fields.
         ResultRecord marked = kFirst;
         marked.certificate = Sj("済");
         return s.store.UpdateResultLine(kSakura, marked.ToFields()) == 1;
       }},
      {"delete a result line",
       [](StoreStation& s) {
         BookAndRoster(s);
         // With a second line in the book, the deletion leaves a book holding kLater rather than
         // an empty one.
         ASSERT_EQ(s.store.AddResultLine(AddMode::kAppend, kSakura, kLater), 1);
       },
       [](StoreStation& s) -> std::optional<bool> {
         return s.store.DeleteResultLine(kSakura, kFirst.ToFields()) == 1;
       }},
      {"add to the entry list", BookAndRoster,
       [](StoreStation& s) -> std::optional<bool> {
         return s.store.AppendEntry(kDaikiEntry) == 1;
       }},
      {"remove from the entry list",
       [](StoreStation& s) {
         BookAndRoster(s);
         ASSERT_EQ(s.store.AppendEntry(kDaikiEntry), 1);
       },
       [](StoreStation& s) -> std::optional<bool> {
         return s.store.RemoveEntry(kSakuraEntry) == 1;
       }},
      {"rebuild the index",
       [](StoreStation& s) {
         BookAndRoster(s);
         // This book is added after BookAndRoster built its index, so the index in force lacks
         // kDaiki. Without it the rebuild would write the same content again, and as the view
         // ignores the index name, old and new state would be equal.
         ASSERT_EQ(s.store.AddResultLine(AddMode::kNew, kDaiki, kLater), 1);
       },
       [](StoreStation& s) -> std::optional<bool> { return s.store.RebuildIndex() == 1; }},
      {"rename a student", BookAndRoster,
       [](StoreStation& s) -> std::optional<bool> {
         const RenameOutcome outcome =
             s.store.RenameStudent(kSakura.name, kSakura.birthDate, kSakuraRenamed.name,
                                   kSakuraRenamed.birthDate);
         // Both outcomes count as success because the renamed book is in place in either case. Any
         // other outcome is a failure, and then nothing at all may have changed.
         return outcome == RenameOutcome::kRenamed || outcome == RenameOutcome::kOldBookLeft;
       },
       // Renamed, but the old book could not be deleted: it shows in data
       // deletion, where the teacher removes it.
       [](StoreStation& s) {
         // Must be spelled as ViewOf spells its keys, with the "book/" tag, because the test looks
         // it up in the views.
         return "book/" + s.store.RecordBookName(kSakura.name, kSakura.birthDate);
       },
       [](StoreStation& s) {
         ASSERT_EQ(s.store.DeleteRecordBook(kSakura.name, kSakura.birthDate), 1);
       }},
      {"save the certificate counters",
       [](StoreStation& s) { ASSERT_TRUE(SaveInitDat(s.dir.Path("INIT.DAT"), Counters(1))); },
       [](StoreStation& s) -> std::optional<bool> {
         return SaveInitDat(s.dir.Path("INIT.DAT"), Counters(100));
       }},
      {"save the settings",
       [](StoreStation& s) {
         SettingsStore settings;
         ASSERT_EQ(settings.Load(s.dir.Path("Registration.dat")), 0);
         settings.Set(kSettingsSection, "APKeyJNM", "old");
         ASSERT_EQ(settings.Save(), 0);
       },
       [](StoreStation& s) -> std::optional<bool> {
         SettingsStore settings;
         // Loaded from disk on every run, so the second attempt starts from what the failed save
         // left in the file and not from values still in memory.
         settings.Load(s.dir.Path("Registration.dat"));
         settings.Set(kSettingsSection, "APKeyJNM", "new");
         return settings.Save() == 0;
       }},
      {"save the profile form",
       [](StoreStation& s) {
         ASSERT_TRUE(WriteRecordFileAtomic(
             s.dir.Path("QZSPFORM.DAT"), kFileKey,
             {"h1\r\n", "h2\r\n", "1\t1\t1\talpha\r\n",
              "1\t1\t1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12\t13\t14\t15\t16\t17\t18\ttemplate",
              "1\t1\t1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12\t13\t14\t15\t16\t17\t18\talpha"}));
       },
       [](StoreStation& s) -> std::optional<bool> {
         ProfileForm form;
         // A form that does not load counts as a failure. In the run without failures this stops
         // the test instead of passing as a save.
         if (!form.Load(s.dir.path())) return false;
         form.Select(3, 2);
         return form.Save();
       }},
  };
}

// Compares the number of lines in each book with the number of distinct ones: A, B, A gives 3
// against 2. Only books are checked, and the results prepared above must differ from each other,
// or a correct book would be reported.
bool HasDuplicateLines(const View& view) {
  for (const auto& [key, content] : view) {
    if (!key.starts_with("book/")) continue;
    std::vector<std::string_view> lines = store::SplitFileLines(content);
    std::set<std::string_view> seen(lines.begin(), lines.end());
    if (seen.size() != lines.size()) return true;
  }
  return false;
}

TEST(StoreFaults, EveryOperationAtEveryFailingStepKeepsOldOrNewAndLosesNothing) {
  long injected = 0, faults = 0;
  for (const Operation& op : Operations()) {
    SCOPED_TRACE(op.name);
    // The new state and the number of writing steps, from a run without failures.
    View old, fresh;
    long steps = 0;
    {
      StoreStation s;
      op.prepare(s);
      old = ViewOf(s);
      // Set after prepare, so that the count of steps covers op.run alone. The loop below arms its
      // failure at the same point, which makes step n the same step in both runs.
      fs::faults::InjectFault(0, 0);
      std::optional<bool> ok = op.run(s);
      steps = fs::faults::StepsSinceReset();
      // An operation that reports nothing passes here, since an empty optional is not equal to
      // false.
      ASSERT_NE(ok, std::optional<bool>(false));
      fresh = ViewOf(s);
      ASSERT_NE(old, fresh) << "the operation changes nothing";
    }
    // With no steps the loop below would not run once and the operation would pass untested.
    ASSERT_GT(steps, 0);
    for (long n = 1; n <= steps; ++n) {
      std::vector<std::string> problems;
      auto check = [&](bool good, const std::string& what) {
        if (!good) problems.push_back(what);
      };
      StoreStation s;
      op.prepare(s);
      // Odd steps fail with ENOSPC and even ones with EIO: an operation of 4 steps gets ENOSPC,
      // EIO, ENOSPC, EIO. Each step thus meets one of the two errors, not both.
      fs::faults::InjectFault(n, n % 2 ? ENOSPC : EIO);
      std::optional<bool> ok = op.run(s);
      fs::faults::InjectFault(0, 0);
      ++injected;
      View after = ViewOf(s);
      std::set<std::string> keys;
      // Keys come from all three views. A stray file that exists only after the failure is
      // "(none)" in the old and in the new state, so its content matches neither and is reported.
      for (const View* v : {&old, &after, &fresh}) {
        for (const auto& entry : *v) keys.insert(entry.first);
      }
      for (const std::string& key : keys) {
        auto in = [&](const View& v) { return v.count(key) ? v.at(key) : std::string("(none)"); };
        // Judged file by file: a merge may be cut off with the book already new and the pending
        // file still there. The checks further down look at the state as a whole.
        check(in(after) == in(old) || in(after) == in(fresh), key + " is a mix");
      }
      check(!HasDuplicateLines(after), "a book line twice");
      if (ok == true && op.leftOver && after != fresh) {
        View cleared = after;
        const std::string key = op.leftOver(s);
        // The left-over must be the named file with exactly its old content. With that key taken
        // out of the copy, everything else has to equal the new state; clearLeftOver then does the
        // same on the station.
        check(old.count(key) && after.count(key) && after.at(key) == old.at(key),
              "a success left something other than its named left-over");
        cleared.erase(key);
        check(cleared == fresh, "success reported, new state missing");
        op.clearLeftOver(s);
      } else if (ok == true) {
        check(after == fresh, "success reported, new state missing");
      }
      if (ok == false) {
        check(after == old, "failure reported, yet something changed");
        check(op.run(s) != std::optional<bool>(false), "no recovery without the failure");
      }
      // True only for an operation that reports nothing. It tests whether the optional holds a
      // value, so a reported false does not come here and is not run a second time.
      if (!ok) {
        // A result is either in its book or still pending, and the next
        // merge, without a failure, finishes the job.
        check(after == fresh || !fs::FindFiles(s.store.DataPath(), "S*.dat").empty(),
              "a result left its pending file without reaching its book");
        op.run(s);
      }
      // Reached on every path: after a success as it stands, after a left-over was cleared, and
      // after the second run. That second run's own report is not enough; the files have to show
      // the new state.
      check(ViewOf(s) == fresh, "the operation did not carry on to the new state");
      check(!HasDuplicateLines(ViewOf(s)), "a book line twice after the retry");
      if (!problems.empty()) ++faults;
      for (const std::string& problem : problems) {
        ADD_FAILURE() << "failing step " << n << " of " << steps << ": " << problem;
      }
    }
  }
  std::printf("fault injection: %ld failures injected over %zu operations, %ld faults\n", injected,
              Operations().size(), faults);
  EXPECT_EQ(faults, 0);
  // A lower bound, so that the test cannot pass with zero faults merely because hardly any failure
  // was injected.
  EXPECT_GT(injected, 50);
}

}  // namespace
}  // namespace kalvora
