/*
 * Looks up the size figures of a face by the name the station's files use. The name is resolved to
 * an installed family, directly or through Qt's substitution table, so substitutes must be
 * registered before the lookup.
 */
#include "ui/print/QtFaceMetrics.h"

#include <QFont>
#include <QFontDatabase>
#include <QRawFont>
#include <QStringList>
#include <cmath>

#include "core/text/Cp932.h"

namespace kalvora {

QString QtFaceMetrics::InstalledFamily(const std::string& face) {
  QString name = QString::fromStdString(Cp932ToUtf8(face));
  if (name.isEmpty()) return {};
  // The face itself wins over its substitutes, which are tried in the order they were registered.
  if (QFontDatabase::hasFamily(name)) return name;
  for (const QString& substitute : QFont::substitutes(name)) {
    if (QFontDatabase::hasFamily(substitute)) return substitute;
  }
  return {};
}

std::optional<FaceMetrics> QtFaceMetrics::Metrics(const std::string& face) {
  QString family = InstalledFamily(face);
  if (family.isEmpty()) return std::nullopt;
  QFont font(family);
  // This size only serves to obtain the raw font; it is replaced below before anything is
  // measured.
  font.setPixelSize(100);
  QRawFont raw = QRawFont::fromFont(font);
  if (!raw.isValid() || raw.unitsPerEm() <= 0) return std::nullopt;
  // At a pixel size of one em the metrics come out in design units.
  raw.setPixelSize(raw.unitsPerEm());
  FaceMetrics m;
  m.emSize = static_cast<int>(std::lround(raw.unitsPerEm()));
  m.cellHeight = static_cast<int>(std::lround(raw.ascent() + raw.descent()));
  m.averageWidth = static_cast<int>(std::lround(raw.averageCharWidth()));
  return m;
}

}  // namespace kalvora
