#pragma once
// The main frame: owns the full-screen display, the sound cues, the exam
// engine and the results store, and runs the screen flow once per main-loop
// pass. Every screen but the exam run is a modal dialog opened from Step.
#include <QObject>
#include <memory>

#include "core/app/ScreenFlow.h"
#include "core/platform/Clock.h"
#include "core/platform/LoopScheduling.h"
#include "core/platform/PreciseWait.h"
#include "core/problems/assembly/StartupTestValues.h"
#include "core/store/RecordStore.h"
#include "ui/app/ExamPointer.h"
#include "ui/app/StationContext.h"

class QDialog;
class QKeyEvent;

namespace kalvora {

class AbacusCanvasAdapter;
class AbacusPresenter;
class AbacusSoundAdapter;
class CDirectDraw;
class PresentationFeedback;
class ExamDialogs;
class ExamDisplayAdapter;
class ExamEngine;
class ExamPictures;
class ExamSoundAdapter;
class ProblemBankSource;
class ProfileForm;
class RealtimeKit;
class SoundCues;
class TimingTraceFile;

// What the application object owns and lends to the frame.
struct FrameInputs {
  StationConfig& config;
  FrameSettings& settings;
  SettingsStore& settingsStore;
  ProblemBank& bank;
  ProfileForm& profile;
  Clock* clock = nullptr;  // the exam's time; the monotonic clock when none is given
  // The flash's scheduling; the system's (real-time where allowed) when none is given.
  LoopScheduling* scheduling = nullptr;
};

class CMainFrame : public QObject, public FlowHost {
  Q_OBJECT

 public:
  explicit CMainFrame(const FrameInputs& inputs);
  ~CMainFrame() override;

  // Sets up the store, the first test values, the pictures and the sounds and
  // shows the display. False when the display cannot be initialised.
  bool Initialize();
  // One pass of the screen flow; 0 while the frame is minimized.
  int Step();
  // Between passes of the main loop: while a flash runs, sleeps toward its next
  // change (a slice at most, so that events are still seen); else returns at once.
  void WaitForNextPass();
  bool closeRequested() const { return closeRequested_; }
  // Ends the station in order: no further modal screen opens.
  void Quit();

  StationContext& context() { return context_; }
  ScreenFlow& flow() { return *flow_; }
  ExamEngine& engine() { return *engine_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // FlowHost
  MenuOutcome ShowMainMenu() override;
  void ResetExamTimes() override;
  bool ExamStart() override;
  void EnterExamRun() override;
  ExamStepResult ExamStep() override;
  bool ShowResultScreens() override;
  void StopSound() override;
  void RequestClose() override;

  void PlaceScreens(const FrameGeometry& geometry, QSize screen);
  std::string PictureFolder() const;
  std::string SoundFolder() const;
  bool RunModal(QDialog& dialog);
  bool HandleKey(QKeyEvent* event);

  FrameInputs in_;
  MonotonicClock monotonic_;
  Clock& clock_;
  PreciseWait wait_{clock_};
  std::unique_ptr<RealtimeKit> realtimeKit_;
  std::unique_ptr<LoopScheduling> systemScheduling_;
  RecordStore store_;
  StationContext context_;
  StartupTestValues startupTest_;
  std::unique_ptr<CDirectDraw> view_;
  std::unique_ptr<PresentationFeedback> presentation_;  // before the window goes
  std::unique_ptr<ExamPointer::Hidden> pointer_;
  std::unique_ptr<ExamPictures> pictures_;
  std::unique_ptr<SoundCues> cues_;
  std::unique_ptr<ExamDisplayAdapter> display_;
  std::unique_ptr<ExamSoundAdapter> sound_;
  std::unique_ptr<ProblemBankSource> questions_;
  std::unique_ptr<ExamDialogs> dialogs_;
  std::unique_ptr<TimingTraceFile> trace_;
  std::unique_ptr<AbacusCanvasAdapter> abacusCanvas_;
  std::unique_ptr<AbacusSoundAdapter> abacusSound_;
  std::unique_ptr<AbacusPresenter> abacus_;
  std::unique_ptr<ExamEngine> engine_;
  std::unique_ptr<ScreenFlow> flow_;
  bool closeRequested_ = false;
  bool quitting_ = false;
};

}  // namespace kalvora
