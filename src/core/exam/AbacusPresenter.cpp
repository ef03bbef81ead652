#include "core/exam/AbacusPresenter.h"

#include <algorithm>
#include <array>
#include <climits>

#include "core/exam/AbacusMoves.h"
#include "core/exam/ExamDisplay.h"

namespace kalvora {
namespace {

// The number as the voices and digit pictures take it.
int Magnitude(int value) {
  return value == INT_MIN ? INT_MAX : value < 0 ? -value : value;
}

// Which beads a move sets or clears; empty when the rod cannot make it.
std::vector<int> MovingBeads(int digit, int move) {
  const RodBeads beads = BeadsOf(digit);
  std::vector<int> out;
  if (digit < 0 || digit > 9) return out;
  if ((move == 5 && !beads.heaven) || (move == -5 && beads.heaven)) {
    out.push_back(kHeavenBead);
  } else if (move >= 1 && move <= 4 && beads.earth + move <= kEarthBeads) {
    for (int b = beads.earth + 1; b <= beads.earth + move; ++b) out.push_back(b);
  } else if (move >= -4 && move <= -1 && beads.earth + move >= 0) {
    for (int b = beads.earth + move + 1; b <= beads.earth; ++b) out.push_back(b);
  }
  return out;
}

// A bead away from its set place: the heaven bead above it, earth beads below.
int Away(int bead, int offset) {
  return bead == kHeavenBead ? -offset : offset;
}

}  // namespace

AbacusPresenter::AbacusPresenter(const AbacusPorts& ports, DisplayMode mode,
                                 const PresentationSettings& settings, const BeadMoveTable& table)
    : ports_(ports),
      layout_(AbacusLayoutFor(mode)),
      travel_(TravelFor(settings, layout_)),
      finishMs_(static_cast<uint32_t>(std::max(settings.imageFinishMs, 0))),
      table_(table),
      voices_(settings.minusVoiceOnSwitch),
      flips_(ports.display, ports.clock) {}

void AbacusPresenter::PresentNumber(PresentKind kind, int value, int total) {
  if (kind == PresentKind::kFirst) {
    voices_.Reset();
    ports_.sound.Prepare();
    LearnShowLatency(total);
    voicesEnd_ = ports_.clock.NowMs();
    ShowWithVoices(AbacusPicture::kTotal, value, total, {{AbacusCue::kStart}});
    ShowWithVoices(AbacusPicture::kNumber, value, total, {{AbacusCue::kNumber, Magnitude(value)}});
  } else {
    std::vector<Voice> voices;
    AddSignVoice(value, voices);
    if (kind == PresentKind::kLast) {
      voices.push_back({AbacusCue::kLastNumber, Magnitude(value)});
      voices.push_back({AbacusCue::kEnd});
    } else {
      voices.push_back({AbacusCue::kNumber, Magnitude(value)});
    }
    ShowWithVoices(AbacusPicture::kNumber, value, total, voices);
  }
  WaitForVoices();
  DrawAbacus(AbacusPicture::kMoves, value, total);
  DrawAbacus(AbacusPicture::kNewTotal, value, total + value);
  if (kind == PresentKind::kLast) {
    ports_.clock.WaitMs(finishMs_);
    DrawAbacus(AbacusPicture::kClear, value, total + value);
  }
}

void AbacusPresenter::AddSignVoice(int value, std::vector<Voice>& voices) {
  switch (voices_.VoiceFor(value)) {
    case SignVoice::kMinus:
      voices.push_back({AbacusCue::kMinus});
      break;
    case SignVoice::kPlus:
      voices.push_back({AbacusCue::kPlus});
      break;
    case SignVoice::kNone:
      break;
  }
}

uint32_t AbacusPresenter::NextSoundTime(uint32_t pictureLeadMs) {
  const uint32_t earliest = ports_.clock.NowMs() + std::max(ports_.sound.LeadMs(), pictureLeadMs);
  // The clock wraps: "later" is a positive signed difference.
  return static_cast<int32_t>(voicesEnd_ - earliest) > 0 ? voicesEnd_ : earliest;
}

void AbacusPresenter::WaitForVoices() {
  ports_.clock.WaitUntilMs(voicesEnd_ - flips_.LeadMs());
  flips_.Take();
}

// The rods of the total shown twice, each on an idle screen. Two flips: the
// pages stay as they were, and nothing changes on the screen.
void AbacusPresenter::LearnShowLatency(int total) {
  if (!flips_.MustLearn()) return;
  for (int i = 0; i < 2; ++i) {
    ComposeAbacus(AbacusPicture::kTotal, 0, total);
    flips_.WaitForQuietScreen();
    flips_.Flip(std::nullopt, true);
  }
}

// The picture is drawn first and its voices then asked for the moment it is
// to be seen, so that the first is heard as the picture appears, however long
// the drawing took, and each follows the one before without a gap. Where the
// display tells when pictures are seen, the picture is flipped that much sooner.
void AbacusPresenter::ShowWithVoices(AbacusPicture picture, int value, int total,
                                     const std::vector<Voice>& voices) {
  ComposeAbacus(picture, value, total);
  flips_.WaitForQuietScreen();
  const FollowedFlips::Plan plan = flips_.PlanPicture(NextSoundTime(flips_.LeadMs()));
  const uint32_t at = plan.seenAt;
  uint32_t next = at;
  for (const Voice& v : voices) next += ports_.sound.PlayAt(v.cue, v.digit, next);
  ports_.clock.WaitUntilMs(plan.handOver);
  flips_.Flip(at, true);
  if (observer_) {
    std::string cue;
    if (!voices.empty()) {
      cue = AbacusCueName(voices.front().cue);
      const AbacusCue first = voices.front().cue;
      if (first == AbacusCue::kNumber || first == AbacusCue::kLastNumber)
        cue += " " + std::to_string(voices.front().digit);
    }
    observer_->OnAbacusPicture(static_cast<int>(picture), at, ports_.clock.NowUs(), cue);
  }
  voicesEnd_ = next;
}

void AbacusPresenter::DrawAbacus(AbacusPicture picture, int value, int total) {
  ComposeAbacus(picture, value, total);
  if (picture != AbacusPicture::kClear) flips_.Flip();
}

void AbacusPresenter::ComposeAbacus(AbacusPicture picture, int value, int total) {
  AbacusCanvas& canvas = ports_.canvas;
  PagedDisplay& display = ports_.display;
  if (picture == AbacusPicture::kClear) {
    for (int page = 0; page < 2; ++page) {
      canvas.FillCanvas(kBlack);
      canvas.ShowCanvas();
      flips_.Flip();
    }
    return;
  }
  display.Clear();
  const bool withNumber = picture == AbacusPicture::kNumber || picture == AbacusPicture::kMoves;
  if (withNumber) shownValue_ = value;
  int shown = total;
  if (picture == AbacusPicture::kMoves) {
    PaintFrame();
    for (const RodMove& m : PlanBeadMoves(table_, total, value)) {
      AnimateBeads(m.rod == Rod::kTens ? layout_.tensRodX : layout_.onesRodX, m.digit, m.move);
    }
    shown = total + value;
  }
  PaintRods(shown);
  canvas.ShowCanvas();
  if (withNumber) DrawNumber(value);
}

void AbacusPresenter::AnimateBeads(int rodX, int digit, int move) {
  const std::vector<int> moving = MovingBeads(digit, move);
  if (moving.empty()) return;  // a table row the rod cannot carry out
  // The click heard to its end, then the bead moves.
  const uint32_t at = NextSoundTime();
  voicesEnd_ = at + ports_.sound.PlayAt(AbacusCue::kBeadMove, 0, at);
  WaitForVoices();
  const bool setting = move > 0;
  const RodBeads before = BeadsOf(digit);
  std::vector<int> staying;
  for (int b = 0; b <= kEarthBeads; ++b) {
    if (IsBeadSet(before, b) && std::find(moving.begin(), moving.end(), b) == moving.end())
      staying.push_back(b);
  }
  AbacusCanvas& canvas = ports_.canvas;
  int last = setting ? travel_.distance : 0;
  for (int frame = 1; frame <= travel_.Frames(); ++frame) {
    const int covered = travel_.Covered(frame);
    const int offset = setting ? travel_.distance - covered : covered;
    const uint8_t level = static_cast<uint8_t>(travel_.Level(frame, setting));
    // All erased before any is drawn: beads moving together overlap their old places.
    for (int b : moving) canvas.FillEllipse(BeadBox(layout_, rodX, b, Away(b, last)), kBlack);
    for (int b : moving)
      canvas.FillEllipse(BeadBox(layout_, rodX, b, Away(b, offset)), {level, level, 0});
    for (int b : staying) canvas.FillEllipse(BeadBox(layout_, rodX, b), kBeadColour);
    canvas.ShowCanvas();
    DrawNumber(shownValue_);
    flips_.Flip();
    ports_.clock.WaitMs(kFrameWaitMs);
    last = offset;
  }
}

void AbacusPresenter::PaintFrame() {
  ports_.canvas.FillRect(layout_.beam, kBeamColour);
  ports_.canvas.FillEllipse(layout_.unitDot, kWhite);
}

// From black each time, so that the rods show the total even where no
// animation led there (a number the table does not cover, a faulty row).
void AbacusPresenter::PaintRods(int total) {
  ports_.canvas.FillCanvas(kBlack);
  PaintFrame();
  const RodDigits rods = RodDigitsOf(total);
  PaintRod(layout_.tensRodX, rods.tens);
  PaintRod(layout_.onesRodX, rods.ones);
}

void AbacusPresenter::PaintRod(int rodX, int digit) {
  const RodBeads beads = BeadsOf(digit);
  for (int b = 0; b <= kEarthBeads; ++b) {
    if (IsBeadSet(beads, b)) ports_.canvas.FillEllipse(BeadBox(layout_, rodX, b), kBeadColour);
  }
}

// The ones digit at the digit place, any further digits to its left, and the
// minus before them; a one-digit number uses the minus place. A longer number
// moves right as far as its left end needs to stay inside the play area.
void AbacusPresenter::DrawNumber(int value) {
  const int step = layout_.digitX - layout_.minusX;
  int places = 0;
  for (int rest = Magnitude(value); rest > 0 || places == 0; rest /= 10) ++places;
  if (value < 0) ++places;
  const int left = layout_.digitX - (places - 1) * step;
  int x = layout_.digitX + (left < 0 ? -left : 0);
  int rest = Magnitude(value);
  do {
    ports_.canvas.DrawPicture(FlashDigitPicture(rest % 10), x, layout_.numberY);
    rest /= 10;
    x -= step;
  } while (rest > 0);
  if (value < 0) ports_.canvas.DrawPicture(ExamPicture::kFlashMinus, x, layout_.numberY);
}

}  // namespace kalvora
