/*
 * Lets the user choose a font face for each item printed on a certificate. The faces are read from
 * the body's font file into faces_, changed there row by row through the font chooser, and written
 * back together on OK. Cancel closes without writing, so the file keeps its old faces.
 */
#include "ui/print/CDialogPrFnt.h"

#include <QLabel>

#include "core/text/Cp932.h"
#include "ui/app/StationContext.h"
#include "ui/print/CDialogPrPos.h"
#include "ui/print/CFontDialogEx.h"

namespace kalvora {
namespace {

constexpr int kRowTop = 20;
constexpr int kRowStep = 46;

}  // namespace

CDialogPrFnt::CDialogPrFnt(StationContext& context, QWidget* parent)
    : StationScreen(context, kDialogId, parent, Placement::kCentred, QSize(500, 330)) {
  setWindowTitle(QStringLiteral("フォント変更"));
  // Without a configuration the body number stays 0, which gives the first row its usual
  // certificate-number label.
  int body = 0;
  if (context.config) {
    configFolder_ = context.config->ConfigFolder();
    letter_ = context.config->body.letter;
    body = context.config->body.number;
  }
  const QString rows[kCertificateItemCount] = {
      CDialogPrPos::FirstRowLabel(body), QStringLiteral("合格級段"), QStringLiteral("合格者氏名"),
      QStringLiteral("生年月日"), QStringLiteral("検定日")};
  // Must be read before the loop, since ShowFace takes its text from faces_.
  faces_ = ReadFacesFile(configFolder_, letter_);
  for (int row = 0; row < kCertificateItemCount; ++row) {
    const int top = kRowTop + row * kRowStep;
    auto* label = new QLabel(rows[row], this);
    label->setGeometry(20, top, 110, 32);
    if (row == 0) label->setObjectName(QString::number(kIdFirstRowLabel));
    auto* face = new QLabel(this);
    face->setObjectName(QString::number(kFaceIds[row]));
    face->setGeometry(130, top, 250, 32);
    face->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // Keeps a face name from being taken for rich text, which QLabel would otherwise detect by
    // itself.
    face->setTextFormat(Qt::PlainText);
    AddButton(kChangeIds[row], QStringLiteral("変更"), QRect(395, top, 80, 32), ButtonFaces{}, 16);
    ShowFace(row);
  }
  AddButton(kIdOk, QStringLiteral("適用(Enter)"), QRect(90, 260, 150, 44), ButtonFaces{}, 16);
  AddButton(kIdCancel, QStringLiteral("ｷｬﾝｾﾙ(Esc)"), QRect(260, 260, 150, 44), ButtonFaces{},
            16);
}

void CDialogPrFnt::ShowFace(int row) {
  staticText(kFaceIds[row])->setText(ToScreenText(faces_[row]));
}

// OK closes the screen even when the file could not be written; the message then tells that the
// choices were not kept.
void CDialogPrFnt::OnCommand(int id) {
  if (id == kIdOk) {
    if (!WriteFacesFile(configFolder_, letter_, faces_))
      ShowMessage(QStringLiteral("印字フォントの設定を保存できません。\n") +
                      QString::fromStdString(LayoutFileName(kFontsPrefix, letter_)),
                  QStringLiteral("フォント変更"), QMessageBox::Warning);
    accept();
    return;
  }
  if (id == kIdCancel) {
    reject();
    return;
  }
  for (int row = 0; row < kCertificateItemCount; ++row) {
    if (id == kChangeIds[row]) ChangeFace(row);
  }
}

// The chooser starts at the row's present face. Cancelling it, or accepting with no face selected,
// leaves the row unchanged.
void CDialogPrFnt::ChangeFace(int row) {
  QFont initial = font();
  initial.setFamily(ToScreenText(faces_[row]));
  CFontDialogEx chooser(initial, this);
  if (chooser.exec() != QDialog::Accepted || chooser.FaceName().isEmpty()) return;
  // Style, size and effects of the choice are not used; the face is cut to what the file keeps.
  faces_[row] = TruncateCp932(FromScreenText(chooser.FaceName()), ItemPlacement::kFaceMax);
  ShowFace(row);
}

}  // namespace kalvora
