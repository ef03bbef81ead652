/*
 * Fills a test by rejection: a pass walks the slots, and FillSlot keeps drawing from the generator
 * until the pass's accept check takes a question. Run times the whole build and Build picks the
 * pass; passes B and C start over as pass A when a slot uses up its refusals. The passes write
 * straight into the caller's test and stats, so a failed Run can leave a partly filled test
 * behind.
 */
#include "core/problems/assembly/TestAssembler.h"

#include <algorithm>
#include <numeric>

#include "core/problems/generators/QuestionFill.h"

namespace kalvora {

template <typename Accept>
bool TestAssembler::FillSlot(int slot, Accept accept) {
  for (int refused = 0; refused < kRefusedAttemptsPerSlot; ++refused) {
    // Tested before each draw, so with a clock and a budget of 0 ms the first slot fails without
    // generating anything.
    if (OutOfTime()) return false;
    bool built = gen_.Generate();
    if (built && accept(gen_.Current())) {
      test_[slot] = gen_.Current();
      return true;
    }
    ++stats_.refusedAttempts;
    if (!built) ++stats_.failedQuestions;
  }
  return false;
}

bool TestAssembler::OutOfTime() {
  if (!budget_.clock) return false;
  stats_.elapsedMs = budget_.clock->NowMs() - start_;
  if (stats_.elapsedMs >= budget_.ms) stats_.timedOut = true;
  return stats_.timedOut;
}

bool TestAssembler::Run(int questions, int designatedCount, const std::string& designatedFile) {
  if (budget_.clock) start_ = budget_.clock->NowMs();
  const bool built = Build(questions, designatedCount, designatedFile) && !stats_.timedOut;
  if (budget_.clock) stats_.elapsedMs = budget_.clock->NowMs() - start_;
  return built;
}

bool TestAssembler::Build(int questions, int designatedCount, const std::string& designatedFile) {
  questions_ = std::clamp(questions, 0, kMaxQuestionsPerTest);
  test_.fill(Question{});
  if (gen_.digits() <= 1 && gen_.numberCount() <= 1) return PassA();
  if (designatedCount > 0 && gen_.LoadDesignated(designatedFile)) return PassB(designatedCount);
  return PassC();
}

bool TestAssembler::PassA() {
  stats_.pass = 'A';
  const int n = gen_.numberCount();
  for (int slot = 0; slot < questions_; ++slot) {
    bool ok = FillSlot(
        slot, [&](const Question& q) { return slot == 0 || !SameQuestion(q, test_[slot - 1], n); });
    if (!ok) return false;
  }
  return true;
}

bool TestAssembler::PassB(int designatedCount) {
  stats_.pass = 'B';
  std::array<int, kMaxQuestionsPerTest> order{};
  std::iota(order.begin(), order.end(), 0);
  if (questions_ > 1) {
    for (int i = 0; i < questions_; ++i) {
      // The swaps stay within the first questions_ entries, so these remain a permutation of the
      // slots in use.
      std::swap(order[i], order[random_.PickInRange(0, questions_ - 1, i)]);
    }
  }
  stats_.slotOrder = order;
  const int designated = std::min(designatedCount, questions_);
  for (int p = 0; p < designated; ++p) {
    gen_.Generate();
    test_[order[p]] = gen_.Current();
    stats_.designatedSlot[order[p]] = true;
  }
  gen_.DropDesignated();
  const int n = gen_.numberCount();
  for (int i = designated; i < questions_; ++i) {
    bool ok = FillSlot(order[i], [&](const Question& q) {
      // The slots order[0] to order[i - 1] are already filled, designated ones included. With 5
      // questions and 2 designated, i starts at 2 and the draw is compared with slots order[0] and
      // order[1].
      return std::none_of(order.begin(), order.begin() + i,
                          [&](int slot) { return SameQuestion(q, test_[slot], n); });
    });
    // Running out of refusals leads to the looser pass A. After a timeout that would be useless:
    // timedOut stays set, so FillSlot would stop before its first draw.
    if (!ok) return stats_.timedOut ? false : FallBackToA();
  }
  return true;
}

bool TestAssembler::PassC() {
  stats_.pass = 'C';
  const int n = gen_.numberCount();
  for (int slot = 0; slot < questions_; ++slot) {
    bool ok = FillSlot(slot, [&](const Question& q) {
      return std::none_of(test_.begin(), test_.begin() + slot,
                          [&](const Question& other) { return SameQuestion(q, other, n); });
    });
    if (!ok) return stats_.timedOut ? false : FallBackToA();
  }
  return true;
}

bool TestAssembler::FallBackToA() {
  gen_.DropDesignated();
  test_.fill(Question{});
  // Pass A puts generated questions into these slots, so the marks must go. refusedAttempts and
  // start_ are kept: the counts span both passes, and pass A gets just the time that is left.
  stats_.designatedSlot.fill(false);
  stats_.fellBackToA = true;
  return PassA();
}

}  // namespace kalvora
