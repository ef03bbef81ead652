#pragma once
// An edit field with a character filter and input-method control.
// Filter modes: 0 none, 1 numeric (digits "-" "."), 2 alphanumeric (letters,
// digits, "-", "."), 3 printable; a refused character is dropped with a message.
#include <QLineEdit>

namespace kalvora {

class CEditSP : public QLineEdit {
  Q_OBJECT

 public:
  enum FilterMode { kNoFilter = 0, kNumeric = 1, kAlphanumeric = 2, kPrintable = 3 };

  explicit CEditSP(QWidget* parent = nullptr);

  void SetFilterMode(int mode);
  void SetImeControl(bool on) { imeControl_ = on; }
  void SetImeOpen(bool open) { imeOpen_ = open; }
  void SetImeDisable(bool disable) { imeDisable_ = disable; }
  int filterMode() const { return mode_; }

  // Whether a character passes the filter. Each character is judged as one byte
  // of the basic character set: anything beyond ASCII is refused by modes 1 to 3.
  static bool Accepts(int mode, QChar c);

  static const char* RefusalText();  // "入力された文字は使用できません"

 signals:
  void characterRefused();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  bool Filters() const { return mode_ != kNoFilter; }
  bool AcceptsAll(const QString& text) const;
  void Refuse();

  int mode_ = kNoFilter;
  bool imeControl_ = true;
  bool imeOpen_ = false;
  bool imeDisable_ = false;
  bool savedIme_ = false;
};

}  // namespace kalvora
