#pragma once
// A push button painted in the colours its screen chooses: face, pressed and
// caption colours, with a raised edge, or a sunken one while pressed.
#include <QColor>
#include <QPushButton>

namespace kalvora {

class CColorButton : public QPushButton {
  Q_OBJECT

 public:
  explicit CColorButton(const QString& text, QWidget* parent = nullptr);

  void SetFaceColor(const QColor& c);
  void SetPressedColor(const QColor& c);
  void SetTextColor(const QColor& c);
  // Face and pressed colours together, as every screen sets them.
  void SetFaces(const QColor& face, const QColor& pressed);

  QColor faceColor() const { return face_; }
  QColor pressedColor() const { return pressed_; }
  QColor textColor() const { return text_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor face_;
  QColor pressed_;
  QColor text_;
};

}  // namespace kalvora
