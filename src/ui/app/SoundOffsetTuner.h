#pragma once
// Finding SoundOffsetMs by ear, for the person who sets up the PC: a square
// flashes once a second with the number cue asked for the moment it appears.
// The arrow keys move the sound earlier or later until square and click come
// together; Enter writes the value into KENTEICONFIG.ini, Esc leaves it.
#include <QTimer>
#include <QWidget>
#include <string>

#include "core/platform/Clock.h"

namespace kalvora {

class SoundCues;

class SoundOffsetTuner : public QWidget {
 public:
  static constexpr uint32_t kPeriodMs = 1000;
  static constexpr uint32_t kFlashMs = 120;
  static constexpr int kStepMs = 5;  // an arrow key; with Shift 1 ms

  SoundOffsetTuner(SoundCues& cues, Clock& clock, std::string iniPath, int offsetMs,
                   QWidget* parent = nullptr);

  int offsetMs() const { return offsetMs_; }
  bool saved() const { return saved_; }
  bool squareShown() const { return shown_; }
  int flashes() const { return flashes_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Tick();
  void SetOffset(int ms);
  void Save();

  SoundCues& cues_;
  Clock& clock_;
  std::string iniPath_;
  int offsetMs_;
  bool saved_ = false;
  bool shown_ = false;
  int flashes_ = 0;
  uint32_t nextFlash_ = 0;
  uint32_t flashEnd_ = 0;
  QTimer timer_;
};

}  // namespace kalvora
