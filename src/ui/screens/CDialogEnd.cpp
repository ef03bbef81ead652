/*
 * Judges the finished exam, shows the outcome with picture and sound, and records it. The
 * constructor does this in one pass: the correct count against the pass mark, then the score, the
 * texts, the recording, and last whether the print button appears. The recording object made there
 * is what printing and closing work on later. PrintOffered() is the one test behind the button,
 * the Enter key and the print command.
 */
#include "ui/screens/CDialogEnd.h"

#include <QKeyEvent>
#include <QLabel>
#include <QTimer>

#include "core/problems/assembly/ProblemBank.h"
#include "core/screens/ResultOutcome.h"
#include "core/store/RecordStore.h"
#include "core/text/Cp932.h"
#include "media/SoundFiles.h"
#include "ui/app/StationContext.h"
#include "ui/controls/CColorButton.h"
#include "ui/print/ResultScreenCertificate.h"

namespace kalvora {

CDialogEnd::CDialogEnd(StationContext& context, QWidget* parent)
    : StationScreen(context, kDialogId, parent), candidate_(context.candidate) {
  SetStaticFill(QColor(255, 0, 0));
  AddStatic(kIdOutcome, QString(), QRect(100, 368, 600, 64), palette().color(QPalette::WindowText),
            40);
  AddButton(kIdPrint, QStringLiteral("印刷(Enter)"), QRect(100, 470, 260, 64), kRedFaces, 28);
  AddButton(kIdCancel, QStringLiteral("メインメニュー(Esc)"), QRect(440, 470, 260, 64), kRedFaces,
            28);
  AddHiddenButton(kIdOk, QStringLiteral("IDOK"));

  ProblemSetInfo info;
  if (context.bank) context.bank->SetInfo(info);
  // Without a bank, info keeps its defaults, and both the set number and the pass mark come from
  // them.
  setNumber_ = info.setNumber;
  passed_ = IsPass(context.correctCount, info.passMark);
  const int score = ScoreFor(context.correctCount);
  LoadBackground(Utf8ToCp932(passed_ ? "試験合格.png" : "試験不合格.png"));
  StartSound(passed_ ? sounds::kPass : sounds::kFail);
  staticText(kIdOutcome)
      ->setText(ToScreenText(ResultOutcomeLine(candidate_.grade, score, passed_)));
  RecordPendingResult(score);
  button(kIdPrint)->setVisible(PrintOffered());
}

bool CDialogEnd::PrintOffered() const {
  return passed_ && context().settings && context().settings->PrintsNow();
}

// Valid once the constructor has run, because RecordPendingResult() fills recording_ even when
// there is no store.
const std::string& CDialogEnd::pendingPath() const {
  return recording_->path();
}

void CDialogEnd::RecordPendingResult(int score) {
  FieldList fields = ResultScreenFields(CurrentLocalTime(), candidate_.grade, score, passed_);
  recording_.emplace(context().store, candidate_, std::move(fields));
  // Told once the screen shows pass or fail, never instead of it.
  if (context().store && !recording_->Write())
    QTimer::singleShot(0, this, [this] { recording_->AskUntilKept(this); });
}

bool CDialogEnd::OnKey(QKeyEvent* event) {
  const int key = event->key();
  if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
  if (PrintOffered()) OnCommand(kIdPrint);
  return true;  // otherwise Enter does nothing
}

void CDialogEnd::OnCommand(int id) {
  if (id == kIdPrint && PrintOffered()) PrintNow();
  if (id == kIdCancel) Close();
}

// Reached through OnCommand(), where PrintOffered() has made sure of the settings dereferenced
// below; only the config is still checked here.
void CDialogEnd::PrintNow() {
  if (!context().config) return;
  RecordStore* store = context().store;
  AppendLineFunction appendLine = [store](const std::string& path, const std::string& text) {
    return store ? store->AppendLine(path, text) : 0;
  };
  ResultScreenPrintOutcome outcome =
      PrintCertificateFromResultScreen(this, *context().config, *context().settings, candidate_,
                                       setNumber_, pendingPath(), appendLine);
  if (outcome.attempted) ++printCount_;
}

// The recording is closed while the screen is still up, since it is handed this dialog; reject()
// follows whatever came of it.
void CDialogEnd::Close() {
  recording_->Close(this);
  reject();
}

}  // namespace kalvora
