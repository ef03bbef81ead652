#pragma once
// What a whole flash needs without a station folder: questions of random
// numbers of one grade's size, and the exam pictures in plain colours of the
// station's sizes (copying them costs what the real artwork costs). Shared by
// the flash timing benchmark and the Wayland flash program.
#include <QColor>
#include <random>

#include "core/exam/QuestionSource.h"
#include "media/CDirectDraw.h"
#include "media/ExamPictures.h"

namespace kalvora::test {

class RandomQuestions : public QuestionSource {
 public:
  RandomQuestions(int totalMs, int count, int digits, int questions, unsigned seed)
      : random_(seed) {
    info_.questionsPerTest = questions;
    spec_.digits = digits;
    spec_.numberCount = count;
    spec_.totalMs = totalMs;
  }
  bool SetInfo(ProblemSetInfo& info) override {
    info = info_;
    return true;
  }
  bool LookupExamSpec(GradeIndex, ExamSpec& spec) override {
    spec = spec_;
    return true;
  }
  bool GenerateTest(GradeIndex) override { return true; }
  bool CopyQuestion(int, Question& q) override {
    q = Question{};
    int low = 1;
    for (int d = 1; d < spec_.digits; ++d) low *= 10;
    for (int k = 1; k <= spec_.numberCount; ++k) {
      const int v = std::uniform_int_distribution<int>(low, low * 10 - 1)(random_);
      q.values[k] = v;
      q.values[0] += v;
      q.ones[k] = v % 10;
      q.tens[k] = v / 10 % 10;
      q.upper[k] = v / 100 % 10;
    }
    return true;
  }

 private:
  ProblemSetInfo info_;
  ExamSpec spec_;
  std::mt19937 random_;
};

// Only the pictures the station folder did not give.
inline void MakePlainPictures(CDirectDraw& display, ExamPictures& pictures) {
  auto make = [&](ExamPicture p, int w, int h, QColor colour) {
    CDDSurface& s = pictures.Picture(p);
    if (!s.isNull()) return;
    s.Create(display, w, h);
    s.image().fill(colour);
    s.SetVisible(true);
  };
  for (int d = 0; d < 10; ++d) make(FlashDigitPicture(d), 150, 250, QColor(255, 255, 25 * d));
  make(ExamPicture::kFlashMinus, 150, 250, Qt::white);
  for (int d = 0; d < 10; ++d) make(AnswerDigitPicture(d), 80, 131, QColor(25 * d, 255, 255));
  make(ExamPicture::kAnswerMinus, 80, 131, Qt::white);
  make(ExamPicture::kAnswerComma, 80, 131, Qt::white);
  make(ExamPicture::kTextFrame, 600, 240, Qt::white);
  make(ExamPicture::kAnswerFrame, 770, 400, Qt::darkBlue);
}

}  // namespace kalvora::test
