/*
 * Removes one chosen result line from a student's record book. The browser base supplies the
 * student and the line, the store finds that line by its date and time, and what it fills into the
 * field list tells the delete which line to take.
 */
#include "ui/lists/CDialogList3.h"

#include <QMessageBox>

#include "core/store/RecordStore.h"
#include "ui/app/StationContext.h"

namespace kalvora {

CDialogList3::CDialogList3(StationContext& context, QWidget* parent)
    : ResultsBrowser(context, kDialogId, "名前の選択は\nマウス又はPageUp,PageDownで行えます。",
                     "成績表の選択は\nマウス又は↑↓キーで行えます。", 44, parent) {
  AddButtons({{kIdDelete, "選択成績の情報削除(F6)", QRect(150, 502, 280, 48)},
              {kIdCancel, "メインメニュー(Esc)", QRect(470, 502, 220, 48)}},
             kYellowFaces, 18);
}

void CDialogList3::OnCommand(int id) {
  switch (id) {
    case kIdCancel:
      reject();
      break;
    case kIdDelete:
      DeleteChosenLine();
      break;
    default:
      break;
  }
}

void CDialogList3::DeleteChosenLine() {
  ResultRecord line;
  RecordStore* store = context().store;
  if (!SelectedLine(line) || !store) return;
  FieldList fields;
  // Only a line that is still in the book: a list without 日時 deletes nothing anyway.
  if (store->FindResultLine(Student(), line.dateTime, fields) == 1 && fields.firstLine > 0 &&
      store->DeleteResultLine(Student(), fields) != 1) {
    // Told only when the delete itself fails; a line no longer found is passed over in silence.
    ShowMessage(QStringLiteral("個人成績記録簿を書き換えられませんでした。"),
                QStringLiteral("削除"), QMessageBox::Warning);
  }
  // Reached whether or not the delete worked, so the screen shows the book as it now stands.
  ReloadResults();
}

}  // namespace kalvora
