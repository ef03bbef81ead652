/*
 * Asks for the password and accepts the dialog only when CheckAccessCode passes the typed text. A
 * wrong entry gives a message, empties the field and leaves the dialog open; cancel clears
 * granted_ and rejects. When the settings file is damaged and the new-station code is in use, the
 * window is taller and carries a note saying so.
 */
#include "ui/screens/CDialogPass.h"

#include <QLabel>

#include "core/app/SettingsStore.h"
#include "core/screens/AccessCode.h"
#include "ui/app/StationContext.h"
#include "ui/controls/CEditSP.h"

namespace kalvora {

namespace {

// Both conditions are needed: a damaged store with another code in use gets no note. Having no
// settings store also means no note.
bool OnNewStationCodeForDamage(const StationContext& context) {
  return context.settingsStore && context.settingsStore->damaged() &&
         UsesNewStationCode(*context.settingsStore);
}

// Extra window height for the note: 180 + 64 = 244. The note starts at 170 and is 54 high, so it
// ends at 224.
constexpr int kNoteHeight = 64;

}  // namespace

CDialogPass::CDialogPass(StationContext& context, QWidget* parent)
    : StationScreen(context, kDialogId, parent, Placement::kCentred,
                    QSize(380, OnNewStationCodeForDamage(context) ? 180 + kNoteHeight : 180)) {
  auto* prompt = new QLabel(QStringLiteral("パスワードを入力して下さい。"), this);
  prompt->setGeometry(30, 20, 320, 30);
  code_ = new CEditSP(this);
  code_->setObjectName(QString::number(kIdCode));
  code_->setGeometry(30, 60, 320, 34);
  code_->setEchoMode(QLineEdit::Password);
  code_->SetFilterMode(CEditSP::kPrintable);
  code_->SetImeControl(true);
  code_->SetImeOpen(false);
  AddButton(kIdOk, QStringLiteral("OK(Enter)"), QRect(30, 115, 150, 44), ButtonFaces{}, 16);
  AddButton(kIdCancel, QStringLiteral("ｷｬﾝｾﾙ(Esc)"), QRect(200, 115, 150, 44), ButtonFaces{}, 16);
  if (OnNewStationCodeForDamage(context)) {
    auto* note = new QLabel(QStringLiteral("塾の設定ファイルが読めないため、\n"
                                           "新しいステーションのパスワードになっています。"),
                            this);
    note->setObjectName(kDamagedNoteName);
    note->setGeometry(30, 170, 320, kNoteHeight - 10);
  }
  code_->setFocus();
}

void CDialogPass::showEvent(QShowEvent* event) {
  StationScreen::showEvent(event);
  raise();
  activateWindow();
}

void CDialogPass::OnCommand(int id) {
  if (id == kIdOk) {
    Check();
  } else if (id == kIdCancel) {
    granted_ = false;
    reject();
  }
}

void CDialogPass::Check() {
  const std::string typed = code_->text().toStdString();
  // With no settings store, every entry counts as a mismatch.
  if (context().settingsStore && CheckAccessCode(*context().settingsStore, typed)) {
    granted_ = true;
    accept();
    return;
  }
  ShowMessage(QStringLiteral("パスワードが一致しません。\nOKボタンを押して下さい。"),
              QStringLiteral("パスワード不一致"), QMessageBox::Warning);
  code_->clear();
  code_->setFocus();
}

}  // namespace kalvora
