#pragma once
// The station's message boxes: one OK button, modal and on top of every
// screen, as the original's system-modal boxes were.
#include <QMessageBox>
#include <QString>

class QWidget;

namespace kalvora {

// The caption of the station's plain notices.
inline const QString kNoticeCaption = QStringLiteral("告知");

void ShowStationMessage(QWidget* parent, const QString& text, const QString& caption,
                        QMessageBox::Icon icon);

// The same box with Yes and No; true only for Yes (Esc or closing the box is No).
bool AskStationQuestion(QWidget* parent, const QString& text, const QString& caption,
                        QMessageBox::Icon icon);

// The same box with OK and Cancel; true only for OK (Esc or closing the box is Cancel).
bool AskStationOkCancel(QWidget* parent, const QString& text, const QString& caption,
                        QMessageBox::Icon icon);

// The same box with Retry and Cancel, their texts given; true only for Retry
// (Esc or closing the box is Cancel).
bool AskStationRetry(QWidget* parent, const QString& text, const QString& caption,
                     QMessageBox::Icon icon, const QString& retryText, const QString& cancelText);

}  // namespace kalvora
