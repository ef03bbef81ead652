/*
 * Writes the error to standard error and flushes it before opening the box, so the terminal has
 * the text first.
 */
#include "ui/app/StartupDialogs.h"

#include <QString>
#include <cstdio>

#include "ui/controls/StationMessage.h"

namespace kalvora {

void ShowStartupError(const StartupMessage& message) {
  std::fprintf(stderr, "kalvora: %s: %s\n", message.caption, message.text);
  std::fflush(stderr);
  ShowStationMessage(nullptr, QString::fromUtf8(message.text), QString::fromUtf8(message.caption),
                     QMessageBox::Critical);
}

}  // namespace kalvora
