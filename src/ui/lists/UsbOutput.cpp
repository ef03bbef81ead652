/*
 * Takes a list file from the screen that writes it to a USB drive, with the messages on the way.
 * The drive is settled first, then the caller's writer runs, then the file is copied under its
 * given name; each stage that fails or is cancelled ends the run with its own outcome. The shorter
 * OutputToUsb only picks the drive finder and hands over to the longer one.
 */
#include "ui/lists/UsbOutput.h"

#include <QMessageBox>

#include "core/lists/ResultSheet.h"
#include "core/platform/FileSystem.h"
#include "media/SoundFilePlayer.h"
#include "media/SoundFiles.h"
#include "ui/app/StationContext.h"
#include "ui/controls/StationMessage.h"
#include "ui/lists/OutputProgress.h"

namespace kalvora {
namespace {

bool AskAgain(QWidget* parent) {
  QMessageBox box(QMessageBox::Warning, UsbRetryCaption(), UsbRetryText(),
                  QMessageBox::Ok | QMessageBox::Cancel, parent);
  box.setWindowModality(Qt::ApplicationModal);
  box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
  // Esc or closing the box gives Cancel too, since Qt uses that button as the escape button.
  return box.exec() == QMessageBox::Ok;
}

}  // namespace

QString UsbRetryText() {
  return QStringLiteral(
      "USBメモリー等が入っていないか複数入ってされています。\n1個にしてやり直して下さい。\n"
      "準備ができたらOKボタンを押して下さい。\n\n"
      "入っているのに見つからないときは、KENTEICONFIG."
      "iniのUsbOutputFolderに書き出し先のフォルダーを書いて下さい。");
}

QString UsbCopiedText(const std::string& fileName, const std::string& drivePath) {
  // Both values go into one arg call, so a file name that itself contains "%2" is not filled in
  // again.
  return QStringLiteral("ファイルに書き出しました。\n\nファイル名：%1\n書き出し先：%2")
      .arg(QString::fromStdString(fileName), QString::fromStdString(drivePath));
}

QString UsbCopiedCaption() {
  return QStringLiteral("出力確認");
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
    // No drive and several drives, say 0 or 2, both lead here. Each OK searches afresh, and
    // drivePath is meant for use only after a result of 1.
    if (!AskAgain(parent)) return false;
  }
  return true;
}

bool CopyToUsbDrive(const std::string& localPath, const std::string& drivePath,
                    const std::string& fileName) {
  // Through a temporary file on the stick: a stick pulled out mid-copy keeps the old file.
  if (!fs::CopyFile(localPath, drivePath + fileName, true)) return false;
  // A list's workbook goes with its CSV file.
  const std::string workbook = WorkbookPathOf(localPath);
  // Without a workbook the first copy alone decides. With one, a failed workbook copy makes the
  // result false although the first file is already on the drive.
  return !fs::IsRegularFile(workbook) ||
         fs::CopyFile(workbook, drivePath + WorkbookPathOf(fileName), true);
}

UsbOutcome OutputToUsb(QWidget* parent, StationContext& context, DriveFinder& finder,
                       const UsbRequest& request, const UsbFileWriter& writeFile,
                       const std::string& fileName, OutputProgress* progress) {
  std::string drivePath;
  if (!AskForUsbDrive(parent, context, finder, request, drivePath)) return UsbOutcome::kCancelled;
  const std::optional<std::string> written = writeFile();
  // A cancelled writing ends silently, while an empty path below is a failure and gets a message.
  if (!written) return UsbOutcome::kCancelled;
  const std::string& localPath = *written;
  if (localPath.empty()) {
    ShowStationMessage(parent, QStringLiteral("出力するファイルを作成できませんでした。"),
                       request.caption, QMessageBox::Warning);
    return UsbOutcome::kNotWritten;
  }
  bool copied = false;
  // The lambda sets a local variable by reference, so Run must not return before the copy has
  // ended: copied is read right after it.
  const auto copy = [&] { copied = CopyToUsbDrive(localPath, drivePath, fileName); };
  if (progress)
    progress->Run(copy);
  else
    copy();
  if (!copied) {
    ShowStationMessage(parent, UsbNotCopiedText(), request.caption, QMessageBox::Warning);
    return UsbOutcome::kNotCopied;
  }
  ShowStationMessage(parent, UsbCopiedText(fileName, drivePath), UsbCopiedCaption(),
                     QMessageBox::Information);
  return UsbOutcome::kCopied;
}

UsbOutcome OutputToUsb(QWidget* parent, StationContext& context, const UsbRequest& request,
                       const UsbFileWriter& writeFile, const std::string& fileName,
                       OutputProgress* progress) {
  // With no configuration the folder stays empty, the same as an unset UsbOutputFolder.
  const std::string folder = context.config ? context.config->usbOutputFolder : std::string();
  std::unique_ptr<DriveFinder> finder = MakeDriveFinder(folder);
  return OutputToUsb(parent, context, *finder, request, writeFile, fileName, progress);
}

}  // namespace kalvora
