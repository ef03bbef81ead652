/*
 * Edits two whole-number corrections for each printed item, one to the right and one upwards. The
 * constructor reads them from the body's corrections file and builds a text field with up and down
 * arrows for each number. On OK, Apply checks the typed texts and writes the list only when all of
 * them pass; Cancel writes nothing. Fields and arrows are found again by object names made from
 * kFieldIds.
 */
#include "ui/print/CDialogPrPos.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>

#include "ui/app/StationContext.h"
#include "ui/controls/UpDownControl.h"

namespace kalvora {
namespace {

constexpr int kRowTop = 88;
constexpr int kRowStep = 42;

QLabel* Label(QWidget* parent, const QString& text, const QRect& geometry,
              Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter) {
  auto* label = new QLabel(text, parent);
  label->setGeometry(geometry);
  label->setAlignment(alignment);
  return label;
}

}  // namespace

// Static, so that the font screen labels its first row by the same rule. Any number but 1 gives
// the certificate-number label, including the 0 used when there is no configuration.
QString CDialogPrPos::FirstRowLabel(int bodyNumber) {
  return bodyNumber == 1 ? QStringLiteral("塾名称") : QStringLiteral("証書番号");
}

CDialogPrPos::CDialogPrPos(StationContext& context, QWidget* parent)
    : StationScreen(context, kDialogId, parent, Placement::kCentred, QSize(440, 380)) {
  setWindowTitle(QStringLiteral("印字位置調整"));
  int body = 0;
  if (context.config) {
    configFolder_ = context.config->ConfigFolder();
    letter_ = context.config->body.letter;
    body = context.config->body.number;
  }
  Label(this, QStringLiteral("用紙幅の1/2000単位(約0.1mm)"), QRect(20, 12, 400, 24));
  Label(this, QStringLiteral("右方向"), QRect(170, 52, 110, 24), Qt::AlignCenter);
  Label(this, QStringLiteral("上方向"), QRect(300, 52, 110, 24), Qt::AlignCenter);
  const QString rows[kCertificateItemCount] = {
      FirstRowLabel(body), QStringLiteral("合格級段"), QStringLiteral("合格者氏名"),
      QStringLiteral("生年月日"), QStringLiteral("検定日")};
  values_ = ReadCorrectionsFile(configFolder_, letter_);
  for (int row = 0; row < kCertificateItemCount; ++row) {
    // The last row, index 4, starts at 88 + 4 * 42 = 256 and ends at 286, clear of the buttons at
    // 310.
    const int top = kRowTop + row * kRowStep;
    QLabel* label = Label(this, rows[row], QRect(20, top, 140, 30));
    if (row == 0) label->setObjectName(QString::number(kIdFirstRowLabel));
    // Column 0 is dx and column 1 is dy. The fields start at x 170 and 300, and the arrows at 258
    // and 388, two pixels after each 86 pixel wide field.
    for (int column = 0; column < 2; ++column) {
      auto* edit = new QLineEdit(this);
      edit->setObjectName(QString::number(kFieldIds[row][column]));
      edit->setGeometry(170 + column * 130, top, 86, 30);
      edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      auto* spin = new UpDownControl(edit, this);
      // The suffix keeps this name apart from the field's own, and upDown builds the same name to
      // find the control.
      spin->setObjectName(QString::number(kFieldIds[row][column]) + "UpDown");
      spin->setGeometry(258 + column * 130, top, 22, 30);
      spin->SetRange(kCorrectionMin, kCorrectionMax);
      const ItemCorrection& c = values_[row];
      edit->setText(QString::number(column == 0 ? c.dx : c.dy));
    }
  }
  AddButton(kIdOk, QStringLiteral("適用(Enter)"), QRect(60, 310, 150, 44), ButtonFaces{}, 16);
  AddButton(kIdCancel, QStringLiteral("ｷｬﾝｾﾙ(Esc)"), QRect(230, 310, 150, 44), ButtonFaces{},
            16);
  field(kFieldIds[0][0])->setFocus();
}

// Gives null for an id that names no field. Searching direct children only leaves out widgets
// inside nested windows, which may carry the same number.
QLineEdit* CDialogPrPos::field(int id) const {
  return findChild<QLineEdit*>(QString::number(id), Qt::FindDirectChildrenOnly);
}

UpDownControl* CDialogPrPos::upDown(int fieldId) const {
  return findChild<UpDownControl*>(QString::number(fieldId) + "UpDown",
                                   Qt::FindDirectChildrenOnly);
}

void CDialogPrPos::OnCommand(int id) {
  if (id == kIdOk) {
    Apply();
  } else if (id == kIdCancel) {
    reject();
  }
}

// Collects into a separate list, so values_ stays untouched until every field has passed. The
// first bad field, going row by row with dx before dy, shows its message and leaves the screen
// open.
void CDialogPrPos::Apply() {
  CorrectionList typed{};
  for (int row = 0; row < kCertificateItemCount; ++row) {
    for (int column = 0; column < 2; ++column) {
      QLineEdit* edit = field(kFieldIds[row][column]);
      int value = 0;
      const CorrectionCheck check = CheckCorrection(edit->text().toStdString(), value);
      if (check != CorrectionCheck::kOk) {
        // The framework's own refusal texts for an integer field.
        ShowMessage(check == CorrectionCheck::kNotInteger
                        ? QStringLiteral("整数を入力してください。")
                        : QStringLiteral("%1 から %2 までの整数を入力してください。")
                              .arg(kCorrectionMin)
                              .arg(kCorrectionMax),
                    QApplication::applicationDisplayName(), QMessageBox::Warning);
        // Focus and a full selection let the next typing replace the refused text.
        edit->setFocus();
        edit->selectAll();
        return;
      }
      (column == 0 ? typed[row].dx : typed[row].dy) = value;
    }
  }
  values_ = typed;
  // A file that cannot be written leaves the old one; the teacher is told, as
  // the change is lost, and the screen closes all the same.
  if (!WriteCorrectionsFile(configFolder_, letter_, values_))
    ShowMessage(QStringLiteral("印字位置の設定を保存できません。\n") +
                    QString::fromStdString(LayoutFileName(kCorrectionsPrefix, letter_)),
                QStringLiteral("印字位置調整"), QMessageBox::Warning);
  accept();
}

}  // namespace kalvora
