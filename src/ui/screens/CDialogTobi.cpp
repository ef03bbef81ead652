/*
 * Offers the grades in a combo box and closes with Accepted only for a choice that the skip rule
 * allows. Until then grade_ holds the current grade, which is the basis of the check; afterwards
 * it holds the chosen one. A refusal shows a message and leaves the dialog open.
 */
#include "ui/screens/CDialogTobi.h"

#include <QComboBox>
#include <QLabel>

#include "core/screens/SkipGradeChoice.h"
#include "ui/app/StationContext.h"

namespace kalvora {

CDialogTobi::CDialogTobi(StationContext& context, const std::string& name,
                         const std::string& birthDate, const std::string& grade, QWidget* parent)
    : StationScreen(context, kDialogId, parent), grade_(grade) {
  SetBackgroundColour(kBackdropBlue);
  setAutoFillBackground(true);
  QLabel* heading = AddStatic(kIdHeading, ToScreenText(SkipGradeHeading(name, birthDate, grade)),
                              QRect(40, 110, 720, 76), Qt::white, 26);
  heading->setWordWrap(true);
  AddStatic(0, QStringLiteral("飛び級を選択してください"), QRect(200, 210, 400, 44), Qt::white, 28);
  grades_ = new QComboBox(this);
  grades_->setObjectName(QString::number(kIdGrades));
  grades_->setGeometry(300, 280, 200, 44);
  grades_->setFont(ScreenFont(26));
  grades_->setMaxVisibleItems(12);
  // The combo box is filled in the order of rows_, so an index in one is valid in the other.
  // Without a configuration the flag passed is false.
  rows_ = SkipGradeRows(context.config && context.config->KyuOnly());
  for (const std::string& row : rows_) grades_->addItem(ToScreenText(row));
  grades_->setCurrentIndex(SkipGradeRowOf(rows_, grade));
  // The base screen sees Enter before the focused combo box does and clicks this button by its
  // caption.
  AddButton(kIdOk, QStringLiteral("開始(Enter)"), QRect(170, 460, 210, 64), kYellowFaces, 26);
  AddButton(kIdCancel, QStringLiteral("ｷｬﾝｾﾙ(Esc)"), QRect(420, 460, 210, 64), kYellowFaces, 26);
  grades_->setFocus();
}

void CDialogTobi::OnCommand(int id) {
  if (id == kIdOk) TakeChoice();
  if (id == kIdCancel) reject();
}

void CDialogTobi::TakeChoice() {
  const int selected = grades_->currentIndex();
  if (IsSkipChoiceAllowed(rows_, grade_, selected)) {
    // The grade comes from rows_ and not from the box, which keeps the CP932 text without a
    // conversion back.
    grade_ = rows_[selected];
    accept();
    return;
  }
  ShowMessage(ToScreenText(SkipGradeRefusal(grade_)), QStringLiteral("★飛び級指定の変更要求★"),
              QMessageBox::Warning);
}

}  // namespace kalvora
