#pragma once
// The result screen on a station with a registered student who sat １５級.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "core/app/StationPaths.h"
#include "core/store/ChallengeGrade.h"
#include "ui/screens/CDialogEnd.h"
#include "ui/screens/ScreenTestKit.h"

namespace kalvora::test {

class ResultScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fx.bank.SetInfo(info));
    fx.Register("山田 花子", "2006. 4. 1", "１５級");
    fx.context.candidate = fx.Student("山田 花子", "2006. 4. 1");
    fx.context.candidate.schoolName = fx.settings.schoolName;
    fx.context.candidate.schoolNumber = fx.settings.schoolNumber;
    fx.context.candidate.grade = Utf8ToCp932("１５級");
    fx.context.candidateFlag = 1;
    // Certificates go to PDF files in the station folder instead of a printer.
    fx.config.certificatePdfFolder = "pdf";
    fx.dir.Write(std::string(paths::kConfigFolder) + "/" + paths::kInitDat, "");
  }

  // Runs the result screen; `drive` acts on it, then Esc closes it.
  void Run(int correct, std::function<void(CDialogEnd*)> drive = nullptr) {
    fx.context.correctCount = correct;
    screen = std::make_unique<CDialogEnd>(fx.context);
    test::ExecDriven<CDialogEnd>(*screen, [&](CDialogEnd* s) {
      if (drive) drive(s);
      QTest::keyClick(s, Qt::Key_Escape);
    });
  }

  std::vector<ResultRecord> Book() { return fx.store.ReadResultLines(fx.context.candidate); }
  std::string NextChallenge() {
    return Cp932ToUtf8(fx.store.CurrentChallengeGrade(fx.context.candidate,
                                                      ChallengeGradeCap(0, info.entryCount)));
  }

  test::StationFixture fx;
  test::MessageBoxAnswerer boxes;
  ProblemSetInfo info;
  std::unique_ptr<CDialogEnd> screen;
};

}  // namespace kalvora::test
