// The abacus presentation with a recording canvas, sound and display on a fake
// clock: the pictures and voices of each number, the bead animation, and a
// time-0 question run by the exam engine.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "AbacusFakes.h"
#include "ExamFakes.h"
#include "core/exam/AbacusPresenter.h"
#include "core/exam/FakeCompositor.h"

namespace kalvora {
namespace {

using test::CanvasShot;
using Pictures = std::vector<std::tuple<ExamPicture, int, int>>;

// Holds everything one presenter needs. Mode, settings and table are copied into the work by Make,
// so a test changes them before calling it; afterwards the logs of clock, display, sound and
// canvas tell what happened.
struct AbacusRig {
  DisplayMode mode = DisplayMode::kFull;
  PresentationSettings settings;
  BeadMoveTable table = ParseBeadMoveTable(test::DemoBeadMoveFile());
  test::FakeClock clock;
  test::RecordingDisplay display{clock};
  test::RecordingAbacusSound sound;
  std::unique_ptr<test::RecordingCanvas> canvas;
  // Declared last, so it is destroyed first, before the canvas, sound, display and clock it was
  // given.
  std::unique_ptr<AbacusPresenter> presenter;

  AbacusPresenter& Make() {
    canvas = std::make_unique<test::RecordingCanvas>(AbacusLayoutFor(mode));
    presenter = std::make_unique<AbacusPresenter>(AbacusPorts{display, *canvas, sound, clock}, mode,
                                                  settings, table);
    return *presenter;
  }
  // The numbers of one question, presented as the engine hands them over.
  void Present(const std::vector<int>& numbers) {
    int total = 0;
    for (size_t i = 0; i < numbers.size(); ++i) {
      const PresentKind kind = i == 0                    ? PresentKind::kFirst
                               : i + 1 == numbers.size() ? PresentKind::kLast
                                                         : PresentKind::kMiddle;
      // The total passed is the one before this number, and it grows only afterwards. A question
      // of a single number would go out as the first kind, never as the last.
      presenter->PresentNumber(kind, numbers[i], total);
      total += numbers[i];
    }
  }
  // Counts only waits of exactly one frame's length, so a finishing wait of another length is left
  // out.
  int Frames() const {
    return static_cast<int>(
        std::count(clock.waits.begin(), clock.waits.end(), AbacusPresenter::kFrameWaitMs));
  }
};

// The pictures of a one-digit number, sorted so that the order in which they were drawn does not
// matter.
Pictures NumberPictures(int digit, bool minus, const AbacusLayout& l) {
  Pictures p;
  if (minus) p.emplace_back(ExamPicture::kFlashMinus, l.minusX, l.numberY);
  p.emplace_back(FlashDigitPicture(digit), l.digitX, l.numberY);
  std::sort(p.begin(), p.end());
  return p;
}

Pictures Sorted(Pictures p) {
  std::sort(p.begin(), p.end());
  return p;
}

TEST(AbacusPresenter, FivePlusSevenClearsTheHeavenBeadSetsTwoEarthBeadsAndCarries) {
  AbacusRig rig;
  rig.table = {};
  rig.table[*BeadMoveRowIndex(5, 7)] = {-5, 2, 10};
  // The carry out of 5 + 7 is carried out through the tens rod's own row for 0 and 1, so this row
  // must be there too.
  rig.table[*BeadMoveRowIndex(0, 1)] = {1, 0, 0};
  AbacusPresenter& p = rig.Make();
  const AbacusLayout& l = p.layout();
  p.PresentNumber(PresentKind::kMiddle, 7, 5);

  // One bead sound for each of the three moves, not for each frame or bead.
  EXPECT_EQ(rig.sound.log, (std::vector<std::string>{"number 7", "bead", "bead", "bead"}));
  const std::vector<CanvasShot>& shots = rig.canvas->shots;
  // 78 copies: picture 1 at index 0, then 25 frames for each of three moves at 1 to 25, 26 to 50
  // and 51 to 75, then pictures 2 and 3 at 76 and 77. The indices below rest on this.
  ASSERT_EQ(shots.size(), 1u + 3 * 25 + 2);
  // Picture 1: five on the ones rod and the number; picture 2 ends at 12; picture 3 alone.
  EXPECT_EQ(std::make_pair(shots.front().tens, shots.front().ones), std::make_pair(0, 5));
  EXPECT_EQ(Sorted(shots.front().pictures), NumberPictures(7, false, l));
  const CanvasShot& moved = shots[shots.size() - 2];
  EXPECT_EQ(std::make_pair(moved.tens, moved.ones), std::make_pair(1, 2));
  EXPECT_EQ(Sorted(moved.pictures), NumberPictures(7, false, l));
  EXPECT_EQ(std::make_pair(shots.back().tens, shots.back().ones), std::make_pair(1, 2));
  EXPECT_TRUE(shots.back().pictures.empty());

  // The heaven bead rises from its place and fades out.
  const CanvasShot& first = shots[1];
  ASSERT_EQ(first.beads.size(), 1u);
  EXPECT_EQ(first.beads[0].box, BeadBox(l, l.onesRodX, kHeavenBead, -1));
  // The level falls by 10 a frame from 255, so the first frame shows 245.
  EXPECT_EQ(first.beads[0].level, 245);
  EXPECT_EQ(Sorted(first.pictures), NumberPictures(7, false, l)) << "the number stays on top";
  // Earth beads 1 and 2 rise into place from below and light up.
  const CanvasShot& earth = shots[26];
  // A move of 2 is one animation in which both beads travel together, not two in a row.
  ASSERT_EQ(earth.beads.size(), 2u);
  EXPECT_EQ(earth.beads[0].box, BeadBox(l, l.onesRodX, 1, 24));
  EXPECT_EQ(earth.beads[1].box, BeadBox(l, l.onesRodX, 2, 24));
  EXPECT_EQ(earth.beads[0].level, 10);
  // The carry sets the first earth bead of the tens rod.
  const CanvasShot& carry = shots[1 + 2 * 25 + 9];
  ASSERT_EQ(carry.beads.size(), 1u);
  // This is the tenth frame of the carry: from a distance of 25 the bead has come 10 pixels,
  // leaving 15, and its level is 10 * 10 = 100.
  EXPECT_EQ(carry.beads[0].box, BeadBox(l, l.tensRodX, 1, 15));
  EXPECT_EQ(carry.beads[0].level, 100);
  EXPECT_EQ(shots[1 + 3 * 25 - 1].beads[0].box, BeadBox(l, l.tensRodX, 1));
}

TEST(AbacusPresenter, AFirstNumberOfMinusThreeHasNoMinusVoiceButShowsTheMinus) {
  AbacusRig rig;
  AbacusPresenter& p = rig.Make();
  p.PresentNumber(PresentKind::kFirst, -3, 0);
  EXPECT_EQ(rig.sound.Voices(), (std::vector<std::string>{"start", "number 3"}));
  // Frames of moving beads are left out here, since only a picture begun by filling the canvas
  // counts as still.
  const std::vector<CanvasShot> still = rig.canvas->StillShots();
  ASSERT_EQ(still.size(), 4u);  // pictures 0 to 3
  // Picture 0 goes with the start cue and shows no number yet.
  EXPECT_TRUE(still[0].pictures.empty());
  EXPECT_EQ(Sorted(still[1].pictures), NumberPictures(3, true, p.layout()));
  EXPECT_EQ(Sorted(still[2].pictures), NumberPictures(3, true, p.layout()));
  // Below zero the rods borrow from the rod that is not shown, as an abacus would.
  EXPECT_EQ(std::make_pair(still[3].tens, still[3].ones), std::make_pair(9, 7));
}

// With the switch on, minus is spoken only when the sign turns negative, so -1 after -2 is silent;
// with it off, minus comes before each later negative number. Plus is spoken in both cases when
// the sign turns back, and the first number gets no sign voice.
TEST(AbacusPresenter, SignVoicesFollowVoiceHiki) {
  struct {
    bool onSwitch;
    std::vector<std::string> voices;
  } cases[] = {
      {true, {"start", "number 5", "minus", "number 2", "number 1", "plus", "last 3", "end"}},
      {false,
       {"start", "number 5", "minus", "number 2", "minus", "number 1", "plus", "last 3", "end"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.onSwitch ? "切り替え時" : "連続");
    AbacusRig rig;
    rig.settings.minusVoiceOnSwitch = c.onSwitch;
    rig.Make();
    rig.Present({5, -2, -1, 3});
    EXPECT_EQ(rig.sound.Voices(), c.voices);
    // The next question starts with no minus said.
    rig.sound.log.clear();
    // The first -1 is shown but its sign is not spoken, so the second -1 must say minus even with
    // the switch on. Voices 0 and 1 are "start" and "number 1", which puts the sign at index 2.
    rig.Present({-1, -1, 3});
    EXPECT_EQ(rig.sound.Voices()[2], "minus");
  }
}

TEST(AbacusPresenter, PicturesAndWaitsOfEachKindOfNumber) {
  struct {
    PresentKind kind;
    // Each bar is one flip of the display. A first number has four pictures, a middle one three,
    // and a last one three followed by two more flips that show the cleared canvas.
    std::string display;
    std::vector<std::string> voices;
    std::vector<uint32_t> waits;
  } cases[] = {
      {PresentKind::kFirst, "C|C|C|C|", {"start", "number 4"}, {}},
      {PresentKind::kMiddle, "C|C|C|", {"number 4"}, {}},
      {PresentKind::kLast, "C|C|C|||", {"last 4", "end"}, {700}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    AbacusRig rig;
    rig.table = {};  // no moves: the pictures alone
    // Only the last number may wait for this time; the sounds here have no length, so they add no
    // waits of their own.
    rig.settings.imageFinishMs = 700;
    rig.Make().PresentNumber(c.kind, 4, 3);
    EXPECT_EQ(rig.display.log, c.display);
    EXPECT_EQ(rig.sound.log, c.voices);
    EXPECT_EQ(rig.clock.waits, c.waits);
    // Without an animation the rods still end at the new total.
    const std::vector<CanvasShot>& shots = rig.canvas->shots;
    // After a last number the two final copies are black, so the rods are read from the third copy
    // from the end. 3 + 4 gives 7 on the ones rod.
    const CanvasShot& last = shots[shots.size() - (c.kind == PresentKind::kLast ? 3 : 1)];
    EXPECT_EQ(std::make_pair(last.tens, last.ones), std::make_pair(0, 7));
    if (c.kind == PresentKind::kLast) {
      EXPECT_TRUE(shots[shots.size() - 2].blank && shots.back().blank);
    }
  }
}

// An output that takes 20 ms and voices of 300 ms: each picture a voice goes
// with appears the moment that voice is heard, the voices of one number follow
// each other without a gap, and the beads move once they are over.
TEST(AbacusPresenter, EachVoiceIsHeardAsItsPictureAppears) {
  AbacusRig rig;
  rig.table = {};  // no moves: the pictures alone
  rig.sound.leadMs = 20;
  rig.sound.lengthMs = 300;
  // Without a finishing wait, the flip times come from the lead and the lengths of the voices
  // alone.
  rig.settings.imageFinishMs = 0;
  AbacusPresenter& p = rig.Make();
  const uint32_t t = rig.clock.now;
  p.PresentNumber(PresentKind::kFirst, 4, 0);
  EXPECT_EQ(rig.sound.log, (std::vector<std::string>{"start", "number 4"}));
  // The first voice is heard after the 20 ms lead, and the next 300 ms later, when the first is
  // over.
  EXPECT_EQ(rig.sound.times, (std::vector<uint32_t>{t + 20, t + 320}));
  std::vector<uint32_t> flips;
  for (const test::DisplayEvent& e : rig.display.Of(test::DisplayEvent::kFlip))
    flips.push_back(e.time);
  // Pictures 0 and 1 with their voices, then 2 and 3 once both are heard.
  EXPECT_EQ(flips, (std::vector<uint32_t>{t + 20, t + 320, t + 620, t + 620}));

  rig.sound.log.clear();
  rig.sound.times.clear();
  rig.display.Forget();
  // The clock runs on from the first number, so the second one is measured from its own start.
  const uint32_t u = rig.clock.now;
  p.PresentNumber(PresentKind::kLast, -3, 4);
  EXPECT_EQ(rig.sound.log, (std::vector<std::string>{"minus", "last 3", "end"}));
  // Three voices follow one another: 20, 20 + 300 and 20 + 600 ms. The last one ends at 920, and
  // only then may the second picture appear.
  EXPECT_EQ(rig.sound.times, (std::vector<uint32_t>{u + 20, u + 320, u + 620}));
  // Minus and digit share one picture, which appears with the minus voice and does not wait for
  // the digit.
  EXPECT_EQ(rig.display.Of(test::DisplayEvent::kFlip).front().time, u + 20);
  EXPECT_EQ(rig.display.Of(test::DisplayEvent::kFlip)[1].time, u + 920) << "after the end cue";
}

// When the compositor showed each picture a voice goes with.
struct ShownVoices : TimingObserver {
  std::vector<std::pair<uint32_t, uint32_t>> shown;  // (voice heard, picture seen)
  void OnSlotChange(int, unsigned, uint32_t, uint32_t, uint64_t) override {}
  void OnLateSlot(int, unsigned, uint32_t, uint32_t) override {}
  void OnFlashMeasured(int, uint32_t, uint32_t) override {}
  void OnQuestionEnd() override {}
  void OnAbacusPresented(uint32_t at, const PresentedFrame& frame) override {
    shown.emplace_back(at, static_cast<uint32_t>(frame.presentedUs / 1000));
  }
};

// A compositor that shows pictures 20 ms after their flip, and joins a picture
// handed over while one is on its way to that one's repaint. Before each
// question the black page is flipped and still on its way when the
// presentation begins. Every picture a voice goes with is seen as that voice
// is heard, and the beads begin to move on the screen as their click ends.
TEST(AbacusPresenter, WithFeedbackEachPictureIsSeenAsItsVoiceIsHeard) {
  AbacusRig rig;
  rig.sound.leadMs = 5;
  rig.sound.lengthMs = 300;
  rig.settings.imageFinishMs = 0;
  test::FakeCompositor compositor(rig.clock, 20);
  compositor.joins = 1;
  ShownVoices observer;
  AbacusPresenter& p = rig.Make();
  p.SetFrameTiming(&compositor);
  p.SetTimingObserver(&observer);
  auto question = [&](const std::vector<int>& numbers) {
    compositor.WatchNextFlip();
    compositor.LastWatched();  // the black page
    rig.clock.now += 8;
    rig.Present(numbers);
  };
  question({4, 3, -2});
  // Start, 4, 3, minus (with the last 2 and the end after it).
  ASSERT_EQ(observer.shown.size(), 4u);
  question({2, -1});  // start, 2, minus
  ASSERT_EQ(observer.shown.size(), 7u);
  for (const auto& [heard, seen] : observer.shown) EXPECT_EQ(seen, heard);

  // Two flips of the total before the first voice: the pages end as without feedback.
  AbacusRig plain;
  plain.sound.leadMs = 5;
  plain.sound.lengthMs = 300;
  plain.settings.imageFinishMs = 0;
  plain.Make();
  plain.Present({4, 3, -2});
  plain.Present({2, -1});
  EXPECT_EQ(rig.display.log.size(), plain.display.log.size() + 4) << "two clears, two flips";
  EXPECT_EQ(rig.sound.log, plain.sound.log);
  // Each click heard to its end, then the first frame of its bead seen.
  const std::vector<test::DisplayEvent> flips = rig.display.Of(test::DisplayEvent::kFlip);
  for (size_t i = 0; i < rig.sound.log.size(); ++i) {
    if (rig.sound.log[i] != "bead") continue;
    const uint32_t clickEnd = rig.sound.times[i] + 300;
    EXPECT_TRUE(std::any_of(flips.begin(), flips.end(),
                            [&](const test::DisplayEvent& e) { return e.time + 20 == clickEnd; }))
        << "click " << i;
  }
}

TEST(AbacusPresenter, FramesOfOneMove) {
  struct {
    DisplayMode mode;
    int speed;
    double rate;
    // The expected number of frames, and the brightness and remaining distance of the bead in the
    // first one. At 32 pixels a frame over 40 the first frame leaves 8 and the second arrives, so
    // there are 2 frames. By default 25 frames go one pixel each, starting at 24 with level 10.
    int frames, firstLevel, firstOffset;
  } cases[] = {
      {DisplayMode::kH1024, 20, 0.5, 2, 255, 40 - 32},  // 32 pixels a frame over 40
      {DisplayMode::kFull, 1, 0.5, 25, 10, 24},         // the defaults
      {DisplayMode::kH768, 1, 2.0, 130, 1, 129},       {DisplayMode::kH600, 3, 0.7, 12, 23, 32},
      {DisplayMode::kH768, 20, 0.5, 2, 255, 32 - 26},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    AbacusRig rig;
    rig.mode = c.mode;
    rig.settings.speedId = c.speed;
    rig.settings.imageMoveRate = c.rate;
    AbacusPresenter& p = rig.Make();
    const AbacusLayout& l = p.layout();
    // The arguments are the rod, the digit it shows before the move, and the move, so this sets
    // the first earth bead on an empty rod.
    p.AnimateBeads(l.onesRodX, 0, 1);
    EXPECT_EQ(rig.Frames(), c.frames);
    EXPECT_EQ(rig.clock.waits.size(), static_cast<size_t>(c.frames));
    // One flip for each frame and nothing else on the display.
    EXPECT_EQ(rig.display.log, std::string(c.frames, '|'));
    const std::vector<CanvasShot>& shots = rig.canvas->shots;
    ASSERT_EQ(shots.size(), static_cast<size_t>(c.frames));
    EXPECT_EQ(shots.front().beads.at(0).level, c.firstLevel);
    EXPECT_EQ(shots.front().beads.at(0).box, BeadBox(l, l.onesRodX, 1, c.firstOffset));
    EXPECT_EQ(shots.back().beads.at(0).box, BeadBox(l, l.onesRodX, 1));
    // The last frame is at full brightness even where equal steps fall short of it: 25 steps of 10
    // would reach only 250.
    EXPECT_EQ(shots.back().beads.at(0).level, 255);
    EXPECT_EQ(rig.sound.log, std::vector<std::string>{"bead"});
    // Taken away again, the bead is gone at the end of its way.
    rig.canvas->shots.clear();
    p.AnimateBeads(l.onesRodX, 1, -1);
    // The canvas records a bead only if it is neither black nor white, so a bead faded to black
    // leaves an empty list.
    EXPECT_EQ(rig.canvas->shots.at(c.frames - 1).beads.size(), 0u) << "drawn in black";
    const std::vector<test::DrawnBead>& first = rig.canvas->shots.at(0).beads;
    // Where one step covers the whole range of brightness, a bead being taken away is black from
    // the first frame on.
    if (c.firstLevel == 255) {
      EXPECT_TRUE(first.empty());
    } else {
      EXPECT_EQ(first.at(0).level, 255 - c.firstLevel);
    }
  }
}

TEST(AbacusPresenter, MovesTheRodCannotMakeAreNotAnimated) {
  // In turn: four earth beads are already set, the heaven bead is already set, no earth bead is
  // left to clear, no heaven bead is set to clear, 7 is not a bead move, and 12 is not a digit of
  // one rod.
  for (auto [digit, move] : {std::pair{4, 1}, {5, 5}, {0, -1}, {2, -5}, {3, 7}, {12, 1}}) {
    AbacusRig rig;
    AbacusPresenter& p = rig.Make();
    p.AnimateBeads(p.layout().onesRodX, digit, move);
    EXPECT_TRUE(rig.canvas->shots.empty()) << digit << " " << move;
    // A refused move must be silent too, or a bead would be heard with nothing moving.
    EXPECT_TRUE(rig.sound.log.empty());
  }
}

TEST(AbacusPresenter, StillPicturesShowEveryTotalOnTheRods) {
  for (DisplayMode mode : {DisplayMode::kFull, DisplayMode::kH768, DisplayMode::kH1024}) {
    AbacusRig rig;
    rig.mode = mode;
    AbacusPresenter& p = rig.Make();
    // The totals include ones beyond two digits and below zero: 100 shows 00, 123 shows 23 and -3
    // shows 97.
    for (int total : {0, 4, 5, 9, 12, 45, 99, 100, 123, -3}) {
      SCOPED_TRACE(total);
      p.DrawAbacus(AbacusPicture::kTotal, 0, total);
      const RodDigits rods = RodDigitsOf(total);
      const CanvasShot& shot = rig.canvas->shots.back();
      EXPECT_EQ(std::make_pair(shot.tens, shot.ones), std::make_pair(rods.tens, rods.ones));
      const RodBeads t = BeadsOf(rods.tens), o = BeadsOf(rods.ones);
      // The digits are read only from the places where beads belong, so counting yellow ellipses
      // anywhere catches a stray one. For 45 there are four earth beads on the tens rod and one
      // heaven bead on the ones rod, 5 in all.
      EXPECT_EQ(rig.canvas->YellowCount(), t.heaven + t.earth + o.heaven + o.earth);
      // The beam has to be the last rectangle drawn.
      EXPECT_EQ(rig.canvas->rects.back(), p.layout().beam);
    }
  }
}

TEST(AbacusPresenter, BeadsSitEitherSideOfTheBeamWithoutTouching) {
  for (DisplayMode mode :
       {DisplayMode::kFull, DisplayMode::kH600, DisplayMode::kH768, DisplayMode::kH1024}) {
    SCOPED_TRACE(static_cast<int>(mode));
    const AbacusLayout& l = AbacusLayoutFor(mode);
    EXPECT_LT(BeadBox(l, l.onesRodX, kHeavenBead).bottom, l.beam.top);
    // The first earth bead may begin at the bottom coordinate of the beam itself, but not above
    // it.
    EXPECT_GT(BeadBox(l, l.onesRodX, 1).top, l.beam.bottom - 1);
    // Stops one short of kEarthBeads, because each step compares a bead with the one below it.
    for (int b = 1; b < kEarthBeads; ++b)
      EXPECT_EQ(BeadBox(l, l.onesRodX, b + 1).top, BeadBox(l, l.onesRodX, b).bottom + 1);
    EXPECT_LT(BeadBox(l, l.tensRodX, 1).right, l.onesRodX);
    EXPECT_TRUE(l.beam.left < l.tensRodX && BeadBox(l, l.onesRodX, 1).right < l.beam.right);
    // The unit dot sits on the beam over the ones rod.
    EXPECT_TRUE(l.unitDot.top >= l.beam.top && l.unitDot.bottom <= l.beam.bottom);
    EXPECT_TRUE(l.unitDot.left > l.onesRodX && l.unitDot.right < l.onesRodX + l.beadWidth);
    // The number stays clear of the abacus.
    EXPECT_LT(l.digitX + LayoutConstants(mode).flashCell, l.tensRodX);
  }
}

TEST(AbacusPresenter, LongNumbersShowAllTheirDigitsInsideThePlayArea) {
  AbacusRig rig;
  AbacusPresenter& p = rig.Make();
  const AbacusLayout& l = p.layout();
  // The minus of a one-digit number stands one character to the left of the digit, so this
  // difference is the spacing of all characters.
  const int step = l.digitX - l.minusX;
  const int y = l.numberY;
  struct Case {
    int value;
    Pictures expected;
  };
  // Characters normally run leftwards from digitX. With three of them the first would lie one step
  // left of minusX and outside the area, so the whole number is shifted until its first character
  // is at 0, keeping the same spacing.
  const Case cases[] = {
      // Fits as it is: the ones digit keeps its place.
      {12, {{FlashDigitPicture(2), l.digitX, y}, {FlashDigitPicture(1), l.minusX, y}}},
      {-7, {{FlashDigitPicture(7), l.digitX, y}, {ExamPicture::kFlashMinus, l.minusX, y}}},
      // The minus would fall left of the play area: the number moves right.
      {-12,
       {{ExamPicture::kFlashMinus, 0, y},
        {FlashDigitPicture(1), step, y},
        {FlashDigitPicture(2), 2 * step, y}}},
      {-305,
       {{ExamPicture::kFlashMinus, 0, y},
        {FlashDigitPicture(3), step, y},
        {FlashDigitPicture(0), 2 * step, y},
        {FlashDigitPicture(5), 3 * step, y}}},
  };
  for (const Case& c : cases) {
    p.DrawAbacus(AbacusPicture::kNumber, c.value, 0);
    // Copied out, because the next drawing adds to the list of shots and could move them in
    // memory.
    const Pictures shown = rig.canvas->shots.back().pictures;
    EXPECT_EQ(Sorted(shown), Sorted(c.expected)) << c.value;
    for (const auto& picture : shown) EXPECT_GE(std::get<1>(picture), 0) << c.value;
  }
}

TEST(AbacusPresenter, TheEnginePresentsATimeZeroQuestionThenTakesTheAnswer) {
  test::ExamRig rig;
  // Time 0 is what sends the question to the abacus presenter, which is attached before the exam
  // starts.
  rig.Define({5, -2, -1, 3}, 0);
  test::RecordingAbacusSound sound;
  test::RecordingCanvas canvas(AbacusLayoutFor(DisplayMode::kFull));
  AbacusPresenter presenter({rig.display, canvas, sound, rig.clock}, DisplayMode::kFull, {},
                            ParseBeadMoveTable(test::DemoBeadMoveFile()));
  rig.Engine().SetPresentation(&presenter);
  rig.StartToFlash();
  // Four passes for four numbers; by then all voices have been given and the canvas is cleared.
  for (int i = 0; i < 4; ++i) rig.Pass(1);
  // The default settings are used here, and with them minus is repeated before each negative
  // number.
  EXPECT_EQ(sound.Voices(),
            (std::vector<std::string>{"start", "number 5", "minus", "number 2", "minus", "number 1",
                                      "plus", "last 3", "end"}));
  EXPECT_TRUE(canvas.shots.back().blank) << "the picture is cleared before the answer";
  const std::vector<CanvasShot> still = canvas.StillShots();
  // The last two still pictures are the black ones, so the final rods are third from the end.
  EXPECT_EQ(still[still.size() - 3].ones, 5);  // 5 - 2 - 1 + 3 on the rods at the end
  // The answer cue must not come together with the last number; it takes two more passes.
  EXPECT_EQ(rig.sound.Count("answer"), 0);
  rig.Pass(1);
  rig.Pass(1);
  EXPECT_EQ(rig.sound.Count("answer"), 1);
  rig.Type("5");
  rig.Press(ExamKey::kEnter);
  // The answer is judged in the pass after Enter, so the count is read only then.
  rig.Pass(1);
  EXPECT_EQ(rig.engine->correctCount(), 1);
}

}  // namespace
}  // namespace kalvora
