#pragma once
// The copy of the station's data onto a USB stick, from the environment-
// settings menu: the station's usual insert cue, request and retry question,
// then the copy written and read back (core/backup/CheckedBackup.h) off the
// GUI thread under a wait window, then what became of it. The copies go into
// "KalvoraBackup/" on the stick.
#include <QString>
#include <string>

class QWidget;

namespace kalvora {

struct StationContext;

// The texts of the screen: the request and the caption of every box.
QString StickBackupRequestText();
QString StickBackupCaption();

// False when the teacher cancelled at the retry question or the copy failed.
bool BackUpToStick(QWidget* parent, StationContext& context, const std::string& station);

}  // namespace kalvora
