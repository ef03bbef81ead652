/*
 * Prints a composed result list page by page onto the painter of the print job. BeginDocument has
 * to succeed before PrintList, which feeds the document's rows to the page composer and hands each
 * finished page to PrintPage; EndDocument then closes the job. The shaped texts stay with the
 * printer between pages, so a text that comes back on a later page is not shaped again.
 */
#include "ui/print/ResultListPrinter.h"

#include <QPainter>
#include <QPen>

#include "ui/app/FontSubstitution.h"
#include "ui/print/PagePainting.h"
#include "ui/print/ShapedTexts.h"

namespace kalvora {

void PaintResultListPage(QPainter& painter, const ResultListGrid& grid, const ResultListPage& page,
                         ShapedTexts& texts) {
  painter.save();
  painter.setPen(QPen(Qt::black, grid.penWidth, Qt::SolidLine));
  painter.setBrush(Qt::NoBrush);
  DrawPageFrames(painter, page.frames);
  for (const ListText& t : page.texts)
    texts.Gather(PageRect(t.left, t.top, t.right, t.bottom), t.align, t.text);
  texts.DrawGathered(painter);
  painter.restore();
}

ResultListPrinter::ResultListPrinter(const StationConfig& config, QWidget* dialogParent,
                                     const QString& pdfStem)
    : job_(config, ListJobKind(config, pdfStem), dialogParent) {
  InstallFontSubstitutions();  // the list's face is a Windows face
}

ResultListPrinter::~ResultListPrinter() = default;

bool ResultListPrinter::BeginDocument() {
  return job_.Begin();
}

bool ResultListPrinter::PrintList(const ResultListDocument& document,
                                  const ResultListOptions& options) {
  if (!job_.Running()) return false;
  ResultListPages pages(job_.Page(), document.schoolName, document.title, options);
  DocumentRows rows(document);
  ResultListPage page;
  // A page that cannot be started ends the list with false at once; the pages before it have
  // already been painted.
  while (pages.Next(rows, page)) {
    if (!PrintPage(pages.Style(), page)) return false;
  }
  return true;
}

bool ResultListPrinter::PrintPage(const ResultListGrid& style, const ResultListPage& page) {
  if (!job_.StartPage()) return false;
  QPainter& painter = job_.Painter();
  // Shaped glyphs hold for one font on one device. They are kept while both stay the same and made
  // anew when either changes.
  const QFont font = PageFont(style.face, style.fontPixels);
  if (!texts_ || !texts_->Fits(font, painter.device()))
    texts_ = std::make_unique<ShapedTexts>(font, painter.device());
  PaintResultListPage(painter, style, page, *texts_);
  return true;
}

bool ResultListPrinter::EndDocument() {
  return job_.End();
}

}  // namespace kalvora
