#pragma once
// Fitting a list cell's text into its column: cut from the end, never below one
// character, and mark the cut with "...".
#include <QFontMetrics>
#include <QString>

namespace kalvora {

// indent is the total of both side indents (4 in the first column, 12 in the others).
QString ShortenTextToFit(const QString& text, int available, int indent, const QFontMetrics& fm);

}  // namespace kalvora
