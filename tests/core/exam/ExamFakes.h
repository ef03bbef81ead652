#pragma once
// Fakes for driving the exam engine pass by pass: a clock that moves only when
// told, and recorders of everything the engine draws, sounds and opens.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/exam/ExamEngine.h"
#include "core/text/Cp932.h"

namespace kalvora::test {

class FakeClock : public Clock {
 public:
  uint32_t now = 100000;
  std::vector<uint32_t> waits;
  uint32_t NowMs() override { return now; }
  void WaitMs(uint32_t ms) override {
    waits.push_back(ms);
    now += ms;
  }
};

struct DisplayEvent {
  enum Kind { kClear, kBackdrop, kFlip, kNumber, kAnswer, kFrame };
  Kind kind = kClear;
  uint32_t time = 0;
  FlashedNumber number;
  std::string answer;
  FramePicture picture = FramePicture::kTextFrame;
  std::vector<FrameText> texts;
};

class RecordingDisplay : public ExamDisplay {
 public:
  explicit RecordingDisplay(FakeClock& clock) : clock_(clock) {}

  std::vector<DisplayEvent> events;
  // Clear "C", backdrop "F", flip "|", number "N", answer "A", frame "T"/"K".
  std::string log;

  void Clear() override { Add(DisplayEvent::kClear, "C"); }
  void FillBackdrop() override { Add(DisplayEvent::kBackdrop, "F"); }
  void DrawFlashNumber(const FlashedNumber& n) override {
    Add(DisplayEvent::kNumber, "N").number = n;
  }
  void DrawAnswer(const std::string& answer) override {
    Add(DisplayEvent::kAnswer, "A").answer = answer;
  }
  void DrawFrame(FramePicture picture, const std::vector<FrameText>& texts) override {
    DisplayEvent& e = Add(DisplayEvent::kFrame, picture == FramePicture::kTextFrame ? "T" : "K");
    e.picture = picture;
    e.texts = texts;
  }

  std::vector<DisplayEvent> Of(DisplayEvent::Kind kind) const {
    std::vector<DisplayEvent> out;
    for (const DisplayEvent& e : events)
      if (e.kind == kind) out.push_back(e);
    return out;
  }
  const DisplayEvent* LastFrame() const {
    for (auto it = events.rbegin(); it != events.rend(); ++it)
      if (it->kind == DisplayEvent::kFrame) return &*it;
    return nullptr;
  }
  void Forget() {
    events.clear();
    log.clear();
  }

 protected:
  void Present() override { Add(DisplayEvent::kFlip, "|"); }

 private:
  DisplayEvent& Add(DisplayEvent::Kind kind, const std::string& code) {
    log += code;
    DisplayEvent& e = events.emplace_back();
    e.kind = kind;
    e.time = clock_.now;
    return e;
  }
  FakeClock& clock_;
};

// Number 1 follows the start cue after this long; the opening sound takes
// this long on the fake clock.
inline constexpr uint32_t kFakeStartCueMs = 1704;
inline constexpr uint32_t kFakeOpeningMs = 800;

class RecordingSound : public ExamSound {
 public:
  explicit RecordingSound(FakeClock& clock) : clock_(clock) {}
  // "number", "start", "cancel", "answer", "opening", "stop".
  std::vector<std::string> log;
  std::vector<uint32_t> numberCueTimes;  // when each number cue is to be heard
  std::vector<uint32_t> startCueTimes;
  uint32_t leadMs = 0;  // what the fake output asks for

  uint32_t CueLeadMs() override { return leadMs; }
  uint32_t StartCueAt(uint32_t at) override {
    log.push_back("start");
    startCueTimes.push_back(at);
    return kFakeStartCueMs;
  }
  void NumberCueAt(uint32_t at) override {
    log.push_back("number");
    numberCueTimes.push_back(at);
  }
  void CancelCues() override { log.push_back("cancel"); }
  void AnswerCue() override { log.push_back("answer"); }
  void ExamOpening() override {
    log.push_back("opening");
    clock_.now += kFakeOpeningMs;
  }
  void Stop() override { log.push_back("stop"); }
  int Count(const std::string& entry) const {
    int n = 0;
    for (const std::string& e : log) n += e == entry;
    return n;
  }

 private:
  FakeClock& clock_;
};

class FakeScreens : public ExamScreens {
 public:
  bool proceed = true;
  int starts = 0;
  std::vector<TitleInfo> titles;
  bool ShowStartScreen() override {
    ++starts;
    return proceed;
  }
  void ShowTitleScreen(const TitleInfo& title) override { titles.push_back(title); }
  std::vector<GenerationFailure> failures;
  void ShowGenerationFailure(const GenerationFailure& failure) override {
    failures.push_back(failure);
  }
};

// A question of the given numbers with its sum and digit columns.
inline Question MakeQuestion(const std::vector<int>& numbers) {
  Question q;
  for (size_t i = 0; i < numbers.size(); ++i) {
    const int v = numbers[i];
    const int a = v < 0 ? -v : v;
    q.values[i + 1] = v;
    q.values[0] += v;
    q.ones[i + 1] = a % 10;
    q.tens[i + 1] = a >= 10 ? a / 10 % 10 : kNoDigit;
    q.upper[i + 1] = a >= 100 ? a / 100 : kNoDigit;
  }
  return q;
}

class FakeQuestions : public QuestionSource {
 public:
  ProblemSetInfo header;
  ExamSpec spec;
  bool specKnown = true;
  bool buildable = true;
  std::vector<Question> test;
  std::vector<GradeIndex> generated;

  bool SetInfo(ProblemSetInfo& h) override {
    h = header;
    return true;
  }
  bool LookupExamSpec(GradeIndex grade, ExamSpec& s) override {
    if (!specKnown) return false;
    s = spec;
    s.gradeIndex = grade;
    return true;
  }
  bool GenerateTest(GradeIndex grade) override {
    generated.push_back(grade);
    return buildable;
  }
  bool CopyQuestion(int index, Question& q) override {
    if (index < 0 || index >= static_cast<int>(test.size())) return false;
    q = test[index];
    return true;
  }
};

// One engine with recording fakes; the helpers drive it as the flow would.
struct ExamRig {
  FakeClock clock;
  RecordingDisplay display{clock};
  RecordingSound sound{clock};
  FakeScreens screens;
  FakeQuestions questions;
  ExamSettings settings;
  std::unique_ptr<ExamEngine> engine;

  // A test of `count` questions, each with these numbers, flashed in totalMs.
  void Define(const std::vector<int>& numbers, int totalMs, int count = 1, int digits = 1) {
    questions.header.questionsPerTest = count;
    questions.header.passMark = count;
    questions.spec.digits = digits;
    questions.spec.numberCount = static_cast<int>(numbers.size());
    questions.spec.totalMs = totalMs;
    questions.test.assign(count, MakeQuestion(numbers));
  }
  ExamEngine& Engine() {
    if (!engine)
      engine = std::make_unique<ExamEngine>(ExamPorts{clock, display, sound, screens, questions},
                                            settings);
    return *engine;
  }
  bool Start(const std::string& gradeUtf8 = "５級") {
    bool proceed = Engine().ExamStart(Utf8ToCp932(gradeUtf8));
    if (proceed) engine->EnterExamRun();
    return proceed;
  }
  ExamStepResult Pass(uint32_t advanceMs = 0) {
    clock.now += advanceMs;
    return engine->ExamStep();
  }
  // Start, the first title and the start cue, and the loop's wait for number
  // 1: the next pass flashes it.
  void StartToFlash() {
    Start();
    Pass();
    Pass();
    if (std::optional<uint32_t> due = engine->NextDueTime()) clock.now = *due;
  }
  // A pass now and then one every millisecond, until the numbers are over or
  // a check failed; the clock stays at the last pass.
  void RunFlash(int maxPasses = 200000) {
    for (int i = 0; i < maxPasses; ++i) {
      Pass();
      if (FlashDone()) break;
      clock.now += 1;
    }
  }
  bool FlashDone() const {
    const ExamEngine& e = *engine;
    return e.flash().numberIndex() > static_cast<unsigned>(questions.spec.numberCount) ||
           e.flash().lateCount() > 0;
  }
  void Type(const std::string& keys) {
    for (char c : keys)
      engine->OnKeyDown(c == '-' ? ExamKey{ExamKey::kMinus} : ExamKey::Digit(c - '0'));
  }
  void Press(ExamKey::Kind kind) { engine->OnKeyDown(ExamKey{kind}); }
};

}  // namespace kalvora::test
