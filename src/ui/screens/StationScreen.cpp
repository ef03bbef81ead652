/*
 * Provides the common base of the station's dialogs: controls found by number, a painted
 * background and one route for keys. While a screen is shown it filters the events of the whole
 * application, so a key press reaches RouteKey before the focused control. The derived OnKey has
 * the first say, then the Enter rule, then a button whose caption names the key, then OnEscape.
 * Button clicks and caption keys both end in OnCommand, where derived screens do their work.
 */
#include "ui/screens/StationScreen.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScreen>

#include "core/platform/Memory.h"
#include "core/text/Cp932.h"
#include "media/SoundFilePlayer.h"
#include "ui/app/StationContext.h"
#include "ui/controls/CColorButton.h"
#include "ui/controls/StationMessage.h"

namespace kalvora {
namespace {

// The caption part that names a key: "(F8)", "(Enter)", "(Esc)".
QString KeyName(const QKeyEvent* e) {
  // Modifiers play no part, so F12 and Shift+F12 both give "(F12)"; the offset from F1 is 11, plus
  // 1. A key without a name gives an empty string.
  const int key = e->key();
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
    return QStringLiteral("(F%1)").arg(key - Qt::Key_F1 + 1);
  if (key == Qt::Key_Return || key == Qt::Key_Enter) return QStringLiteral("(Enter)");
  if (key == Qt::Key_Escape) return QStringLiteral("(Esc)");
  return QString();
}

}  // namespace

QString ToScreenText(const std::string& cp932) {
  return QString::fromStdString(Cp932ToUtf8(cp932));
}

std::string FromScreenText(const QString& text) {
  return Utf8ToCp932(text.toStdString());
}

StationScreen::StationScreen(StationContext& context, int dialogId, QWidget* parent,
                             Placement placement, QSize size)
    : QDialog(parent), context_(context) {
  setObjectName(QString::number(dialogId));
  setModal(true);
  setFont(ScreenFont(16));
  setFixedSize(size);
  if (placement == Placement::kStationArea) {
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    move(context_.dialogOrigin);
  } else {
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint);
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
      // Centres by the full screen geometry: 800 x 600 on a 1920 x 1080 screen at the origin has
      // its centre at (959, 539) and is placed at (559, 239).
      move(screen->geometry().center() - QPoint(size.width() / 2, size.height() / 2));
    }
  }
}

StationScreen::~StationScreen() {
  // Covers a screen destroyed while still visible, when hideEvent of this class can no longer run.
  qApp->removeEventFilter(this);
  // The screen's own data (a list screen's table of every book) is gone by
  // now: what it freed goes back to the system, not to the next screen.
  ReturnFreedMemory();
}

QFont StationScreen::ScreenFont(int pixels) {
  QFont f(QStringLiteral("ＭＳ Ｐゴシック"));
  // Sized in pixels, not points, because the controls have fixed pixel geometries and the text
  // must fit them at any screen resolution setting.
  f.setPixelSize(pixels);
  return f;
}

CColorButton* StationScreen::AddButton(int id, const QString& caption, const QRect& geometry,
                                       const ButtonFaces& faces, int fontPixels) {
  auto* b = new CColorButton(caption, this);
  // The object name is the decimal id, and button() finds the control by it, so an id should be
  // unique among the buttons of a screen.
  b->setObjectName(QString::number(id));
  b->setGeometry(geometry);
  b->setFont(ScreenFont(fontPixels));
  if (faces.face.isValid()) b->SetFaces(faces.face, faces.pressed);
  connect(b, &QPushButton::clicked, this, [this, id] { OnCommand(id); });
  return b;
}

void StationScreen::AddButtons(std::initializer_list<ButtonRow> rows, const ButtonFaces& faces,
                               int fontPixels) {
  for (const ButtonRow& r : rows)
    AddButton(r.id, QString::fromUtf8(r.caption), r.geometry, faces, fontPixels);
}

CColorButton* StationScreen::AddHiddenButton(int id, const QString& caption) {
  auto* b = new CColorButton(caption, this);
  b->setObjectName(QString::number(id));
  // Hidden buttons are passed over by the caption lookup, so a key name in their text has no
  // effect while they stay hidden.
  b->hide();
  connect(b, &QPushButton::clicked, this, [this, id] { OnCommand(id); });
  return b;
}

QLabel* StationScreen::AddStatic(int id, const QString& text, const QRect& geometry,
                                 const QColor& textColour, int fontPixels,
                                 Qt::Alignment alignment) {
  auto* label = new QLabel(text, this);
  if (id != 0) label->setObjectName(QString::number(id));
  label->setGeometry(geometry);
  label->setFont(ScreenFont(fontPixels));
  label->setAlignment(alignment);
  // Names and other data are shown literally; Qt would otherwise guess the format and could read
  // markup in them.
  label->setTextFormat(Qt::PlainText);
  label->setAutoFillBackground(true);
  QPalette pal = label->palette();
  // The fill colour is taken when the label is made, so a later change of staticFill_ does not
  // reach existing labels.
  pal.setColor(QPalette::Window, staticFill_);
  pal.setColor(QPalette::WindowText, textColour);
  label->setPalette(pal);
  return label;
}

CColorButton* StationScreen::button(int id) const {
  // Only direct children are searched. Nested screens are children of this one and reuse ids such
  // as 1031, so a deeper search could return their controls. An unknown id gives null.
  return findChild<CColorButton*>(QString::number(id), Qt::FindDirectChildrenOnly);
}

QLabel* StationScreen::staticText(int id) const {
  return findChild<QLabel*>(QString::number(id), Qt::FindDirectChildrenOnly);
}

void StationScreen::LoadBackground(const std::string& cp932Name) {
  background_.LoadPng((context_.pictureFolder + "/").toStdString() + Cp932ToUtf8(cp932Name));
  update();
}

void StationScreen::SetBackgroundColour(const QColor& colour) {
  QPalette pal = palette();
  pal.setColor(QPalette::Window, colour);
  setPalette(pal);
}

void StationScreen::paintEvent(QPaintEvent* event) {
  QDialog::paintEvent(event);
  // Without a loaded picture the window keeps its palette colour.
  if (background_.isNull()) return;
  QPainter p(this);
  background_.Draw(p, 0, 0);
}

void StationScreen::showEvent(QShowEvent* event) {
  // Keys are looked at before any control of this screen sees them.
  qApp->installEventFilter(this);
  QDialog::showEvent(event);
}

void StationScreen::hideEvent(QHideEvent* event) {
  qApp->removeEventFilter(this);
  QDialog::hideEvent(event);
}

bool StationScreen::eventFilter(QObject* watched, QEvent* event) {
  // Qt delivers a key press to the native window object and then to a widget; only the widget
  // delivery counts, so one press is not routed twice.
  if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
  auto* widget = static_cast<QWidget*>(watched);
  if (widget->window() != this) return false;  // a nested screen or message box has its own
  return RouteKey(static_cast<QKeyEvent*>(event));
}

void StationScreen::keyPressEvent(QKeyEvent* event) {
  // Keys that reach the dialog itself went through the routing already; the
  // framework's own Enter and Esc handling must not run a second time.
  event->accept();
}

bool StationScreen::RouteKey(QKeyEvent* event) {
  // OnCommand can run inside this call through a button click. ShiftHeld then answers from the
  // modifiers of this key event, not from a keyboard state that may have changed since.
  routing_ = true;
  routingModifiers_ = event->modifiers();
  const bool taken = OnKey(event) || RouteByCaption(event);
  routing_ = false;
  return taken;
}

bool StationScreen::RouteByCaption(QKeyEvent* event) {
  const int key = event->key();
  const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
  // Any rule other than kCaptionButton takes Enter completely, even when a visible button has
  // "(Enter)" in its caption.
  if (enter && enterRule_ != EnterRule::kCaptionButton) {
    if (enterRule_ == EnterRule::kTab) focusNextChild();
    if (enterRule_ == EnterRule::kOkCommand) OnCommand(kIdOk);
    return true;
  }
  const QString name = KeyName(event);
  if (CColorButton* b = name.isEmpty() ? nullptr : ButtonNamingKey(name)) {
    b->click();
    return true;
  }
  // Reached only when no visible, enabled button names Esc.
  if (key == Qt::Key_Escape) {
    OnEscape();
    return true;
  }
  return enter;  // never the framework's default button
}

// Returns the first match among the visible and enabled buttons, in child order. The brackets
// belong to the search text, so "(F1)" does not match a caption with "(F12)".
CColorButton* StationScreen::ButtonNamingKey(const QString& keyName) const {
  for (CColorButton* b : findChildren<CColorButton*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (!b->isHidden() && b->isEnabled() && b->text().contains(keyName)) return b;
  }
  return nullptr;
}

bool StationScreen::OnKey(QKeyEvent*) {
  return false;
}

void StationScreen::OnCommand(int) {}

bool StationScreen::ShiftHeld() const {
  // Outside key routing, as with a mouse click, the present keyboard state decides.
  const Qt::KeyboardModifiers m =
      routing_ ? routingModifiers_ : QGuiApplication::keyboardModifiers();
  return m.testFlag(Qt::ShiftModifier);
}

void StationScreen::ShowMessage(const QString& text, const QString& caption,
                                QMessageBox::Icon icon) {
  ShowStationMessage(this, text, caption, icon);
}

void StationScreen::TellNotAvailableYet() {
  ShowMessage(QString::fromUtf8("この機能はこの版ではまだ使えません。"), kNoticeCaption,
              QMessageBox::Information);
}

std::string StationScreen::SoundPath(const std::string& fileName) const {
  return (context_.soundFolder + "/").toStdString() + fileName;
}

void StationScreen::PlaySoundToEnd(const std::string& fileName) {
  // Without a sound player in the context the request is dropped silently, here and in StartSound.
  if (context_.sound) context_.sound->PlaySync(SoundPath(fileName));
}

void StationScreen::StartSound(const std::string& fileName) {
  if (context_.sound) context_.sound->PlayAsync(SoundPath(fileName));
}

}  // namespace kalvora
