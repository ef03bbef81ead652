#pragma once
// What a printed PDF holds, read back with poppler's command-line tools.
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QString>

namespace kalvora::test {

inline int PdfPageCount(const QString& pdf) {
  QProcess p;
  p.start("pdfinfo", {pdf});
  if (!p.waitForFinished(30000)) return -1;
  static const QRegularExpression pages(R"(Pages:\s+(\d+))");
  auto m = pages.match(QString::fromUtf8(p.readAllStandardOutput()));
  return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The text of one page (from 1), in reading order.
inline QString PdfPageText(const QString& pdf, int page) {
  QProcess p;
  const QString n = QString::number(page);
  p.start("pdftotext", {"-layout", "-f", n, "-l", n, pdf, "-"});
  if (!p.waitForFinished(30000)) return {};
  return QString::fromUtf8(p.readAllStandardOutput());
}

// With KALVORA_SCREEN_SHOTS set to a folder, keeps a copy of the PDF there to look at.
inline void KeepPdf(const QString& pdf, const QString& name) {
  const QByteArray folder = qgetenv("KALVORA_SCREEN_SHOTS");
  if (folder.isEmpty()) return;
  const QString target = QString(folder) + "/" + name;
  QFile::remove(target);
  QFile::copy(pdf, target);
}

}  // namespace kalvora::test
