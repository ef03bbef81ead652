#pragma once
// Long work that cannot be cut short half-way (a copy onto a stick) runs on a
// thread of its own, while a small modal window says what is being done: the
// station stays painted, and the window takes no key until the work is done.
#include <QString>
#include <functional>

class QWidget;

namespace kalvora {

// Returns once work has run to its end.
void RunWithWaitWindow(QWidget* parent, const QString& text, const QString& caption,
                       const std::function<void()>& work);

}  // namespace kalvora
