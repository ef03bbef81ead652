#include "ui/app/ExamPointer.h"

#include <QCursor>
#include <QGuiApplication>
#include <cstdlib>

namespace kalvora {
namespace {

bool hidden = false;

void Hide() {
  QGuiApplication::setOverrideCursor(QCursor(Qt::BlankCursor));
  hidden = true;
}

// Taken off rather than covered, so that the teacher's fields and lists keep
// their own pointer shapes.
void Show() {
  QGuiApplication::restoreOverrideCursor();
  hidden = false;
}

}  // namespace

ExamPointer::Hidden::Hidden() {
  const char* session = std::getenv(kExamSessionVariable);
  hid_ = !hidden && session && *session == '1';
  if (hid_) Hide();
}

ExamPointer::Hidden::~Hidden() {
  if (hid_ && hidden) Show();
}

ExamPointer::Shown::Shown() : hid_(hidden) {
  if (hid_) Show();
}

ExamPointer::Shown::~Shown() {
  if (hid_) Hide();
}

}  // namespace kalvora
