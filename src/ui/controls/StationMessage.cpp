/*
 * Each function builds a message box on the stack, gives it the shared modality and on-top flag,
 * and runs it with exec(), so the caller waits for the operator's answer. The asking functions
 * compare the pressed button with the affirmative one, so every other way out gives false.
 */
#include "ui/controls/StationMessage.h"

#include <QAbstractButton>
#include <QIcon>
#include <QWidget>

namespace kalvora {
namespace {

// Modal for the whole station and above every screen, as the original's
// system-modal boxes were.
void OnTop(QMessageBox& box) {
  box.setWindowModality(Qt::ApplicationModal);
  // Set before exec() shows the box: Qt hides a widget that is already visible when its window
  // flags change.
  box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
}

}  // namespace

void ShowStationMessage(QWidget* parent, const QString& text, const QString& caption,
                        QMessageBox::Icon icon) {
  QMessageBox box(icon, caption, text, QMessageBox::Ok, parent);
  OnTop(box);
  box.exec();
}

bool AskStationQuestion(QWidget* parent, const QString& text, const QString& caption,
                        QMessageBox::Icon icon) {
  QMessageBox box(icon, caption, text, QMessageBox::Yes | QMessageBox::No, parent);
  OnTop(box);
  // Names the button Esc stands for outright, rather than leaving Qt to work it out from the
  // button roles.
  box.setEscapeButton(QMessageBox::No);
  return box.exec() == QMessageBox::Yes;
}

bool AskStationOkCancel(QWidget* parent, const QString& text, const QString& caption,
                        QMessageBox::Icon icon) {
  QMessageBox box(icon, caption, text, QMessageBox::Ok | QMessageBox::Cancel, parent);
  OnTop(box);
  box.setEscapeButton(QMessageBox::Cancel);
  return box.exec() == QMessageBox::Ok;
}

bool AskStationRetry(QWidget* parent, const QString& text, const QString& caption,
                     QMessageBox::Icon icon, const QString& retryText, const QString& cancelText) {
  QMessageBox box(icon, caption, text, QMessageBox::Retry | QMessageBox::Cancel, parent);
  OnTop(box);
  // Words only: the style's cancel icon would read as "do not keep it".
  box.button(QMessageBox::Retry)->setText(retryText);
  box.button(QMessageBox::Retry)->setIcon(QIcon());
  box.button(QMessageBox::Cancel)->setText(cancelText);
  box.button(QMessageBox::Cancel)->setIcon(QIcon());
  // Enter retries and Esc gives up, whatever texts the caller put on the buttons.
  box.setDefaultButton(QMessageBox::Retry);
  box.setEscapeButton(QMessageBox::Cancel);
  return box.exec() == QMessageBox::Retry;
}

}  // namespace kalvora
