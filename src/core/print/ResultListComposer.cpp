#include "core/print/ResultListComposer.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "core/text/Cp932.h"
#include "core/text/Format.h"

namespace kalvora {
namespace {

constexpr int kOrigin = 118;      // device units from the printable area's corner
constexpr int kMarginSum = 236;   // both margins
constexpr int kColumnUnits = 98;  // W / 98 is the column unit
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

}  // namespace

ResultListGrid ComposeResultList(const ResultListDocument& document, const PageMetrics& page,
                                 const ResultListOptions& options) {
  Geometry g;
  g.w = page.width - kMarginSum;
  g.h = page.height - kMarginSum;
  g.u = g.w / kColumnUnits;
  g.r = g.h / kRowsPerHeight;
  g.i = g.h / kInsetDivisor;

  ResultListGrid grid;
  grid.face = Utf8ToCp932("ＭＳ ゴシック");
  grid.fontPixels = 2 * g.u;

  const auto& rows = document.rows;
  const size_t pageCount = std::max<size_t>(1, (rows.size() + kResultRowsPerPage - 1) /
                                                   kResultRowsPerPage);
  grid.pages.resize(pageCount);
  for (size_t p = 0; p < pageCount; ++p) {
    ResultListPage& out = grid.pages[p];
    PageBuilder b(g, out);
    const size_t first = p * kResultRowsPerPage;
    const size_t last = std::min(rows.size(), first + kResultRowsPerPage);
    b.Reserve(last - first);
    out.number = static_cast<int>(p) + 1;
    b.WideText(0, document.schoolName);
    b.WideText(1, document.title);
    for (size_t c = 0; c < kColumns.size(); ++c) b.Cell(kHeaderRow, kColumns[c], Headers()[c]);

    for (size_t n = first; n < last; ++n) {
      const ResultListRow& row = rows[n];
      const int k = kFirstResultRow + static_cast<int>(n - first);
      const bool repeated =
          options.blankRepeatedStudent && n > first && rows[n - 1].student == row.student;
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
    }
    out.rows = static_cast<int>(last - first);
    // The page number directly under the last filled row.
    const int below = kFirstResultRow + out.rows;
    out.texts.push_back({StringPrintf("%d", out.number), kOrigin, g.RowTop(below) + g.i,
                         kOrigin + g.w, g.RowTop(below + 1), ListTextAlign::kCentre});
  }
  return grid;
}

}  // namespace kalvora
