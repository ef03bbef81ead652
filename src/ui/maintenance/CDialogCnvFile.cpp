/*
 * Asks for confirmation before converting the data file in the configuration folder below the
 * given root. The label shows source and target names from the same constants as the conversion
 * code, and both buttons arrive in OnCommand.
 */
#include "ui/maintenance/CDialogCnvFile.h"

#include <QLabel>

#include "core/app/StationPaths.h"
#include "core/platform/FileSystem.h"
#include "core/store/DataConversion.h"

namespace kalvora {

CDialogCnvFile::CDialogCnvFile(StationContext& context, std::string dataRoot, QWidget* parent)
    : StationScreen(context, kDialogId, parent, Placement::kCentred, QSize(440, 150)),
      dataRoot_(std::move(dataRoot)) {
  setWindowTitle(QStringLiteral("データコンバージョン"));
  auto* files = new QLabel(QStringLiteral("%1/%2 → %3")
                               .arg(QString::fromUtf8(paths::kConfigFolder),
                                    QString::fromUtf8(kConversionSource),
                                    QString::fromUtf8(kConversionTarget)),
                           this);
  files->setGeometry(10, 20, 420, 40);
  files->setAlignment(Qt::AlignCenter);
  AddButton(kIdOk, QStringLiteral("OK"), QRect(70, 85, 140, 40), ButtonFaces{}, 16);
  AddButton(kIdCancel, QStringLiteral("ｷｬﾝｾﾙ"), QRect(230, 85, 140, 40), ButtonFaces{}, 16);
  SetEnterRule(EnterRule::kOkCommand);
}

// Cancel closes the dialog without touching any file. OK converts at once, in the same call, and
// ids other than these two are ignored.
void CDialogCnvFile::OnCommand(int id) {
  if (id == kIdCancel) {
    reject();
    return;
  }
  if (id != kIdOk) return;
  const std::string folder = fs::Join(dataRoot_, paths::kConfigFolder);
  // Only a failed write is reported; every other result closes the dialog without a message. The
  // dialog also ends as accepted after the warning, so the caller cannot tell a failure from its
  // result.
  if (ConvertDataFile(folder) == ConversionResult::kWriteFailed) {
    // Ending as if it had worked would leave the school with the old file unawares.
    ShowMessage(QStringLiteral("%1 を書き込めません。").arg(QString::fromUtf8(kConversionTarget)),
                windowTitle(), QMessageBox::Warning);
  }
  accept();
}

}  // namespace kalvora
