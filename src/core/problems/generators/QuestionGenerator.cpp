/*
 * Produces one question per call, either the next entry of a shuffled list read from a file or a
 * freshly generated one. SetGrade has to come before LoadDesignated, which checks the list against
 * the current number count and ties it to the current grade. Generate then picks the source and
 * writes into the shared current question, whose sum and digit columns are filled in last.
 */
#include "core/problems/generators/QuestionGenerator.h"

#include <algorithm>

#include "core/app/StationPaths.h"
#include "core/platform/FileSystem.h"
#include "core/problems/files/DesignatedQuestions.h"
#include "core/problems/files/StationFileName.h"
#include "core/problems/generators/AbacusGenerators.h"
#include "core/problems/generators/BalancedGenerator.h"
#include "core/text/Cp932.h"

namespace kalvora {
namespace {

// Generated numbers have one to three digits; other values mean one.
int GeneratedDigits(int digits) {
  return digits == 2 || digits == 3 ? digits : 1;
}

}  // namespace

void QuestionGenerator::Reset(const std::string& dataRoot) {
  dataRoot_ = dataRoot;
  current_ = Question{};
  grade_ = kNoGrade;
  digits_ = 1;
  numberCount_ = 0;
  generatorType_ = 0;
  designatedGrade_ = kNoGrade;
  designated_.clear();
  playOrder_.clear();
  skippedLines_ = 0;
  restarts_ = 0;
}

void QuestionGenerator::SetGrade(const GradeEntry& entry) {
  grade_ = entry.gradeIndex;
  digits_ = entry.digits;
  // A question has 30 number slots; a larger count from a set file is cut there.
  numberCount_ = std::clamp(entry.numberCount, 0, kMaxNumbersPerQuestion);
  generatorType_ = entry.generatorType;
}

bool QuestionGenerator::LoadDesignated(const std::string& fileName) {
  // Dropped first so that each failing return below leaves Generate on generated questions rather
  // than on a half-loaded list.
  DropDesignated();
  designated_.clear();
  skippedLines_ = 0;
  std::string folder = fs::Join(dataRoot_, paths::kDesignatedFolder);
  auto text = fs::ReadFile(FindStationFile(folder, Cp932ToUtf8(fileName)), kDesignatedFileMaxBytes);
  if (!text) return false;
  DesignatedQuestions file = ParseDesignatedText(*text);
  designatedTitle_ = file.title;
  for (auto& numbers : file.questions) {
    if (DesignatedQuestionProblem(numbers, numberCount_)) {
      ++skippedLines_;
    } else {
      designated_.push_back(std::move(numbers));
    }
  }
  if (designated_.empty()) return false;
  // Play order 1..count shuffled with 1-based positions, as the station draws them.
  std::vector<int> order(designated_.size() + 1);
  // Slot 0 is only a filler that lets Shuffle work on 1..count; the copy into playOrder_ leaves it
  // out.
  for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  if (designated_.size() >= 2) random_.Shuffle(order, 1, static_cast<int>(designated_.size()));
  playOrder_.assign(order.begin() + 1, order.end());
  cursor_ = 0;
  designatedGrade_ = grade_;
  return true;
}

void QuestionGenerator::TakeDesignated() {
  size_t index = 0;
  if (designated_.size() > 1) {
    index = static_cast<size_t>(playOrder_[cursor_] - 1);
    // Wraps without a new shuffle: play order 3, 1, 2 takes indexes 2, 0, 1 and then 2 again.
    cursor_ = (cursor_ + 1) % playOrder_.size();
  }
  const auto& numbers = designated_[index];
  for (size_t i = 0; i < numbers.size(); ++i) current_.values[i + 1] = numbers[i];
}

bool QuestionGenerator::Generate() {
  current_ = Question{};
  bool ok = true;
  if (HasDesignated()) {
    TakeDesignated();
  } else {
    GeneratorContext ctx{random_, GeneratedDigits(digits_), numberCount_, current_};
    ok = IsAbacusGeneratorType(generatorType_) ? GenerateAbacusQuestion(generatorType_, ctx)
                                               : GenerateBalanced(ctx);
    restarts_ += ctx.restarts;
  }
  // Runs for a failed question too, so that sum and columns agree with whatever numbers remain and
  // the slots past the count are zeroed.
  FinishQuestion(current_, numberCount_);
  return ok;
}

}  // namespace kalvora
