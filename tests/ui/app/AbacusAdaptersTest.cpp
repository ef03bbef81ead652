// The abacus presentation on the real display and sound cues: beads, beam and
// number reach the front page at the play-area offset, a moving bead fades on
// its way, and every cue plays its own file. With KALVORA_SCREEN_SHOTS set to a
// folder, frames of each move and the final picture are saved there.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <set>
#include <thread>

#include "../../core/exam/AbacusFakes.h"
#include "../../core/exam/ExamFakes.h"
#include "core/exam/AbacusPresenter.h"
#include "media/CDirectDraw.h"
#include "media/DiskAudio.h"
#include "media/ExamPictures.h"
#include "media/SoundCues.h"
#include "media/SoundFiles.h"
#include "media/WavTestFiles.h"
#include "support/TempDir.h"
#include "ui/app/AbacusCanvasAdapter.h"
#include "ui/app/AbacusSoundAdapter.h"
#include "ui/app/ExamDisplayAdapter.h"

namespace kalvora {
namespace {

// Keeps a copy of the front page at chosen frame waits (1-based).
class FrameGrabClock : public test::FakeClock {
 public:
  FrameGrabClock(const CDirectDraw& display, std::set<int> frames)
      : display_(display), frames_(std::move(frames)) {}
  void WaitMs(uint32_t ms) override {
    // The counter goes up before the lookup, so the first wait is number 1. The picture needs its
    // own copy because the presenter goes on drawing to the front buffer.
    if (frames_.count(++waited_)) grabbed[waited_] = display_.frontBuffer().copy();
    FakeClock::WaitMs(ms);
  }
  // Keyed by wait number, so a loop over it meets the pictures in the order they were shown.
  std::map<int, QImage> grabbed;

 private:
  const CDirectDraw& display_;
  std::set<int> frames_;
  int waited_ = 0;
};

// Does nothing without the variable, and ignores a failed save, so the pictures never decide a
// test's result.
void SaveShot(const QImage& image, const QString& name) {
  const QByteArray folder = qgetenv("KALVORA_SCREEN_SHOTS");
  if (!folder.isEmpty()) image.save(QString(folder) + "/" + name + ".png");
}

// The real display in one mode, with plain-coloured flash pictures.
struct AbacusScreen {
  // Stays ahead of the other members: pictures is initialised from it, and on destruction the
  // adapters go first, then the pictures, then the display.
  CDirectDraw directDraw;
  ExamPictures pictures{directDraw};
  std::unique_ptr<ExamDisplayAdapter> display;
  std::unique_ptr<AbacusCanvasAdapter> canvas;
  Point offset;

  AbacusScreen(DisplayMode mode, QSize screen, Size playArea) {
    test::TempDir none;
    // Centres the play area: 1024x768 on a 1280x1024 screen gives an offset of 128, 128.
    offset = {(screen.width() - playArea.width) / 2, (screen.height() - playArea.height) / 2};
    if (mode == DisplayMode::kFull) offset = {};
    // The temporary folder holds no PNG folder, so there are no picture files to load. The flash
    // pictures the test needs are made below instead.
    EXPECT_EQ(pictures.LoadImages(mode, offset, none.Path("PNG"), screen), 1);
    const NumberLayoutConstants& c = LayoutConstants(mode);
    // The blue value carries the digit, so one pixel tells which picture was drawn: a 7 shows as
    // 0, 100, 7. The minus sign takes 99, which no digit uses.
    for (int d = 0; d < 10; ++d) Make(FlashDigitPicture(d), c.flashCell, c.flashHeight, d);
    Make(ExamPicture::kFlashMinus, c.flashCell, c.flashHeight, 99);
    display = std::make_unique<ExamDisplayAdapter>(directDraw, pictures);
    canvas = std::make_unique<AbacusCanvasAdapter>(directDraw, pictures, playArea);
  }
  void Make(ExamPicture p, int w, int h, int blue) {
    CDDSurface& s = pictures.Picture(p);
    ASSERT_EQ(s.Create(directDraw, w, h), DDResult::kOk);
    s.image().fill(QColor(0, 100, blue));
    s.SetVisible(true);
  }
};

// Boxes are in play-area coordinates, so the offset is added to reach the screen. With offset 128,
// a box from 10 to 20 is sampled at x = 143.
QColor At(const QImage& image, Point offset, const Box& b) {
  return image.pixelColor(offset.x + (b.left + b.right) / 2, offset.y + (b.top + b.bottom) / 2);
}

TEST(AbacusAdapters, FivePlusSevenOnTheRealDisplay) {
  const QColor yellow(255, 255, 0), black(0, 0, 0);
  struct {
    DisplayMode mode;
    QSize screen;
    Size playArea;
  } cases[] = {{DisplayMode::kFull, {800, 600}, {800, 600}},
               {DisplayMode::kH768, {1280, 1024}, {1024, 768}},
               {DisplayMode::kH1024, {1280, 1024}, {1280, 1024}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    AbacusScreen screen(c.mode, c.screen, c.playArea);
    PresentationSettings settings;
    // Frame 10 of the heaven bead's way up, and the middle of each move.
    const int frames = TravelFor(settings, AbacusLayoutFor(c.mode)).Frames();
    // With 40 frames a move, these are waits 10, 20, 60 and 100. The set drops duplicates, so a
    // 20-frame move would merge its middle with frame 10 and leave three pictures instead of the
    // four asserted below.
    FrameGrabClock clock(screen.directDraw, {10, frames / 2, frames * 3 / 2, frames * 5 / 2});
    test::RecordingAbacusSound sound;
    AbacusPresenter presenter({*screen.display, *screen.canvas, sound, clock}, c.mode, settings,
                              ParseBeadMoveTable(test::DemoBeadMoveFile()));
    const AbacusLayout& l = presenter.layout();
    const Point o = screen.offset;
    presenter.PresentNumber(PresentKind::kMiddle, 7, 5);

    // On its way the heaven bead has risen and faded.
    ASSERT_EQ(clock.grabbed.size(), 4u);
    const QImage& tenth = clock.grabbed[10];
    const int risen = 10 * presenter.travel().step;
    // Yellow fades by lowering red and green together; a fade step of 5 would give 255 - 50 = 205
    // after ten frames.
    const int level = 255 - 10 * presenter.travel().fadeStep;
    // The shift is negative because y grows downwards.
    EXPECT_EQ(At(tenth, o, BeadBox(l, l.onesRodX, kHeavenBead, -risen)), QColor(level, level, 0));
    EXPECT_EQ(At(tenth, o, Box{l.digitX, l.numberY, l.digitX + 2, l.numberY + 2}),
              QColor(0, 100, 7))
        << "the number stays on top";
    const QString mode = QString::number(static_cast<int>(c.mode));
    int move = 0;
    for (const auto& [frame, image] : clock.grabbed) {
      if (frame != 10) SaveShot(image, QString("abacus-mode%1-5+7-move%2").arg(mode).arg(++move));
    }

    // At the end: 12 on the rods, the beam and its dot, no number.
    const QImage& front = screen.directDraw.frontBuffer();
    // 12 is one bead on the tens rod and two on the ones. The next bead place on each rod must be
    // black, and so must the heaven bead that stood for the 5.
    EXPECT_EQ(At(front, o, BeadBox(l, l.tensRodX, 1)), yellow);
    EXPECT_EQ(At(front, o, BeadBox(l, l.tensRodX, 2)), black);
    EXPECT_EQ(At(front, o, BeadBox(l, l.onesRodX, 1)), yellow);
    EXPECT_EQ(At(front, o, BeadBox(l, l.onesRodX, 2)), yellow);
    EXPECT_EQ(At(front, o, BeadBox(l, l.onesRodX, 3)), black);
    EXPECT_EQ(At(front, o, BeadBox(l, l.onesRodX, kHeavenBead)), black);
    // Looks at the far end of the bead's travel, where its last moving picture would remain if it
    // were not erased.
    EXPECT_EQ(At(front, o, BeadBox(l, l.onesRodX, kHeavenBead, -presenter.travel().distance)),
              black)
        << "the cleared bead leaves nothing behind";
    EXPECT_EQ(At(front, o, Box{l.beam.left, l.beam.top, l.beam.left + 20, l.beam.bottom}),
              QColor(87, 24, 24));
    EXPECT_EQ(At(front, o, l.unitDot), QColor(255, 255, 255));
    EXPECT_EQ(At(front, o, Box{l.digitX, l.numberY, l.digitX + 2, l.numberY + 2}), black);
    // Nothing outside the play area.
    EXPECT_EQ(front.pixelColor(c.screen.width() - 1, c.screen.height() - 1), black);
    // The canvas is as wide as the play area, not the screen: 1024 on the 1280 screen of the
    // second case.
    EXPECT_EQ(screen.canvas->canvas().width(), c.playArea.width);
    SaveShot(front, "abacus-mode" + mode + "-12");
  }
}

// Each file holds a level of its own, so the samples in the output identify the file that was
// played.
TEST(AbacusAdapters, EveryCuePlaysItsOwnFile) {
  test::TempDir dir;
  struct {
    AbacusCue cue;
    int digit;
    const char* file;
    int16_t level;
  } cases[] = {{AbacusCue::kStart, 0, sounds::kAbacusStart, 2001},
               {AbacusCue::kEnd, 0, sounds::kAbacusEnd, 2002},
               {AbacusCue::kPlus, 0, sounds::kPlus, 2003},
               {AbacusCue::kMinus, 0, sounds::kMinus, 2004},
               {AbacusCue::kNumber, 7, "A0007.wav", 2005},
               {AbacusCue::kLastNumber, 7, "AL0007.wav", 2006},
               {AbacusCue::kBeadMove, 0, sounds::kBeadMove, 2007}};
  // All files exist before the first cue plays, so a wrong choice shows up as another file's level
  // rather than as silence.
  for (const auto& c : cases)
    dir.Write(std::string("SOUND/") + c.file, test::LevelWav(c.level, 300));
  test::FakeClock clock;
  int run = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    // A fresh output file for each cue keeps the levels of earlier runs out of the check.
    const std::string out = dir.Path("out" + std::to_string(++run) + ".raw");
    test::DiskAudio disk(out);
    {
      // The inner block ends the cues before the levels are read, while the disk object outlives
      // them.
      SoundCues cues(clock, dir.Path("SOUND"));
      cues.Setup("");
      AbacusSoundAdapter sound(cues);
      // 300 frames at 22050 Hz, asked for now.
      EXPECT_EQ(sound.PlayAt(c.cue, c.digit, clock.now), 14u) << "its length, rounded up";
      // Real time, not the fake clock, since the device plays on its own. Running out of time is
      // no failure here; the level check at the end decides.
      const auto heard = std::chrono::steady_clock::now() + std::chrono::seconds(5);
      while (cues.device().PlayingCount() > 0 && std::chrono::steady_clock::now() < heard) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      // Let the device write its buffers out before closing it.
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
      // The sound is only 300 * 2 * 2 = 1200 bytes in its file, so 64 KB of output reaches well
      // past it.
      while (std::filesystem::file_size(out) < 64 * 1024 &&
             std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    }
    // The set must hold this level alone: if the number cue took the last-number file, 2006 would
    // appear instead of 2005.
    EXPECT_EQ(disk.Levels(), std::set<int16_t>{c.level});
  }
}

}  // namespace
}  // namespace kalvora
