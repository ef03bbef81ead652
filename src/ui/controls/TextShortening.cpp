#include "ui/controls/TextShortening.h"

namespace kalvora {

QString ShortenTextToFit(const QString& text, int available, int indent, const QFontMetrics& fm) {
  if (fm.horizontalAdvance(text) + indent <= available) return text;
  static const QString kDots = QStringLiteral("...");
  // The reserve for the dots counts four positions: the three dots and the
  // terminating zero of the original's measured string.
  const int dots = fm.horizontalAdvance(kDots + QChar(0));
  qsizetype n = text.size();
  while (n > 1 && fm.horizontalAdvance(text.left(n)) + indent + dots > available) {
    --n;
    if (n > 1 && text.at(n).isLowSurrogate()) --n;  // never split a surrogate pair
  }
  return text.left(n) + kDots;
}

}  // namespace kalvora
