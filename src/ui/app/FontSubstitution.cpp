/*
 * Fills Qt's font substitution table, so that a QFont asking for a Windows face that is not
 * installed can resolve to an IPA one. Full-width and ASCII spellings are separate family names to
 * Qt and need entries of their own.
 */
#include "ui/app/FontSubstitution.h"

#include <QFont>
#include <QString>

namespace kalvora {

void InstallFontSubstitutions() {
  struct Pair {
    const char* windowsFace;
    const char* ipaFace;
  };
  static constexpr Pair kPairs[] = {
      {"ＭＳ 明朝", "IPAMincho"},     {"ＭＳ Ｐ明朝", "IPAPMincho"},
      {"ＭＳ ゴシック", "IPAGothic"}, {"ＭＳ Ｐゴシック", "IPAPGothic"},
      {"MS Mincho", "IPAMincho"},     {"MS PMincho", "IPAPMincho"},
      {"MS Gothic", "IPAGothic"},     {"MS PGothic", "IPAPGothic"},
      {"MS UI Gothic", "IPAPGothic"},
  };
  for (const auto& p : kPairs)
    QFont::insertSubstitution(QString::fromUtf8(p.windowsFace), p.ipaFace);
}

QStringList StationFaces() {
  return {QStringLiteral("ＭＳ 明朝"), QStringLiteral("ＭＳ Ｐ明朝"), QStringLiteral("ＭＳ ゴシック"),
          QStringLiteral("ＭＳ Ｐゴシック")};
}

}  // namespace kalvora
