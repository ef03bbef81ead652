#pragma once
// Fakes for the abacus presentation: a canvas that remembers its ellipses and
// what each copy onto the display showed, a sound that logs its cues, and the
// demo station's bead-move table as the station reads it.
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "core/exam/AbacusCanvas.h"
#include "core/exam/AbacusMoves.h"
#include "core/exam/AbacusSound.h"
#include "core/platform/FileSystem.h"
#include "core/text/Cp932.h"

namespace kalvora::test {

// A bead (an ellipse neither black nor white) as one frame drew it.
struct DrawnBead {
  Box box;
  int level = 0;
};

// What one copy of the canvas onto the back page showed.
struct CanvasShot {
  // Digits of the still beads on each rod, -1 when the rod shows no clean digit.
  int tens = -1;
  int ones = -1;
  bool still = false;            // drawn afresh, not a frame of a moving bead
  std::vector<DrawnBead> beads;  // drawn since the previous copy, in order
  std::vector<std::tuple<ExamPicture, int, int>> pictures;  // drawn after this copy
  bool blank = false;                                       // nothing but black on the canvas
};

class RecordingCanvas : public AbacusCanvas {
 public:
  explicit RecordingCanvas(const AbacusLayout& layout) : layout_(layout) {}

  std::vector<CanvasShot> shots;
  std::vector<Box> rects;

  void FillCanvas(Rgb colour) override {
    ellipses_.clear();
    blank_ = colour == Rgb{};
    still_ = true;
  }
  void FillRect(const Box& box, Rgb) override {
    rects.push_back(box);
    blank_ = false;
  }
  void FillEllipse(const Box& box, Rgb c) override {
    ellipses_[Key(box)] = c;
    if (c != Rgb{}) blank_ = false;
    if (c != Rgb{} && c != Rgb{255, 255, 255}) beads_.push_back({box, c.r});
  }
  void ShowCanvas() override {
    CanvasShot shot;
    shot.tens = RodDigit(layout_.tensRodX);
    shot.ones = RodDigit(layout_.onesRodX);
    shot.beads = std::move(beads_);
    shot.still = still_;
    shot.blank = blank_;
    beads_.clear();
    still_ = false;
    shots.push_back(std::move(shot));
  }
  void DrawPicture(ExamPicture picture, int x, int y) override {
    if (!shots.empty()) shots.back().pictures.emplace_back(picture, x, y);
  }

  // Shots in which the rods stood still.
  std::vector<CanvasShot> StillShots() const {
    std::vector<CanvasShot> out;
    for (const CanvasShot& s : shots)
      if (s.still) out.push_back(s);
    return out;
  }
  // Yellow ellipses now on the canvas, wherever they are.
  int YellowCount() const {
    int n = 0;
    for (const auto& [box, c] : ellipses_) n += c == kBeadColour;
    return n;
  }

 private:
  using BoxKey = std::tuple<int, int, int, int>;
  static BoxKey Key(const Box& b) { return {b.left, b.top, b.right, b.bottom}; }
  bool Yellow(int rodX, int bead) const {
    auto it = ellipses_.find(Key(BeadBox(layout_, rodX, bead)));
    return it != ellipses_.end() && it->second == kBeadColour;
  }
  int RodDigit(int rodX) const {
    int earth = 0;
    while (earth < kEarthBeads && Yellow(rodX, earth + 1)) ++earth;
    for (int b = earth + 1; b <= kEarthBeads; ++b)
      if (Yellow(rodX, b)) return -1;
    return (Yellow(rodX, kHeavenBead) ? 5 : 0) + earth;
  }

  const AbacusLayout& layout_;
  std::map<BoxKey, Rgb> ellipses_;
  std::vector<DrawnBead> beads_;
  bool blank_ = true;
  bool still_ = false;
};

class RecordingAbacusSound : public AbacusSound {
 public:
  // "start", "end", "plus", "minus", "number 3", "last 3", "bead".
  std::vector<std::string> log;
  std::vector<uint32_t> times;  // when each is to be heard
  uint32_t leadMs = 0;
  uint32_t lengthMs = 0;  // of every sound
  uint32_t LeadMs() override { return leadMs; }
  uint32_t PlayAt(AbacusCue cue, int digit, uint32_t at) override {
    times.push_back(at);
    Log(cue, digit);
    return lengthMs;
  }
  void Log(AbacusCue cue, int digit) {
    switch (cue) {
      case AbacusCue::kStart:
        log.push_back("start");
        break;
      case AbacusCue::kEnd:
        log.push_back("end");
        break;
      case AbacusCue::kPlus:
        log.push_back("plus");
        break;
      case AbacusCue::kMinus:
        log.push_back("minus");
        break;
      case AbacusCue::kNumber:
        log.push_back("number " + std::to_string(digit));
        break;
      case AbacusCue::kLastNumber:
        log.push_back("last " + std::to_string(digit));
        break;
      case AbacusCue::kBeadMove:
        log.push_back("bead");
        break;
    }
  }
  // The log without the bead sounds.
  std::vector<std::string> Voices() const {
    std::vector<std::string> out;
    for (const std::string& e : log)
      if (e != "bead") out.push_back(e);
    return out;
  }
};

// demo/station/初期設定/TVSRRUL.DAT as the build installs it: CP932 with CR LF.
inline std::string DemoBeadMoveFile() {
  const std::string utf8 =
      fs::ReadFile(std::string(KALVORA_SOURCE_DIR) + "/demo/station/初期設定/TVSRRUL.DAT")
          .value_or("");
  std::string crlf;
  for (char c : Utf8ToCp932(utf8)) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return crlf;
}

}  // namespace kalvora::test
