/*
 * Turns result rows into pages of positioned texts and frames in device units; nothing is drawn
 * here. ResultListPages works out the grid units once from the page size, and each Next pulls at
 * most 50 rows from the source and lays them out through a PageBuilder. pagesDone_ and ended_
 * carry the state from one call to the next, so one object composes one list from start to end.
 * ComposeResultList runs Next over a document held whole and gathers the pages.
 */
#include "core/print/ResultListComposer.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <utility>

#include "core/text/Cp932.h"
#include "core/text/Format.h"

namespace kalvora {
namespace {

// Half of kMarginSum, which keeps the margins equal on both sides; the two must change together.
constexpr int kOrigin = 118;      // device units from the printable area's corner
constexpr int kMarginSum = 236;   // both margins
constexpr int kColumnUnits = 98;  // W / 98 is the column unit
// Two heading rows, the header row, 50 result rows and the page number row: 2 + 1 + 50 + 1 = 54,
// so a full page uses them all.
constexpr int kRowsPerHeight = 54;
constexpr int kInsetDivisor = 320;
constexpr int kHeaderRow = 2;
constexpr int kFirstResultRow = 3;

struct Column {
  int from;  // in column units
  int to;    // in column units; -1: the right edge of the grid
  const char* header;
  ListTextAlign align;
};

// The order must match the texts array in Next, which fills the cells by index.
constexpr std::array<Column, 8> kColumns = {{
    {0, 8, "番号", ListTextAlign::kCentre},
    {8, 42, "名前", ListTextAlign::kLeft},
    {42, 54, "誕生日", ListTextAlign::kCentre},
    {54, 62, "級／段", ListTextAlign::kCentre},
    {62, 68, "得点", ListTextAlign::kRight},
    {68, 74, "合否", ListTextAlign::kCentre},
    {74, 80, "証書", ListTextAlign::kCentre},
    {80, -1, "日付", ListTextAlign::kCentre},
}};

struct Geometry {
  int w, h, u, r, i;
  int RowTop(int k) const { return kOrigin + k * r; }
  int ColumnLeft(const Column& c) const { return kOrigin + c.from * u; }
  // The last column also takes what the division by 98 leaves over: with w = 4724, u is 48 and 98
  // units reach only 4704, but the column ends at 4724.
  int ColumnRight(const Column& c) const { return kOrigin + (c.to < 0 ? w : c.to * u); }
};

class PageBuilder {
 public:
  PageBuilder(const Geometry& g, ResultListPage& page) : g_(g), page_(page) {}

  // A text over the whole width of a row, centred, without a frame.
  void WideText(int row, const std::string& text) {
    page_.texts.push_back({text, kOrigin + g_.i, g_.RowTop(row) + g_.i, kOrigin + g_.w,
                           g_.RowTop(row + 1), ListTextAlign::kCentre});
  }

  void Cell(int row, const Column& c, const std::string& text) {
    const int left = g_.ColumnLeft(c), right = g_.ColumnRight(c);
    const int top = g_.RowTop(row), bottom = g_.RowTop(row + 1);
    page_.frames.push_back({left, top, right, bottom});
    // Right-aligned texts end 2i before the cell's right edge.
    const int textRight = c.align == ListTextAlign::kRight ? right - 2 * g_.i : right;
    page_.texts.push_back({text, left + g_.i, top + g_.i, textRight, bottom, c.align});
  }

  // 50 rows and the header row make 8 × 51 = 408 frames; the 3 extra texts are the school name,
  // the title and the page number.
  void Reserve(size_t rows) {
    constexpr size_t kColumnCount = kColumns.size();
    page_.frames.reserve(kColumnCount * (rows + 1));
    page_.texts.reserve(kColumnCount * (rows + 1) + 3);
  }

 private:
  const Geometry& g_;
  ResultListPage& page_;
};

const std::array<std::string, 8>& Headers() {
  static const std::array<std::string, 8> kHeaders = [] {
    std::array<std::string, 8> h;
    for (size_t c = 0; c < kColumns.size(); ++c) h[c] = Utf8ToCp932(kColumns[c].header);
    return h;
  }();
  return kHeaders;
}

// School name, title and the header row at the top of page `out`.
void StartPage(PageBuilder& b, ResultListPage& out, int number, const std::string& schoolName,
               const std::string& title) {
  out.number = number;
  b.WideText(0, schoolName);
  b.WideText(1, title);
  for (size_t c = 0; c < kColumns.size(); ++c) b.Cell(kHeaderRow, kColumns[c], Headers()[c]);
}

}  // namespace

ResultListPages::ResultListPages(const PageMetrics& page, std::string schoolName,
                                 std::string title, const ResultListOptions& options)
    : schoolName_(std::move(schoolName)), title_(std::move(title)), options_(options) {
  units_.w = page.width - kMarginSum;
  units_.h = page.height - kMarginSum;
  units_.u = units_.w / kColumnUnits;
  units_.r = units_.h / kRowsPerHeight;
  units_.i = units_.h / kInsetDivisor;
  style_.face = Utf8ToCp932("ＭＳ ゴシック");
  style_.fontPixels = 2 * units_.u;
}

bool ResultListPages::Next(ResultRowSource& rows, ResultListPage& out) {
  if (ended_) return false;
  const Geometry g{units_.w, units_.h, units_.u, units_.r, units_.i};
  // Clears what the caller left in the page, so one that was moved from can be passed in again.
  out = ResultListPage();
  PageBuilder b(g, out);
  b.Reserve(kResultRowsPerPage);
  int count = 0;
  int previousStudent = 0;
  ResultListRow row;
  // The count is tested first, so a full page does not pull a 51st row that would then be lost.
  while (count < kResultRowsPerPage && rows.Next(row)) {
    if (count == 0) StartPage(b, out, pagesDone_ + 1, schoolName_, title_);
    const int k = kFirstResultRow + count;
    // The first row of a page keeps its name and birth date even when the student continues from
    // the page before.
    const bool repeated = options_.blankRepeatedStudent && count > 0 && previousStudent == row.student;
    char number[16];
    std::snprintf(number, sizeof number, "%6d", row.number);
    static const std::string kBlank = " ";
    const std::string* texts[8] = {nullptr,
                                   repeated ? &kBlank : &row.name,
                                   repeated ? &kBlank : &row.birthDate,
                                   &row.line.grade,
                                   &row.line.score,
                                   &row.line.passMark,
                                   &row.line.certificate,
                                   &row.line.dateTime};
    b.Cell(k, kColumns[0], number);
    for (size_t c = 1; c < kColumns.size(); ++c) b.Cell(k, kColumns[c], *texts[c]);
    previousStudent = row.student;
    ++count;
  }
  // A list of exactly 50 rows leaves ended_ false here; the next call finds no row and returns
  // false without adding an empty page.
  if (count < kResultRowsPerPage) ended_ = true;
  if (count == 0) {
    // No rows left: only a list without any row still gets its one page.
    if (pagesDone_ > 0) return false;
    StartPage(b, out, pagesDone_ + 1, schoolName_, title_);
  }
  out.rows = count;
  ++pagesDone_;
  // The page number directly under the last filled row.
  const int below = kFirstResultRow + out.rows;
  // Row 53 on a full page, row 3 right under the header on an empty one.
  out.texts.push_back({StringPrintf("%d", out.number), kOrigin, g.RowTop(below) + g.i,
                       kOrigin + g.w, g.RowTop(below + 1), ListTextAlign::kCentre});
  return true;
}

ResultListGrid ComposeResultList(const ResultListDocument& document, const PageMetrics& page,
                                 const ResultListOptions& options) {
  ResultListPages pages(page, document.schoolName, document.title, options);
  ResultListGrid grid = pages.Style();
  DocumentRows rows(document);
  ResultListPage next;
  while (pages.Next(rows, next)) grid.pages.push_back(std::move(next));
  return grid;
}

}  // namespace kalvora
