/*
 * Lays out a single page as lists of positioned texts and frames plus an empty rectangle for the
 * chart. Geometry turns tenths of a unit into device pixels, PageBuilder appends to the page, and
 * the Add functions work from top to bottom at fixed heights. Only the table of passes varies in
 * length: it returns its bottom edge, from which the comment box works out whether it fits above
 * the footer.
 */
#include "core/print/ProgressReportComposer.h"

#include <algorithm>
#include <cstdio>

#include "core/problems/grades/GradeCatalogue.h"
#include "core/progress/ProgressTexts.h"
#include "core/text/Cp932.h"

namespace kalvora {
namespace {

// Every measure is in hundredths of the page width (u), tenths where it says so.
struct Geometry {
  // A width of 2480 gives a unit of 24, so U(80) is 192 pixels; the floor of 1 keeps the unit from
  // becoming 0 on a page under 100 pixels wide.
  explicit Geometry(const PageMetrics& page)
      : unit(std::max(1, page.width / 100)), width(page.width), height(page.height) {}
  int U(int tenths) const { return unit * tenths / 10; }
  int Left() const { return U(80); }
  int Right() const { return width - U(80); }

  int unit;
  int width;
  int height;
};

constexpr int kTitleTop = 40, kTitleSize = 50;
constexpr int kSchoolTop = 100, kSchoolSize = 24;
constexpr int kStudentTop = 150, kStudentSize = 28, kStudentBottom = 195;
constexpr int kSummaryTop = 210, kSummaryBottom = 270, kSummaryLabelSize = 18,
              kSummaryValueSize = 28;
constexpr int kChartTop = 285, kChartBottom = 845;
constexpr int kTableTitleTop = 865, kTableTitleSize = 24;
constexpr int kTableTop = 905, kRowHeight = 24, kRowTextSize = 17;
constexpr int kFooterGap = 60, kFooterSize = 18;
constexpr int kBlockGap = 20;
// Columns of one block of the table: grade, date, score, tests sat, time taken (tenths of u).
constexpr int kColumnWidths[] = {60, 130, 55, 100, 65};
constexpr int kBlocks = 2;
// The teacher's comment box below the table, where the page has room for it.
constexpr int kCommentGap = 30, kCommentMinHeight = 120, kCommentTitleSize = 20;

std::string Sj(const char* utf8) { return Utf8ToCp932(utf8); }

// On a page of 1000 by 1414 pixels a measure in tenths equals its pixels: the bottom is 1354,
// (1354 - 905) / 24 gives 18 rows, and 17 remain once the header has taken one. A page too short
// for the table gives 0.
int RowsPerBlock(const Geometry& g) {
  const int bottom = g.height - g.U(kFooterGap);
  return std::max(0, (bottom - g.U(kTableTop)) / std::max(1, g.U(kRowHeight)) - 1);  // less the header
}

class PageBuilder {
 public:
  PageBuilder(const Geometry& g, ProgressReportPage& page) : g_(g), page_(page) {}

  void Text(std::string text, int left, int top, int right, int sizeTenths, ListTextAlign align,
            bool title = false) {
    const int pixels = g_.U(sizeTenths);
    page_.texts.push_back({std::move(text), left, top, right, top + pixels * 3 / 2, align, pixels,
                           title});
  }
  void Frame(int left, int top, int right, int bottom) {
    page_.frames.push_back({left, top, right, bottom});
  }

 private:
  const Geometry& g_;
  ProgressReportPage& page_;
};

void AddHeading(const ProgressReportData& data, const Geometry& g, PageBuilder& b) {
  b.Text(progress_text::ReportTitle(), g.Left(), g.U(kTitleTop), g.Right(), kTitleSize,
         ListTextAlign::kCentre, true);
  b.Text(data.schoolName, g.Left(), g.U(kSchoolTop), g.Right(), kSchoolSize,
         ListTextAlign::kCentre);
  const int inset = g.U(15);
  b.Text(Sj("名前　") + data.studentName, g.Left() + inset, g.U(kStudentTop), g.Right(),
         kStudentSize, ListTextAlign::kLeft);
  b.Text(Sj("生年月日　") + ProgressDateText(data.birthDate), g.Left(), g.U(kStudentTop),
         g.Right() - inset, kStudentSize, ListTextAlign::kRight);
  b.Frame(g.Left(), g.U(kStudentTop) - g.U(10), g.Right(), g.U(kStudentBottom));
}

// Current challenge grade first: it is what parents ask about.
void AddSummary(const ProgressSummary& summary, const Geometry& g, PageBuilder& b) {
  std::vector<SummaryLine> lines = SummaryHeadLines(summary);
  // Swaps the first two lines, which needs SummaryHeadLines to return at least two.
  std::rotate(lines.begin(), lines.begin() + 1, lines.begin() + 2);
  const int cells = static_cast<int>(lines.size());
  const int cellWidth = (g.Right() - g.Left()) / cells;
  for (int i = 0; i < cells; ++i) {
    const int left = g.Left() + i * cellWidth;
    // The last cell runs to the right margin and so takes up the remainder of the division: 841
    // pixels over 4 cells make 210, 210, 210 and 211.
    const int right = i + 1 == cells ? g.Right() : left + cellWidth;
    b.Frame(left, g.U(kSummaryTop), right, g.U(kSummaryBottom));
    b.Text(lines[i].label, left, g.U(kSummaryTop) + g.U(5), right, kSummaryLabelSize,
           ListTextAlign::kCentre);
    b.Text(lines[i].value, left, g.U(kSummaryTop) + g.U(27), right, kSummaryValueSize,
           ListTextAlign::kCentre);
  }
}

// Joins a pass to its time record by the exact date and time; the pointer refers into summary and
// is null when no record matches, which PassRow prints as a dash.
const GradeTime* TimeOfPass(const ProgressSummary& summary, const ProgressPoint& pass) {
  for (const GradeTime& t : summary.gradeTimes)
    if (t.passedAt == pass.dateTime) return &t;
  return nullptr;
}

std::vector<std::string> PassRow(const ProgressSummary& summary, const ProgressPoint& pass) {
  const GradeTime* t = TimeOfPass(summary, pass);
  const std::string none = Sj("－");
  return {GradeNameFromIndex(pass.grade), ProgressDateText(pass.date), ScoreText(pass.score),
          t ? PassedOnTestText(*t) : none, t ? GradePeriodText(*t) : none};
}

// cells may hold at most as many entries as kColumnWidths. Each cell starts where the rounded
// width of the one before it ended, so neighbouring frames share their edge.
void AddRow(const std::vector<std::string>& cells, int left, int top, const Geometry& g,
            PageBuilder& b) {
  int x = left;
  for (size_t c = 0; c < cells.size(); ++c) {
    const int right = x + g.U(kColumnWidths[c]);
    b.Frame(x, top, right, top + g.U(kRowHeight));
    b.Text(cells[c], x, top + g.U(4), right, kRowTextSize, ListTextAlign::kCentre);
    x = right;
  }
}

// Returns the bottom of the table.
int AddPassTable(const ProgressSummary& summary, const Geometry& g, ProgressReportPage& page,
                 PageBuilder& b) {
  b.Text(Sj("合格した級・段"), g.Left(), g.U(kTableTitleTop), g.Right(), kTableTitleSize,
         ListTextAlign::kLeft);
  const int rows = RowsPerBlock(g);
  const int capacity = rows * kBlocks;
  const int total = static_cast<int>(summary.passes.size());
  // The oldest passes come first in the list, so what exceeds the capacity is dropped from the
  // front: 40 passes at a capacity of 34 leave out the first 6.
  page.omittedPasses = std::max(0, total - capacity);
  if (page.omittedPasses > 0) {
    char note[96];
    // Converting the format to CP932 leaves %d intact, since the second byte of a CP932 character
    // is never a percent sign. The text takes 28 bytes and the number at most 10, well within
    // note.
    std::snprintf(note, sizeof note, Sj("（それより前の合格%d件は省略）").c_str(),
                  page.omittedPasses);
    b.Text(note, g.Left(), g.U(kTableTitleTop) + g.U(5), g.Right(), kRowTextSize,
           ListTextAlign::kRight);
  }
  if (total == 0) {
    b.Text(Sj("まだありません。"), g.Left() + g.U(15), g.U(kTableTop), g.Right(), kRowTextSize + 3,
           ListTextAlign::kLeft);
    return g.U(kTableTop) + g.U(kRowHeight);
  }
  const std::vector<std::string> header = {Sj("級／段"), Sj("合格日"), Sj("得点"), Sj("受験回数"),
                                           Sj("期間")};
  int blockWidth = 0;
  for (int w : kColumnWidths) blockWidth += g.U(w);
  const int shown = total - page.omittedPasses;
  // Both blocks as short as they can be, so that the page keeps room below.
  const int used = std::min(rows, (shown + kBlocks - 1) / kBlocks);
  // Five passes with 17 rows allowed give used = 3 and two blocks, the second with 2 rows. With no
  // rows at all used is 0, where the max avoids a division by zero and no block is drawn.
  const int blocks = (shown + used - 1) / std::max(1, used);
  for (int k = 0; k < blocks; ++k) {
    const int left = g.Left() + k * (blockWidth + g.U(kBlockGap));
    AddRow(header, left, g.U(kTableTop), g, b);
    for (int r = 0; r < used; ++r) {
      const int i = page.omittedPasses + k * used + r;
      if (i >= total) break;
      AddRow(PassRow(summary, summary.passes[i]), left, g.U(kTableTop) + (r + 1) * g.U(kRowHeight),
             g, b);
    }
  }
  return g.U(kTableTop) + (used + 1) * g.U(kRowHeight);
}

// A framed box for the teacher to write in, in what the table leaves of the page.
void AddCommentBox(int tableBottom, const Geometry& g, PageBuilder& b) {
  const int top = tableBottom + g.U(kCommentGap);
  const int bottom = g.height - g.U(kFooterGap);
  // At 1000 by 1414 pixels the box fits with up to 11 rows in a block, where the table ends at
  // 1193 and leaves 131 pixels; with 12 rows only 107 remain.
  if (bottom - top < g.U(kCommentMinHeight)) return;
  b.Frame(g.Left(), top, g.Right(), bottom);
  b.Text(Sj("先生から"), g.Left() + g.U(10), top + g.U(8), g.Right(), kCommentTitleSize,
         ListTextAlign::kLeft);
}

}  // namespace

// Shares RowsPerBlock with the table, so the number matches what AddPassTable has room for.
int ReportPassCapacity(const PageMetrics& page) {
  return RowsPerBlock(Geometry(page)) * kBlocks;
}

ProgressReportPage ComposeProgressReport(const ProgressReportData& data,
                                         const StudentProgress& progress,
                                         const PageMetrics& metrics) {
  const Geometry g(metrics);
  ProgressReportPage page;
  page.face = Sj("ＭＳ ゴシック");
  page.titleFace = Sj("ＭＳ 明朝");
  page.penWidth = std::max(1, g.unit / 12);
  PageBuilder b(g, page);
  AddHeading(data, g, b);
  AddSummary(progress.summary, g, b);
  page.chart = {g.Left(), g.U(kChartTop), g.Right(), g.U(kChartBottom)};
  // AddPassTable runs first, as the argument, and its bottom edge places the comment box; it also
  // sets page.omittedPasses.
  AddCommentBox(AddPassTable(progress.summary, g, page, b), g, b);
  b.Text(Sj("印刷日　") + ProgressDateText(data.printedOn), g.Left(),
         g.height - g.U(kFooterGap) + g.U(15), g.Right(), kFooterSize, ListTextAlign::kRight);
  return page;
}

}  // namespace kalvora
