#include <gtest/gtest.h>

#include <cstdlib>

#include "core/exam/TimingTraceFile.h"
#include "support/TempDir.h"

namespace kalvora {
namespace {

TEST(TimingTraceFile, NamedByTheEnvironmentAndAppendedPerQuestion) {
  test::TempDir dir;
  unsetenv(kTimingTraceVariable);
  EXPECT_EQ(TimingTraceFile::FromEnvironment(), nullptr);
  setenv(kTimingTraceVariable, "", 1);
  EXPECT_EQ(TimingTraceFile::FromEnvironment(), nullptr);
  const std::string path = dir.Write("trace.txt", "earlier run\n");
  setenv(kTimingTraceVariable, path.c_str(), 1);
  std::unique_ptr<TimingTraceFile> trace = TimingTraceFile::FromEnvironment();
  unsetenv(kTimingTraceVariable);
  ASSERT_NE(trace, nullptr);

  trace->OnFlashScheduling(2, "realtime rr 10, memory locked");
  trace->OnSlotChange(2, 1, 4294967295u, 0);
  trace->OnLateSlot(2, 6, 1000, 1700);
  trace->OnFlashMeasured(2, 10012, 10000);
  EXPECT_EQ(dir.Read("trace.txt"), "earlier run\n");
  trace->OnQuestionEnd();
  trace->OnSlotChange(3, 1, 5, 6);
  trace.reset();  // the last lines are not lost at the end
  EXPECT_EQ(dir.Read("trace.txt"),
            "earlier run\n"
            "question 2 scheduling realtime rr 10, memory locked\n"
            "question 2 slot 1 due 4294967295 actual 0\n"
            "question 2 slot 6 due 1000 actual 1700 late\n"
            "question 2 flash 10012 T 10000\n"
            "question 3 slot 1 due 5 actual 6\n");
}

TEST(TimingTraceFile, AnUnwritableFileIsReportedAndDropsTheLines) {
  test::TempDir dir;
  TimingTraceFile trace(dir.Path("missing/folder/trace.txt"));
  trace.OnFlashMeasured(1, 1, 1);
  EXPECT_FALSE(trace.Flush());
  EXPECT_TRUE(trace.Flush()) << "nothing left to write";
}

}  // namespace
}  // namespace kalvora
