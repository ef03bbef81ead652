#include "ui/controls/CDirSelect.h"

#include <QFileDialog>
#include <QSplitter>
#include <QWidget>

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
  // A list of folders and nothing else: no file types, which a folder has none
  // of, and no detail view, whose dates follow the desktop's language.
  dialog.setViewMode(QFileDialog::List);
  for (const char* part :
       {"fileTypeLabel", "fileTypeCombo", "listModeButton", "detailModeButton"}) {
    if (QWidget* w = dialog.findChild<QWidget*>(QLatin1String(part))) w->hide();
  }
  // The drives and places on the left wide enough for their names.
  if (auto* panes = dialog.findChild<QSplitter*>(QStringLiteral("splitter")))
    panes->setSizes({kPlacesWidth, dialog.width() - kPlacesWidth});
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return kCancelled;
  folder = dialog.selectedFiles().first();
  return kChosen;
}

}  // namespace kalvora
