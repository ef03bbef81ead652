/*
 * Checks the text form of a manifest in both directions: what FormatManifest writes must come back
 * unchanged from ParseManifest, and text that was cut, altered or given an unacceptable file list
 * must yield no manifest. One sample feeds the round trip and the damage tests. The list tests
 * build their own text with a matching end line, so a refusal there comes from the list and not
 * from the hash. The last test parses a stored file and expects formatting to reproduce it byte
 * for byte.
 */
#include <gtest/gtest.h>

#include "core/backup/SnapshotManifest.h"
#include "core/platform/FileSystem.h"

namespace kalvora::backup {
namespace {

// The paths are in ascending order, because the parser refuses a list that is not. They cover a
// non-ASCII name with spaces, an empty file, and a name whose backslash and line feed must be
// escaped to stay on one line.
Manifest Sample() {
  return {{2027, 1, 4, 18, 30, 5},
          "/home/school/Kalvora",
          {{"DATABASE/DBKK青木さくら2006_ 4_ 1.dat", 120, Sha256Hex("a")},
           {"Registration.dat", 0, Sha256Hex("")},
           {"odd\\name\nwith line feed", 7, Sha256Hex("b")}}};
}

TEST(SnapshotManifest, RoundTripsEveryField) {
  const Manifest m = Sample();
  const std::string text = FormatManifest(m);
  // The 62 bytes are the first line (19), the created line (28) and the first 15 of the station
  // line, line feeds included.
  EXPECT_EQ(text.substr(0, 62), "kalvora-snapshot 1\ncreated 2027-01-04 18:30:05\nstation /home/s");
  EXPECT_NE(text.find("\n" + Sha256Hex("a") + " 120 DATABASE/DBKK"), std::string::npos);
  EXPECT_NE(text.find(" 7 odd\\\\name\\nwith line feed\n"), std::string::npos) << text;
  std::string fault;
  std::optional<Manifest> back = ParseManifest(text, &fault);
  ASSERT_TRUE(back) << fault;
  EXPECT_EQ(back->created.second, 5);
  EXPECT_EQ(back->station, m.station);
  ASSERT_EQ(back->files.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(back->files[i].path, m.files[i].path);
    EXPECT_EQ(back->files[i].size, m.files[i].size);
    EXPECT_EQ(back->files[i].sha256, m.files[i].sha256);
  }
}

// A manifest cut anywhere, or changed anywhere, is refused.
TEST(SnapshotManifest, RefusesEveryCutAndEveryChangedByte) {
  const std::string text = FormatManifest(Sample());
  for (size_t cut = 0; cut < text.size(); ++cut)
    EXPECT_FALSE(ParseManifest(text.substr(0, cut))) << "cut at " << cut;
  for (size_t at = 0; at < text.size(); ++at) {
    std::string changed = text;
    // A '1' becomes '2' and anything else becomes '1', so the new byte differs from the old one at
    // every position.
    changed[at] = changed[at] == '1' ? '2' : '1';
    EXPECT_FALSE(ParseManifest(changed)) << "byte " << at << " changed";
  }
  EXPECT_FALSE(ParseManifest(text + "x"));
}

// Lines that are consistent with the end line but make no safe manifest.
TEST(SnapshotManifest, RefusesPathsThatLeaveTheFolderAndBrokenLists) {
  auto withFiles = [](const std::string& count, const std::vector<std::string>& lines) {
    std::string body =
        "kalvora-snapshot 1\ncreated 2027-01-04 18:30:05\nstation /s\nfiles " + count + "\n";
    for (const std::string& line : lines) body += Sha256Hex("x") + " 1 " + line + "\n";
    // The hash covers the whole body, count line included, and is taken before the end line is
    // added.
    return body + "end " + Sha256Hex(body) + "\n";
  };
  struct Case {
    const char* why;
    std::string text;
  } cases[] = {
      {"parent folder", withFiles("1", {"../etc/passwd"})},
      {"inner parent", withFiles("1", {"DATA/../../x"})},
      {"absolute", withFiles("1", {"/etc/passwd"})},
      {"empty part", withFiles("1", {"DATA//x"})},
      {"the manifest itself", withFiles("1", {"MANIFEST.txt"})},
      {"twice", withFiles("2", {"a", "a"})},
      {"out of order", withFiles("2", {"b", "a"})},
      {"count too small", withFiles("1", {"a", "b"})},
      {"count too large", withFiles("3", {"a", "b"})},
      {"bad escape", withFiles("1", {"a\\x"})},
  };
  for (const Case& c : cases) EXPECT_FALSE(ParseManifest(c.text)) << c.why;
  EXPECT_TRUE(ParseManifest(withFiles("2", {"a", "b/c"}))) << "the same form, sound";
}

// The fuzzer's seed, a manifest as a stick holds it, is one.
TEST(SnapshotManifest, ReadsTheSeedFile) {
  const std::string text =
      fs::ReadFile(std::string(KALVORA_TEST_DATA) + "/backup/MANIFEST.txt").value_or("");
  std::optional<Manifest> manifest = ParseManifest(text);
  ASSERT_TRUE(manifest);
  ASSERT_EQ(manifest->files.size(), 3u);
  EXPECT_EQ(manifest->files[0].path, "DATABASE/DBKK青木さくら2006_ 4_ 1.dat");
  EXPECT_EQ(manifest->files[0].sha256, Sha256Hex("2024. 4. 1  9:00\r\n"));
  EXPECT_EQ(FormatManifest(*manifest), text);
}

}  // namespace
}  // namespace kalvora::backup
