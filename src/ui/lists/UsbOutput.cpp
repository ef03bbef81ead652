#include "ui/lists/UsbOutput.h"

#include <QMessageBox>

#include "core/platform/FileSystem.h"
#include "media/SoundFilePlayer.h"
#include "media/SoundFiles.h"
#include "ui/app/StationContext.h"
#include "ui/controls/StationMessage.h"

namespace kalvora {
namespace {

bool AskAgain(QWidget* parent) {
  QMessageBox box(QMessageBox::Warning, UsbRetryCaption(), UsbRetryText(),
                  QMessageBox::Ok | QMessageBox::Cancel, parent);
  box.setWindowModality(Qt::ApplicationModal);
  box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
  return box.exec() == QMessageBox::Ok;
}

}  // namespace

QString UsbRetryText() {
  return QStringLiteral(
      "USBメモリー等が入っていないか複数入ってされています。\n1個にしてやり直して下さい。\n"
      "準備ができたらOKボタンを押して下さい。");
}

QString UsbNotCopiedText() {
  return QStringLiteral("USBメモリー等に書き出せませんでした。");
}

QString UsbRetryCaption() {
  return QStringLiteral("★無しor複数★");
}

bool AskForUsbDrive(QWidget* parent, StationContext& context, DriveFinder& finder,
                    const UsbRequest& request, std::string& drivePath) {
  if (context.sound)
    context.sound->PlayAsync((context.soundFolder + "/").toStdString() + sounds::kInsertUsb);
  ShowStationMessage(parent, request.text, request.caption, QMessageBox::Information);
  // No limit on the retries: the teacher ends them with Cancel.
  while (finder.FindDrive(drivePath) != 1) {
    if (!AskAgain(parent)) return false;
  }
  return true;
}

bool CopyToUsbDrive(const std::string& localPath, const std::string& drivePath,
                    const std::string& fileName) {
  // Through a temporary file on the stick: a stick pulled out mid-copy keeps the old file.
  return fs::CopyFile(localPath, drivePath + fileName, true);
}

UsbOutcome OutputToUsb(QWidget* parent, StationContext& context, DriveFinder& finder,
                       const UsbRequest& request, const UsbFileWriter& writeFile,
                       const std::string& fileName) {
  std::string drivePath;
  if (!AskForUsbDrive(parent, context, finder, request, drivePath)) return UsbOutcome::kCancelled;
  const std::optional<std::string> written = writeFile();
  if (!written) return UsbOutcome::kCancelled;
  const std::string& localPath = *written;
  if (localPath.empty()) {
    ShowStationMessage(parent, QStringLiteral("出力するファイルを作成できませんでした。"),
                       request.caption, QMessageBox::Warning);
    return UsbOutcome::kNotWritten;
  }
  if (!CopyToUsbDrive(localPath, drivePath, fileName)) {
    ShowStationMessage(parent, UsbNotCopiedText(), request.caption, QMessageBox::Warning);
    return UsbOutcome::kNotCopied;
  }
  return UsbOutcome::kCopied;
}

UsbOutcome OutputToUsb(QWidget* parent, StationContext& context, const UsbRequest& request,
                       const UsbFileWriter& writeFile, const std::string& fileName) {
  const std::string folder = context.config ? context.config->usbOutputFolder : std::string();
  std::unique_ptr<DriveFinder> finder = MakeDriveFinder(folder);
  return OutputToUsb(parent, context, *finder, request, writeFile, fileName);
}

}  // namespace kalvora
