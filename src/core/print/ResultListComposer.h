#pragma once
// The printed result list: a grid of 50 result rows per page under the school
// name, the title and a header row, with the page number under the last row.
// Composed in the printer's device units; ui/print draws it.
#include <string>
#include <vector>

#include "core/lists/ResultList.h"
#include "core/print/CertificatePage.h"

namespace kalvora {

enum class ListTextAlign { kLeft, kCentre, kRight };

// A single-line text aligned inside its rectangle (top edge), not clipped.
struct ListText {
  std::string text;  // CP932
  int left = 0, top = 0, right = 0, bottom = 0;
  ListTextAlign align = ListTextAlign::kLeft;
};

struct ListFrame {
  int left = 0, top = 0, right = 0, bottom = 0;
};

struct ResultListPage {
  int number = 0;  // from 1
  int rows = 0;    // result rows on the page
  std::vector<ListText> texts;
  std::vector<ListFrame> frames;
};

struct ResultListGrid {
  std::string face;    // CP932: ＭＳ ゴシック
  int fontPixels = 0;  // character cell height
  int penWidth = 3;    // solid black frames
  std::vector<ResultListPage> pages;
};

struct ResultListOptions {
  // Name and birth date cells stay blank (a single space) on a row of the same
  // student as the row above it on the same page.
  bool blankRepeatedStudent = false;
};

inline constexpr int kResultRowsPerPage = 50;

// The pages of a list composed one at a time from rows as they come, for a
// printable page of page.width × page.height pixels: a long list is never
// held whole. Always at least one page (an empty list still shows its
// headings and page number 1).
class ResultListPages {
 public:
  ResultListPages(const PageMetrics& page, std::string schoolName, std::string title,
                  const ResultListOptions& options = {});

  // Face, font size and pen of every page (its pages stay empty).
  const ResultListGrid& Style() const { return style_; }
  // The next page, from the rows that `rows` hands out; false once every row
  // is on a page.
  bool Next(ResultRowSource& rows, ResultListPage& page);

 private:
  struct PageUnits {
    int w, h, u, r, i;  // grid width and height, column unit, row height, inset
  };
  PageUnits units_;
  std::string schoolName_;
  std::string title_;
  ResultListOptions options_;
  ResultListGrid style_;
  int pagesDone_ = 0;
  bool ended_ = false;
};

// Every page of a list held whole.
ResultListGrid ComposeResultList(const ResultListDocument& document, const PageMetrics& page,
                                 const ResultListOptions& options = {});

}  // namespace kalvora
