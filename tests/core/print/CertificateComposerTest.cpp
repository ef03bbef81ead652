/*
 * Checks how candidate records become printable pages and how certificate numbers are spent on the
 * way. ComposePage advances the grade's counter in the caller's array, writes it to INIT.DAT,
 * builds five text items and scales them to device units using face metrics. Layout changes
 * therefore have to come before ComposePage. Numbers count as lent until KeepNumbers settles them
 * or ReturnNumbers takes them back, and the file decides between stations that share it. Temporary
 * folders and fake faces keep the results independent of the machine's fonts.
 */
#include "core/print/CertificateComposer.h"

#include <gtest/gtest.h>

#include <map>

#include "core/app/ConfigFiles.h"
#include "core/print/LayoutFiles.h"
#include "core/print/PrintTestText.h"
#include "support/TempDir.h"

namespace kalvora {
namespace {

using test::Sj;
using Item = CertificateItem;

// Faces with known metrics; any other face reports nothing.
class FakeFaces : public FaceMetricsSource {
 public:
  std::optional<FaceMetrics> Metrics(const std::string& face) override {
    // Noted before the lookup, so requests for unknown faces are counted as well.
    asked.push_back(face);
    auto it = known.find(face);
    if (it == known.end()) return std::nullopt;
    return it->second;
  }
  // Tests change this map between pages to make a face appear or vanish while the composer lives
  // on.
  std::map<std::string, FaceMetrics> known;
  std::vector<std::string> asked;
};

CandidateRecord Record() {
  CandidateRecord r;
  r.schoolNumber = "0123";
  r.schoolName = "ABC";
  r.name = Sj("山田太郎");
  r.birthDate = "2012. 4. 5";
  r.grade = Sj("３級");
  r.issueDate = "2025.06.30";
  return r;
}

const PageTextItem& At(const CertificatePage& page, Item item) {
  return page.at(static_cast<int>(item));
}

// Every test gets a new fixture with all counters at zero. The composer works on counters_ itself,
// so tests read the advanced values straight from it.
class Composer : public ::testing::Test {
 protected:
  CertificateCounters counters_{};
  test::TempDir dir_;
  FakeFaces faces_;
};

TEST_F(Composer, BodyTwoNumbersTheGradesCounter) {
  // The counter holds the last number given. It is advanced first and printed afterwards, so 17
  // yields 00018.
  counters_[18] = 17;
  CertificateComposer composer(counters_, "");
  composer.Prepare();
  composer.LoadLayout(dir_.path(), 2, "M");
  CertificatePage page = composer.ComposePage(Record(), {2000, 2900, 210, 297}, faces_);
  ASSERT_EQ(page.size(), 5u);
  EXPECT_EQ(At(page, Item::kNumber).text, "0123-ABC-03K-00018");
  EXPECT_EQ(counters_[18], 18);

  CandidateRecord test = Record();
  // This grade counts in slot 0 and prints TEST in place of a grade code, so trial prints leave
  // the real grade's slot 18 at 18.
  test.grade = Sj("段級");
  page = composer.ComposePage(test, {2000, 2900, 210, 297}, faces_);
  EXPECT_EQ(At(page, Item::kNumber).text, "0123-ABC-TEST-00001");
  EXPECT_EQ(counters_[0], 1);
  EXPECT_EQ(counters_[18], 18);
}

// Body one prints the school name where the number would stand, yet the page still uses up a
// number: slot 18 goes from 0 to 1.
TEST_F(Composer, BodyOneStillAdvancesTheCounter) {
  CertificateComposer composer(counters_, "");
  composer.LoadLayout(dir_.path(), 1, "V");
  CertificatePage page = composer.ComposePage(Record(), {2000, 2900, 210, 297}, faces_);
  EXPECT_EQ(At(page, Item::kNumber).text, "ABC");
  EXPECT_EQ(counters_[18], 1);
}

TEST_F(Composer, PlacesItemsInDeviceUnits) {
  // The second value less the first, divided by 20, is taken off the top: (2248 - 2048) / 20 = 10
  // pixels. The third over the first gives the width ratio, here one half. The other face has
  // equal first values, so its top is not shifted.
  faces_.known[Sj("ＭＳ Ｐゴシック")] = {2048, 2248, 1024};
  faces_.known[Sj("ＭＳ Ｐ明朝")] = {256, 256, 128};
  CertificateComposer composer(counters_, "");
  composer.LoadLayout(dir_.path(), 2, "M");
  composer.Layout()[Item::kGrade].dy = 30;  // upwards
  // Layout units are 2000 across and 2900 down, whatever the last two values say: other tests pass
  // 210 and 297 there and still get a 1:1 scale from 2000 by 2900 pixels.
  const PageMetrics page{4724, 6852, 200, 290};
  CertificatePage out = composer.ComposePage(Record(), page, faces_);

  const PageTextItem& number = At(out, Item::kNumber);  // X 400, Y 430, size 35
  EXPECT_EQ(number.face, Sj("ＭＳ Ｐゴシック"));
  EXPECT_EQ(number.emPixels, 35 * 4724 / 2000);     // 82
  EXPECT_EQ(number.widthPixels, 82 * 1024 / 2048);  // 41
  EXPECT_EQ(number.left, 400 * 4724 / 2000);        // 944
  EXPECT_EQ(number.right, 944 + 4724 / 2);
  EXPECT_EQ(number.top, 430 * 6852 / 2900 - (2248 - 2048) / 20);  // 1015 - 10
  EXPECT_EQ(number.bottom, number.top + 6852 / 5);

  const PageTextItem& grade = At(out, Item::kGrade);  // X 450, Y 800, size 200
  EXPECT_EQ(grade.face, Sj("ＭＳ Ｐ明朝"));
  EXPECT_EQ(grade.emPixels, 472);
  EXPECT_EQ(grade.widthPixels, 236);
  EXPECT_EQ(grade.left, 1062);
  // dy is subtracted, so a positive value moves the item up: 770 * 6852 / 2900 gives 1819.
  EXPECT_EQ(grade.top, (800 - 30) * 6852 / 2900);

  const PageTextItem& name = At(out, Item::kName);  // ends near 2020 - X
  // The name is aligned to the right by its byte count: 8 bytes at half of size 120 take 480
  // units, so it starts at 1140, which is pixel 2692.
  EXPECT_EQ(name.left, (2020 - 400 - 8 * 60) * 4724 / 2000);
}

// Rounding down instead would give -8 and -3, one pixel off in each direction.
TEST_F(Composer, NegativePositionsTruncateTowardZero) {
  CertificateComposer composer(counters_, "");
  composer.Layout()[Item::kIssueDate].x = -3;
  composer.Layout()[Item::kIssueDate].y = -1;
  CertificatePage out = composer.ComposePage(Record(), {4724, 6852, 200, 290}, faces_);
  EXPECT_EQ(At(out, Item::kIssueDate).left, -7);  // -14172 / 2000
  EXPECT_EQ(At(out, Item::kIssueDate).top, -2);   // -6852 / 2900
}

TEST_F(Composer, FacesWithoutMetricsKeepTheLastOnes) {
  CertificateComposer composer(counters_, "");
  composer.Layout()[Item::kNumber].face = "Unknown";
  // Nothing known yet: the width is left to the printer.
  CertificatePage out = composer.ComposePage(Record(), {2000, 2900, 210, 297}, faces_);
  for (const auto& item : out) EXPECT_EQ(item.widthPixels, 0);
  // Each of the five items asks for its face, even after earlier ones were unknown.
  EXPECT_EQ(faces_.asked.size(), 5u);

  // The name's face (second) becomes known; the birth date's face (third, unknown)
  // uses it, and on the next page so does the number's (first).
  faces_.known[Sj("ＭＳ Ｐ明朝")] = {1000, 1200, 500};
  out = composer.ComposePage(Record(), {2000, 2900, 210, 297}, faces_);
  // The number is composed before the name, so on this page there are still no metrics to borrow.
  EXPECT_EQ(At(out, Item::kNumber).widthPixels, 0);
  EXPECT_EQ(At(out, Item::kName).widthPixels, 60);
  EXPECT_EQ(At(out, Item::kBirthDate).widthPixels, 25);
  EXPECT_EQ(At(out, Item::kBirthDate).top, 1000 - 10);
  // The last metrics belong to the composer, not to a page, so they survive although no face is
  // known now. The number's width becomes 35 * 500 / 1000, cut to 17.
  faces_.known.clear();
  out = composer.ComposePage(Record(), {2000, 2900, 210, 297}, faces_);
  EXPECT_EQ(At(out, Item::kNumber).widthPixels, 17);
}

TEST_F(Composer, CountersReachInitDatWithEveryPage) {
  const std::string initDat = dir_.Path("INIT.DAT");
  counters_ = LoadInitDat(initDat);
  // Set in memory only and not saved beforehand; composing the page must still bring 18 to the
  // disk.
  counters_[18] = 17;
  {
    CertificateComposer composer(counters_, initDat);
    composer.ComposePage(Record(), {2000, 2900, 210, 297}, faces_);
    EXPECT_TRUE(composer.CountersSaved());
    // The station dies here: no end of the document, no exit processing.
  }
  CertificateCounters onDisk = LoadInitDat(initDat);
  EXPECT_EQ(onDisk[18], 18);
  // Comparing the whole file shows that the other counters were written along with slot 18.
  EXPECT_EQ(dir_.Read("INIT.DAT"), FormatInitDat(counters_));

  // After the restart the next certificate gets the next number.
  CertificateComposer again(onDisk, initDat);
  CertificatePage page = again.ComposePage(Record(), {2000, 2900, 210, 297}, faces_);
  EXPECT_EQ(At(page, Item::kNumber).text, "0123-ABC-03K-00019");
  EXPECT_EQ(LoadInitDat(initDat)[18], 19);
}

// A document the printer never took gives its numbers back; one it took keeps
// them; numbers another station took in between are never handed out twice.
TEST_F(Composer, NumbersOfADocumentNotTakenGoBack) {
  const std::string initDat = dir_.Path("INIT.DAT");
  counters_ = LoadInitDat(initDat);
  counters_[18] = 17;
  counters_[21] = 4;
  // Saved first so that the file has a definite content to return to; the check below compares it
  // byte for byte.
  SaveInitDat(initDat, counters_);
  const std::string before = dir_.Read("INIT.DAT");
  CandidateRecord dan = Record();
  dan.grade = Sj("初段");
  {
    CertificateComposer composer(counters_, initDat);
    composer.ComposePage(Record(), {2000, 2900, 210, 297}, faces_);
    // A second grade between two pages of the first makes the return cover several slots: 18 runs
    // from 17 to 19, and the dan page uses a counter of its own.
    composer.ComposePage(dan, {2000, 2900, 210, 297}, faces_);
    composer.ComposePage(Record(), {2000, 2900, 210, 297}, faces_);
    EXPECT_EQ(LoadInitDat(initDat)[18], 19) << "lent numbers are on disk at once";
    EXPECT_TRUE(composer.ReturnNumbers());
  }
  EXPECT_EQ(dir_.Read("INIT.DAT"), before);
  EXPECT_EQ(counters_[18], 17);
  EXPECT_EQ(counters_[21], 4);

  CertificateComposer kept(counters_, initDat);
  kept.ComposePage(Record(), {2000, 2900, 210, 297}, faces_);
  // After this nothing is lent, so the later ReturnNumbers must leave 18 spent in memory and on
  // disk.
  kept.KeepNumbers();
  EXPECT_FALSE(kept.HasLentNumbers());
  kept.ReturnNumbers();  // nothing is lent any more
  EXPECT_EQ(counters_[18], 18);
  EXPECT_EQ(LoadInitDat(initDat)[18], 18);
}

TEST_F(Composer, NumbersAnotherStationTookAreNeverGivenAgain) {
  const std::string initDat = dir_.Path("INIT.DAT");
  counters_ = LoadInitDat(initDat);
  counters_[18] = 17;
  SaveInitDat(initDat, counters_);
  // This copy stays at 17 while the composer takes 18. The other station still receives 19,
  // because the advance goes by the file and not by the stale copy.
  CertificateCounters other = counters_;  // a second station on the same folder
  bool saved = false;

  CertificateComposer composer(counters_, initDat);
  CertificatePage first = composer.ComposePage(Record(), {2000, 2900, 210, 297}, faces_);
  EXPECT_EQ(AdvanceCertificateCounter(initDat, other, 18, saved), 19);
  CertificatePage second = composer.ComposePage(Record(), {2000, 2900, 210, 297}, faces_);
  EXPECT_EQ(At(first, Item::kNumber).text, "0123-ABC-03K-00018");
  EXPECT_EQ(At(second, Item::kNumber).text, "0123-ABC-03K-00020");
  // Only our last run goes back: 18 stays a gap, 19 stays the other station's.
  composer.ReturnNumbers();
  EXPECT_EQ(LoadInitDat(initDat)[18], 19);

  // The other station counted on after our last number: ours stay spent.
  CertificateComposer late(counters_, initDat);
  late.ComposePage(Record(), {2000, 2900, 210, 297}, faces_);  // 20
  EXPECT_EQ(AdvanceCertificateCounter(initDat, other, 18, saved), 21);
  // The file stands at 21 while our last number is 20. Setting it back would hand out 21 a second
  // time, so nothing is returned.
  late.ReturnNumbers();
  EXPECT_EQ(LoadInitDat(initDat)[18], 21);
}

// A failed save does not stop the page: the number comes from memory. The caller has to ask
// CountersSaved to learn that the file is behind.
TEST_F(Composer, UnwritableInitDatIsReportedButThePageIsComposed) {
  CertificateComposer composer(counters_, dir_.Path("missing/INIT.DAT"));
  CertificatePage page = composer.ComposePage(Record(), {2000, 2900, 210, 297}, faces_);
  EXPECT_FALSE(composer.CountersSaved());
  EXPECT_EQ(At(page, Item::kNumber).text, "0123-ABC-03K-00001");
}

TEST_F(Composer, OverlongFieldsAndAbsurdLayoutsStayInBounds) {
  // A counter at its maximum stays there instead of overflowing.
  counters_[18] = INT_MAX;
  CertificateComposer composer(counters_, "");
  composer.Layout()[Item::kName].x = INT_MIN;
  composer.Layout()[Item::kName].size = INT_MAX;
  composer.Layout()[Item::kGrade].y = INT_MAX;
  // Since dy is subtracted, the position would be INT_MAX - INT_MIN = 4294967295, too large for an
  // int. Results are limited to one thousand million either way.
  composer.Layout()[Item::kGrade].dy = INT_MIN;
  CandidateRecord r = Record();
  r.name = std::string(40, 'N');
  CertificatePage out = composer.ComposePage(r, {9921, 14031, 210, 297}, faces_);
  // The 40-byte name is cut to 32 bytes.
  EXPECT_EQ(At(out, Item::kName).text, std::string(32, 'N'));
  EXPECT_EQ(At(out, Item::kName).left, -1'000'000'000);
  EXPECT_EQ(At(out, Item::kGrade).top, 1'000'000'000);
  EXPECT_EQ(counters_[18], INT_MAX);
}

}  // namespace
}  // namespace kalvora
