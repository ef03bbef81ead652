/*
 * Gives screens one shared test for the service key and reads of the school data that tolerate
 * missing settings.
 */
#include "ui/screens/ScreenKeys.h"

#include <QKeyEvent>

#include "ui/app/StationContext.h"

namespace kalvora {

bool IsHiddenServiceKey(const QKeyEvent* event) {
  // All three modifiers must be down; others, such as the keypad flag, are masked out.
  constexpr Qt::KeyboardModifiers kAll = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
  return event->key() == Qt::Key_F6 && (event->modifiers() & kAll) == kAll;
}

std::string SchoolName(const StationContext& context) {
  return context.settings ? context.settings->schoolName : std::string();
}

std::string SchoolNumber(const StationContext& context) {
  return context.settings ? context.settings->schoolNumber : std::string();
}

}  // namespace kalvora
