#include "ui/controls/CDirSelect.h"

#include <QFileDialog>

namespace kalvora {

CDirSelect::CDirSelect(QWidget* parent, QString startFolder)
    : parent_(parent), startFolder_(std::move(startFolder)) {}

int CDirSelect::Choose(QString& folder) {
  folder.clear();
  QFileDialog dialog(parent_, QStringLiteral("移動先ﾃﾞｨﾚｸﾄﾘ選択"), startFolder_);
  dialog.setObjectName("1536");
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  dialog.setOption(QFileDialog::ShowDirsOnly, true);
  dialog.setOption(QFileDialog::ReadOnly, true);
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("成績データの移動場所を指定"));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return kCancelled;
  folder = dialog.selectedFiles().first();
  return kChosen;
}

}  // namespace kalvora
