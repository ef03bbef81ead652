#pragma once
// Key and data helpers shared by several screens.
#include <string>

class QKeyEvent;

namespace kalvora {

struct StationContext;

// Shift+Ctrl+Alt+F6, the maintenance key that the exam screens swallow.
bool IsHiddenServiceKey(const QKeyEvent* event);

// The school name of the frame's settings (CP932), empty when there are none.
std::string SchoolName(const StationContext& context);
std::string SchoolNumber(const StationContext& context);

}  // namespace kalvora
