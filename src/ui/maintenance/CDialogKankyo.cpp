#include "ui/maintenance/CDialogKankyo.h"

#include <QKeyEvent>

#include "core/platform/FileSystem.h"
#include "core/store/RecordStore.h"
#include "core/text/Cp932.h"
#include "ui/app/StationContext.h"
#include "ui/maintenance/StickBackup.h"
#include "ui/print/CDialogPrSet.h"

namespace kalvora {

CDialogKankyo::CDialogKankyo(StationContext& context, QWidget* parent)
    : StationScreen(context, kDialogId, parent) {
  // Ten full-width blanks push the key name to the button's right edge.
  AddButtons(
      {{kIdPrintSettings, "賞状印刷の設定　　　　　　　　　　(F9)", QRect(150, 200, 500, 60)},
       {kIdStickBackup, "データのバックアップ（USB）　　　　　(F7)", QRect(150, 290, 500, 60)},
       {kIdCancel, "メインメニュー(Esc)", QRect(280, 470, 240, 56)}},
      kYellowFaces, 22);
  SetEnterRule(EnterRule::kSwallow);
  LoadBackground(Utf8ToCp932("先生専用.png"));
}

// Reports F8 and Shift+F12 as handled without acting on them. F12 without Shift returns false, as
// do the other keys.
bool CDialogKankyo::OnKey(QKeyEvent* event) {
  const bool shift = event->modifiers().testFlag(Qt::ShiftModifier);
  return event->key() == Qt::Key_F8 || (event->key() == Qt::Key_F12 && shift);
}

void CDialogKankyo::OnCommand(int id) {
  switch (id) {
    case kIdCancel:
      reject();
      break;
    case kIdStickBackup:
      // The station runs in its own folder; the store knows it where there is one.
      BackUpToStick(this, context(),
                    context().store ? context().store->ProgramFolder() : fs::CurrentDirectory());
      break;
    case kIdPrintSettings: {
      CDialogPrSet screen(context(), this);
      screen.exec();
      break;
    }
    default:
      break;
  }
}

}  // namespace kalvora
