#include <gtest/gtest.h>

#include "core/platform/FileSystem.h"
#include "core/problems/files/RecordFile.h"
#include "core/problems/files/RecordText.h"
#include "support/TempDir.h"

namespace kalvora {
namespace {

constexpr std::string_view kKey = "ABCDEFGHIJ";

std::vector<std::string> ReadAll(const std::string& path, std::string_view key) {
  std::vector<std::string> records;
  EXPECT_TRUE(ReadRecordFile(path, key, records)) << path;
  return records;
}

std::string Byte(int b) {
  return std::string(1, static_cast<char>(b));
}

TEST(RecordFile, StoresEachByteAsComplementOfKeyXorAndEndsWithTheSum) {
  test::TempDir dir;
  const std::string path = dir.Path("f.dat");
  ASSERT_TRUE(WriteRecordFileAtomic(path, kKey, {"ab", std::string(11, 'z')}));
  // Record 1: length 2, then ~('a' ^ 'A'), ~('b' ^ 'B'); key positions restart per record.
  std::string expected = std::string("\x02\0\0\0", 4) + Byte(~('a' ^ 'A') & 0xFF) +
                         Byte(~('b' ^ 'B') & 0xFF) + std::string("\x0B\0\0\0", 4);
  for (int i = 0; i < 11; ++i) expected += Byte(~('z' ^ kKey[i % 10]) & 0xFF);
  // Checksum 'a' + 'b' + 11 * 'z' = 1537 = 0x0601, scrambled at positions 0..3.
  expected += std::string("\x04\0\0\0", 4) + Byte(~(0x01 ^ 'A') & 0xFF) +
              Byte(~(0x06 ^ 'B') & 0xFF) + Byte(~(0x00 ^ 'C') & 0xFF) + Byte(~(0x00 ^ 'D') & 0xFF);
  EXPECT_EQ(dir.Read("f.dat"), expected);
  EXPECT_EQ(ReadAll(path, kKey), (std::vector<std::string>{"ab", std::string(11, 'z')}));
}

TEST(RecordFile, WithoutKeyStoresPlainAndWritesNoChecksum) {
  test::TempDir dir;
  ASSERT_TRUE(WriteRecordFileAtomic(dir.Path("p.dat"), "", {"ab", ""}));
  EXPECT_EQ(dir.Read("p.dat"), std::string("\x02\0\0\0ab\0\0\0\0", 10));
  EXPECT_EQ(ReadAll(dir.Path("p.dat"), ""), (std::vector<std::string>{"ab", ""}));
}

TEST(RecordFile, DamagedFileIsRefusedButOpensWithEmptyKeyIncludingChecksumRecord) {
  test::TempDir dir;
  const std::string path = dir.Path("f.dat");
  ASSERT_TRUE(WriteRecordFileAtomic(path, kKey, {"one\r\n", "two\r\n"}));
  std::string bytes = dir.Read("f.dat");
  dir.Write("bad.dat", bytes.substr(0, 4) + Byte(bytes[4] ^ 1) + bytes.substr(5));
  RecordFile file;
  EXPECT_FALSE(file.OpenRead(dir.Path("bad.dat"), kKey));
  // The same file read plain delivers three records, the checksum's 4 bytes last.
  auto plain = ReadAll(dir.Path("bad.dat"), "");
  ASSERT_EQ(plain.size(), 3u);
  EXPECT_EQ(plain[2].size(), 4u);
  EXPECT_EQ(plain[1], bytes.substr(13, 5));  // still scrambled
}

TEST(RecordFile, RefusesFilesWhoseLastRecordIsNotTheSum) {
  test::TempDir dir;
  // A keyed file without its checksum record, an empty file, a cut record, a cut length.
  ASSERT_TRUE(WriteRecordFileAtomic(dir.Path("nosum.dat"), "", {"abcd", "abcdef"}));
  ASSERT_TRUE(WriteRecordFileAtomic(dir.Path("good.dat"), kKey, {"abcdef"}));
  std::string good = dir.Read("good.dat");
  dir.Write("empty.dat", "");
  dir.Write("cut.dat", good.substr(0, 8));
  dir.Write("cutlength.dat", good + "\x01");
  for (const char* name : {"nosum.dat", "empty.dat", "cut.dat", "cutlength.dat", "missing.dat"}) {
    RecordFile file;
    EXPECT_FALSE(file.OpenRead(dir.Path(name), kKey)) << name;
  }
  RecordFile file;
  EXPECT_TRUE(file.OpenRead(dir.Path("good.dat"), kKey));
}

TEST(RecordFile, RecordLimitIs32768Bytes) {
  test::TempDir dir;
  RecordFile file;
  EXPECT_FALSE(file.WriteRecord("x"));  // not open
  ASSERT_TRUE(file.OpenWrite(dir.Path("big.dat"), kKey));
  EXPECT_TRUE(file.WriteRecord(std::string(32768, 'a')));
  EXPECT_FALSE(file.WriteRecord(std::string(32769, 'b')));
  ASSERT_TRUE(file.CloseWrite());
  auto records = ReadAll(dir.Path("big.dat"), kKey);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0], std::string(32768, 'a'));
}

TEST(RecordFile, SmallCapacityCutsARecordAndGoesOnWithTheNext) {
  test::TempDir dir;
  ASSERT_TRUE(WriteRecordFileAtomic(dir.Path("f.dat"), kKey, {"abcdefgh", "xy"}));
  RecordFile file;
  ASSERT_TRUE(file.OpenRead(dir.Path("f.dat"), kKey));
  std::string r;
  ASSERT_TRUE(file.ReadRecord(r, 5));
  EXPECT_EQ(r, "abcd");
  ASSERT_TRUE(file.ReadRecord(r, 5));
  EXPECT_EQ(r, "xy");
  EXPECT_FALSE(file.ReadRecord(r, 5));  // the checksum record is not delivered
}

TEST(RecordFile, IsOpenedExclusively) {
  test::TempDir dir;
  ASSERT_TRUE(WriteRecordFileAtomic(dir.Path("f.dat"), kKey, {"a"}));
  RecordFile first, second;
  ASSERT_TRUE(first.OpenRead(dir.Path("f.dat"), kKey));
  EXPECT_FALSE(first.OpenRead(dir.Path("f.dat"), kKey));  // already open on this object
  EXPECT_FALSE(second.OpenRead(dir.Path("f.dat"), kKey));
  EXPECT_FALSE(second.OpenWrite(dir.Path("f.dat"), kKey));
  EXPECT_EQ(dir.Read("f.dat").size(), 13u);  // a refused writer truncates nothing
  first.CloseRead();
  EXPECT_TRUE(second.OpenRead(dir.Path("f.dat"), kKey));
}

TEST(RecordFile, AtomicWriteLeavesNoTemporaryAndKeepsOldFileOnFailure) {
  test::TempDir dir;
  const std::string path = dir.Path("f.dat");
  ASSERT_TRUE(WriteRecordFileAtomic(path, kKey, {"old"}));
  const std::string old = dir.Read("f.dat");
  EXPECT_FALSE(WriteRecordFileAtomic(path, kKey, {"new", std::string(32769, 'x')}));
  EXPECT_EQ(dir.Read("f.dat"), old);
  EXPECT_FALSE(fs::Exists(path + ".tmp"));
  EXPECT_TRUE(WriteRecordFileAtomic(path, kKey, {"new"}, dir.Path("F.TMP")));
  EXPECT_EQ(ReadAll(path, kKey), std::vector<std::string>{"new"});
  EXPECT_FALSE(fs::Exists(dir.Path("F.TMP")));
}

TEST(RecordText, LinesBecomeRecordsAndBackByteForByte) {
  struct Case {
    std::string text;
    std::vector<std::string> records;
  } cases[] = {
      {"", {}},
      {"a\r\nb\n", {"a\r\n", "b"}},
      {"\n\r\n", {"", "\r\n"}},
      {"1\t3\t1\tname\r\nrow\tname\nrow2\n", {"1\t3\t1\tname\r\n", "row\tname", "row2"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RecordsFromText(c.text), c.records) << c.text;
    std::string back;
    ASSERT_TRUE(TextFromRecords(c.records, back));
    EXPECT_EQ(back, c.text);
  }
  // Records that no line can hold are reported, not written wrongly.
  std::string text;
  size_t bad = 99;
  EXPECT_FALSE(TextFromRecords({"ok", "two\nlines"}, text, &bad));
  EXPECT_EQ(bad, 1u);
  EXPECT_FALSE(TextFromRecords({"bare cr\r"}, text));
}

}  // namespace
}  // namespace kalvora
