// Whole flashes of the real engine on the real display as a Wayland client,
// judged from the compositor's presentation feedback: every number shown on
// the refresh it was planned for, for as many refreshes as planned, and each
// flash within its length tolerance. T 0: the abacus presentation instead,
// each picture a voice goes with judged on when it was seen against when its
// voice is heard (the median within half a refresh; with --strict each).
// Run inside a private Weston:
//
//   kalvora-presented-flash T n questions [digits] [--loaded] [--strict]
//   kalvora-presented-flash T n questions [digits] [--loaded] --floor
//
// Prints one line of counts and exits 1 when a flipped picture got no
// feedback or the trace lacks it; with --strict also when a flash failed its
// checks (a late slot, a length off by more than 49 ms), a number missed its
// refresh or stayed on screen other than planned; 2 when there is no
// presentation feedback at all. Without --strict the times are reported, not
// judged: the compositor runs without real-time priority beside other work.
// KALVORA_TIMING_TRACE names a timing trace to write as well.
// KALVORA_WAKEUP_SPIKES names the spikes file of a kalvora-wakeup-probe run
// beside this one: of the numbers off their refresh, how many were on their
// way to the screen while the machine woke a sleeping thread late.
// --floor: the same flashes through the same loop and scheduling without any
// presentation feedback (run it on X11): how late this machine lets the loop
// make its slot changes, the floor under any compositor's timing. A change
// later than half a refresh would put its number off its refresh.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/app/ConfigFiles.h"
#include "core/exam/AbacusPresenter.h"
#include "core/exam/ExamEngine.h"
#include "core/exam/TimingTraceFile.h"
#include "core/platform/FileSystem.h"
#include "core/platform/PreciseWait.h"
#include "core/platform/SystemScheduling.h"
#include "core/text/Cp932.h"
#include "media/CDirectDraw.h"
#include "media/ExamPictures.h"
#include "media/PresentationFeedback.h"
#include "support/CpuLoad.h"
#include "support/FlashFixtures.h"
#include "ui/app/AbacusCanvasAdapter.h"
#include "ui/app/ExamDisplayAdapter.h"
#include "ui/app/RealtimeKit.h"

namespace kalvora {
namespace {

struct Presented {
  uint64_t due = 0, shown = 0;
  uint32_t periodNs = 0;
  bool discarded = false;
};

// How long after `ms` of the wrapping clock its microsecond clock read `us`.
double MsAfter(uint32_t ms, uint64_t us) {
  const int32_t wholeMs = static_cast<int32_t>(static_cast<uint32_t>(us / 1000) - ms);
  return wholeMs + static_cast<double>(us % 1000) / 1000;
}

// The shown pictures of each question's shownSlots, and its checks.
class PresentedStats : public TimingObserver {
 public:
  std::map<std::pair<int, unsigned>, Presented> shownSlots;
  int exam = 0;  // each question is an exam of its own
  std::vector<double> lengthError;
  int lateSlots = 0;

  int flips = 0, told = 0;           // slot changes flipped, and told of by the compositor
  unsigned count = 0;                // numbers a flash; its slot 2n + 1 ends it without a picture
  std::vector<double> changeLateMs;  // flip − due, per slot change
  void OnSlotChange(int, unsigned slot, uint32_t due, uint32_t, uint64_t flipUs) override {
    if (slot == 2 * count + 1) return;
    ++flips;
    changeLateMs.push_back(MsAfter(due, flipUs));
  }
  void OnSlotPresented(int q, unsigned slot, uint64_t due, const PresentedFrame& f) override {
    if (slot > 0) ++told;
    shownSlots[{exam * 1000 + q, slot}] = {due, f.presentedUs, f.refreshNs, !f.shown};
  }
  void OnLateSlot(int, unsigned, uint32_t, uint32_t) override { ++lateSlots; }
  void OnFlashMeasured(int, uint32_t measured, uint32_t total) override {
    lengthError.push_back(static_cast<double>(measured) - total);
  }
  void OnFlashScheduling(int, const std::string& s) override {
    if (scheduling.find(s) == std::string::npos)
      scheduling += (scheduling.empty() ? "" : " / ") + s;
  }
  void OnQuestionEnd() override {}
  std::string scheduling;  // what each flash was granted

  int voicedPictures = 0;             // abacus pictures flipped with a voice
  std::vector<double> seenLessHeard;  // ms, per one the compositor told of
  int voicedDiscarded = 0;
  void OnAbacusPicture(int, uint32_t, uint64_t, const std::string& cue) override {
    if (!cue.empty()) ++voicedPictures;
  }
  void OnAbacusPresented(uint32_t at, const PresentedFrame& f) override {
    if (!f.shown) {
      ++voicedDiscarded;
      return;
    }
    seenLessHeard.push_back(MsAfter(at, f.presentedUs));
  }
};

// Every call to both (the second may be null).
class BothObservers : public TimingObserver {
 public:
  BothObservers(TimingObserver& a, TimingObserver* b) : a_(a), b_(b) {}
  void OnSlotChange(int q, unsigned s, uint32_t d, uint32_t x, uint64_t f) override {
    a_.OnSlotChange(q, s, d, x, f);
    if (b_) b_->OnSlotChange(q, s, d, x, f);
  }
  void OnSlotPresented(int q, unsigned s, uint64_t d, const PresentedFrame& f) override {
    a_.OnSlotPresented(q, s, d, f);
    if (b_) b_->OnSlotPresented(q, s, d, f);
  }
  void OnLateSlot(int q, unsigned s, uint32_t d, uint32_t x) override {
    a_.OnLateSlot(q, s, d, x);
    if (b_) b_->OnLateSlot(q, s, d, x);
  }
  void OnFlashMeasured(int q, uint32_t m, uint32_t t) override {
    a_.OnFlashMeasured(q, m, t);
    if (b_) b_->OnFlashMeasured(q, m, t);
  }
  void OnFlashScheduling(int q, const std::string& s) override {
    a_.OnFlashScheduling(q, s);
    if (b_) b_->OnFlashScheduling(q, s);
  }
  void OnAbacusPicture(int p, uint32_t at, uint64_t f, const std::string& cue) override {
    a_.OnAbacusPicture(p, at, f, cue);
    if (b_) b_->OnAbacusPicture(p, at, f, cue);
  }
  void OnAbacusPresented(uint32_t at, const PresentedFrame& f) override {
    a_.OnAbacusPresented(at, f);
    if (b_) b_->OnAbacusPresented(at, f);
  }
  void OnQuestionEnd() override {
    if (b_) b_->OnQuestionEnd();
  }

 private:
  TimingObserver& a_;
  TimingObserver* b_;
};

// Voices that take as long as the station's, heard nowhere.
class SilentVoices : public AbacusSound {
 public:
  uint32_t LeadMs() override { return 0; }
  uint32_t PlayAt(AbacusCue, int, uint32_t) override { return 400; }
};

class NoSound : public ExamSound {
 public:
  uint32_t CueLeadMs() override { return 0; }
  // Shorter than the station's start cue pause (1.7 s), so that 10 000
  // numbers take minutes less; long enough for the compositor to be idle and
  // the picture before the flash to be told of.
  uint32_t StartCueAt(uint32_t) override { return 400; }
  void NumberCueAt(uint32_t) override {}
  void CancelCues() override {}
  void AnswerCue() override {}
  void ExamOpening() override {}
  void Stop() override {}
};

// The title screen stays a while, as the station's does: the compositor has
// shown the pictures before it and is idle when the flash begins.
class StayingTitle : public ImmediateExamScreens {
 public:
  void ShowTitleScreen(const TitleInfo&) override {
    QElapsedTimer shown;
    shown.start();
    while (shown.elapsed() < kStayMs) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }

 private:
  static constexpr int kStayMs = 300;
};

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5)];
}

// Half of a 60 Hz refresh.
constexpr double kHalfRefreshMs = 1000.0 / 60 / 2;

// A picture is on its way from a little more than the compositor's usual
// delay before its due time until it is shown.
constexpr uint64_t kOnItsWayUs = 30'000;

// A stall that, with the compositor's own steps, can put a picture off.
constexpr double kStallMs = 4;

struct Spike {
  uint64_t fromUs = 0, toUs = 0;
};

// None without a probe beside the run.
std::optional<std::vector<Spike>> ReadSpikes() {
  const char* path = std::getenv("KALVORA_WAKEUP_SPIKES");
  if (!path) return std::nullopt;
  std::vector<Spike> spikes;
  std::FILE* f = std::fopen(path, "r");
  if (!f) return spikes;
  double dueMs = 0, lateMs = 0;
  int cpu = 0;
  while (std::fscanf(f, "%lf %lf %d", &dueMs, &lateMs, &cpu) == 3) {
    if (lateMs < kStallMs) continue;
    spikes.push_back(
        {static_cast<uint64_t>(dueMs * 1000), static_cast<uint64_t>((dueMs + lateMs) * 1000)});
  }
  std::fclose(f);
  return spikes;
}

bool BesideASpike(const std::vector<Spike>& spikes, const Presented& p) {
  const uint64_t from = p.due - std::min(p.due, kOnItsWayUs);
  return std::any_of(spikes.begin(), spikes.end(),
                     [&](const Spike& s) { return s.fromUs <= p.shown && s.toUs >= from; });
}

int ReportFloor(const PresentedStats& stats, int totalMs, int count, int failed) {
  const long halfRefreshLate = std::count_if(stats.changeLateMs.begin(), stats.changeLateMs.end(),
                                             [](double ms) { return ms > kHalfRefreshMs; });
  double worst = 0;
  for (double e : stats.lengthError) worst = std::max(worst, std::abs(e));
  std::printf(
      "floor T %d n %d: slot changes %zu, later than half a refresh %ld, late p50 %.3f p99 %.3f "
      "max %.3f ms, flashes measured %zu (worst %.1f ms off), late %d, failed %d, scheduling "
      "%s\n",
      totalMs, count, stats.changeLateMs.size(), halfRefreshLate,
      Percentile(stats.changeLateMs, 0.5), Percentile(stats.changeLateMs, 0.99),
      Percentile(stats.changeLateMs, 1.0), stats.lengthError.size(), worst, stats.lateSlots, failed,
      stats.scheduling.c_str());
  return stats.changeLateMs.empty() ? 2 : 0;
}

// Per number: on its refresh, and its refreshes on screen against the plan.
int ReportFlash(const PresentedStats& stats, int totalMs, int count, int questions, int failed,
                bool strict) {
  int numbers = 0, missed = 0, wrongLength = 0, discarded = 0, missedBesideSpike = 0;
  const std::optional<std::vector<Spike>> spikes = ReadSpikes();
  for (const auto& [key, p] : stats.shownSlots) {
    if (p.discarded) ++discarded;
    if (key.second % 2 == 0 || p.discarded || p.due == 0) continue;
    ++numbers;
    const RefreshGrid grid{p.due, p.periodNs};
    if (grid.RefreshesOff(p.due, p.shown) != 0) {
      ++missed;
      if (spikes && BesideASpike(*spikes, p)) ++missedBesideSpike;
    }
    auto blank = stats.shownSlots.find({key.first, key.second + 1});
    if (blank == stats.shownSlots.end() || blank->second.due == 0) continue;
    const int planned = grid.RefreshesOff(p.due, blank->second.due);
    const int shown = grid.RefreshesOff(p.shown, blank->second.shown);
    if (planned != shown) ++wrongLength;
  }
  double worst = 0;
  for (double e : stats.lengthError) worst = std::max(worst, std::abs(e));
  char beside[96] = "";
  if (spikes) {
    std::snprintf(beside, sizeof beside, " (%d while a sleeping thread woke %.0f ms late or more)",
                  missedBesideSpike, kStallMs);
  }
  std::printf(
      "T %d n %d: numbers %d, off their refresh %d%s, shown other than planned %d, discarded %d, "
      "flashes measured %zu (worst %.1f ms off), late %d, failed %d, scheduling %s\n",
      totalMs, count, numbers, missed, beside, wrongLength, discarded, stats.lengthError.size(),
      worst, stats.lateSlots, failed, stats.scheduling.c_str());
  if (numbers == 0) return 2;
  const bool told = stats.flips > 0 && stats.told == stats.flips && discarded == 0;
  const bool onTime = failed == 0 && stats.lateSlots == 0 && missed == 0 && wrongLength == 0 &&
                      static_cast<int>(stats.lengthError.size()) == questions;
  if (!told) {
    std::fprintf(stderr, "presented-flash: %d pictures flipped, %d told of\n", stats.flips,
                 stats.told);
  }
  const bool good = told && (!strict || onTime);
  return good ? 0 : 1;
}

// Each picture a voice goes with, seen against when its voice is heard. Its
// way to the screen left out, a picture would be seen a compositor's delay
// (20 ms here) after its voice: the median must stay within half a refresh.
int ReportAbacus(const PresentedStats& stats, int count, bool strict) {
  std::vector<double> off;
  for (double ms : stats.seenLessHeard) off.push_back(std::abs(ms));
  const double median = Percentile(off, 0.5), worst = Percentile(off, 1.0);
  std::printf(
      "abacus n %d: pictures with a voice %d, seen %zu, discarded %d, |seen - voice heard| "
      "p50 %.2f max %.2f ms, scheduling %s\n",
      count, stats.voicedPictures, off.size(), stats.voicedDiscarded, median, worst,
      stats.scheduling.c_str());
  if (stats.voicedPictures == 0) return 2;
  const bool told =
      stats.voicedDiscarded == 0 && static_cast<int>(off.size()) == stats.voicedPictures;
  const bool withVoice = median <= kHalfRefreshMs && (!strict || worst <= kHalfRefreshMs);
  return told && withVoice ? 0 : 1;
}

BeadMoveTable DemoBeadMoves() {
  const std::string path = std::string(KALVORA_BINARY_DIR) + "/demo-station/初期設定/TVSRRUL.DAT";
  return ParseBeadMoveTable(fs::ReadFile(path).value_or(""));
}

int Run(int totalMs, int count, int digits, int questions, bool loaded, bool strict, bool floor) {
  CDirectDraw directDraw;
  ExamPictures pictures(directDraw);
  const std::string pictureRoot = std::string(KALVORA_BINARY_DIR) + "/demo-station/PNG";
  if (!pictures.LoadImages(DisplayMode::kFull, {}, pictureRoot)) {
    std::fprintf(stderr, "presented-flash: no display\n");
    return 2;
  }
  test::MakePlainPictures(directDraw, pictures);
  directDraw.SetBackdropPixel(directDraw.ColorToPixel(0, 0, 128));
  directDraw.ShowFullScreen();
  ExamDisplayAdapter display(directDraw, pictures);
  MonotonicClock clock;
  // The window maps and paints, and ends on a picture (as a title screen
  // would), so that the flash's first black page is a change the compositor shows.
  for (const uint32_t start = clock.NowMs(); clock.NowMs() - start < 500;) {
    display.FillBackdropPage();
    QCoreApplication::processEvents();
  }
  // Then it stays, as a title screen does: the compositor is idle when the
  // flash begins.
  for (const uint32_t start = clock.NowMs(); clock.NowMs() - start < 300;) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  std::unique_ptr<PresentationFeedback> feedback =
      floor ? nullptr : PresentationFeedbackFor(directDraw.windowHandle());
  if (!feedback && !floor) {
    std::fprintf(stderr, "presented-flash: the compositor gives no presentation feedback\n");
    return 2;
  }
  directDraw.SetPresentationFeedback(feedback.get());
  NoSound sound;
  StayingTitle screens;
  // One question an exam: a failed flash ends only its own.
  test::RandomQuestions source(totalMs, count, digits, 1, 2027);
  ExamEngine engine({clock, display, sound, screens, source}, {});
  engine.SetFrameTiming(feedback.get());
  PresentedStats stats;
  stats.count = static_cast<unsigned>(count);
  std::unique_ptr<TimingTraceFile> trace = TimingTraceFile::FromEnvironment();
  BothObservers both(stats, trace.get());
  engine.SetTimingObserver(&both);
  AbacusCanvasAdapter canvas(directDraw, pictures, DisplayChoice{}.playArea);
  SilentVoices voices;
  AbacusPresenter presenter({display, canvas, voices, clock}, DisplayMode::kFull, {},
                            DemoBeadMoves());
  presenter.SetFrameTiming(feedback.get());
  presenter.SetTimingObserver(&both);
  engine.SetPresentation(&presenter);
  RealtimeKit realtimeKit;
  SystemScheduling scheduling(SchedulingChoiceFromEnvironment(), &realtimeKit);
  engine.SetLoopScheduling(&scheduling);
  PreciseWait wait(clock);
  test::CpuLoad load(loaded);

  int failed = 0;
  for (stats.exam = 0; stats.exam < questions; ++stats.exam) {
    engine.ExamStart(Utf8ToCp932("初段"));
    engine.EnterExamRun();
    for (;;) {
      QCoreApplication::processEvents();
      if (engine.ExamStep() != ExamStepResult::kContinue) break;
      const bool answering = engine.subState() == ExamEngine::kFlashAndAnswer &&
                             engine.flash().numberIndex() > static_cast<unsigned>(count);
      const std::optional<uint32_t> measured = engine.flash().MeasuredLength();
      if (engine.flash().lateCount() > 0 ||
          (answering && measured && !FlashLengthWithinTolerance(*measured, totalMs))) {
        engine.OnKeyDown({ExamKey::kEscape});
        ++failed;
        continue;
      }
      // The answer once the last blank was seen, so that its feedback is in.
      if (answering && (measured || totalMs == 0)) engine.OnKeyDown({ExamKey::kEnter});
      if (const std::optional<uint32_t> due = engine.NextDueTime()) {
        wait.Toward(*due, SpinMsFor(engine.flashScheduling()));
      }
    }
  }
  if (floor) return ReportFloor(stats, totalMs, count, failed);
  if (totalMs == 0) return ReportAbacus(stats, count, strict);
  return ReportFlash(stats, totalMs, count, questions, failed, strict);
}

}  // namespace
}  // namespace kalvora

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s T n questions [digits] [--loaded]\n", argv[0]);
    return 2;
  }
  bool loaded = false, strict = false, floor = false;
  int digits = 3;
  for (int i = 4; i < argc; ++i) {
    if (std::strcmp(argv[i], "--loaded") == 0) {
      loaded = true;
    } else if (std::strcmp(argv[i], "--strict") == 0) {
      strict = true;
    } else if (std::strcmp(argv[i], "--floor") == 0) {
      floor = true;
    } else {
      digits = std::atoi(argv[i]);
    }
  }
  return kalvora::Run(std::atoi(argv[1]), std::atoi(argv[2]), std::clamp(digits, 1, 9),
                      std::atoi(argv[3]), loaded, strict, floor);
}
