/*
 * Shows a menu whose entries open the deletion screens for whole record books and for single
 * result lines. Each screen lives on the stack and runs modally, so the menu is back once it
 * closes; roster editing only gives a notice.
 */
#include "ui/maintenance/CDialogKankyo2.h"

#include "core/text/Cp932.h"
#include "ui/lists/CDialogList3.h"
#include "ui/maintenance/CDialogDelFile.h"

namespace kalvora {

CDialogKankyo2::CDialogKankyo2(StationContext& context, QWidget* parent)
    : StationScreen(context, kDialogId, parent) {
  // The blanks inside the captions line the key names up at the right.
  AddButtons(
      {{kIdRosterEditing, "検定名簿の編集（更新） 　　　　       (F6)", QRect(150, 170, 500, 60)},
       {kIdDeleteFiles, "成績データの削除（除籍処理）       (F7)", QRect(150, 250, 500, 60)},
       {kIdDeleteLines, "成績データの編集（検定情報削除） (F8)", QRect(150, 330, 500, 60)},
       {kIdCancel, "メインメニュー(Esc)", QRect(280, 470, 240, 56)}},
      kYellowFaces, 22);
  SetEnterRule(EnterRule::kSwallow);
  LoadBackground(Utf8ToCp932("情報編集.png"));
}

void CDialogKankyo2::OnCommand(int id) {
  switch (id) {
    case kIdCancel:
      reject();
      break;
    // Ids count within one screen only: 1026 here is the menu entry, while in CDialogDelFile it is
    // the hidden key list.
    case kIdDeleteFiles: {
      CDialogDelFile screen(context(), this);
      screen.exec();
      break;
    }
    case kIdRosterEditing:
      TellNotAvailableYet();
      break;
    case kIdDeleteLines: {
      CDialogList3 deletion(context(), this);
      deletion.exec();
      break;
    }
    default:
      break;
  }
}

}  // namespace kalvora
