#pragma once
// Output of a list file to a USB memory stick, as every list screen does it:
// the insert cue and the screen's own request, the "★無しor複数★" question until
// exactly one stick is there (or the teacher cancels), then the screen's file
// is written and copied onto the stick, replacing a file of the same name.
#include <QString>
#include <functional>
#include <optional>
#include <string>

#include "core/platform/DriveFinder.h"

class QWidget;

namespace kalvora {

class OutputProgress;
struct StationContext;

// The calling screen's request to insert the stick (an OK box).
struct UsbRequest {
  QString text;
  QString caption;
};

enum class UsbOutcome {
  kCopied,
  kCancelled,   // at the retry question or while the file was written: nothing written anywhere
  kNotWritten,  // the screen's file could not be written
  kNotCopied,   // the copy onto the stick failed
};

// Cue, request and retry question; false when the teacher cancels. With true,
// drivePath is the stick's folder ending in '/'.
bool AskForUsbDrive(QWidget* parent, StationContext& context, DriveFinder& finder,
                    const UsbRequest& request, std::string& drivePath);

// Copies the file onto the drive as fileName (UTF-8), completely or not at all,
// and the workbook beside it (same name, ".xlsx") when there is one.
bool CopyToUsbDrive(const std::string& localPath, const std::string& drivePath,
                    const std::string& fileName);

// Writes the screen's file and gives its path: empty on failure, nullopt when
// the teacher cancelled the writing.
using UsbFileWriter = std::function<std::optional<std::string>()>;

// The whole output. writeFile runs only once a stick is there. The copy runs
// through progress (off the screen's thread) where there is one: a slow stick
// takes seconds for a school's list. A file that could not be written or
// copied is reported with a message, a copy with the file's name and where it went.
UsbOutcome OutputToUsb(QWidget* parent, StationContext& context, DriveFinder& finder,
                       const UsbRequest& request, const UsbFileWriter& writeFile,
                       const std::string& fileName, OutputProgress* progress = nullptr);
// The same with the station's drive finder (UsbOutputFolder, else the mounted sticks).
UsbOutcome OutputToUsb(QWidget* parent, StationContext& context, const UsbRequest& request,
                       const UsbFileWriter& writeFile, const std::string& fileName,
                       OutputProgress* progress = nullptr);

// A file that could not be put onto the stick.
QString UsbNotCopiedText();

// Captions and texts of the retry question.
QString UsbRetryText();
QString UsbRetryCaption();
// The confirmation of a copy (caption "出力確認"): fileName UTF-8, drivePath as found.
QString UsbCopiedText(const std::string& fileName, const std::string& drivePath);
QString UsbCopiedCaption();

}  // namespace kalvora
