/*
 * Lays out seven visible buttons and turns each command id into an action. Clicks and routed keys
 * both arrive in OnCommand, which runs the chosen tool with exec() as a local object, so the menu
 * waits beneath it and the tool is destroyed when it closes. The tools share this menu's
 * StationContext. OK and Cancel both end the menu.
 */
#include "ui/screens/CDialogStartT.h"

#include <QKeyEvent>
#include <QLabel>

#include "core/store/RecordStore.h"
#include "core/text/Cp932.h"
#include "ui/app/StationContext.h"
#include "ui/app/StoreWait.h"
#include "ui/lists/CDialogExList.h"
#include "ui/lists/CDialogList.h"
#include "ui/lists/CDialogListAL.h"
#include "ui/maintenance/CDialogKankyo.h"
#include "ui/maintenance/CDialogKankyo2.h"
#include "ui/roster/CDialogKojin.h"
#include "ui/screens/ScreenKeys.h"

namespace kalvora {

CDialogStartT::CDialogStartT(StationContext& context, QWidget* parent)
    : StationScreen(context, kDialogId, parent) {
  // The key in brackets is more than a label: StationScreen routes keys by caption, so keep it
  // when rewording.
  AddButtons({{kIdResults, "成績閲覧・指定賞状印刷(F5)", QRect(60, 156, 330, 52)},
              {kIdLists, "リスト出力(F6)", QRect(410, 156, 330, 52)},
              {kIdBatchPrint, "賞状一括印刷(F7)", QRect(60, 216, 330, 52)},
              {kIdRegistration, "生徒登録(F8)", QRect(410, 216, 330, 52)},
              {kIdMaintenance, "情報編集(F9)", QRect(60, 276, 330, 52)},
              {kIdSettings, "環境設定等(F12)", QRect(410, 276, 330, 52)},
              {kIdCancel, "閉じる(Esc)", QRect(280, 338, 240, 52)}},
             kYellowFaces, 22);
  AddHiddenButton(kIdOk, QStringLiteral("IDOK"));
  AddStatic(kIdSchoolName, ToScreenText(SchoolName(context)), QRect(100, 100, 600, 46),
            kMenuTextOrange, 30);
  // Enter does nothing here. Under kOkCommand it would send id 1, which closes the menu.
  SetEnterRule(EnterRule::kSwallow);
  LoadBackground(Utf8ToCp932("起動画面DB.png"));
}

bool CDialogStartT::OnKey(QKeyEvent* event) {
  // True marks the key as taken, so Shift+Ctrl+Alt+F6 stops here; any other key goes on to the
  // routing by caption.
  return IsHiddenServiceKey(event);
}

void CDialogStartT::OnCommand(int id) {
  switch (id) {
    case kIdOk:
    case kIdCancel:
      reject();
      break;
    case kIdSettings: {
      CDialogKankyo settings(context(), this);
      settings.exec();
      break;
    }
    case kIdResults: {
      CDialogList results(context(), this);
      results.exec();
      break;
    }
    case kIdMaintenance: {
      CDialogKankyo2 maintenance(context(), this);
      maintenance.exec();
      break;
    }
    case kIdLists: {
      CDialogExList lists(context(), this);
      lists.exec();
      break;
    }
    case kIdBatchPrint: {
      CDialogListAL batch(context(), this);
      batch.exec();
      break;
    }
    case kIdRegistration: {
      // Registration sees the latest results.
      if (context().store) RebuildIndexWhenFree(this, *context().store);
      CDialogKojin registration(context(), this);
      registration.exec();
      break;
    }
    default:
      TellNotAvailableYet();
      break;
  }
}

}  // namespace kalvora
