/*
 * Shows the end-of-exam picture with a single button: the OK command, from the button or Enter,
 * accepts the dialog, and the cancel command rejects it.
 */
#include "ui/screens/CDialogEnd1.h"

#include "core/text/Cp932.h"

namespace kalvora {

CDialogEnd1::CDialogEnd1(StationContext& context, QWidget* parent)
    : StationScreen(context, kDialogId, parent) {
  AddButton(kIdOk, QStringLiteral("合格発表"), QRect(250, 330, 300, 90), kRedFaces, 40);
  LoadBackground(Utf8ToCp932("試験終了.png"));
  SetEnterRule(EnterRule::kOkCommand);
}

void CDialogEnd1::OnCommand(int id) {
  if (id == kIdOk) accept();
  if (id == kIdCancel) reject();
}

}  // namespace kalvora
