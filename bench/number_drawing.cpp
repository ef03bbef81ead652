// The cost of one flashed number on the exam display: clear the back buffer,
// draw the digit pictures, flip (which repaints the window at once). The
// fastest paces leave slots of a few tens of milliseconds for all of it.
// Reports the median and the 99th percentile of single frames. Display mode 0
// scales the 800 × 600 station to the window: only what changed is rescaled.
// Frames run with the flash's scheduling (the label); KALVORA_FLASH_SCHEDULING
// =none measures without it.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QScreen>
#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "core/app/DisplayGeometry.h"
#include "core/platform/FileSystem.h"
#include "core/platform/SystemScheduling.h"
#include "media/CDirectDraw.h"
#include "media/ExamPictures.h"

namespace kalvora {
namespace {

const std::string kPictures = std::string(KALVORA_BINARY_DIR) + "/demo-station/PNG";

FlashedNumber Number(int value) {
  FlashedNumber n;
  n.value = value;
  const int a = value < 0 ? -value : value;
  n.ones = a % 10;
  n.tens = a / 10 % 10;
  n.upper = a / 100;
  n.digits = 3;
  n.questionHasNegative = true;
  return n;
}

// args: display mode, window width, window height.
void FlashedNumberAndFlip(benchmark::State& state) {
  const DisplayMode mode = static_cast<DisplayMode>(state.range(0));
  const QSize window(static_cast<int>(state.range(1)), static_cast<int>(state.range(2)));
  if (!fs::IsDirectory(kPictures)) {
    state.SkipWithError("build the demo station first (its pictures are used)");
    return;
  }
  CDirectDraw display;
  ExamPictures pictures(display);
  const Size play = mode == DisplayMode::kH1024 ? Size{1280, 1024} : Size{800, 600};
  const Size screen{window.width(), window.height()};
  const FrameGeometry g = ComputeFrameGeometry({mode, play}, screen);
  if (!pictures.LoadImages(mode, g.playAreaOffset, kPictures, window, [](const QString&) {})) {
    state.SkipWithError("display did not start");
    return;
  }
  display.setGeometry(QRect(QPoint(0, 0), window));
  display.show();
  QApplication::processEvents();

  // Frames are drawn during the flash, with the flash's scheduling.
  SystemScheduling scheduling(SchedulingChoiceFromEnvironment());
  state.SetLabel(SchedulingText(scheduling.Raise()));
  const int numbers[] = {-305, 718, -42, 999, -160, 7};
  std::vector<double> frames;
  frames.reserve(100000);
  size_t i = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    display.Clear();
    pictures.DrawFlashNumber(Number(numbers[i++ % std::size(numbers)]));
    display.Flip();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(took.count());
    frames.push_back(took.count() * 1e3);
    // Window-system events between frames, as the main loop would pump them.
    if (i % 16 == 0) QApplication::processEvents();
    // The flash never draws back to back; a real-time thread that never
    // sleeps would be throttled by the kernel.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  scheduling.Drop();
  std::sort(frames.begin(), frames.end());
  state.counters["median_ms"] = frames[frames.size() / 2];
  state.counters["p99_ms"] = frames[frames.size() * 99 / 100];
  state.counters["max_ms"] = frames.back();
}

BENCHMARK(FlashedNumberAndFlip)
    ->ArgNames({"mode", "w", "h"})
    ->Args({0, 800, 600})    // the 800 × 600 station on an 800 × 600 screen
    ->Args({0, 1280, 1024})  // scaled up to a 5:4 screen
    ->Args({0, 1920, 1080})  // the same, scaled up to fill a wide screen
    ->Args({0, 2560, 1440})  // and a larger one
    ->Args({3, 1280, 1024})  // the 1280 × 1024 play area
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(2.0);

}  // namespace
}  // namespace kalvora

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
