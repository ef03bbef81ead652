#include "ui/lists/ListOutput.h"

#include <QMessageBox>

#include "core/platform/FileSystem.h"
#include "ui/app/StationContext.h"
#include "ui/controls/StationMessage.h"
#include "ui/print/ResultListPrinter.h"

namespace kalvora {

std::string ListOutputPath(const StationContext& context, const std::string& fileName) {
  std::string folder = context.config ? context.config->dataRoot : std::string();
  if (folder.empty()) folder = fs::CurrentDirectory();
  return fs::Join(folder, fileName);
}

void PrintListThenCsv(QWidget* parent, const StationContext& context,
                      const ResultListDocument& list, const ResultListOptions& options,
                      const std::function<bool()>& writeCsv, const std::string& csvPath) {
  if (!context.config) return;
  const QString caption = QStringLiteral("印刷");
  ResultListPrinter printer(*context.config, parent);
  if (!printer.BeginDocument()) {
    if (!printer.ErrorText().isEmpty())
      ShowStationMessage(parent, printer.ErrorText(), caption, QMessageBox::Warning);
    return;
  }
  const bool printed = printer.PrintList(list, options);
  if (!printer.EndDocument() || !printed) {
    ShowStationMessage(parent,
                       printer.ErrorText().isEmpty() ? QStringLiteral("印刷できませんでした。")
                                                     : printer.ErrorText(),
                       caption, QMessageBox::Warning);
  }
  if (!writeCsv()) {
    ShowStationMessage(
        parent,
        QStringLiteral("CSVファイルを書き込めませんでした。\n") + QString::fromStdString(csvPath),
        caption, QMessageBox::Warning);
  }
}

}  // namespace kalvora
