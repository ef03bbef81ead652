// Kill soak of the results store: a child process merges results, changes
// book lines, rewrites the entry list, rebuilds the index and renames a
// student (entry-list lines and record book), and is killed at a random
// moment, again and again (1000 times unless a count is given). Every fourth
// round a writer is also killed exactly between its temporary pending file
// and the rename: its whole temporary file must stay, and a later merge must
// bring the result into its book once. After every kill each book, the entry
// list and the index are checked: whole lines only, nothing lost, nothing
// twice. Prints the number of kills, checks and faults; the exit status is 1
// when a fault was found.
//
//   bench_store_kill_soak [KILLS] [STATION_FOLDER]
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <string>

#include "core/app/CandidateRecord.h"
#include "core/platform/FileSystem.h"
#include "core/store/PendingFiles.h"
#include "core/store/PendingResult.h"
#include "core/store/RecordStore.h"
#include "core/store/StoreLines.h"
#include "core/text/Cp932.h"
#include "core/text/DateText.h"

namespace kalvora {
namespace {

constexpr int kSerialsPerRound = 100000;
constexpr int kMaxKillDelayUs = 40000;
constexpr int kWriterKillEvery = 4;

std::string Sj(const char* utf8) {
  return Utf8ToCp932(utf8);
}

CandidateRecord Student(const char* name, const char* birthDate) {
  CandidateRecord c;
  c.schoolNumber = "0123";
  c.name = Sj(name);
  c.birthDate = birthDate;
  return c;
}

struct Crew {
  std::vector<CandidateRecord> students = {Student("青木さくら", "2006. 4. 1"),
                                           Student("加藤大輝", "2005.11.23"),
                                           Student("佐藤陽菜", "2007. 1. 9")};
  // Renamed back and forth between two names; gets no results of its own.
  CandidateRecord moverA = Student("高橋悠真", "2012. 1.15");
  CandidateRecord moverB = Student("高橋悠馬", "2012. 1.15");
  std::string registrationStamp = "2000. 1. 1  0:00";
};

// Serial n is minute n after 2001-01-01 00:00, so stamps rise with serials.
std::string Stamp(int serial) {
  int minute = serial % 60, hour = serial / 60 % 24, day = serial / 1440 % 28 + 1;
  int month = serial / 40320 % 12 + 1, year = 2001 + serial / 483840;
  return FormatStamp(year, month, day, hour, minute);
}

ResultRecord Result(int serial) {
  return {Stamp(serial), Sj("２０級"), std::to_string(serial % 100),
          Sj(serial % 2 ? "合格" : "　"), Sj("　")};
}

RosterEntry EntryOf(const CandidateRecord& c) {
  return {c.birthDate, c.name, Sj("５級"), " "};
}

ResultRecord Registration(const Crew& crew) {
  return {crew.registrationStamp, Sj("２０級"), "CR0", Sj("　"), Sj("　")};
}

// The roster rename as the roster editor does it: the new entry-list line,
// the old one removed, the book copied to the new name (never over an
// existing book) and the old book deleted. A rename cut short by a kill is
// finished first, the entry list telling where the student is going.
void RenameMover(RecordStore& store, const Crew& crew) {
  const CandidateRecord* movers[] = {&crew.moverA, &crew.moverB};
  bool listed[2] = {false, false};
  for (const RosterEntry& entry : store.ReadAllEntries()) {
    for (int i = 0; i < 2; ++i) listed[i] = listed[i] || entry.name == movers[i]->name;
  }
  auto book = [&](int i) { return store.RecordBookPath(movers[i]->name, movers[i]->birthDate); };
  // Copied but the old book not yet deleted: the entry list names the new one.
  if (fs::Exists(book(0)) && fs::Exists(book(1))) fs::RemoveFile(book(listed[0] ? 1 : 0));
  const int from = fs::Exists(book(0)) ? 0 : 1;
  const int to = 1 - from;
  if (!listed[to]) store.AppendEntry(EntryOf(*movers[to]));
  store.RemoveEntry(EntryOf(*movers[from]));
  if (fs::CopyFile(book(from), book(to), false)) fs::RemoveFile(book(from));
}

[[noreturn]] void RunChild(const std::string& root, int firstSerial, int reportFd) {
  Crew crew;
  RecordStore store;
  store.Setup(root, "A:", BodyFromSystemId("504").value());
  for (int serial = firstSerial;; ++serial) {
    const CandidateRecord& student = crew.students[serial % 3];
    std::string path;
    store.WritePendingResult(student, Result(serial).ToFields(), path);
    if (!path.empty() && write(reportFd, &serial, sizeof serial) != sizeof serial) break;
    store.MergePendingResults();
    const CandidateRecord& other = crew.students[(serial + 1) % 3];
    FieldList registration;
    store.ReadResultLine(other, 1, registration);
    const std::string* mark = registration.Find(Sj("証書"));
    registration.Set(Sj("証書"), Sj(mark && *mark == Sj("済") ? "　" : "済"));
    store.UpdateResultLine(other, registration);
    RenameMover(store, crew);
    store.RebuildIndex();
  }
  _exit(0);
}

class Soak {
 public:
  explicit Soak(std::string root) : root_(std::move(root)) {
    store_.Setup(root_, "A:", BodyFromSystemId("504").value());
    store_.BuildFolders();
    for (const CandidateRecord& st : crew_.students) {
      store_.AddResultLine(AddMode::kNew, st, Registration(crew_));
      store_.AppendEntry(EntryOf(st));
    }
    store_.AddResultLine(AddMode::kNew, crew_.moverA, Registration(crew_));
    store_.AppendEntry(EntryOf(crew_.moverA));
    moverBook_ = Read(store_.RecordBookPath(crew_.moverA.name, crew_.moverA.birthDate));
    store_.RebuildIndex();
  }

  void KillOnce(int round, std::mt19937& rng) {
    int fds[2];
    if (pipe(fds) != 0) std::exit(2);
    pid_t pid = fork();
    if (pid == 0) {
      close(fds[0]);
      RunChild(root_, round * kSerialsPerRound, fds[1]);
    }
    close(fds[1]);
    int serial = 0;
    bool started = read(fds[0], &serial, sizeof serial) == sizeof serial;
    if (started) reported_.insert(serial);
    usleep(std::uniform_int_distribution<int>(0, kMaxKillDelayUs)(rng));
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    while (read(fds[0], &serial, sizeof serial) == sizeof serial) reported_.insert(serial);
    close(fds[0]);
    Check(started, "the child wrote no result");
  }

  // A writer killed between its temporary file and the rename: the result it
  // was writing (never reported) must come to its book through a later merge.
  void KillWriterBeforeRename(int round) {
    const int serial = round * kSerialsPerRound + kSerialsPerRound - 1;
    const size_t tempsBefore = Temps().size();
    pid_t pid = fork();
    if (pid == 0) {
      RecordStore store;
      store.Setup(root_, "A:", BodyFromSystemId("504").value());
      fs::faults::KillAtStep(renameStep_);
      std::string path;
      store.WritePendingResult(crew_.students[serial % 3], Result(serial).ToFields(), path);
      _exit(3);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    Check(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL, "the writer was not killed");
    const std::vector<std::string> temps = Temps();
    Check(temps.size() == tempsBefore + 1, "no temporary file left by the killed writer");
    bool whole = false;
    for (const std::string& name : temps) {
      auto pending = store::PendingResult::Parse(Read(fs::Join(store_.DataPath(), name)));
      whole = whole || (pending && pending->result.dateTime == Stamp(serial));
    }
    Check(whole, "the killed writer's temporary file is not whole");
    killedWriters_.insert(serial);
  }

  // At the end: every killed writer's result in its book (or still pending).
  void CheckKilledWriters() {
    store_.MergePendingResults();
    std::set<std::string> found = PendingStamps();
    for (size_t i = 0; i < crew_.students.size(); ++i) found.merge(CheckBook(i));
    for (int serial : killedWriters_) {
      Check(found.count(Stamp(serial)) > 0,
            "the result of writer " + std::to_string(serial) + " killed before its rename lost");
    }
    Check(Temps().empty(), "temporary files of dead writers left after the merge");
  }

  void CheckAll() {
    std::set<std::string> found = PendingStamps();
    for (size_t i = 0; i < crew_.students.size(); ++i) found.merge(CheckBook(i));
    for (int serial : reported_) {
      Check(found.count(Stamp(serial)) > 0, "result " + std::to_string(serial) + " lost");
    }
    Check(fs::FindFiles(store_.BackPath(), "*").empty(), "a pending result was set aside");
    CheckMover();
    CheckEntryList();
    CheckIndexes();
  }

  long checks() const { return checks_; }
  long faults() const { return faults_; }
  size_t results() const { return reported_.size(); }
  long renames() const { return renames_; }
  size_t killedWriters() const { return killedWriters_.size(); }

 private:
  std::vector<std::string> Temps() const {
    std::vector<std::string> temps;
    for (const std::string& name : fs::FindFiles(store_.DataPath(), "*"))
      if (store::IsPendingTempName(name)) temps.push_back(name);
    return temps;
  }

  // The writing step of a pending result that is its rename: the last one.
  static long RenameStep() {
    char pattern[] = "/tmp/kalvora-soak-steps-XXXXXX";
    if (!mkdtemp(pattern)) std::exit(2);
    RecordStore scratch;
    scratch.Setup(pattern, "A:", BodyFromSystemId("504").value());
    scratch.BuildFolders();
    std::string path;
    fs::faults::InjectFault(0, 0);
    scratch.WritePendingResult(Crew().students[0], Result(1).ToFields(), path);
    const long steps = fs::faults::StepsSinceReset();
    std::error_code ec;
    std::filesystem::remove_all(pattern, ec);
    return steps;
  }

  static std::string Read(const std::string& path) {
    return fs::ReadFile(path).value_or("(none)");
  }

  void Check(bool good, const std::string& what) {
    ++checks_;
    if (good) return;
    ++faults_;
    if (faults_ <= 20) std::fprintf(stderr, "fault: %s\n", Cp932ToUtf8(what).c_str());
  }

  std::set<std::string> PendingStamps() {
    std::set<std::string> stamps;
    for (const std::string& file : fs::FindFiles(store_.DataPath(), "S*.dat")) {
      auto pending = store::PendingResult::Parse(Read(fs::Join(store_.DataPath(), file)));
      Check(pending.has_value(), "partial pending file " + file);
      if (pending) stamps.insert(pending->result.dateTime);
    }
    return stamps;
  }

  std::set<std::string> CheckBook(size_t index) {
    const CandidateRecord& st = crew_.students[index];
    std::string content = Read(store_.RecordBookPath(st.name, st.birthDate));
    Check(content.ends_with("\r\n"), "book cut short: " + content.substr(0, 40));
    std::set<std::string> stamps;
    std::string previous;
    for (std::string_view view : store::SplitFileLines(content)) {
      std::string line(view);
      std::string stamp = line.substr(0, 16);
      if (stamp == crew_.registrationStamp) {
        Check(line + "\r\n" == Registration(crew_).ToLine() ||
                  line == crew_.registrationStamp + Sj("\t２０級\tCR0\t　\t済"),
              "registration line damaged: " + line);
      } else {
        int y = 0, mo = 0, d = 0, h = 0, mi = 0;
        const bool known = std::sscanf(stamp.c_str(), "%d.%d.%d %d:%d", &y, &mo, &d, &h, &mi) == 5;
        int serial = (((y - 2001) * 12 + mo - 1) * 28 + d - 1) * 1440 + h * 60 + mi;
        Check(known && serial % 3 == static_cast<int>(index) &&
                  line + "\r\n" == Result(serial).ToLine(),
              "partial or foreign line: " + line);
      }
      Check(previous < stamp, "order or duplicate in a book at " + stamp);
      previous = stamp;
      stamps.insert(stamp);
    }
    return stamps;
  }

  void CheckMover() {
    const std::string a = store_.RecordBookPath(crew_.moverA.name, crew_.moverA.birthDate);
    const std::string b = store_.RecordBookPath(crew_.moverB.name, crew_.moverB.birthDate);
    Check(fs::Exists(a) || fs::Exists(b), "the renamed student's book is lost");
    const bool atA = fs::Exists(a) && !fs::Exists(b);
    if (atA != moverAtA_) ++renames_;
    moverAtA_ = atA;
    for (const std::string& path : {a, b}) {
      if (fs::Exists(path)) Check(Read(path) == moverBook_, "the renamed book is not whole");
    }
  }

  void CheckEntryList() {
    std::string content = Read(fs::Join(store_.NamePath(), "NMDCLicenseEntryK.dat"));
    Check(content.ends_with("\r\n"), "entry list cut short");
    std::map<std::string, int> names;
    for (std::string_view line : store::SplitFileLines(content)) {
      Check(store::LineFields(line).size() == 4, "partial entry-list line");
      RosterEntry entry = RosterEntryFromLine(line, MarkRule::kEntryList);
      ++names[entry.name];
    }
    for (const CandidateRecord& st : crew_.students) {
      Check(names[st.name] == 1, "a registered student lost or doubled in the entry list");
    }
    const int a = names[crew_.moverA.name], b = names[crew_.moverB.name];
    Check(a + b >= 1 && a <= 1 && b <= 1, "the renamed student's entry lost or repeated");
    Check(names.size() == crew_.students.size() + 2, "a foreign entry-list line");
  }

  void CheckIndexes() {
    std::vector<std::string> files = fs::FindFiles(store_.NamePath(), "NMDBK*.dat");
    Check(!files.empty() && files.size() <= 2, "index missing or left behind");
    for (const std::string& file : files) {
      std::string content = Read(fs::Join(store_.NamePath(), file));
      auto lines = store::SplitFileLines(content);
      // Three students and the renamed one, twice while a rename is cut short.
      Check((lines.size() == 4 || lines.size() == 5) && content.ends_with("\r\n"),
            "index " + file + " not whole");
      for (auto line : lines) Check(store::LineFields(line).size() == 4, "partial index line");
    }
  }

  std::string root_;
  Crew crew_;
  RecordStore store_;
  long renameStep_ = RenameStep();
  std::set<int> killedWriters_;
  std::string moverBook_;
  std::set<int> reported_;
  long checks_ = 0;
  long faults_ = 0;
  bool moverAtA_ = true;
  long renames_ = 0;  // the renamed book seen under the other name than at the last check
};

}  // namespace
}  // namespace kalvora

int main(int argc, char** argv) {
  using namespace kalvora;
  const int kills = argc > 1 ? std::atoi(argv[1]) : 1000;
  std::string root = argc > 2 ? argv[2] : std::string();
  if (root.empty()) {
    char pattern[] = "/tmp/kalvora-soak-XXXXXX";
    if (!mkdtemp(pattern)) return 2;
    root = pattern;
  }
  const unsigned seed = std::random_device{}();
  std::mt19937 rng(seed);
  Soak soak(root);
  const auto start = std::chrono::steady_clock::now();
  for (int round = 0; round < kills; ++round) {
    soak.KillOnce(round, rng);
    if (round % kWriterKillEvery == 0) soak.KillWriterBeforeRename(round);
    soak.CheckAll();
  }
  soak.CheckKilledWriters();
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("store kill soak: %d kills, %zu results reported, %zu writers killed before their "
              "rename, %ld renames seen, %ld checks, %ld faults (%.0f s, seed %u, folder %s)\n",
              kills, soak.results(), soak.killedWriters(), soak.renames(), soak.checks(),
              soak.faults(), seconds, seed, root.c_str());
  if (argc <= 2 && soak.faults() == 0) {  // a folder with a fault is kept for a look
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
  return soak.faults() == 0 ? 0 : 1;
}
