/*
 * Shows a question's number and pace for a set time and plays its voice. SetQuestion must come
 * before the dialog is shown, as showEvent starts a new TitleSequence from displayMs_ and the
 * clock. A 10 ms timer then asks the sequence for its next action, and closing by time, OK or
 * cancel goes through Finish.
 */
#include "ui/screens/CDialogMenuTtl.h"

#include <QLabel>

#include "core/screens/ExamPaceText.h"
#include "media/SoundFiles.h"

namespace kalvora {

// clock_ is a reference: a clock passed in must live as long as this screen, and ownClock_ serves
// when none is given.
CDialogMenuTtl::CDialogMenuTtl(StationContext& context, QWidget* parent, Clock* clock)
    : StationScreen(context, kDialogId, parent, Placement::kCentred, QSize(440, 220)),
      clock_(clock ? *clock : ownClock_) {
  SetBackgroundColour(Qt::black);
  setAutoFillBackground(true);
  SetStaticFill(Qt::black);
  AddStatic(kIdNumber, QString(), QRect(20, 30, 400, 80), Qt::white, 56);
  AddStatic(kIdPace, QString(), QRect(20, 130, 400, 50), Qt::white, 30);
  AddHiddenButton(kIdOk, QStringLiteral("OK"));
  AddHiddenButton(kIdCancel, QStringLiteral("Cancel"));
  SetEnterRule(EnterRule::kOkCommand);
  timer_.setTimerType(Qt::PreciseTimer);
  timer_.setInterval(kTimerMs);
  connect(&timer_, &QTimer::timeout, this, &CDialogMenuTtl::OnTick);
}

void CDialogMenuTtl::SetQuestion(int number, int digits, int numberCount, int totalMs,
                                 uint32_t displayMs) {
  question_ = number;
  displayMs_ = displayMs;
  staticText(kIdNumber)->setText(ToScreenText(TitleQuestionNumber(number)));
  staticText(kIdPace)->setText(ToScreenText(TitlePace(digits, numberCount, totalMs)));
}

void CDialogMenuTtl::showEvent(QShowEvent* event) {
  StationScreen::showEvent(event);
  raise();
  activateWindow();
  // Finish hides both labels, so a reused dialog has to show them again.
  staticText(kIdNumber)->show();
  staticText(kIdPace)->show();
  resultFlag_ = 0;
  sequence_ = std::make_unique<TitleSequence>(clock_.NowMs(), displayMs_);
  timer_.start();
}

void CDialogMenuTtl::OnTick() {
  if (!sequence_) return;
  switch (sequence_->Tick(clock_.NowMs())) {
    case TitleSequence::Action::kPlaySound:
      StartSound(sounds::QuestionTitle(question_));
      break;
    case TitleSequence::Action::kRefresh:
      update();
      break;
    case TitleSequence::Action::kClose:
      Finish(1);
      break;
    case TitleSequence::Action::kNone:
      break;
  }
}

void CDialogMenuTtl::OnCommand(int id) {
  if (id == kIdOk) Finish(1);
  if (id == kIdCancel) Finish(0);
}

void CDialogMenuTtl::Finish(int flag) {
  // Stopped first so that no further tick can close the dialog a second time.
  timer_.stop();
  resultFlag_ = flag;
  staticText(kIdNumber)->hide();
  staticText(kIdPace)->hide();
  if (flag == 1) {
    accept();
  } else {
    reject();
  }
}

}  // namespace kalvora
