/*
 * Runs a flashing square from a 1 ms timer and keeps the sound cue one flash ahead of it. Tick()
 * compares the clock with the planned times, switches the square and books the next cue. The keys
 * change the offset through SetOffset(), which limits it and passes it to the cues, so the
 * square's timing stays the same and only the sound moves.
 */
#include "ui/app/SoundOffsetTuner.h"

#include <QKeyEvent>
#include <QPainter>
#include <algorithm>

#include "core/app/IniFile.h"
#include "core/app/KenteiConfig.h"
#include "media/SoundCues.h"

namespace kalvora {
namespace {

constexpr int kSquareSide = 240;
constexpr int kTextHeight = 200;
// The first flash comes this long after the window opens: time for it to map.
constexpr uint32_t kFirstFlashMs = 800;

bool Reached(uint32_t now, uint32_t due) {
  // The unsigned difference is read as signed: now 5 and due 4294967290 give 11, so the time is
  // reached, while now 100 and due 900 give -800. This holds while the two are less than about 24
  // days apart.
  return static_cast<int32_t>(now - due) >= 0;  // the clock wraps
}

}  // namespace

SoundOffsetTuner::SoundOffsetTuner(SoundCues& cues, Clock& clock, std::string iniPath, int offsetMs,
                                   QWidget* parent)
    : QWidget(parent), cues_(cues), clock_(clock), iniPath_(std::move(iniPath)), offsetMs_(0) {
  setWindowTitle(QStringLiteral("Kalvora SoundOffsetMs"));
  setFocusPolicy(Qt::StrongFocus);
  // Goes through SetOffset so that the start value is limited too, and reaches the cues before the
  // first one is booked.
  SetOffset(offsetMs);
  nextFlash_ = clock_.NowMs() + kFirstFlashMs;
  cues_.NumberShownAt(nextFlash_);
  timer_.setTimerType(Qt::PreciseTimer);
  timer_.setInterval(1);
  connect(&timer_, &QTimer::timeout, this, [this] { Tick(); });
  timer_.start();
}

// Each flash asks for the next one's cue, a whole period ahead of it.
void SoundOffsetTuner::Tick() {
  const uint32_t now = clock_.NowMs();
  if (!shown_ && Reached(now, nextFlash_)) {
    shown_ = true;
    ++flashes_;
    // repaint() draws at once, where update() would wait for the event loop and show the square
    // late.
    repaint();
    flashEnd_ = nextFlash_ + kFlashMs;
    // Counted from the planned time and not from now, so late ticks don't add up: a flash due at
    // 1800 but handled at 1803 still puts the next at 2800.
    nextFlash_ += kPeriodMs;
    cues_.NumberShownAt(nextFlash_);
  } else if (shown_ && Reached(now, flashEnd_)) {
    shown_ = false;
    repaint();
  }
}

void SoundOffsetTuner::SetOffset(int ms) {
  offsetMs_ = std::clamp(ms, kSoundOffsetMinMs, kSoundOffsetMaxMs);
  cues_.SetExtraDelayMs(offsetMs_);
  update();
}

void SoundOffsetTuner::Save() {
  // The window closes whether or not the write succeeded; saved() tells which.
  saved_ = WriteIniValue(iniPath_, kKenteiSection, kSoundOffsetKey, std::to_string(offsetMs_));
  close();
}

void SoundOffsetTuner::keyPressEvent(QKeyEvent* event) {
  const int step = event->modifiers() & Qt::ShiftModifier ? 1 : kStepMs;
  switch (event->key()) {
    case Qt::Key_Right:
      SetOffset(offsetMs_ + step);
      break;
    case Qt::Key_Left:
      SetOffset(offsetMs_ - step);
      break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      Save();
      break;
    case Qt::Key_Escape:
      close();
      break;
    default:
      QWidget::keyPressEvent(event);
  }
}

void SoundOffsetTuner::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::black);
  // The square in the middle of what the text leaves free below it.
  const QRect free = rect().adjusted(0, kTextHeight, 0, 0);
  if (shown_) {
    // In a window of 640 × 600 the free part starts at y 200 and its centre is (319, 399), so the
    // square starts at (199, 279).
    p.fillRect(QRect(free.center().x() - kSquareSide / 2, free.center().y() - kSquareSide / 2,
                     kSquareSide, kSquareSide),
               Qt::white);
  }
  p.setPen(Qt::white);
  QFont font = p.font();
  font.setPixelSize(22);
  p.setFont(font);
  const QString text =
      QStringLiteral(
          "SoundOffsetMs = %1 ms\n\n"
          "音が四角より遅く聞こえるとき →、早いとき ←(Shift: 1 ms)\n"
          "The click comes after the square: →; before it: ← (Shift: 1 ms)\n"
          "Enter: 保存 save    Esc: 終了 quit")
          .arg(offsetMs_ > 0 ? QStringLiteral("+%1").arg(offsetMs_) : QString::number(offsetMs_));
  p.drawText(QRect(20, 20, width() - 40, kTextHeight - 20),
             Qt::AlignTop | Qt::AlignHCenter | Qt::TextWordWrap, text);
}

}  // namespace kalvora
