#pragma once
// Start-up failures the user must see: error boxes on top of everything,
// without an owner window. The text also goes to standard error for whoever
// started the station from a terminal.
#include "core/app/Startup.h"

namespace kalvora {

void ShowStartupError(const StartupMessage& message);

}  // namespace kalvora
