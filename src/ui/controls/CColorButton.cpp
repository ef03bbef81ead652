#include "ui/controls/CColorButton.h"

#include <qdrawutil.h>

#include <QPainter>

namespace kalvora {

CColorButton::CColorButton(const QString& text, QWidget* parent)
    : QPushButton(text, parent),
      face_(palette().color(QPalette::Button)),
      pressed_(palette().color(QPalette::Shadow)),
      text_(palette().color(QPalette::ButtonText)) {
  setAutoDefault(false);  // Enter is routed by the screens themselves
}

void CColorButton::SetFaceColor(const QColor& c) {
  face_ = c;
  update();
}

void CColorButton::SetPressedColor(const QColor& c) {
  pressed_ = c;
  update();
}

void CColorButton::SetTextColor(const QColor& c) {
  text_ = c;
  update();
}

void CColorButton::SetFaces(const QColor& face, const QColor& pressed) {
  face_ = face;
  pressed_ = pressed;
  update();
}

void CColorButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const bool pressed = isDown();
  const QRect r = rect();
  p.fillRect(r, pressed ? pressed_ : face_);
  p.setPen(text_);
  // A caption with a line break ("\n月間受験者名簿（F3）") is drawn on its lines.
  p.drawText(r, Qt::AlignCenter | Qt::TextDontClip, text());
  // A disabled button is drawn like an enabled one: the edge uses the active palette.
  QPalette pal = palette();
  pal.setCurrentColorGroup(QPalette::Active);
  qDrawWinButton(&p, r, pal, pressed, nullptr);
}

}  // namespace kalvora
