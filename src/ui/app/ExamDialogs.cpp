#include "ui/app/ExamDialogs.h"

#include "core/text/Cp932.h"
#include "ui/app/KeyboardReturn.h"
#include "ui/controls/StationMessage.h"
#include "ui/screens/CDialogGo.h"
#include "ui/screens/CDialogMenuTtl.h"

namespace kalvora {

QString GenerationFailureText(const GenerationFailure& failure) {
  const QString title = QString::fromStdString(Cp932ToUtf8(failure.setTitle));
  return QString::fromUtf8(
             "問題セット %1(%2)の「%3」の問題を作れませんでした。\n"
             "この級の試験は始められません。先生に知らせてください。\n\n"
             "問題セットのこの級の行(桁数・口数・作り方)を見直してください。\n"
             "kalvora-tool check で、試験の前に確かめられます。")
      .arg(failure.setNumber)
      .arg(title.trimmed().isEmpty() ? QString::fromUtf8("題名なし") : title.trimmed())
      .arg(QString::fromStdString(Cp932ToUtf8(failure.gradeText)));
}

void ExamDialogs::ShowGenerationFailure(const GenerationFailure& failure) {
  ShowStationMessage(parent_, GenerationFailureText(failure), kNoticeCaption, QMessageBox::Warning);
}

bool ExamDialogs::ShowStartScreen() {
  CDialogGo screen(context_, parent_);
  // Only the cancel command goes back to the main menu.
  if (screen.exec() == QDialog::Rejected) return false;
  KeyboardReturn::ReturnTo(parent_);
  return true;
}

void ExamDialogs::ShowTitleScreen(const TitleInfo& title) {
  CDialogMenuTtl screen(context_, parent_, clock_);
  screen.SetQuestion(title.questionNumber, title.digits, title.numberCount, title.totalMs,
                     title.displayMs);
  // Closed by its time or by Enter or Esc; the exam goes on either way.
  screen.exec();
  // Before the flash is planned: the answer is typed into the view.
  KeyboardReturn::ReturnTo(parent_);
}

}  // namespace kalvora
