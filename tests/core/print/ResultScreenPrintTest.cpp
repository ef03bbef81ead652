/*
 * Checks the order of steps when one certificate is printed from the result screen, and when the
 * pending result is marked as printed. FakeJob stands in for the printer and adds a letter to a
 * string for each call, and the marking callback adds its own letter to the same string. One
 * comparison therefore shows which steps ran and in what order. The tests then make the dialog,
 * the end of the document, the pending path or the grade fail the conditions for marking.
 */
#include "core/print/ResultScreenPrint.h"

#include <gtest/gtest.h>

#include "core/print/PrintTestText.h"

namespace kalvora {
namespace {

using test::Sj;

// Records the calls of a print action; the dialog and the document end as told.
class FakeJob : public CertificateJob {
 public:
  void Prepare() override { calls += "P"; }
  void LoadLayout() override { calls += "L"; }
  bool BeginDocument() override {
    calls += "B";
    return confirm;
  }
  bool PrintCertificate(const CandidateRecord& data) override {
    calls += "C";
    printed.push_back(data);
    return true;
  }
  bool EndDocument() override {
    calls += "E";
    return finish;
  }
  void AbortDocument() override { calls += "A"; }
  void FollowUp() override { calls += "F"; }
  // The answers of BeginDocument and EndDocument. Both default to success, so a test changes only
  // the step that it wants to fail.
  bool confirm = true;
  bool finish = true;
  std::string calls;
  std::vector<CandidateRecord> printed;
};

// Holds a request that prints and marks successfully as it stands. The candidate has no issue
// date, because that is to come from today.
class ResultScreenPrint : public ::testing::Test {
 protected:
  ResultScreenPrint() {
    request_.candidate.schoolNumber = "0123";
    request_.candidate.schoolName = "ABC";
    request_.candidate.name = Sj("山田太郎");
    request_.candidate.birthDate = "2012. 4. 5";
    request_.candidate.grade = Sj("３級");
    request_.today = {2009, 4, 5};
    request_.setNumber = 3;
    request_.lowestCertificateKyu = "10";
    request_.pendingPath = "/data/S0001.dat";
  }
  ResultScreenPrintOutcome Run() {
    // The callback records path and text joined by a bar and adds M to the job's letters, which
    // places the marking among the printer calls.
    return PrintResultCertificate(request_, job_,
                                  [this](const std::string& path, const std::string& text) {
                                    appended.push_back(path + "|" + text);
                                    job_.calls += "M";
                                    return 1;
                                  });
  }
  ResultScreenPrintRequest request_;
  FakeJob job_;
  std::vector<std::string> appended;
};

TEST_F(ResultScreenPrint, ConfirmedPrintMarksThePendingResult) {
  auto outcome = Run();
  // Marked once the printer took it, then the job is followed at the printer.
  EXPECT_EQ(job_.calls, "PLBCEMF");
  ASSERT_EQ(job_.printed.size(), 1u);
  // Filled in from the request's today, with month and day padded to two places.
  EXPECT_EQ(job_.printed[0].issueDate, "2009. 4. 5");
  EXPECT_EQ(job_.printed[0].name, request_.candidate.name);
  EXPECT_TRUE(outcome.attempted);
  EXPECT_TRUE(outcome.printed);
  EXPECT_TRUE(outcome.marked);
  EXPECT_EQ(appended, std::vector<std::string>{"/data/S0001.dat|\x8d\xcf"});
}

// The preparation and the layout come before the dialog, so they have run even when it is
// cancelled. Nothing after B may follow, neither an abort nor a follow-up.
TEST_F(ResultScreenPrint, CancelledDialogCountsAnAttemptButMarksNothing) {
  job_.confirm = false;
  auto outcome = Run();
  EXPECT_EQ(job_.calls, "PLB");
  EXPECT_TRUE(outcome.attempted);
  EXPECT_FALSE(outcome.printed);
  EXPECT_TRUE(appended.empty());
}

// The certificate was drawn, but the document failed at its end. The result must stay unmarked,
// and the job is not followed up.
TEST_F(ResultScreenPrint, DocumentThePrinterDidNotTakeIsNotMarked) {
  job_.finish = false;
  auto outcome = Run();
  EXPECT_EQ(job_.calls, "PLBCE");
  EXPECT_FALSE(outcome.printed);
  EXPECT_TRUE(appended.empty());
}

// An empty path means that there is no pending result to mark; the print itself still counts as a
// success.
TEST_F(ResultScreenPrint, NoPendingFileNoMark) {
  request_.pendingPath.clear();
  auto outcome = Run();
  EXPECT_TRUE(outcome.printed);
  EXPECT_FALSE(outcome.marked);
  EXPECT_TRUE(appended.empty());
}

// The grade is checked before any call to the job. A dan grade is refused by the mode, and １５級
// because 15 is above the lowest printable kyu of 10: a larger kyu number is a lower grade.
TEST_F(ResultScreenPrint, RefusedGradesOpenNoDialogAndCountNoAttempt) {
  struct Case {
    const char* grade;
    GradeMode mode;
    CertificateRefusal expected;
  } cases[] = {
      {"初段", GradeMode::kNoDanCertificates, CertificateRefusal::kDanGrade},
      {"１５級", GradeMode::kAll, CertificateRefusal::kLowKyu},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.grade);
    request_.candidate.grade = Sj(c.grade);
    request_.gradeMode = c.mode;
    auto outcome = Run();
    EXPECT_EQ(outcome.refusal, c.expected);
    EXPECT_FALSE(outcome.attempted);
  }
  // The job is shared by both cases, so the empty string covers the two of them. This has to be
  // checked before the run below adds its letters.
  EXPECT_EQ(job_.calls, "");
  EXPECT_TRUE(appended.empty());

  // The grade and mode of the last case still apply, so only the limit changes: 15 is within 20.
  request_.lowestCertificateKyu = "20";  // １５級 prints now
  EXPECT_TRUE(Run().printed);
}

}  // namespace
}  // namespace kalvora
