// The tuner of SoundOffsetMs, offscreen on SDL's dummy output: the square
// flashes, the arrow keys move the offset within its range, Enter writes it
// into KENTEICONFIG.ini beside the other keys, Esc leaves the file alone.
#include <gtest/gtest.h>

#include <QTest>

#include "core/app/IniFile.h"
#include "media/SoundCues.h"
#include "support/TempDir.h"
#include "ui/app/SoundOffsetTuner.h"

namespace kalvora {
namespace {

struct TunerRig {
  test::TempDir dir;
  std::string ini = dir.Write("KENTEICONFIG.ini", "[System]\r\nSystemID=504\r\n");
  MonotonicClock clock;
  SoundCues cues{clock, dir.Path("SOUND")};
  TunerRig() { cues.Setup("dx"); }
  std::string Saved() { return IniFile::Load(ini).Get("System", "SoundOffsetMs", "none"); }
};

TEST(SoundOffsetTuner, ArrowsMoveTheOffsetAndEnterWritesIt) {
  TunerRig rig;
  SoundOffsetTuner tuner(rig.cues, rig.clock, rig.ini, 40);
  tuner.show();
  EXPECT_TRUE(QTest::qWaitFor([&] { return tuner.flashes() >= 2; }, 5000)) << "it flashes";
  QTest::keyClick(&tuner, Qt::Key_Right);
  QTest::keyClick(&tuner, Qt::Key_Left, Qt::ShiftModifier);
  EXPECT_EQ(tuner.offsetMs(), 44);
  EXPECT_EQ(rig.cues.device().extraDelayMs(), 44) << "heard at once, before it is saved";
  for (int i = 0; i < 50; ++i) QTest::keyClick(&tuner, Qt::Key_Right);
  EXPECT_EQ(tuner.offsetMs(), 200);
  QTest::keyClick(&tuner, Qt::Key_Return);
  EXPECT_TRUE(tuner.saved());
  EXPECT_EQ(rig.Saved(), "200");
  EXPECT_EQ(IniFile::Load(rig.ini).Get("System", "SystemID", ""), "504");
}

TEST(SoundOffsetTuner, EscapeLeavesTheFileAsItWas) {
  TunerRig rig;
  SoundOffsetTuner tuner(rig.cues, rig.clock, rig.ini, -190);
  tuner.show();
  for (int i = 0; i < 3; ++i) QTest::keyClick(&tuner, Qt::Key_Left);
  EXPECT_EQ(tuner.offsetMs(), -200);
  QTest::keyClick(&tuner, Qt::Key_Escape);
  EXPECT_FALSE(tuner.saved());
  EXPECT_EQ(rig.Saved(), "none");
}

}  // namespace
}  // namespace kalvora
