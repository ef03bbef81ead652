#pragma once
// The abacus image presentation: each number of a question whose time is 0 is
// shown, spoken and added on a picture of a two-rod abacus, bead by bead.
#include <cstdint>
#include <vector>

#include "core/app/ConfigFiles.h"
#include "core/app/PagedDisplay.h"
#include "core/app/StationConfig.h"
#include "core/exam/AbacusCanvas.h"
#include "core/exam/AbacusLayout.h"
#include "core/exam/AbacusPresentation.h"
#include "core/exam/AbacusSound.h"
#include "core/exam/AbacusTravel.h"
#include "core/exam/AbacusVoiceRule.h"
#include "core/exam/FollowedFlips.h"
#include "core/exam/TimingObserver.h"
#include "core/platform/Clock.h"

namespace kalvora {

struct AbacusPorts {
  PagedDisplay& display;  // the exam display, so that flips keep its page parity
  AbacusCanvas& canvas;
  AbacusSound& sound;
  Clock& clock;
};

enum class AbacusPicture {
  kTotal = 0,     // the beads of the total
  kNumber = 1,    // the beads of the total and the number
  kMoves = 2,     // the beads moving from the total to total + value, the number
  kNewTotal = 3,  // the beads of the given (new) total
  kClear = 4,     // both pages cleared
};

class AbacusPresenter : public AbacusPresentation {
 public:
  static constexpr uint32_t kFrameWaitMs = 10;

  AbacusPresenter(const AbacusPorts& ports, DisplayMode mode, const PresentationSettings& settings,
                  const BeadMoveTable& table);

  void PresentNumber(PresentKind kind, int value, int total) override;
  // One picture, ending with a flip.
  void DrawAbacus(AbacusPicture picture, int value, int total);
  // Not owned; hears each picture that voices go with.
  void SetTimingObserver(TimingObserver* observer) {
    observer_ = observer;
    flips_.SetObserver(observer);
  }
  // Not owned; where the display reports when its pictures were shown, each
  // picture a voice goes with is handed over as long ahead as pictures take
  // to be shown, so that it is seen as its voice is heard.
  void SetFrameTiming(FrameTiming* timing) { flips_.SetFrameTiming(timing); }
  // One move of `move` beads on the rod at rodX, which shows `digit` before it.
  void AnimateBeads(int rodX, int digit, int move);

  const AbacusLayout& layout() const { return layout_; }
  const AbacusTravel& travel() const { return travel_; }

 private:
  struct Voice {
    AbacusCue cue;
    int digit = 0;
  };

  // The picture flipped at the moment its voices begin to be heard, the
  // voices one after another from then on.
  void ShowWithVoices(AbacusPicture picture, int value, int total,
                      const std::vector<Voice>& voices);
  // When the next sound can be heard: after those asked for, and no sooner
  // than the output, or a picture to go with it, allows.
  uint32_t NextSoundTime(uint32_t pictureLeadMs = 0);
  // Until a picture flipped then is seen as the voices asked for end.
  void WaitForVoices();
  // Before the first voice where pictures are followed: how long a picture
  // takes to the screen.
  void LearnShowLatency(int total);
  void AddSignVoice(int value, std::vector<Voice>& voices);
  // Pictures 0 to 3 without their final flip.
  void ComposeAbacus(AbacusPicture picture, int value, int total);
  void PaintFrame();
  void PaintRods(int total);
  void PaintRod(int rodX, int digit);
  void DrawNumber(int value);

  AbacusPorts ports_;
  const AbacusLayout& layout_;
  AbacusTravel travel_;
  uint32_t finishMs_;
  BeadMoveTable table_;
  AbacusVoiceRule voices_;
  int shownValue_ = 0;  // the number drawn on top of every frame
  TimingObserver* observer_ = nullptr;
  uint32_t voicesEnd_ = 0;  // when the sounds asked for so far are heard to their end
  FollowedFlips flips_;
};

}  // namespace kalvora
