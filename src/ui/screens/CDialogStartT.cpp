#include "ui/screens/CDialogStartT.h"

#include <QKeyEvent>
#include <QLabel>

#include "core/store/RecordStore.h"
#include "core/text/Cp932.h"
#include "ui/app/StationContext.h"
#include "ui/controls/StationMessage.h"
#include "ui/screens/ScreenKeys.h"

namespace kalvora {

CDialogStartT::CDialogStartT(StationContext& context, QWidget* parent)
    : StationScreen(context, kDialogId, parent) {
  struct Row {
    int id;
    const char* caption;
    QRect geometry;
  };
  static const Row kButtons[] = {
      {kIdResults, "成績閲覧・指定賞状印刷(F5)", QRect(60, 156, 330, 52)},
      {kIdLists, "リスト出力(F6)", QRect(410, 156, 330, 52)},
      {kIdBatchPrint, "賞状一括印刷(F7)", QRect(60, 216, 330, 52)},
      {kIdRegistration, "生徒登録(F8)", QRect(410, 216, 330, 52)},
      {kIdMaintenance, "情報編集(F9)", QRect(60, 276, 330, 52)},
      {kIdSettings, "環境設定等(F12)", QRect(410, 276, 330, 52)},
      {kIdCancel, "閉じる(Esc)", QRect(280, 338, 240, 52)},
  };
  for (const Row& r : kButtons) {
    AddButton(r.id, QString::fromUtf8(r.caption), r.geometry, kYellowFaces, 22);
  }
  AddHiddenButton(kIdOk, QStringLiteral("IDOK"));
  AddStatic(kIdSchoolName, ToScreenText(SchoolName(context)), QRect(100, 100, 600, 46),
            kMenuTextOrange, 30);
  SetEnterRule(EnterRule::kSwallow);
  LoadBackground(Utf8ToCp932("起動画面DB.png"));
}

bool CDialogStartT::OnKey(QKeyEvent* event) {
  return IsHiddenServiceKey(event);
}

void CDialogStartT::OnCommand(int id) {
  switch (id) {
    case kIdOk:
    case kIdCancel:
      reject();
      break;
    case kIdRegistration:
      // Registration sees the latest results.
      if (context().store) context().store->RebuildIndex();
      TellNotAvailableYet();
      break;
    default:
      TellNotAvailableYet();
      break;
  }
}

// The teacher tools open here as they are delivered; until then the teacher
// is told so rather than left wondering why a button does nothing.
void CDialogStartT::TellNotAvailableYet() {
  ShowMessage(QString::fromUtf8("この機能はこの版ではまだ使えません。"), kNoticeCaption,
              QMessageBox::Information);
}

}  // namespace kalvora
