/*
 * Turns CP932 texts into positioned glyphs and draws them in batches. Gather first tries the plain
 * route, which adds up the stored advances of single characters, and otherwise lays the text out
 * and keeps the result under its CP932 bytes. Both routes append glyphs and page positions to one
 * batch for each raw font, and DrawGathered draws and empties these batches. Font and device are
 * fixed by the constructor, so another font or device needs another object.
 */
#include "ui/print/ShapedTexts.h"

#include <QPainter>
#include <QTextLayout>
#include <cmath>
#include <string_view>

#include "core/text/Cp932.h"

namespace kalvora {
namespace {
// Names of a whole school stay within this; beyond it the texts are shaped anew.
constexpr size_t kMostKept = 50000;

// What numbers, dates and times are made of: "  12", "2024. 5.10 14:05", "2024/05/10".
constexpr std::string_view kPlainCharacters = "0123456789 ./:-";

// Every pair of the characters, in one text: set as one, it shows whether the
// face moves or joins any two of them.
QString EveryPlainPair() {
  // The 15 characters give 225 pairs, a text of 450 characters.
  QString pairs;
  for (char first : kPlainCharacters) {
    for (char second : kPlainCharacters) {
      pairs += QLatin1Char(first);
      pairs += QLatin1Char(second);
    }
  }
  return pairs;
}

// One line of text laid out as the lists set it.
QList<QGlyphRun> LaidOut(const QString& text, const QFont& font, QPaintDevice* device,
                         qreal* width) {
  QTextLayout layout(text, font, device);
  QTextOption option;
  option.setWrapMode(QTextOption::NoWrap);
  layout.setTextOption(option);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  layout.endLayout();
  // The width is left as it was when no line could be made, so callers that read it start it at 0.
  if (!line.isValid()) return {};
  if (width) *width = line.naturalTextWidth();
  return line.glyphRuns();
}

}  // namespace

ShapedTexts::ShapedTexts(const QFont& font, QPaintDevice* device) : font_(font), device_(device) {
  LearnPlainGlyphs();
}

bool ShapedTexts::IsPlain(const std::string& cp932) {
  return cp932.find_first_not_of(kPlainCharacters) == std::string::npos;
}

// An early return leaves usable false, and every text then takes the shaping route. Each character
// must give exactly one glyph, all in the same raw font and with the same start.
void ShapedTexts::LearnPlainGlyphs() {
  for (char c : kPlainCharacters) {
    qreal width = 0;
    const QList<QGlyphRun> runs = LaidOut(QString(QChar(c)), font_, device_, &width);
    if (runs.size() != 1 || runs[0].glyphIndexes().size() != 1) return;
    if (c == kPlainCharacters.front()) {
      plain_.font = runs[0].rawFont();
      plain_.start = runs[0].positions()[0];
    } else if (runs[0].rawFont() != plain_.font || runs[0].positions()[0] != plain_.start) {
      return;
    }
    const auto i = static_cast<unsigned char>(c);
    plain_.glyph[i] = runs[0].glyphIndexes()[0];
    plain_.advance[i] = width;
  }
  // The pairs set as one must put each glyph where the single glyphs add up to.
  const QString pairs = EveryPlainPair();
  const QList<QGlyphRun> runs = LaidOut(pairs, font_, device_, nullptr);
  if (runs.size() != 1 || runs[0].glyphIndexes().size() != pairs.size()) return;
  // Walks along the pairs adding single advances: with advances of 10 and 12, the third glyph must
  // stand 22 to the right of the start. A kerned or joined pair breaks the sum, and the plain
  // route stays off.
  QPointF at = plain_.start;
  for (qsizetype n = 0; n < pairs.size(); ++n) {
    const auto i = static_cast<unsigned char>(pairs[n].toLatin1());
    if (runs[0].glyphIndexes()[n] != plain_.glyph[i]) return;
    if (std::abs(runs[0].positions()[n].x() - at.x()) > 1e-6 ||
        std::abs(runs[0].positions()[n].y() - at.y()) > 1e-6)
      return;
    at.rx() += plain_.advance[i];
  }
  plain_.usable = true;
}

bool ShapedTexts::GatherPlain(const QRect& rect, ListTextAlign align, const std::string& cp932) {
  if (!plain_.usable || !IsPlain(cp932)) return false;
  qreal width = 0;
  // IsPlain lets only ASCII characters through, so the index stays below the 128 entries of the
  // tables.
  for (char c : cp932) width += plain_.advance[static_cast<unsigned char>(c)];
  Gathered& into = GatheredFor(plain_.font);
  // The stored start is the offset of a first glyph from its text's top left corner; with it the
  // plain route lands on the same baseline as the shaped one.
  QPointF at = QPointF(Left(rect, align, width), rect.top()) + plain_.start;
  for (char c : cp932) {
    const auto i = static_cast<unsigned char>(c);
    into.glyphs.append(plain_.glyph[i]);
    into.positions.append(at);
    at.rx() += plain_.advance[i];
  }
  return true;
}

qreal ShapedTexts::Left(const QRect& rect, ListTextAlign align, qreal width) {
  // In a cell 100 wide, a text 60 wide starts 20 from the left edge when centred and 40 when set
  // right. A text 120 wide gives -10 and -20 and so sticks out of the cell.
  qreal x = rect.left();
  if (align == ListTextAlign::kCentre) x += (rect.width() - width) / 2;
  if (align == ListTextAlign::kRight) x += rect.width() - width;
  return x;
}

const ShapedTexts::Shaped& ShapedTexts::Shape(const std::string& cp932) {
  auto found = shaped_.find(cp932);
  if (found != shaped_.end()) return found->second;
  // The whole store is dropped at the limit, which ends every reference returned before. Gather is
  // done with its reference before it calls Shape again.
  if (shaped_.size() >= kMostKept) shaped_.clear();
  Shaped shaped;
  shaped.runs = LaidOut(QString::fromStdString(Cp932ToUtf8(cp932)), font_, device_, &shaped.width);
  return shaped_.emplace(cp932, std::move(shaped)).first->second;
}

// The reference holds only until another font is added, because growing the vector can move the
// batches.
ShapedTexts::Gathered& ShapedTexts::GatheredFor(const QRawFont& font) {
  for (Gathered& g : gathered_)
    if (g.font == font) return g;
  gathered_.push_back(Gathered{font, {}, {}});
  return gathered_.back();
}

void ShapedTexts::Gather(const QRect& rect, ListTextAlign align, const std::string& cp932) {
  if (cp932.empty() || GatherPlain(rect, align, cp932)) return;
  const Shaped& shaped = Shape(cp932);
  const QPointF origin(Left(rect, align, shaped.width), rect.top());
  for (const QGlyphRun& run : shaped.runs) {
    Gathered& into = GatheredFor(run.rawFont());
    into.glyphs.append(run.glyphIndexes());
    for (const QPointF& p : run.positions()) into.positions.append(origin + p);
  }
}

void ShapedTexts::DrawGathered(QPainter& painter) {
  for (Gathered& g : gathered_) {
    if (g.glyphs.isEmpty()) continue;
    QGlyphRun run;
    run.setRawFont(g.font);
    run.setGlyphIndexes(g.glyphs);
    run.setPositions(g.positions);
    painter.drawGlyphRun(QPointF(0, 0), run);
    // The font entry stays for the next page; only its glyphs and positions go.
    g.glyphs.clear();
    g.positions.clear();
  }
}

}  // namespace kalvora
