/*
 * Checks how a plain text is split into records and written as a keyed record file.
 * ConversionRecords does the splitting on its own, and ConvertDataFile applies it to the source in
 * a folder, so the last tests read the target back from disk.
 */
#include "core/store/DataConversion.h"

#include <gtest/gtest.h>

#include "core/platform/FileSystem.h"
#include "core/problems/files/FileKey.h"
#include "core/problems/files/RecordFile.h"
#include "support/TempDir.h"

namespace kalvora {
namespace {

using Records = std::vector<std::string>;

// CR, LF and CR LF each end a line, and empty lines give no record, so a run of breaks acts as
// one.
TEST(DataConversion, LineEndsAndEmptyLines) {
  EXPECT_EQ(ConversionRecords("a\r\nb\rc\nd"), (Records{"a", "b", "c", "d"}));
  EXPECT_EQ(ConversionRecords("\r\n\r\na\n\n\r\rb\r\n\r\n"), (Records{"a", "b"}));
  EXPECT_EQ(ConversionRecords(""), Records{});
  EXPECT_EQ(ConversionRecords("\r\n\n"), Records{});
}

TEST(DataConversion, LinesAroundTheChunkBoundary) {
  struct Case {
    const char* what;
    std::string text;
    Records expected;
  } cases[] = {
      {"break right after 1024 bytes", std::string(1024, 'a') + "\r\nb",
       {std::string(1024, 'a'), "b"}},
      {"CR at 1023, LF at 1024", std::string(1023, 'a') + "\r\nb", {std::string(1023, 'a'), "b"}},
      {"1024-byte line after a short one", "x\r\n" + std::string(1024, 'a') + "\r\ny",
       {"x", std::string(1024, 'a'), "y"}},
      {"line across the boundary", std::string(1000, 'a') + "\r\n" + std::string(100, 'b'),
       {std::string(1000, 'a'), std::string(100, 'b')}},
      {"many breaks across the boundary", "a" + std::string(2000, '\n') + "b", {"a", "b"}},
      {"longer line cut in 1024-byte records", std::string(2500, 'a'),
       {std::string(1024, 'a'), std::string(1024, 'a'), std::string(452, 'a')}},
  };
  for (const Case& c : cases) EXPECT_EQ(ConversionRecords(c.text), c.expected) << c.what;

  // Every line exactly once, whatever its place against the 1024-byte chunks.
  std::string text;
  Records lines;
  for (int i = 0; i < 300; ++i) {
    // Lengths stay between 1 and 900, so no line is empty or cut and the records must equal the
    // lines.
    lines.push_back(std::string(1 + (i * 37) % 900, static_cast<char>('a' + i % 26)));
    text += lines.back() + (i % 3 == 0 ? "\r\n" : i % 3 == 1 ? "\n" : "\r");
  }
  EXPECT_EQ(ConversionRecords(text), lines);
}

TEST(DataConversion, WritesTheRecordFileThatTheReaderReadsBack) {
  test::TempDir dir;
  // The first CR LF fills bytes 1022 and 1023, so the empty line's break starts the next chunk and
  // must not yield a record.
  const std::string source = std::string(1022, 's') + "\r\n\r\n" + "\x8e\x81\x96\xbc\n\rlast";
  dir.Write(kConversionSource, source);
  ASSERT_EQ(ConvertDataFile(dir.path()), ConversionResult::kWritten);
  Records read;
  ASSERT_TRUE(ReadRecordFile(dir.Path(kConversionTarget), kFileKey, read));
  EXPECT_EQ(read, (Records{std::string(1022, 's'), "\x8e\x81\x96\xbc", "last"}));
  EXPECT_FALSE(fs::Exists(dir.Path(std::string(kConversionTarget) + ".tmp")));
}

// An earlier target must survive when there is nothing to convert.
TEST(DataConversion, NoSourceWritesNothing) {
  test::TempDir dir;
  dir.Write(kConversionTarget, "old");
  EXPECT_EQ(ConvertDataFile(dir.path()), ConversionResult::kNoSource);
  EXPECT_EQ(dir.Read(kConversionTarget), "old");
}

}  // namespace
}  // namespace kalvora
