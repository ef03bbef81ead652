/*
 * Shows who sits the exam and at what pace, plays the announcement, and ends with accept() for the
 * start or reject() for the main menu. It depends on the candidate and the flag left in the
 * context: without a candidate the two texts stay empty and the screen cancels itself once shown.
 */
#include "ui/screens/CDialogGo.h"

#include <QLabel>
#include <QTimer>

#include "core/problems/assembly/ProblemBank.h"
#include "core/screens/ExamPaceText.h"
#include "core/text/Cp932.h"
#include "media/SoundFiles.h"
#include "ui/app/StationContext.h"

namespace kalvora {

CDialogGo::CDialogGo(StationContext& context, QWidget* parent)
    : StationScreen(context, kDialogId, parent) {
  AddButton(kIdOk, QStringLiteral("スタート(Enter)"), QRect(120, 340, 260, 60), kYellowFaces, 28);
  AddButton(kIdCancel, QStringLiteral("メインメニュー(Esc)"), QRect(420, 340, 260, 60),
            kYellowFaces, 28);
  AddStatic(kIdPace, QString(), QRect(60, 226, 680, 50), Qt::white, 32);
  AddStatic(kIdName, QString(), QRect(60, 280, 680, 50), QColor(255, 255, 0), 32);
  LoadBackground(Utf8ToCp932("試験開始.png"));
  if (!hasCandidate()) return;
  const CandidateRecord& candidate = context.candidate;
  ExamSpec spec;
  // Without a bank the pace text is built from the default spec.
  if (context.bank) context.bank->LookupExamSpec(GradeIndexFromName(candidate.grade), spec);
  staticText(kIdPace)->setText(
      ToScreenText(StartScreenPace(candidate.grade, spec.digits, spec.numberCount, spec.totalMs)));
  staticText(kIdName)->setText(ToScreenText(StartScreenName(candidate.name)));
}

bool CDialogGo::hasCandidate() const {
  return context().candidateFlag == 1;
}

void CDialogGo::showEvent(QShowEvent* event) {
  StationScreen::showEvent(event);
  // After the screen is on view: the announcement plays over it.
  QTimer::singleShot(0, this, &CDialogGo::Announce);
}

void CDialogGo::Announce() {
  if (!hasCandidate()) {
    ShowMessage(QStringLiteral(
                    "検定を受ける生徒が決まっていないので中止します。\nOKボタンを押して下さい。"),
                QStringLiteral("★未定義★"), QMessageBox::Critical);
    // Takes the same path as the cancel button, so the caller sees an ordinary cancel.
    OnCommand(kIdCancel);
    return;
  }
  // repaint() draws at once, where update() would wait for the event loop and could leave the
  // screen undrawn while the sound plays.
  repaint();
  PlaySoundToEnd(sounds::GradeAnnouncement(Cp932ToUtf8(context().candidate.grade)));
  StartSound(sounds::kStartButton);
}

void CDialogGo::OnCommand(int id) {
  if (id == kIdOk) accept();
  if (id == kIdCancel) reject();
}

}  // namespace kalvora
