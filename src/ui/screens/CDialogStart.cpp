/*
 * Runs the main menu: keys and buttons become command ids, and OnCommand() either opens a further
 * screen on top or closes the menu with menuResult_ set. The caller reads menuResult_ after the
 * menu has closed. It starts as quit, and each closing path here sets it before accept() or
 * reject().
 */
#include "ui/screens/CDialogStart.h"

#include <QKeyEvent>
#include <QLabel>

#include "core/store/PendingCatchUp.h"
#include "core/store/RecordStore.h"
#include "core/text/Cp932.h"
#include "ui/app/ExamPointer.h"
#include "ui/app/StationContext.h"
#include "ui/app/StoreWait.h"
#include "ui/controls/CColorButton.h"
#include "ui/screens/CDialogPass.h"
#include "ui/screens/CDialogStart1.h"
#include "ui/screens/CDialogStartT.h"
#include "ui/screens/ScreenKeys.h"

namespace kalvora {

CDialogStart::CDialogStart(StationContext& context, QWidget* parent)
    : StationScreen(context, kDialogId, parent) {
  AddButton(kIdExam, QStringLiteral("試験(Enter)"), QRect(250, 240, 300, 76), kYellowFaces, 32);
  AddButton(kIdQuit, QStringLiteral("終了(Esc)"), QRect(60, 330, 220, 56), kYellowFaces, 24);
  AddButton(kIdTeacher, QStringLiteral("先生専用(F12)"), QRect(520, 330, 220, 56), kGreenFaces, 24);
  AddStatic(kIdSchoolName, QString(), QRect(100, 170, 600, 52), kMenuTextOrange, 32);
  AddHiddenButton(kIdRedisplay, QStringLiteral("DISP"));
  AddHiddenButton(kIdSystemTest, QStringLiteral("システムテスト"));
  ShowSchoolName();
  LoadBackground(Utf8ToCp932("起動画面.png"));
}

void CDialogStart::ShowSchoolName() {
  staticText(kIdSchoolName)->setText(ToScreenText(SchoolName(context())));
}

bool CDialogStart::OnKey(QKeyEvent* event) {
  // Reported as handled although its command does nothing, so the key is used up here.
  if (IsHiddenServiceKey(event)) {
    OnCommand(kIdSystemTest);
    return true;
  }
  if (event->key() == Qt::Key_F10) {
    OnCommand(kIdRedisplay);
    return true;
  }
  return false;
}

void CDialogStart::OnCommand(int id) {
  switch (id) {
    case kIdExam:
      StartIdentification();
      break;
    case kIdQuit:
      menuResult_ = MenuOutcome::kQuit;
      reject();
      break;
    case kIdTeacher:
      // Without Shift the command is dropped with no message, whether a click or a key brought it.
      if (ShiftHeld()) OpenTeacherMenu();
      break;
    case kIdRedisplay:
      menuResult_ = MenuOutcome::kRedisplay;
      accept();
      break;
    default:  // the system test button has no action
      break;
  }
}

void CDialogStart::StartIdentification() {
  CDialogStart1 identification(context(), this);
  if (identification.exec() != QDialog::Accepted) return;  // the menu stays, result unchanged
  menuResult_ = MenuOutcome::kStartExam;
  accept();
}

// Access is decided by granted(), not by the result of exec(). The main menu stays open and
// menuResult_ unchanged whichever way this ends.
void CDialogStart::OpenTeacherMenu() {
  CDialogPass pass(context(), this);
  pass.exec();
  if (pass.granted()) {
    // The teacher's lists and browsing show every result that reached DATA.
    if (context().store) store::CatchUp(*context().store);
    // Declared before the teacher menu and so destroyed after it; it also covers the index rebuild
    // at the end of the block.
    ExamPointer::Shown pointer;  // the teacher's tools are worked with the mouse too
    CDialogStartT teacherMenu(context(), this);
    teacherMenu.exec();
    ShowSchoolName();  // the teacher may have changed it
    if (context().store) RebuildIndexWhenFree(this, *context().store);
  }
  update();
}

}  // namespace kalvora
