// Shows one picture of the exam screen full screen, for looking at the artwork
// and the layout as a candidate would see them:
//   kalvora-number-preview <picture folder> <mode 0..3> <item> [milliseconds]
// item: a flashed number ("305", "-58", with "n" before it for a question that
// has negatives: "n305"), "answer:-1234", or "bead:7".
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/app/DisplayGeometry.h"
#include "core/exam/NumberLayout.h"
#include "media/CDirectDraw.h"
#include "media/ExamPictures.h"

namespace {

using namespace kalvora;

FlashedNumber NumberOf(std::string text) {
  FlashedNumber n;
  if (!text.empty() && text[0] == 'n') {
    n.questionHasNegative = true;
    text.erase(0, 1);
  }
  n.value = std::atoi(text.c_str());
  const int a = std::abs(n.value);
  n.ones = a % 10;
  n.tens = a >= 10 ? a / 10 % 10 : kNoDigit;
  n.upper = a >= 100 ? a / 100 : kNoDigit;
  n.digits = a >= 100 ? 3 : a >= 10 ? 2 : 1;
  n.questionHasNegative = n.questionHasNegative || n.value < 0;
  return n;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s <picture folder> <mode> <item> [ms]\n", argv[0]);
    return 2;
  }
  QApplication app(argc, argv);
  const DisplayMode mode = static_cast<DisplayMode>(std::atoi(argv[2]));
  const std::string item = argv[3];
  const int ms = argc > 4 ? std::atoi(argv[4]) : 3000;

  QScreen* screen = QGuiApplication::primaryScreen();
  const Size screenSize{screen->size().width(), screen->size().height()};
  const Size play = mode == DisplayMode::kH768    ? Size{1024, 768}
                    : mode == DisplayMode::kH1024 ? Size{1280, 1024}
                                                  : Size{800, 600};
  const FrameGeometry g = ComputeFrameGeometry({mode, play}, screenSize);

  CDirectDraw display;
  ExamPictures pictures(display);
  if (!pictures.LoadImages(mode, g.playAreaOffset, argv[1], screen->size(),
                           [](const QString& m) { std::fprintf(stderr, "%s\n", qPrintable(m)); })) {
    return 1;
  }
  display.ShowFullScreen(screen);
  display.Clear();
  if (item.rfind("answer:", 0) == 0) {
    display.Draw(pictures.Picture(ExamPicture::kAnswerFrame));
    pictures.DrawAnswer(item.substr(7));
  } else if (item.rfind("bead:", 0) == 0) {
    FlashedNumber n = NumberOf(item.substr(5));
    n.asBead = true;
    pictures.DrawFlashNumber(n);
  } else {
    pictures.DrawFlashNumber(NumberOf(item));
  }
  display.Flip();
  QTimer::singleShot(ms, &app, &QApplication::quit);
  return app.exec();
}
