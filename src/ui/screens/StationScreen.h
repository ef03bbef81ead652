#pragma once
// What every modal screen of the station does: placement (800 × 600 at the
// dialog origin, or a small window centred on the screen), the background
// picture, coloured buttons and filled statics named by their ids, and key
// routing before the controls see the keys.
#include <QColor>
#include <QDialog>
#include <QMessageBox>
#include <initializer_list>
#include <string>

#include "core/app/StationColours.h"
#include "media/DibImage.h"

class QLabel;
class QKeyEvent;

namespace kalvora {

class CColorButton;
struct StationContext;

// The colour pairs of the buttons (face, pressed); empty colours keep the system's.
struct ButtonFaces {
  QColor face;
  QColor pressed;
};
inline const ButtonFaces kYellowFaces{QColor(248, 226, 52), QColor(124, 113, 26)};
inline const ButtonFaces kGreenFaces{QColor(83, 169, 133), QColor(41, 84, 66)};
inline const ButtonFaces kRedFaces{QColor(255, 132, 132), QColor(255, 100, 100)};
inline const QColor kBackdropBlue(kBackdropColour.r, kBackdropColour.g, kBackdropColour.b);
inline const QColor kMenuTextOrange(255, 185, 63);

// Dialog ids of the buttons every framework dialog knows.
constexpr int kIdOk = 1;
constexpr int kIdCancel = 2;

QString ToScreenText(const std::string& cp932);
std::string FromScreenText(const QString& text);

class StationScreen : public QDialog {
  Q_OBJECT

 public:
  enum class Placement { kStationArea, kCentred };
  // What Enter does when the screen itself does not take it.
  // kOkCommand: the framework's default key, Enter as the OK command (id 1).
  enum class EnterRule { kCaptionButton, kSwallow, kTab, kOkCommand };

  StationScreen(StationContext& context, int dialogId, QWidget* parent = nullptr,
                Placement placement = Placement::kStationArea, QSize size = QSize(800, 600));
  ~StationScreen() override;

  CColorButton* button(int id) const;
  QLabel* staticText(int id) const;

 protected:
  StationContext& context() const { return context_; }

  CColorButton* AddButton(int id, const QString& caption, const QRect& geometry,
                          const ButtonFaces& faces, int fontPixels = 20);
  // A menu's buttons from a table; captions in UTF-8.
  struct ButtonRow {
    int id;
    const char* caption;
    QRect geometry;
  };
  void AddButtons(std::initializer_list<ButtonRow> rows, const ButtonFaces& faces, int fontPixels);
  // A hidden button that keys or other buttons trigger by id.
  CColorButton* AddHiddenButton(int id, const QString& caption);
  // A static filled with the screen's static colour; id 0 has no name.
  QLabel* AddStatic(int id, const QString& text, const QRect& geometry, const QColor& textColour,
                    int fontPixels = 20, Qt::Alignment alignment = Qt::AlignCenter);
  void SetStaticFill(const QColor& fill) { staticFill_ = fill; }
  // Loads a picture of the picture folder, painted full size at the top-left corner.
  void LoadBackground(const std::string& cp932Name);
  void SetBackgroundColour(const QColor& colour);
  void SetEnterRule(EnterRule rule) { enterRule_ = rule; }

  // The screen's own keys, looked at before the routing by caption. True when taken.
  virtual bool OnKey(QKeyEvent* event);
  // Esc when no button names it: the Cancel command (id 2).
  virtual void OnEscape() { OnCommand(kIdCancel); }
  // Whether Shift is held for the command being run, from a key or a click.
  bool ShiftHeld() const;
  // The command of a button, from a click, a routed key or another command.
  virtual void OnCommand(int id);

  void ShowMessage(const QString& text, const QString& caption, QMessageBox::Icon icon);
  // For a tool that this version does not have yet: the teacher is told so
  // rather than left wondering why a button does nothing.
  void TellNotAvailableYet();

  // Sounds of the sound folder by file name (UTF-8); a missing file or device is silent.
  void PlaySoundToEnd(const std::string& fileName);
  void StartSound(const std::string& fileName);

  static QFont ScreenFont(int pixels);

  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  bool RouteKey(QKeyEvent* event);
  bool RouteByCaption(QKeyEvent* event);
  CColorButton* ButtonNamingKey(const QString& keyName) const;
  std::string SoundPath(const std::string& fileName) const;

  StationContext& context_;
  DibImage background_;
  QColor staticFill_ = kBackdropBlue;
  EnterRule enterRule_ = EnterRule::kCaptionButton;
  bool routing_ = false;
  Qt::KeyboardModifiers routingModifiers_;
};

}  // namespace kalvora
