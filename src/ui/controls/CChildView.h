#pragma once
// The main frame's only pane: a plain blue surface under the screens.
#include <QWidget>

namespace kalvora {

class CChildView : public QWidget {
  Q_OBJECT

 public:
  explicit CChildView(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace kalvora
