#pragma once
// Assembles one test from the question generator: designated questions in
// random slots (pass B), all questions distinct (pass C), or, as the fallback,
// only neighbouring questions distinct (pass A).
#include <array>
#include <string>

#include "core/platform/Clock.h"
#include "core/problems/generators/QuestionGenerator.h"

namespace kalvora {

constexpr int kRefusedAttemptsPerSlot = 200;

// How long one test build may take, on the exam clock. Some grade lines are so
// hard to fill that the attempt bounds alone would let a build run for seconds.
struct GenerationBudget {
  Clock* clock = nullptr;  // none: no time bound
  uint32_t ms = 0;
};

using GeneratedTest = std::array<Question, kMaxQuestionsPerTest>;

struct GenerationStats {
  char pass = 0;             // 'A', 'B' or 'C': the pass that filled the test
  bool fellBackToA = false;  // pass B or C gave up after 200 refusals for a slot
  int refusedAttempts = 0;   // questions generated and not taken, all passes
  int failedQuestions = 0;   // of those, questions the generator could not build
  bool timedOut = false;     // the build ran out of its time budget and failed
  uint32_t elapsedMs = 0;    // on the budget's clock; 0 without one
  std::array<bool, kMaxQuestionsPerTest> designatedSlot{};
  std::array<int, kMaxQuestionsPerTest> slotOrder{};  // pass B: slots in the order filled
};

class TestAssembler {
 public:
  TestAssembler(QuestionGenerator& generator, RandomSource& random, GeneratedTest& test,
                GenerationStats& stats, GenerationBudget budget = {})
      : gen_(generator), random_(random), test_(test), stats_(stats), budget_(budget) {}

  // questions: 0..20. designatedFile: the grade's designated file name.
  // False when the test could not be built (within the budget, when given).
  bool Run(int questions, int designatedCount, const std::string& designatedFile);

 private:
  bool PassA();
  bool PassB(int designatedCount);
  bool PassC();
  bool FallBackToA();
  bool Build(int questions, int designatedCount, const std::string& designatedFile);
  // Checked after every generated question, so the draws stay as they were.
  bool OutOfTime();
  // Generates until a question is accepted into the slot; false after 200 refusals.
  template <typename Accept>
  bool FillSlot(int slot, Accept accept);

  QuestionGenerator& gen_;
  RandomSource& random_;
  GeneratedTest& test_;
  GenerationStats& stats_;
  GenerationBudget budget_;
  uint32_t start_ = 0;
  int questions_ = 0;
};

}  // namespace kalvora
