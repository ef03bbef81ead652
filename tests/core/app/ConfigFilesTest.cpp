/*
 * Writes raw bytes into a fresh temporary folder, loads them through the station's small data-file
 * readers and compares the values, and for the system and counter files also the bytes left on
 * disk. Those two are written with defaults when missing, whereas missing timings give defaults
 * without creating a file. The bead table is parsed straight from a string.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "core/app/ConfigFiles.h"
#include "support/TempDir.h"

namespace kalvora {
namespace {

TEST(SystemDat, FirstTokenOrRewrittenWithDefault) {
  test::TempDir dir;
  dir.Write("a.dat", "D:\\DATA\r\nignored\r\n");
  EXPECT_EQ(LoadSystemDat(dir.Path("a.dat")), "D:\\DATA");
  dir.Write("b.dat", "\r\n");  // only a line end
  EXPECT_EQ(LoadSystemDat(dir.Path("b.dat")), "A:");
  EXPECT_EQ(dir.Read("b.dat"), "A:\r\n");
  EXPECT_EQ(LoadSystemDat(dir.Path("c.dat")), "A:");
  EXPECT_EQ(dir.Read("c.dat"), "A:\r\n");
}

TEST(InitDat, CountersReadCreatedAndWrittenBack) {
  test::TempDir dir;
  std::string zeros;
  for (int i = 0; i < 31; ++i) zeros += "0\t";
  zeros += "\r\n";

  EXPECT_EQ(LoadInitDat(dir.Path("missing.dat")), CertificateCounters{});
  EXPECT_EQ(dir.Read("missing.dat"), zeros);

  // Eight bytes, so the four good numbers are dropped and the counters stay 0.
  dir.Write("short.dat", "1\t2\t3\t4\t");  // fewer than 11 bytes
  EXPECT_EQ(LoadInitDat(dir.Path("short.dat")), CertificateCounters{});

  // The line end parts tokens as a tab does, so the 9 of the second line lands in slot 3.
  dir.Write("junk.dat", "5\tabc\t-7\t\r\n9\t0\t0\t0\t");
  CertificateCounters c = LoadInitDat(dir.Path("junk.dat"));
  EXPECT_EQ(c[0], 5);
  EXPECT_EQ(c[1], 0) << "a token that is not a number keeps 0";
  EXPECT_EQ(c[2], -7);
  EXPECT_EQ(c[3], 9);

  c[18] = 18;
  ASSERT_TRUE(SaveInitDat(dir.Path("junk.dat"), c));
  EXPECT_EQ(LoadInitDat(dir.Path("junk.dat")), c);
  EXPECT_EQ(dir.Read("junk.dat").substr(0, 9), "5\t0\t-7\t9\t");
}

TEST(AutoTimer, ValuesInOrderDefaultsForTheRest) {
  test::TempDir dir;
  dir.Write("a.dat", "8000");
  ScreenTimings t = LoadAutoTimer(dir.Path("a.dat"));
  EXPECT_EQ(t[0], 8000u);
  EXPECT_EQ(t[1], 2000u);
  EXPECT_EQ(LoadAutoTimer(dir.Path("none.dat")), kDefaultScreenTimings);
  EXPECT_FALSE(std::ifstream(dir.Path("none.dat")).good());
}

TEST(BeadMoveTable, RowsFromNonCommentLinesShortLinesLeaveZeros) {
  // Rows fill in order of appearance and leave out a line's first two numbers: "5 7 -5 2 10"
  // becomes t[1], not t[5].
  BeadMoveTable t = ParseBeadMoveTable(
      "! digit operand moves: 1 2 3 4 5\r\n"
      "0 1 1 0 0\r\n"
      "\r\n"
      "5\t7\t-5 2 10\n"
      "9 9 -1\r\n");
  EXPECT_EQ(t[0], (BeadMoveRow{1, 0, 0}));
  EXPECT_EQ(t[1], (BeadMoveRow{-5, 2, 10}));
  EXPECT_EQ(t[2], (BeadMoveRow{-1, 0, 0}));
  EXPECT_EQ(t[3], (BeadMoveRow{0, 0, 0}));
}

}  // namespace
}  // namespace kalvora
