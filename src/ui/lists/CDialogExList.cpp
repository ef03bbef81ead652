/*
 * A menu screen that leads to three kinds of student list. The students table is read once, either
 * by a timer started when the screen is first shown or by OpenList if a choice comes sooner, and
 * is then lent to the list screen. The function keys go through OnCommand, as the button ids do,
 * so both take the same path.
 */
#include "ui/lists/CDialogExList.h"

#include <QKeyEvent>
#include <QProgressBar>
#include <QTimer>

#include "core/text/Cp932.h"
#include "ui/app/StationContext.h"
#include "ui/controls/CColorButton.h"
#include "ui/lists/CDialogExListAL.h"
#include "ui/lists/ListControls.h"

namespace kalvora {

CDialogExList::CDialogExList(StationContext& context, QWidget* parent)
    : StationScreen(context, kDialogId, parent) {
  AddButton(kIdLatestList, QString::fromUtf8("生徒名簿（F2）"), QRect(250, 150, 300, 70),
            kYellowFaces, 22);
  CColorButton* period = AddButton(kIdPeriodList, QString::fromUtf8(" \n月間受験者名簿（F3）"),
                                   QRect(250, 240, 300, 70), kGreenFaces, 22);
  period->SetTextColor(Qt::white);
  AddButton(kIdGradeList, QString::fromUtf8("級別名簿（F4）"), QRect(250, 330, 300, 70),
            kYellowFaces, 22);
  AddButton(kIdCancel, QString::fromUtf8("メインメニュー（Esc）"), QRect(280, 450, 240, 56),
            kYellowFaces, 20);
  progress_ = AddProgressBar(this, kIdProgress, QRect(150, 530, 500, 20));
  SetEnterRule(EnterRule::kSwallow);
  LoadBackground(Utf8ToCp932("標準背景.png"));
}

void CDialogExList::showEvent(QShowEvent* event) {
  StationScreen::showEvent(event);
  // The zero timer lets showEvent return before the long read starts, and the read then runs from
  // the event loop.
  if (!loaded_) QTimer::singleShot(0, this, [this] { EnsureLoaded(); });
}

void CDialogExList::EnsureLoaded() {
  // The timer and OpenList can both arrive here; the second call must not read the table again.
  if (loaded_) return;
  table_ = LoadStudentsTableShowing(context().store, progress_);
  loaded_ = true;
}

bool CDialogExList::OnKey(QKeyEvent* event) {
  if (event->modifiers().testFlag(Qt::ShiftModifier)) return true;  // Shift blocks every key
  switch (event->key()) {
    case Qt::Key_F2:
      OnCommand(kIdLatestList);
      return true;
    case Qt::Key_F3:
      OnCommand(kIdPeriodList);
      return true;
    case Qt::Key_F4:
      OnCommand(kIdGradeList);
      return true;
    default:
      return false;
  }
}

void CDialogExList::OnCommand(int id) {
  switch (id) {
    case kIdCancel:
      reject();
      break;
    case kIdLatestList:
      OpenList(ListType::kLatest);
      break;
    case kIdPeriodList:
      OpenList(ListType::kPeriod);
      break;
    case kIdGradeList:
      OpenList(ListType::kGradeInPeriod);
      break;
    default:
      break;
  }
}

void CDialogExList::OpenList(ListType type) {
  EnsureLoaded();
  // The list screen keeps a reference to table_, not a copy. exec() returns only when that screen
  // closes, so the table outlives it.
  CDialogExListAL list(context(), table_, type, this);
  list.exec();
}

}  // namespace kalvora
