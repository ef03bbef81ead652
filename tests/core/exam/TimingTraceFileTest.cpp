/*
 * Turns timing events into lines of text and checks the file they end up in. The environment
 * variable names the file, and without a name there is no trace object. Lines wait in memory until
 * the question ends, Flush is called or the object goes away, and are then added after what the
 * file already held.
 */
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
  // A variable set to nothing counts like one not set.
  setenv(kTimingTraceVariable, "", 1);
  EXPECT_EQ(TimingTraceFile::FromEnvironment(), nullptr);
  const std::string path = dir.Write("trace.txt", "earlier run\n");
  setenv(kTimingTraceVariable, path.c_str(), 1);
  std::unique_ptr<TimingTraceFile> trace = TimingTraceFile::FromEnvironment();
  // The object has its path by now, and later tests must not find the variable set.
  unsetenv(kTimingTraceVariable);
  ASSERT_NE(trace, nullptr);

  trace->OnFlashScheduling(2, "realtime rr 10, memory locked");
  trace->OnStartCue(2, 4294965591u, 4294967295u);
  // The flip in microseconds, its milliseconds wrapping like the clock's.
  trace->OnSlotChange(2, 1, 4294967295u, 0, 4294967296000ull + 250);
  trace->OnLateSlot(2, 6, 1000, 1700);
  trace->OnFlashMeasured(2, 10012, 10000);
  trace->OnSoundReport(2, {"PipeWire 48000 Hz, 256 frames", 1});
  trace->OnSoundReport(2, {});  // no output: nothing to say
  // Nothing may reach the file while the question is still running.
  EXPECT_EQ(dir.Read("trace.txt"), "earlier run\n");
  trace->OnQuestionEnd();
  trace->OnSlotChange(3, 1, 5, 6, 6007);
  trace->OnAbacusPicture(1, 9000, 9000040, "number 3");
  trace->OnAbacusPicture(0, 9500, 9500002, "");
  trace->OnAbacusPresented(9000, {true, 9000123, 16666667, 7, 0});
  trace->OnAbacusPresented(9500, {});
  trace.reset();  // the last lines are not lost at the end
  // The flip of slot 1 lies 250 microseconds past 2^32 milliseconds, so it wraps to 0.250.
  EXPECT_EQ(dir.Read("trace.txt"),
            "earlier run\n"
            "question 2 scheduling realtime rr 10, memory locked\n"
            "question 2 start cue 4294965591 first number 4294967295\n"
            "question 2 slot 1 due 4294967295 actual 0 flip 0.250\n"
            "question 2 slot 6 due 1000 actual 1700 late\n"
            "question 2 flash 10012 T 10000\n"
            "question 2 sound PipeWire 48000 Hz, 256 frames, dropouts 1\n"
            "question 3 slot 1 due 5 actual 6 flip 6.007\n"
            "abacus picture 1 due 9000 flip 9000.040 cue number 3\n"
            "abacus picture 0 due 9500 flip 9500.002 cue -\n"
            "abacus shown due 9000 presented 9000.123 period 16666667 flags 0\n"
            "abacus shown due 9500 discarded\n");
}

TEST(TimingTraceFile, AnUnwritableFileIsReportedAndDropsTheLines) {
  test::TempDir dir;
  TimingTraceFile trace(dir.Path("missing/folder/trace.txt"));
  trace.OnFlashMeasured(1, 1, 1);
  // The missing folder shows only here, not in the constructor. The failed line is given up, so
  // the second call has nothing to do and succeeds.
  EXPECT_FALSE(trace.Flush());
  EXPECT_TRUE(trace.Flush()) << "nothing left to write";
}

}  // namespace
}  // namespace kalvora
