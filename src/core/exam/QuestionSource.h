#pragma once
// Where the exam engine gets the test: the problem set's header, the grade's
// ExamSpec and the generated questions.
#include "core/problems/assembly/ProblemBank.h"
#include "core/problems/generators/Question.h"
#include "core/problems/grades/ExamSpec.h"
#include "core/problems/grades/GradeCatalogue.h"

namespace kalvora {

class QuestionSource {
 public:
  virtual ~QuestionSource() = default;
  // Each returns false on failure and then leaves its output as it was.
  virtual bool SetInfo(ProblemSetInfo& header) = 0;
  virtual bool LookupExamSpec(GradeIndex grade, ExamSpec& spec) = 0;
  virtual bool GenerateTest(GradeIndex grade) = 0;
  virtual bool CopyQuestion(int index, Question& question) = 0;  // index counted from 0
};

}  // namespace kalvora
