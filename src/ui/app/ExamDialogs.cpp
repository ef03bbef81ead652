#include "ui/app/ExamDialogs.h"

#include "ui/screens/CDialogGo.h"
#include "ui/screens/CDialogMenuTtl.h"

namespace kalvora {

bool ExamDialogs::ShowStartScreen() {
  CDialogGo screen(context_, parent_);
  // Only the cancel command goes back to the main menu.
  return screen.exec() != QDialog::Rejected;
}

void ExamDialogs::ShowTitleScreen(const TitleInfo& title) {
  CDialogMenuTtl screen(context_, parent_, clock_);
  screen.SetQuestion(title.questionNumber, title.digits, title.numberCount, title.totalMs,
                     title.displayMs);
  // Closed by its time or by Enter or Esc; the exam goes on either way.
  screen.exec();
}

}  // namespace kalvora
