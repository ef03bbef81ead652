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
  const bool ended = printer.EndDocument();
  // The CSV file holds the same list and is a file of its own: a list that did
  // not print still gets it, and the message says where it is.
  const bool csvWritten = writeCsv();
  const QString csvFile = QString::fromStdString(csvPath);
  if (!ended || !printed) {
    QString text = printer.ErrorText().isEmpty() ? QStringLiteral("印刷できませんでした。")
                                                 : printer.ErrorText();
    if (csvWritten) text += QStringLiteral("\n\nCSVファイルは書き出しました。\n") + csvFile;
    ShowStationMessage(parent, text, caption, QMessageBox::Warning);
  }
  if (!csvWritten) {
    ShowStationMessage(parent, QStringLiteral("CSVファイルを書き込めませんでした。\n") + csvFile,
                       caption, QMessageBox::Warning);
  }
}

}  // namespace kalvora
