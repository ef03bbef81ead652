#include "ui/print/ResultListPrinter.h"

#include <QPainter>
#include <QPen>

#include "core/text/Cp932.h"
#include "ui/app/FontSubstitution.h"

namespace kalvora {
namespace {

QString Text(const std::string& cp932) {
  return QString::fromStdString(Cp932ToUtf8(cp932));
}

Qt::Alignment AlignmentOf(ListTextAlign align) {
  switch (align) {
    case ListTextAlign::kCentre:
      return Qt::AlignHCenter;
    case ListTextAlign::kRight:
      return Qt::AlignRight;
    case ListTextAlign::kLeft:
      break;
  }
  return Qt::AlignLeft;
}

}  // namespace

void PaintResultListPage(QPainter& painter, const ResultListGrid& grid,
                         const ResultListPage& page) {
  painter.save();
  QFont font(Text(grid.face));
  font.setPixelSize(std::max(1, grid.fontPixels));
  painter.setFont(font);
  painter.setPen(QPen(Qt::black, grid.penWidth, Qt::SolidLine));
  painter.setBrush(Qt::NoBrush);
  for (const ListFrame& f : page.frames)
    painter.drawRect(QRect(QPoint(f.left, f.top), QPoint(f.right - 1, f.bottom - 1)));
  for (const ListText& t : page.texts) {
    QRect rect(QPoint(t.left, t.top), QPoint(t.right - 1, t.bottom - 1));
    painter.drawText(rect,
                     AlignmentOf(t.align) | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip,
                     Text(t.text));
  }
  painter.restore();
}

ResultListPrinter::ResultListPrinter(const StationConfig& config, QWidget* dialogParent)
    : job_(config,
           {config.listPdfFolder, QStringLiteral("成績リスト_"),
            QStringLiteral("リストのPDFフォルダを作成できません。"),
            QStringLiteral("リストのPDFファイルを作成できません。")},
           dialogParent) {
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
  while (pages.Next(rows, page)) {
    if (!PrintPage(pages.Style(), page)) return false;
  }
  return true;
}

bool ResultListPrinter::PrintPage(const ResultListGrid& style, const ResultListPage& page) {
  if (!job_.StartPage()) return false;
  PaintResultListPage(job_.Painter(), style, page);
  return true;
}

bool ResultListPrinter::EndDocument() {
  return job_.End();
}

}  // namespace kalvora
