/*
 * Hands the question interface's calls on to a ProblemBank unchanged, so results, failures and
 * what happens to the output arguments are the bank's own.
 */
#pragma once
// The problem bank as the exam engine's question source.
#include "core/exam/QuestionSource.h"
#include "core/problems/assembly/ProblemBank.h"

namespace kalvora {

class ProblemBankSource : public QuestionSource {
 public:
  explicit ProblemBankSource(ProblemBank& bank) : bank_(bank) {}

  bool SetInfo(ProblemSetInfo& header) override { return bank_.SetInfo(header); }
  bool LookupExamSpec(GradeIndex grade, ExamSpec& spec) override {
    return bank_.LookupExamSpec(grade, spec);
  }
  bool GenerateTest(GradeIndex grade) override { return bank_.GenerateTest(grade); }
  bool CopyQuestion(int index, Question& question) override {
    return bank_.CopyQuestion(index, question);
  }

 private:
  // Held by reference and not owned, so the bank must outlive this source.
  ProblemBank& bank_;
};

}  // namespace kalvora
