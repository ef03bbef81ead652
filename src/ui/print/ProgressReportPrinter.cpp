#include "ui/print/ProgressReportPrinter.h"

#include <QPainter>
#include <QPen>

#include "core/text/Cp932.h"
#include "ui/app/FontSubstitution.h"
#include "ui/lists/ProgressChartPainter.h"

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

QRect RectOf(const ListFrame& f) {
  return QRect(QPoint(f.left, f.top), QPoint(f.right - 1, f.bottom - 1));
}

}  // namespace

void PaintProgressReportPage(QPainter& painter, const ProgressReportPage& page,
                             const StudentProgress& progress, const CalendarDate& today) {
  PaintProgressChart(painter, QRectF(RectOf(page.chart)), progress, today);
  painter.save();
  painter.setPen(QPen(Qt::black, page.penWidth, Qt::SolidLine));
  painter.setBrush(Qt::NoBrush);
  for (const ListFrame& f : page.frames) painter.drawRect(RectOf(f));
  for (const ReportText& t : page.texts) {
    QFont font(Text(t.title ? page.titleFace : page.face));
    font.setPixelSize(std::max(1, t.pixels));
    painter.setFont(font);
    painter.drawText(QRect(QPoint(t.left, t.top), QPoint(t.right - 1, t.bottom - 1)),
                     AlignmentOf(t.align) | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip,
                     Text(t.text));
  }
  painter.restore();
}

ProgressReportPrinter::ProgressReportPrinter(const StationConfig& config, QWidget* dialogParent)
    : job_(config,
           {config.listPdfFolder, QStringLiteral("成績の記録_"),
            QStringLiteral("リストのPDFフォルダを作成できません。"),
            QStringLiteral("リストのPDFファイルを作成できません。")},
           dialogParent) {
  InstallFontSubstitutions();  // the report's faces are Windows faces
}

ProgressReportPrinter::~ProgressReportPrinter() = default;

bool ProgressReportPrinter::BeginDocument() {
  return job_.Begin();
}

bool ProgressReportPrinter::PrintReport(const ProgressReportData& data,
                                        const StudentProgress& progress) {
  if (!job_.Running() || !job_.StartPage()) return false;
  PaintProgressReportPage(job_.Painter(), ComposeProgressReport(data, progress, job_.Page()),
                          progress, data.printedOn);
  return true;
}

bool ProgressReportPrinter::EndDocument() {
  return job_.End();
}

}  // namespace kalvora

