// The exam engine on the real display: digits from the exam pictures reach the
// front page, frame texts are painted into their picture, keys map to the run.
#include <gtest/gtest.h>

#include "../../core/exam/ExamFakes.h"
#include "core/exam/ExamEngine.h"
#include "core/exam/ExamFrameTexts.h"
#include "media/CDirectDraw.h"
#include "media/ExamPictures.h"
#include "support/TempDir.h"
#include "ui/app/ExamDisplayAdapter.h"
#include "ui/app/ExamKeyMap.h"

namespace kalvora {
namespace {

// A display with the pictures the tests need, each a plain colour.
struct RealDisplay {
  CDirectDraw directDraw;
  ExamPictures pictures{directDraw};
  std::unique_ptr<ExamDisplayAdapter> display;

  RealDisplay() {
    test::TempDir none;
    EXPECT_EQ(pictures.LoadImages(DisplayMode::kFull, {}, none.Path("PNG"), QSize(800, 600)), 1);
    for (int d = 0; d < 10; ++d) Make(FlashDigitPicture(d), 150, 250, QColor(0, 200, d));
    Make(ExamPicture::kTextFrame, 600, 240, Qt::white);
    Make(ExamPicture::kAnswerFrame, 770, 400, QColor(0, 200, 0));
    display = std::make_unique<ExamDisplayAdapter>(directDraw, pictures);
  }
  void Make(ExamPicture p, int w, int h, QColor colour) {
    CDDSurface& s = pictures.Picture(p);
    ASSERT_EQ(s.Create(directDraw, w, h), DDResult::kOk);
    s.image().fill(colour);
    s.SetVisible(true);
  }
  QColor Front(int x, int y) const { return directDraw.frontBuffer().pixelColor(x, y); }
};

// Pixels near the given colour inside a rectangle (text is antialiased).
int CountColour(const QImage& image, QRect r, QColor colour) {
  int n = 0;
  for (int y = r.top(); y <= r.bottom(); ++y) {
    for (int x = r.left(); x <= r.right(); ++x) {
      const QColor c = image.pixelColor(x, y);
      n += std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
               std::abs(c.blue() - colour.blue()) <
           120;
    }
  }
  return n;
}

TEST(ExamAdapters, KeysOfTheExamRun) {
  EXPECT_EQ(ExamKeyFor(Qt::Key_7), ExamKey::Digit(7));
  EXPECT_EQ(ExamKeyFor(Qt::Key_0), ExamKey::Digit(0));
  EXPECT_EQ(ExamKeyFor(Qt::Key_Minus), ExamKey{ExamKey::kMinus});
  EXPECT_EQ(ExamKeyFor(Qt::Key_Enter), ExamKey{ExamKey::kEnter});
  EXPECT_EQ(ExamKeyFor(Qt::Key_Return), ExamKey{ExamKey::kEnter});
  EXPECT_EQ(ExamKeyFor(Qt::Key_Backspace), ExamKey{ExamKey::kBackspace});
  EXPECT_EQ(ExamKeyFor(Qt::Key_Delete), ExamKey{ExamKey::kDelete});
  EXPECT_EQ(ExamKeyFor(Qt::Key_F5), ExamKey{ExamKey::kF5});
  EXPECT_EQ(ExamKeyFor(Qt::Key_F6), ExamKey{ExamKey::kF6});
  EXPECT_EQ(ExamKeyFor(Qt::Key_Escape), ExamKey{ExamKey::kEscape});
  for (int other : {Qt::Key_A, Qt::Key_Plus, Qt::Key_F7, Qt::Key_Space, Qt::Key_Tab})
    EXPECT_FALSE(ExamKeyFor(other)) << other;
}

// Shift held while typing the answer still types the digit or minus of the key.
TEST(ExamAdapters, ShiftedDigitAndMinusKeysStillType) {
  struct Case {
    int qtKey;
    uint32_t keyCode;  // X key code; 0 where the window system gives none
    std::optional<ExamKey> expected;
  };
  const Case cases[] = {
      // The physical key decides, whatever the layout's symbol.
      {Qt::Key_Exclam, 10, ExamKey::Digit(1)},
      {Qt::Key_At, 11, ExamKey::Digit(2)},  // a US keyboard
      {Qt::Key_ParenLeft, 17, ExamKey::Digit(8)},
      {Qt::Key_ParenRight, 19, ExamKey::Digit(0)},
      {Qt::Key_Underscore, 20, ExamKey{ExamKey::kMinus}},
      {Qt::Key_Equal, 20, ExamKey{ExamKey::kMinus}},  // a Japanese keyboard
      {Qt::Key_5, 14, ExamKey::Digit(5)},
      {Qt::Key_A, 38, std::nullopt},
      // No key code: the Japanese layout's symbols.
      {Qt::Key_Exclam, 0, ExamKey::Digit(1)},
      {Qt::Key_QuoteDbl, 0, ExamKey::Digit(2)},
      {Qt::Key_ParenRight, 0, ExamKey::Digit(9)},
      {Qt::Key_Equal, 0, ExamKey{ExamKey::kMinus}},
      {Qt::Key_Return, 0, ExamKey{ExamKey::kEnter}},
      {Qt::Key_Plus, 0, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ExamKeyFor(c.qtKey, Qt::ShiftModifier, c.keyCode), c.expected)
        << c.qtKey << " " << c.keyCode;
  }
  // Without Shift the symbols stay other keys.
  EXPECT_FALSE(ExamKeyFor(Qt::Key_Exclam));
  EXPECT_FALSE(ExamKeyFor(Qt::Key_Equal));
}

TEST(ExamAdapters, FlashedNumbersReachTheFrontPage) {
  RealDisplay real;
  test::FakeClock clock;
  test::RecordingSound sound(clock);
  test::FakeScreens screens;
  test::FakeQuestions questions;
  questions.header.questionsPerTest = 1;
  questions.spec.numberCount = 2;
  questions.spec.totalMs = 1000;
  questions.test = {test::MakeQuestion({4, 9})};
  ExamEngine engine({clock, *real.display, sound, screens, questions}, {});
  ASSERT_TRUE(engine.ExamStart(Utf8ToCp932("１級")));
  engine.EnterExamRun();
  engine.ExamStep();
  engine.ExamStep();
  clock.now = engine.NextDueTime().value_or(clock.now);  // the loop's wait for number 1
  engine.ExamStep();                                     // number 1
  // One-digit numbers: the ones digit at (335, 175) in mode 0.
  EXPECT_EQ(real.Front(335 + 75, 175 + 125), QColor(0, 200, 4));
  EXPECT_EQ(real.Front(200, 175 + 125), QColor(Qt::black));
  EXPECT_EQ(real.display->parity(), real.directDraw.parity()) << "one parity for both";
}

TEST(ExamAdapters, FrameTextsArePaintedIntoTheFramePicture) {
  RealDisplay real;
  real.display->Clear();
  real.display->DrawFrame(FramePicture::kTextFrame, LateErrorTexts(DisplayMode::kFull, 4));
  real.display->Flip();
  const QImage& front = real.directDraw.frontBuffer();
  const QFontMetrics metrics(real.display->frameFont());
  const int h = metrics.height();
  // The frame sits at (100, 180); the red title at (10, 40) inside it.
  EXPECT_GT(CountColour(front, QRect(110, 220, 100, h), Qt::red), 20);
  EXPECT_EQ(real.Front(99, 179), QColor(Qt::black)) << "outside the frame";
  // Last line: the black sentence stays visible beside the blue "Esc：".
  const int cell = metrics.horizontalAdvance(QChar(' '));
  const QRect sentence(220, 315, 30 * cell, h);
  const QRect gap(220 + 34 * cell, 315, 5 * cell, h);
  EXPECT_GT(CountColour(front, sentence, Qt::black), 50);
  EXPECT_GT(CountColour(front, gap, Qt::blue), 10);
  EXPECT_EQ(CountColour(front, sentence, Qt::blue), 0);

  // The answer status: white on black, replaced at the next pass.
  real.display->DrawFrame(FramePicture::kAnswerFrame,
                          AnswerStatusTexts(DisplayMode::kFull, 5, std::nullopt));
  real.display->Flip();
  const QRect status(15 + 250, 100 + 70, 57 * cell, h);
  EXPECT_GT(CountColour(real.directDraw.frontBuffer(), status, Qt::white), 20);
  EXPECT_EQ(CountColour(real.directDraw.frontBuffer(), status, QColor(0, 200, 0)), 0)
      << "the blank line covers the whole status";
}

}  // namespace
}  // namespace kalvora
