/*
 * Assembles the station's window with the parts an exam needs, then carries out what flow_ asks of
 * it. The constructor fills context_, which the screens share; Initialize builds display, sound,
 * engine and abacus parts in order of dependency and must succeed before Step has anything to do.
 * After that the main loop alternates Step and WaitForNextPass, while key, minimise and close
 * events come in through eventFilter. Two flags end the run: closeRequested_ stops the loop, and
 * quitting_ also keeps further screens and exams from opening.
 */
#include "ui/app/CMainFrame.h"

#include <QCloseEvent>
#include <QDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <ctime>

#include "core/app/StationPaths.h"
#include "core/exam/AbacusPresenter.h"
#include "core/exam/ExamEngine.h"
#include "core/exam/ProblemBankSource.h"
#include "core/exam/TimingTraceFile.h"
#include "core/platform/FileSystem.h"
#include "core/platform/SystemScheduling.h"
#include "core/problems/assembly/ProblemBank.h"
#include "media/CDirectDraw.h"
#include "media/ExamPictures.h"
#include "media/PresentationFeedback.h"
#include "media/SoundCues.h"
#include "ui/app/AbacusCanvasAdapter.h"
#include "ui/app/AbacusSoundAdapter.h"
#include "ui/app/ExamDialogs.h"
#include "ui/app/ExamDisplayAdapter.h"
#include "ui/app/ExamKeyMap.h"
#include "ui/app/ExamSoundAdapter.h"
#include "ui/app/KeyboardReturn.h"
#include "ui/app/RealtimeKit.h"
#include "ui/screens/CDialogEnd.h"
#include "ui/screens/CDialogEnd1.h"
#include "ui/screens/CDialogStart.h"

namespace kalvora {

CMainFrame::CMainFrame(const FrameInputs& inputs)
    : in_(inputs), clock_(inputs.clock ? *inputs.clock : monotonic_) {
  // A fresh generator for this window, seeded with the time.
  in_.bank.ResetGenerator(in_.config.dataRoot);
  // The seed counts whole seconds, so two windows built within the same second get the same one.
  in_.bank.Seed(static_cast<uint32_t>(std::time(nullptr)));
  // No exam start may keep the station waiting on a line that hardly fits.
  in_.bank.SetTimeBudget(&clock_, kGenerationBudgetMs);
  // The context keeps addresses, not copies: what they point to must outlive every screen opened
  // with context_.
  context_.config = &in_.config;
  context_.settings = &in_.settings;
  context_.settingsStore = &in_.settingsStore;
  context_.store = &store_;
  context_.bank = &in_.bank;
  // Pictures and sounds of the station folder, whatever the current folder is.
  context_.pictureFolder = QString::fromStdString(PictureFolder());
  context_.soundFolder = QString::fromStdString(SoundFolder());
}

CMainFrame::~CMainFrame() {
  if (view_) view_->removeEventFilter(this);
  // The engine gives the flash's scheduling back before the scheduling goes.
  engine_.reset();
  // The bank belongs to the application and lives on after this window, so it must not keep the
  // address of clock_.
  in_.bank.SetTimeBudget(nullptr, 0);
}

// False only when the pictures do not load. flow_ is still null then, so Step returns 0 and
// WaitForNextPass returns at once.
bool CMainFrame::Initialize() {
  QScreen* screen = QGuiApplication::primaryScreen();
  QSize size = screen ? screen->size() : QSize(kStationScreenSize.width, kStationScreenSize.height);
  const StationConfig& config = in_.config;

  store_.Setup(config.dataRoot, config.firstStorePath, config.body);
  store_.BuildFolders();
  startupTest_ = SelectStartupTest(in_.profile, in_.bank, config.body.number);

  view_ = std::make_unique<CDirectDraw>();
  view_->setWindowTitle(QStringLiteral("Kalvora"));
  pictures_ = std::make_unique<ExamPictures>(*view_);
  FrameGeometry geometry = ComputeFrameGeometry(config.display, {size.width(), size.height()});
  if (!pictures_->LoadImages(config.display.mode, geometry.playAreaOffset, PictureFolder(), size))
    return false;
  PlaceScreens(geometry, size);

  cues_ = std::make_unique<SoundCues>(clock_, SoundFolder());
  cues_->Setup(in_.settings.soundOutput);
  cues_->SetExtraDelayMs(config.soundOffsetMs);
  context_.sound = &cues_->player();

  display_ = std::make_unique<ExamDisplayAdapter>(*view_, *pictures_);
  sound_ = std::make_unique<ExamSoundAdapter>(*cues_);
  questions_ = std::make_unique<ProblemBankSource>(in_.bank);
  dialogs_ = std::make_unique<ExamDialogs>(context_, view_.get(), &clock_);
  ExamSettings settings{config.display.mode, config.AnswerLimitMs(), config.TitleDisplayMs()};
  // The engine is handed the adapters themselves, so all four must exist before it.
  engine_ = std::make_unique<ExamEngine>(
      ExamPorts{clock_, *display_, *sound_, *dialogs_, *questions_}, settings);
  trace_ = TimingTraceFile::FromEnvironment();
  engine_->SetTimingObserver(trace_.get());
  // A scheduling passed in by the caller wins; RealtimeKit and SystemScheduling are created only
  // without one.
  LoopScheduling* scheduling = in_.scheduling;
  if (!scheduling) {
    realtimeKit_ = std::make_unique<RealtimeKit>();
    systemScheduling_ =
        std::make_unique<SystemScheduling>(SchedulingChoiceFromEnvironment(), realtimeKit_.get());
    scheduling = systemScheduling_.get();
  }
  engine_->SetLoopScheduling(scheduling);
  abacusCanvas_ =
      std::make_unique<AbacusCanvasAdapter>(*view_, *pictures_, config.display.playArea);
  abacusSound_ = std::make_unique<AbacusSoundAdapter>(*cues_);
  abacus_ = std::make_unique<AbacusPresenter>(
      AbacusPorts{*display_, *abacusCanvas_, *abacusSound_, clock_}, config.display.mode,
      config.presentation, config.beadMoves);
  abacus_->SetTimingObserver(trace_.get());
  engine_->SetPresentation(abacus_.get());
  flow_ = std::make_unique<ScreenFlow>(*this, *display_);

  view_->installEventFilter(this);
  // Must come before PresentationFeedbackFor below, which gives null for a window that has no
  // handle or wl_surface yet.
  view_->ShowFullScreen(screen);
  KeyboardReturn::InstallOn(view_.get());
  pointer_ = std::make_unique<ExamPointer::Hidden>();
  // On Wayland the compositor tells when each number was shown.
  presentation_ = PresentationFeedbackFor(view_->windowHandle());
  // Null when the platform is not Wayland or the compositor offers no wp_presentation; view,
  // engine and abacus are then all given null.
  view_->SetPresentationFeedback(presentation_.get());
  engine_->SetFrameTiming(presentation_.get());
  abacus_->SetFrameTiming(presentation_.get());
  return true;
}

std::string CMainFrame::PictureFolder() const {
  return fs::Join(in_.config.dataRoot, paths::kPictureFolder);
}

std::string CMainFrame::SoundFolder() const {
  return fs::Join(in_.config.dataRoot, paths::kSoundFolder);
}

// Mode 0 shows the station as an 800 × 600 screen scaled to fit, so its
// screens sit where the display presents that screen; the other modes centre
// them on the desktop.
void CMainFrame::PlaceScreens(const FrameGeometry& geometry, QSize screen) {
  Point origin = geometry.dialogOrigin;
  if (in_.config.display.mode == DisplayMode::kFull) {
    // On a 1920 × 1080 desktop the 800 × 600 screens start at (560, 240). A desktop narrower or
    // lower than the station screen gives a negative origin.
    origin = {(screen.width() - kStationScreenSize.width) / 2,
              (screen.height() - kStationScreenSize.height) / 2};
  }
  context_.dialogOrigin = QPoint(origin.x, origin.y);
}

int CMainFrame::Step() {
  return flow_ ? flow_->Step() : 0;
}

void CMainFrame::WaitForNextPass() {
  // Outside an exam run, or when the engine names no due time, this returns at once and the main
  // loop goes straight on to its next pass.
  if (!engine_ || !flow_ || flow_->state() != ScreenFlow::kExamRun) return;
  if (std::optional<uint32_t> due = engine_->NextDueTime()) {
    wait_.Toward(*due, SpinMsFor(engine_->flashScheduling()));
  }
}

void CMainFrame::Quit() {
  // Setting this does not close a dialog that is already open; CKalvoraApp::RequestQuit ends its
  // loop with QCoreApplication::exit right after calling here.
  quitting_ = true;
  closeRequested_ = true;
}

// quitting_ is checked twice: before, so that no screen opens after Quit, and after, because Quit
// can arrive while exec runs. The dialog's own result code is not passed on; callers read what
// they need from the dialog.
bool CMainFrame::RunModal(QDialog& dialog) {
  if (quitting_) return false;
  dialog.exec();
  return !quitting_;
}

MenuOutcome CMainFrame::ShowMainMenu() {
  CDialogStart menu(context_, view_.get());
  RunModal(menu);
  // Read even when RunModal did not open the menu; the outcome is then the one the menu was
  // constructed with.
  return menu.menuResult();
}

void CMainFrame::ResetExamTimes() {
  engine_->ResetTimes();
}

bool CMainFrame::ExamStart() {
  if (quitting_) return false;
  return engine_->ExamStart(context_.candidate.grade);
}

void CMainFrame::EnterExamRun() {
  engine_->EnterExamRun();
}

ExamStepResult CMainFrame::ExamStep() {
  return engine_->ExamStep();
}

bool CMainFrame::ShowResultScreens() {
  // Copied before either screen is built, since both get their data through context_.
  context_.correctCount = engine_->correctCount();
  {
    // The inner scope destroys the announcement before the result screen is constructed, so the
    // two never exist together.
    CDialogEnd1 announcement(context_, view_.get());
    RunModal(announcement);
  }
  // The result screen writes the pending result when it opens, so even a
  // station told to end here keeps the result for the next merge.
  CDialogEnd result(context_, view_.get());
  RunModal(result);
  // True when at least one print was counted, not when the screen was merely shown.
  return result.printCount() > 0;
}

void CMainFrame::StopSound() {
  cues_->Stop();
}

void CMainFrame::RequestClose() {
  // Unlike Quit, this leaves quitting_ alone, so RunModal still opens screens until the main loop
  // sees the flag.
  closeRequested_ = true;
}

bool CMainFrame::HandleKey(QKeyEvent* event) {
  // Keys count only during the exam run. False, also for a key without an ExamKey or one the
  // engine declines, lets the event go on to the view.
  if (!flow_ || flow_->state() != ScreenFlow::kExamRun) return false;
  std::optional<ExamKey> key = ExamKeyFor(*event);
  return key && engine_->OnKeyDown(*key);
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event) {
  if (watched == view_.get()) {
    switch (event->type()) {
      case QEvent::KeyPress:
        if (HandleKey(static_cast<QKeyEvent*>(event))) return true;
        break;
      case QEvent::WindowStateChange:
        if (flow_) flow_->SetActive(!view_->isMinimized());
        break;
      case QEvent::Close:
        // Only noted here: the event still takes its normal course, and the main loop reads the
        // flag after processing events, before the next Step.
        closeRequested_ = true;
        break;
      default:
        break;
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace kalvora
