/*
 * Checks how the text files that adjust a certificate's layout are parsed, formatted, read from a
 * folder and written back. The parsing tests pass byte strings straight to the Apply and Parse
 * functions on top of the default layout. The LayoutFolder tests put files in a temporary folder
 * and go through the file readers, where the minimum size and the 2048-byte limit come in. Text is
 * compared as CP932 bytes, so Japanese literals go through Sj first. The corrections and font
 * files have no labels: their lines stand for number, grade, name, birth date and issue date, in
 * that order.
 */
#include "core/print/LayoutFiles.h"

#include <gtest/gtest.h>

#include "core/platform/FileSystem.h"
#include "core/print/PrintTestText.h"
#include "support/TempDir.h"

namespace kalvora {
namespace {

using test::Sj;
using Item = CertificateItem;

// Returns the raw bytes of a file in the print folder of the test data. The read result is
// dereferenced directly, so the file must exist.
std::string Fixture(const std::string& name) {
  return *fs::ReadFile(std::string(KALVORA_TEST_DATA) + "/print/" + name);
}

void ExpectPlacement(const CertificateLayout& layout, Item item, int size, int x, int y) {
  // Adds the item's number to a failure message, since the four checks below are shared by all
  // callers.
  SCOPED_TRACE(static_cast<int>(item));
  EXPECT_EQ(layout[item].size, size);
  EXPECT_EQ(layout[item].x, x);
  EXPECT_EQ(layout[item].y, y);
}

TEST(LayoutFiles, DefaultLayout) {
  CertificateLayout layout = CertificateLayout::Default();
  ExpectPlacement(layout, Item::kNumber, 35, 400, 430);
  ExpectPlacement(layout, Item::kName, 120, 400, 850);
  ExpectPlacement(layout, Item::kBirthDate, 50, 400, 1000);
  ExpectPlacement(layout, Item::kGrade, 200, 450, 800);
  ExpectPlacement(layout, Item::kIssueDate, 50, 480, 1590);
  EXPECT_EQ(layout[Item::kNumber].face, Sj("ＭＳ Ｐゴシック"));
  EXPECT_EQ(layout[Item::kGrade].face, Sj("ＭＳ Ｐ明朝"));
  EXPECT_EQ(layout[Item::kName].face, Sj("ＭＳ Ｐ明朝"));
  EXPECT_EQ(layout[Item::kIssueDate].face, Sj("ＭＳ Ｐゴシック"));
  EXPECT_EQ(layout.eraStyle, kWesternYears);
  // The bitwise OR is zero only when both corrections are zero, so one comparison covers the pair.
  for (const auto& p : layout.items) EXPECT_EQ(p.dx | p.dy, 0);
}

// Records are matched by their label and not by their position. The issue date expected here
// equals its default placement.
TEST(LayoutFiles, BaseLayoutRecordsInAnyOrder) {
  CertificateLayout layout = CertificateLayout::Default();
  ApplyBaseLayout(Fixture("SSFORM_reordered.DAT"), layout);
  ExpectPlacement(layout, Item::kNumber, 35, 420, 440);
  ExpectPlacement(layout, Item::kName, 120, 410, 860);
  ExpectPlacement(layout, Item::kBirthDate, 50, 430, 1010);
  ExpectPlacement(layout, Item::kGrade, 200, 460, 810);
  ExpectPlacement(layout, Item::kIssueDate, 50, 480, 1590);
}

TEST(LayoutFiles, BaseLayoutSkipsUnknownLabelsAndLetsRepeatsOverwrite) {
  // 検定日, an unknown label, 氏名, 氏名 again without its Y; no fifth record.
  CertificateLayout layout = CertificateLayout::Default();
  ApplyBaseLayout(Fixture("SSFORM_odd.DAT"), layout);
  ExpectPlacement(layout, Item::kIssueDate, 50, 480, 1590);
  // The second 氏名 record wins as a whole: its missing Y becomes 0 and does not keep the 850 of the
  // default or a value from the earlier record.
  ExpectPlacement(layout, Item::kName, 130, 415, 0);
  ExpectPlacement(layout, Item::kNumber, 35, 400, 430);
  ExpectPlacement(layout, Item::kGrade, 200, 450, 800);
}

// The limit counts records read, not records recognised. Five lines with the unknown label x use
// it up, so the sixth, a valid 氏名 line, must leave the name at its default 120, 400, 850.
TEST(LayoutFiles, BaseLayoutIgnoresRecordsAfterTheFifth) {
  // Three heading fields come before the first record; each record then has a label and three
  // numbers.
  std::string text = "h1\th2\th3\r\n";
  for (int i = 0; i < 5; ++i) text += "x\t1\t2\t3\r\n";
  text += Sj("氏名") + "\t9\t9\t9\r\n";
  CertificateLayout layout = CertificateLayout::Default();
  ApplyBaseLayout(text, layout);
  ExpectPlacement(layout, Item::kName, 120, 400, 850);
}

TEST(LayoutFiles, CorrectionsInFileOrderMissingValuesZero) {
  CertificateLayout layout = CertificateLayout::Default();
  ApplyCorrections("5\t-3\r\n0\t0\r\n12\t0\r\n0\t0\r\n0\t7\r\n", layout);
  EXPECT_EQ(layout[Item::kNumber].dx, 5);
  EXPECT_EQ(layout[Item::kNumber].dy, -3);
  EXPECT_EQ(layout[Item::kName].dx, 12);
  EXPECT_EQ(layout[Item::kIssueDate].dy, 7);

  // Applying corrections replaces the earlier ones and does not add to them: the number's dy goes
  // from -3 to 2, and the name's dx falls from 12 back to 0 because its line is absent.
  ApplyCorrections("1\t2\r\n3\r\n", layout);  // grade dY and the rest are missing
  EXPECT_EQ(layout[Item::kNumber].dy, 2);
  EXPECT_EQ(layout[Item::kGrade].dx, 3);
  EXPECT_EQ(layout[Item::kGrade].dy, 0);
  EXPECT_EQ(layout[Item::kName].dx, 0);
}

TEST(LayoutFiles, CorrectionsAndFacesRoundTrip) {
  CorrectionList all0{};
  EXPECT_EQ(FormatCorrections(all0), "0\t0\r\n0\t0\r\n0\t0\r\n0\t0\r\n0\t0\r\n");
  // Each line is two digits, a tab, CR and LF, 5 bytes, so five lines make 25. Even an all-zero
  // file is thus longer than the 10 bytes that the folder readers ignore.
  EXPECT_EQ(FormatCorrections(all0).size(), 25u);
  // Includes -1000 and 1000, the two ends of the range that CheckCorrection accepts.
  CorrectionList some = {{{5, -3}, {0, 0}, {12, 0}, {-1000, 1000}, {0, 7}}};
  CorrectionList back = ParseCorrections(FormatCorrections(some));
  for (size_t i = 0; i < some.size(); ++i) {
    EXPECT_EQ(back[i].dx, some[i].dx);
    EXPECT_EQ(back[i].dy, some[i].dy);
  }
  // Mixes double-byte and ASCII names; the one-letter names show that a line needs no minimum
  // length.
  FaceList faces = {Sj("ＭＳ 明朝"), Sj("ＭＳ ゴシック"), "IPAMincho", "A", "B"};
  EXPECT_EQ(ParseFaces(FormatFaces(faces)), faces);
}

// Unlike corrections, where a missing value becomes 0, a missing face line leaves that item's own
// default. The two lines given go to the number and the grade, so the other three items keep
// different defaults from one another.
TEST(LayoutFiles, FontFileWithTwoLinesKeepsDefaultsForTheRest) {
  CertificateLayout layout = CertificateLayout::Default();
  ApplyFaces(Sj("ＭＳ 明朝\r\nＭＳ ゴシック\r\n"), layout);
  EXPECT_EQ(layout[Item::kNumber].face, Sj("ＭＳ 明朝"));
  EXPECT_EQ(layout[Item::kGrade].face, Sj("ＭＳ ゴシック"));
  EXPECT_EQ(layout[Item::kName].face, Sj("ＭＳ Ｐ明朝"));
  EXPECT_EQ(layout[Item::kBirthDate].face, Sj("ＭＳ Ｐゴシック"));
  EXPECT_EQ(layout[Item::kIssueDate].face, Sj("ＭＳ Ｐゴシック"));
}

// A face name holds at most 31 bytes. These 16 characters take 2 bytes each, so a cut at 31 would
// leave half of the last one; the cut moves back to 30 bytes, which is 15 whole characters.
TEST(LayoutFiles, LongFaceNameIsCutWithoutSplittingACharacter) {
  std::string longFace = Sj("あいうえおかきくけこさしすせそた");  // 32 bytes
  CertificateLayout layout = CertificateLayout::Default();
  ApplyFaces(longFace + "\r\n", layout);
  EXPECT_EQ(layout[Item::kNumber].face, longFace.substr(0, 30));
}

// Gives each test its own temporary folder. Put writes files for the body "M", and Load reads that
// same body, so a test only chooses the prefix and the bytes.
class LayoutFolder : public ::testing::Test {
 protected:
  void Put(const char* prefix, const std::string& bytes) {
    dir_.Write(LayoutFileName(prefix, "M"), bytes);
  }
  CertificateLayout Load() {
    CertificateLayout layout = CertificateLayout::Default();
    // Starting from the value that is not the default makes the reset visible: without an era
    // file, Load must come back with kWesternYears.
    layout.eraStyle = kJapaneseEraYears;  // LoadLayoutFiles resets it
    LoadLayoutFiles(dir_.path(), "M", layout);
    return layout;
  }
  test::TempDir dir_;
};

TEST_F(LayoutFolder, MissingFilesKeepTheDefaults) {
  CertificateLayout layout = Load();
  ExpectPlacement(layout, Item::kGrade, 200, 450, 800);
  EXPECT_EQ(layout[Item::kName].face, Sj("ＭＳ Ｐ明朝"));
  EXPECT_EQ(layout.eraStyle, kWesternYears);
}

// Content this short is dropped before parsing, although it would parse: the corrections text
// would otherwise set the number's dx to 5, and the font text would replace its face. The era file
// has no such minimum, and its single byte "2" selects Japanese era years.
TEST_F(LayoutFolder, FilesUnderElevenBytesAreIgnoredTheEraFileIsNot) {
  Put(kBaseLayoutPrefix, "a\tb\tc\tX\t1");     // 10 bytes
  Put(kCorrectionsPrefix, "5\t5\t5\t5\t5\t");  // 10 bytes
  Put(kFontsPrefix, "IPAGothic\n");            // 10 bytes
  Put(kEraPrefix, "2");
  CertificateLayout layout = Load();
  ExpectPlacement(layout, Item::kNumber, 35, 400, 430);
  EXPECT_EQ(layout[Item::kNumber].dx, 0);
  EXPECT_EQ(layout[Item::kNumber].face, Sj("ＭＳ Ｐゴシック"));
  EXPECT_EQ(layout.eraStyle, kJapaneseEraYears);
}

// Each file changes a different part of the layout, so the checks show that reading one does not
// undo another: the base file moves the number to 420, 440 while its correction of 5 stays
// separate in dx.
TEST_F(LayoutFolder, AllFourFilesOfTheBodyAreRead) {
  Put(kBaseLayoutPrefix, Fixture("SSFORM_reordered.DAT"));
  Put(kCorrectionsPrefix, "5\t-3\r\n0\t0\r\n12\t0\r\n0\t0\r\n0\t7\r\n");
  Put(kFontsPrefix, "IPAGothic\r\nIPAMincho\r\n");
  Put(kEraPrefix, "2\r\n");
  dir_.Write(LayoutFileName(kEraPrefix, "K"), "1\r\n");  // another body's file
  CertificateLayout layout = Load();
  ExpectPlacement(layout, Item::kNumber, 35, 420, 440);
  EXPECT_EQ(layout[Item::kNumber].dx, 5);
  EXPECT_EQ(layout[Item::kGrade].face, "IPAMincho");
  EXPECT_EQ(layout.eraStyle, kJapaneseEraYears);
}

TEST_F(LayoutFolder, OnlyTheFirst2048BytesAreRead) {
  // The newlines are skipped as white space but still count towards the limit: 2043 of them plus
  // the 5 bytes of "7\t7\t7" make exactly 2048. Three values are therefore read, and the grade's
  // dy is 0 as a missing value.
  std::string padding(2043, '\n');
  Put(kCorrectionsPrefix, padding + "7\t7\t7\t7\t7\t7");
  CertificateLayout layout = Load();
  EXPECT_EQ(layout[Item::kNumber].dx, 7);
  EXPECT_EQ(layout[Item::kNumber].dy, 7);
  EXPECT_EQ(layout[Item::kGrade].dx, 7);  // "7\t7\t7" fits, the rest is cut off
  EXPECT_EQ(layout[Item::kGrade].dy, 0);
}

// Blanks around the number and a plus sign are accepted, and -1000 and 1000 are both in range. A
// number too long for any built-in integer is still reported as out of range, not as text that is
// no integer. Characters left after the digits, as in "12a" or "1.5", make the input no integer.
TEST(LayoutFiles, CorrectionAsTyped) {
  struct Case {
    const char* typed;
    CorrectionCheck check;
    int value;
  } cases[] = {
      {"0", CorrectionCheck::kOk, 0},          {" -1000\t", CorrectionCheck::kOk, -1000},
      {"+1000", CorrectionCheck::kOk, 1000},   {"1001", CorrectionCheck::kOutOfRange, 0},
      {"-1001", CorrectionCheck::kOutOfRange, 0},
      {"99999999999999999999", CorrectionCheck::kOutOfRange, 0},
      {"", CorrectionCheck::kNotInteger, 0},   {"  ", CorrectionCheck::kNotInteger, 0},
      {"-", CorrectionCheck::kNotInteger, 0},  {"12a", CorrectionCheck::kNotInteger, 0},
      {"1 2", CorrectionCheck::kNotInteger, 0}, {"1.5", CorrectionCheck::kNotInteger, 0},
  };
  for (const Case& c : cases) {
    // No case expects -7, so an accepted input that left the value untouched would fail. After a
    // refusal the value is not checked.
    int value = -7;
    EXPECT_EQ(CheckCorrection(c.typed, value), c.check) << c.typed;
    if (c.check == CorrectionCheck::kOk) EXPECT_EQ(value, c.value) << c.typed;
  }
}

TEST_F(LayoutFolder, EditedFilesReadWithDefaultsForMissingShortOrJunk) {
  CorrectionList zeros{};
  // Parsing empty text yields the default faces in file order: number first, grade second.
  const FaceList defaults = ParseFaces("");
  EXPECT_EQ(defaults[0], Sj("ＭＳ Ｐゴシック"));
  EXPECT_EQ(defaults[1], Sj("ＭＳ Ｐ明朝"));
  auto same = [](const CorrectionList& a, const CorrectionList& b) {
    for (size_t i = 0; i < a.size(); ++i)
      if (a[i].dx != b[i].dx || a[i].dy != b[i].dy) return false;
    return true;
  };
  EXPECT_TRUE(same(ReadCorrectionsFile(dir_.path(), "M"), zeros));
  EXPECT_EQ(ReadFacesFile(dir_.path(), "M"), defaults);

  // Well-formed, yet one byte short of the minimum, so it reads the same as no file.
  Put(kCorrectionsPrefix, "5\t-3\r\n1\t1\r");  // 10 bytes
  EXPECT_TRUE(same(ReadCorrectionsFile(dir_.path(), "M"), zeros));
  // Long enough to be parsed. Fields that do not start with a number give 0 and still take their
  // place, so "7zz" remains the fourth value, the dy of the second line.
  Put(kCorrectionsPrefix, "junk\tx9\r\n\x81\x81\x01\xff\t7zz\r\n");
  CorrectionList junk = ReadCorrectionsFile(dir_.path(), "M");
  EXPECT_EQ(junk[0].dx, 0);
  EXPECT_EQ(junk[0].dy, 0);
  EXPECT_EQ(junk[1].dy, 7);  // "%d" reads the leading digits

  // Bytes that are no Shift-JIS text give the default face; a long name is cut.
  Put(kFontsPrefix, std::string("\x82\xff\x82\r\n") + std::string(40, 'F') + "\r\n");
  // Each line is judged by itself: the bad first line does not stop the second from being used.
  // Its 40 single-byte letters are cut to the full 31, and the absent third line gives the
  // default.
  FaceList faces = ReadFacesFile(dir_.path(), "M");
  EXPECT_EQ(faces[0], defaults[0]);
  EXPECT_EQ(faces[1], std::string(31, 'F'));
  EXPECT_EQ(faces[2], defaults[2]);
}

TEST_F(LayoutFolder, EditedFilesWrittenWholeInTheirFormat) {
  CorrectionList zeros{};
  ASSERT_TRUE(WriteCorrectionsFile(dir_.path(), "M", zeros));
  EXPECT_EQ(dir_.Read(LayoutFileName(kCorrectionsPrefix, "M")), 
            "0\t0\r\n0\t0\r\n0\t0\r\n0\t0\r\n0\t0\r\n");
  FaceList faces = {"A", "B", "C", "D", "E"};
  ASSERT_TRUE(WriteFacesFile(dir_.path(), "M", faces));
  EXPECT_EQ(dir_.Read(LayoutFileName(kFontsPrefix, "M")), "A\r\nB\r\nC\r\nD\r\nE\r\n");
  // After a successful write nothing may remain under the temporary name beside the font file.
  EXPECT_FALSE(fs::Exists(dir_.Path(LayoutFileName(kFontsPrefix, "M") + ".tmp")));
  // A folder that does not exist is reported through the return value.
  EXPECT_FALSE(WriteFacesFile(dir_.Path("no/such/folder"), "M", faces));
}

}  // namespace
}  // namespace kalvora
