#include "ui/print/StationFonts.h"

#include <QFont>
#include <QString>
#include <QStringList>

namespace kalvora {

void InstallStationFontSubstitutes() {
  static const struct {
    const char* face;
    const char* substitute;
  } kSubstitutes[] = {
      {"ＭＳ 明朝", "IPAMincho"},
      {"ＭＳ Ｐ明朝", "IPAPMincho"},
      {"ＭＳ ゴシック", "IPAGothic"},
      {"ＭＳ Ｐゴシック", "IPAPGothic"},
  };
  for (const auto& s : kSubstitutes) {
    QString face = QString::fromUtf8(s.face);
    // Skips a pair already in the table, so repeated calls add nothing.
    if (!QFont::substitutes(face).contains(QString::fromLatin1(s.substitute))) {
      QFont::insertSubstitution(face, QString::fromLatin1(s.substitute));
    }
  }
}

}  // namespace kalvora
