// How long the result screen waits when another station keeps the store, and
// how a queue of pending results written in one second behaves on disk.
//
// 1. A child process holds the store's lock for HOLD seconds (30 unless
//    given). Meanwhile result screens are opened and closed one after
//    another (offscreen), each student a student of its own; each screen is
//    timed from its construction (the pending result is written there) to
//    the end of its closing (the merge that finds the store kept). After the
//    hold a last merge runs, and every book is read back: results written,
//    lost, duplicated, and the longest wait of any screen.
// 2. QUEUE pending results (10 000 unless given) written with one time
//    stamp, as in one second, into a station on disk: the time of the first
//    and the last hundred writes, then the merge of them all.
//
//   bench_result_screen_wait [HOLD_SECONDS] [QUEUE]
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/platform/FileLock.h"
#include "core/store/RecordStore.h"
#include "core/text/Cp932.h"
#include "core/text/DateText.h"
#include "ui/app/StationContext.h"
#include "ui/screens/CDialogEnd.h"

namespace {

using namespace kalvora;
using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

std::string TempStation(const char* tag) {
  std::string pattern = (std::filesystem::temp_directory_path() / tag).string() + "-XXXXXX";
  if (!mkdtemp(pattern.data())) std::exit(2);
  return pattern;
}

CandidateRecord StudentNumber(int i) {
  CandidateRecord c;
  c.schoolNumber = "0123";
  c.schoolName = Utf8ToCp932("コルベナ珠算教室");
  c.name = Utf8ToCp932("生徒") + std::to_string(i);
  c.birthDate = "2010. 1. 1";
  c.grade = Utf8ToCp932("１５級");
  return c;
}

const ResultRecord kRegistration{"2024. 4. 1  9:00", Utf8ToCp932("２０級"), "CR0",
                                 Utf8ToCp932("　"), Utf8ToCp932("　")};

// The child holds the store's lock for `seconds`, then ends (and the lock with it).
pid_t HoldLock(const std::string& lockPath, int seconds, int readyFd) {
  pid_t pid = fork();
  if (pid != 0) return pid;
  fs::FileLock lock;
  char held = lock.Acquire(lockPath, std::chrono::seconds(5)) == fs::FileLock::Result::kLocked;
  if (write(readyFd, &held, 1) != 1) _exit(1);
  sleep(static_cast<unsigned>(seconds));
  _exit(0);
}

void ScreensWhileTheStoreIsKept(int holdSeconds) {
  const std::string root = TempStation("kalvora-screen-wait");
  RecordStore store;
  store.Setup(root, "A:", *BodyFromSystemId("504"));
  store.BuildFolders();
  const int maxScreens = std::max(1, holdSeconds * 20);
  for (int i = 0; i < maxScreens; ++i) store.AddResultLine(AddMode::kNew, StudentNumber(i), kRegistration);

  int ready[2];
  if (pipe(ready) != 0) std::exit(2);
  pid_t holder = HoldLock(store.LockPath(), holdSeconds, ready[1]);
  char held = 0;
  if (read(ready[0], &held, 1) != 1 || !held) std::exit(3);
  const Clock::time_point holdEnds = Clock::now() + std::chrono::seconds(holdSeconds);

  StationContext context;
  context.store = &store;
  int screens = 0, written = 0;
  Clock::duration longest{}, longestOpen{}, longestClose{}, total{};
  while (Clock::now() < holdEnds - std::chrono::milliseconds(500) && screens < maxScreens) {
    context.candidate = StudentNumber(screens);
    context.correctCount = screens % 11;
    const Clock::time_point start = Clock::now();
    CDialogEnd screen(context);
    const Clock::time_point opened = Clock::now();
    Clock::time_point escape;
    QTimer::singleShot(0, &screen, [&] {
      escape = Clock::now();
      QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
      QApplication::sendEvent(&screen, &esc);
    });
    screen.exec();
    const Clock::time_point closed = Clock::now();
    written += screen.pendingPath().empty() ? 0 : 1;
    longestOpen = std::max(longestOpen, opened - start);
    longestClose = std::max(longestClose, closed - escape);
    longest = std::max({longest, longestOpen, longestClose});
    total += (opened - start) + (closed - escape);
    ++screens;
  }
  const bool stillHeld = Clock::now() < holdEnds;
  waitpid(holder, nullptr, 0);  // the hold runs out
  const MergeResult merged = store.MergePending();

  int lost = 0, duplicated = 0;
  for (int i = 0; i < screens; ++i) {
    const int results = static_cast<int>(store.ReadResultLines(StudentNumber(i)).size()) - 1;
    lost += results < 1 ? 1 : 0;
    duplicated += std::max(0, results - 1);
  }
  std::printf(
      "lock held %d s by another process: %d result screens, %d results written, %d lost, "
      "%d duplicated; longest wait %.3f s (opening with the write %.3f s, closing %.3f s), "
      "opening and closing together %.3f s on average; all screens within the hold: %s; merge "
      "after the hold: %s\n",
      holdSeconds, screens, written, lost, duplicated, Seconds(longest), Seconds(longestOpen),
      Seconds(longestClose), Seconds(total) / std::max(1, screens), stillHeld ? "yes" : "no",
      merged == MergeResult::kMerged ? "merged" : "not merged");
  std::error_code ec;
  std::filesystem::remove_all(root, ec);
}

void QueueOnDisk(int count) {
  const std::string root = TempStation("kalvora-queue");
  RecordStore store([] { return LocalTime{2024, 9, 1, 11, 20, 5}; });
  store.Setup(root, "A:", *BodyFromSystemId("504"));
  store.BuildFolders();
  constexpr int kStudents = 100;
  for (int i = 0; i < kStudents; ++i) store.AddResultLine(AddMode::kNew, StudentNumber(i), kRegistration);
  const int sample = std::min(100, count);
  Clock::duration first{}, last{};
  const Clock::time_point start = Clock::now();
  int written = 0;
  for (int n = 0; n < count; ++n) {
    const int minute = n / kStudents;
    ResultRecord r{FormatStamp(2024, 9, 1 + minute / 1440 % 28, minute / 60 % 24, minute % 60),
                   Utf8ToCp932("１９級"), "90", Utf8ToCp932("合格"), ""};
    const Clock::time_point t = Clock::now();
    std::string path;
    store.WritePendingResult(StudentNumber(n % kStudents), r.ToFields(), path);
    const Clock::duration took = Clock::now() - t;
    if (n < sample) first += took;
    if (n >= count - sample) last += took;
    written += path.empty() ? 0 : 1;
  }
  const double writing = Seconds(Clock::now() - start);
  const Clock::time_point mergeStart = Clock::now();
  store.MergePending();
  const double merging = Seconds(Clock::now() - mergeStart);
  int merged = 0;
  for (int i = 0; i < kStudents; ++i)
    merged += static_cast<int>(store.ReadResultLines(StudentNumber(i)).size()) - 1;
  std::printf(
      "queue of %d pending results in one second on disk: %d written (%.1f s; a write %.2f ms "
      "among the first %d, %.2f ms among the last %d), %d merged, %d lost (merge %.1f s)\n",
      count, written, writing, 1000 * Seconds(first) / sample, sample,
      1000 * Seconds(last) / sample, sample, merged, written - merged, merging);
  std::error_code ec;
  std::filesystem::remove_all(root, ec);
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  const int hold = argc > 1 ? std::atoi(argv[1]) : 30;
  const int queue = argc > 2 ? std::atoi(argv[2]) : 10000;
  QApplication app(argc, argv);
  ScreensWhileTheStoreIsKept(hold);
  QueueOnDisk(queue);
  return 0;
}
