// The flash timing of the real engine on the real display: runs whole tests
// through the station's loop and reports how late each slot change came after
// it was due and how far each flash's measured length strayed from its time.
// Two loops: "spin" passes again at once, as the station did before; "wait"
// is the station's loop now: the flash's scheduling raised, and a precise
// sleep toward each due time between passes (its last 2 ms spun under real
// time only). "loaded" runs one CPU-bound process per core beside it, as a
// virus scan or an update would. The
// scheduling granted is the benchmark's label; KALVORA_FLASH_SCHEDULING=nice
// keeps to the nice fallback. Run it offscreen, and under
// `xvfb-run -a -s "-screen 0 1024x768x24"` for a real X server.
// queued_max_ms is the loop's longest wait on this machine's run queue
// between two passes of a running flash; host_steal_s is what the host of a
// virtual machine took from its processors during the run, which no
// scheduling inside it helps against (more of it when the guest keeps every
// core busy).
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QCoreApplication>
#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <random>
#include <string>
#include <vector>

#include "SchedulerStats.h"
#include "core/exam/ExamEngine.h"
#include "core/platform/PreciseWait.h"
#include "core/platform/SystemScheduling.h"
#include "core/text/Cp932.h"
#include "media/CDirectDraw.h"
#include "media/ExamPictures.h"
#include "media/SoundCues.h"
#include "support/CpuLoad.h"
#include "support/FlashFixtures.h"
#include "ui/app/ExamDisplayAdapter.h"
#include "ui/app/RealtimeKit.h"

namespace kalvora {
namespace {

class TimingStats : public TimingObserver {
 public:
  std::vector<double> lateness;     // ms, actual − due, per slot change
  std::vector<double> lengthError;  // ms, measured − T, per flash
  int lateSlots = 0;
  std::string scheduling;

  void OnSlotChange(int, unsigned, uint32_t due, uint32_t actual, uint64_t) override {
    lateness.push_back(static_cast<int32_t>(actual - due));
  }
  void OnLateSlot(int, unsigned, uint32_t, uint32_t) override { ++lateSlots; }
  void OnFlashMeasured(int, uint32_t measured, uint32_t total) override {
    lengthError.push_back(static_cast<double>(measured) - total);
  }
  void OnFlashScheduling(int, const std::string& s) override {
    if (scheduling.empty()) {
      scheduling = s;
    } else if (scheduling.find(s) == std::string::npos) {
      scheduling += " / " + s;
    }
  }
  void OnQuestionEnd() override {}
};

// CPU time of this thread: tells the engine's own work from time taken by
// other processes on a busy machine.
double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[static_cast<size_t>(p * (v.size() - 1) + 0.5)];
}

// The number cues as on a station with preloaded cues; the start cue's fixed
// wait would only lengthen the run, so it is left out.
class BenchSound : public ExamSound {
 public:
  explicit BenchSound(SoundCues& cues) : cues_(cues) {}
  uint32_t CueLeadMs() override { return cues_.LeadMs(); }
  uint32_t StartCueAt(uint32_t) override { return 0; }
  void NumberCueAt(uint32_t at) override { cues_.NumberShownAt(at); }
  void CancelCues() override { cues_.CancelScheduled(); }
  void AnswerCue() override { cues_.AnswerEntry(); }
  void ExamOpening() override {}
  void Stop() override { cues_.Stop(); }

 private:
  SoundCues& cues_;
};

void BM_FlashTiming(benchmark::State& state) {
  const int totalMs = static_cast<int>(state.range(0));
  const int count = static_cast<int>(state.range(1));
  const int questionsPerTest = static_cast<int>(state.range(2));  // one test each
  const bool loaded = state.range(3) != 0;
  const bool waiting = state.range(4) != 0;

  CDirectDraw directDraw;
  ExamPictures pictures(directDraw);
  // The demo station's pictures when built; plain ones of the same sizes otherwise.
  const std::string pictureRoot = std::string(KALVORA_BINARY_DIR) + "/demo-station/PNG";
  if (!pictures.LoadImages(DisplayMode::kFull, {}, pictureRoot)) {
    state.SkipWithError("no display");
    return;
  }
  test::MakePlainPictures(directDraw, pictures);
  directDraw.ShowFullScreen();
  ExamDisplayAdapter display(directDraw, pictures);
  MonotonicClock clock;
  // Let the window map, take its size and paint for half a second before the
  // first flash, as the menus before an exam do on a station.
  for (const uint32_t start = clock.NowMs(); clock.NowMs() - start < 500;) {
    display.ClearPage();
    QCoreApplication::processEvents();
  }
  SoundCues cues(clock);
  cues.Setup("dx");
  BenchSound sound(cues);
  ImmediateExamScreens screens;
  test::RandomQuestions questions(totalMs, count, 3, 1, 12345);  // three-digit numbers
  ExamEngine engine({clock, display, sound, screens, questions}, {});
  TimingStats stats;
  engine.SetTimingObserver(&stats);
  // As the station asks: the desktop's real-time service first, where there is one.
  RealtimeKit realtimeKit;
  SystemScheduling scheduling(SchedulingChoiceFromEnvironment(), &realtimeKit);
  if (waiting) engine.SetLoopScheduling(&scheduling);
  PreciseWait wait(clock);
  test::CpuLoad load(loaded);
  const double stealAtStart = HostStealSeconds();

  // One question per test, so that a failed flash costs only itself.
  int failedFlashes = 0;
  uint32_t longestPassGap = 0, longestEvents = 0, longestStep = 0;
  std::vector<double> slotChangeCpu;
  double queuedMax = 0;
  for (auto _ : state) {
    for (int q = 0; q < questionsPerTest; ++q) {
      engine.ExamStart(Utf8ToCp932("初段"));
      engine.EnterExamRun();
      uint32_t lastPass = clock.NowMs();
      // Between passes of a running flash: the wait for its due time and the events.
      double queuedAfterStep = 0;
      bool flashing = false;
      for (;;) {
        const uint32_t t0 = clock.NowMs();
        QCoreApplication::processEvents();
        if (flashing) queuedMax = std::max(queuedMax, RunQueueWaitMs() - queuedAfterStep);
        const uint32_t t1 = clock.NowMs();
        const double cpu0 = ThreadCpuMs();
        const unsigned slotBefore = engine.flash().slot();
        if (engine.ExamStep() != ExamStepResult::kContinue) break;
        // The engine's own work for a slot change: clear, digits, flip.
        if (engine.flash().slot() > slotBefore) slotChangeCpu.push_back(ThreadCpuMs() - cpu0);
        const uint32_t now = clock.NowMs();
        // Event pumping and the engine's own work, during the flash only.
        if (engine.subState() == ExamEngine::kFlashAndAnswer &&
            engine.flash().numberIndex() <= static_cast<unsigned>(count)) {
          longestEvents = std::max(longestEvents, t1 - t0);
          longestStep = std::max(longestStep, now - t1);
        }
        if (engine.subState() == ExamEngine::kFlashAndAnswer) {
          longestPassGap = std::max(longestPassGap, now - lastPass);
        }
        lastPass = now;
        const bool answering = engine.subState() == ExamEngine::kFlashAndAnswer &&
                               engine.flash().numberIndex() > static_cast<unsigned>(count);
        const std::optional<uint32_t> measured = engine.flash().MeasuredLength();
        // A flash that failed its check stops on its error screen: leave.
        if (engine.flash().lateCount() > 0 ||
            (answering && measured && !FlashLengthWithinTolerance(*measured, totalMs))) {
          engine.OnKeyDown({ExamKey::kEscape});
          ++failedFlashes;
        } else if (answering) {
          engine.OnKeyDown({ExamKey::kEnter});
        }
        const std::optional<uint32_t> due = engine.NextDueTime();
        flashing = due.has_value();
        queuedAfterStep = RunQueueWaitMs();
        if (waiting && due) wait.Toward(*due, SpinMsFor(engine.flashScheduling()));
      }
    }
  }

  state.SetLabel((loaded ? "loaded, " : "quiet, ") + std::string(waiting ? "wait: " : "spin") +
                 stats.scheduling);
  std::vector<double> absError;
  for (double e : stats.lengthError) absError.push_back(std::abs(e));
  state.counters["slots"] = static_cast<double>(stats.lateness.size());
  state.counters["late_p99_ms"] = Percentile(stats.lateness, 0.99);
  state.counters["late_p50_ms"] = Percentile(stats.lateness, 0.5);
  state.counters["late_max_ms"] = Percentile(stats.lateness, 1.0);
  state.counters["late_slots"] = stats.lateSlots;
  state.counters["failed_flashes"] = failedFlashes;
  state.counters["pass_gap_max_ms"] = longestPassGap;
  state.counters["events_max_ms"] = longestEvents;
  state.counters["step_max_ms"] = longestStep;
  state.counters["change_cpu_median_ms"] = Percentile(slotChangeCpu, 0.5);
  state.counters["change_cpu_max_ms"] = Percentile(slotChangeCpu, 1.0);
  state.counters["flashes"] = static_cast<double>(stats.lengthError.size());
  state.counters["len_err_median_ms"] = Percentile(stats.lengthError, 0.5);
  state.counters["len_err_abs_p99_ms"] = Percentile(absError, 0.99);
  state.counters["len_err_abs_max_ms"] = Percentile(absError, 1.0);
  state.counters["queued_max_ms"] = queuedMax;
  state.counters["host_steal_s"] = HostStealSeconds() - stealAtStart;
}

// wait 0: the old spinning loop, 1: the station's loop now.
BENCHMARK(BM_FlashTiming)
    ->ArgNames({"T", "n", "questions", "loaded", "wait"})
    ->Args({10000, 15, 6, 0, 1})
    ->Args({2000, 15, 20, 0, 0})
    ->Args({2000, 15, 20, 0, 1})
    ->Args({2000, 15, 20, 1, 0})
    ->Args({2000, 15, 20, 1, 1})
    ->Args({1500, 30, 20, 0, 1})
    ->Args({1500, 30, 20, 1, 1})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

}  // namespace
}  // namespace kalvora

int main(int argc, char** argv) {
  // Offscreen unless a display (e.g. xvfb-run) is there to draw on.
  if (!std::getenv("DISPLAY")) setenv("QT_QPA_PLATFORM", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
