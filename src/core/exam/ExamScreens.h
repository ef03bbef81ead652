#pragma once
// The modal screens the exam engine opens: the start screen before the test and
// the title before each question.
#include <cstdint>
#include <string>

namespace kalvora {

struct TitleInfo {
  int questionNumber = 1;
  int digits = 1;
  int numberCount = 1;
  int totalMs = 0;
  uint32_t displayMs = 0;  // how long the title stays up
  bool operator==(const TitleInfo&) const = default;
};

// A grade line whose test could not be built: the start is refused.
struct GenerationFailure {
  int setNumber = 0;
  std::string setTitle;   // CP932
  std::string gradeText;  // CP932
  bool operator==(const GenerationFailure&) const = default;
};

class ExamScreens {
 public:
  virtual ~ExamScreens() = default;
  // False when the candidate went back to the main menu.
  virtual bool ShowStartScreen() = 0;
  virtual void ShowTitleScreen(const TitleInfo& title) = 0;
  // Tells the teacher why the exam does not start.
  virtual void ShowGenerationFailure(const GenerationFailure& failure) = 0;
};

// Stand-ins that close at once: the test starts and each title is passed over.
class ImmediateExamScreens : public ExamScreens {
 public:
  bool ShowStartScreen() override { return true; }
  void ShowTitleScreen(const TitleInfo&) override {}
  void ShowGenerationFailure(const GenerationFailure&) override {}
};

}  // namespace kalvora
