#pragma once
// The station's screens and layout files name Windows font faces; on Linux the
// IPA fonts stand in for them.
#include <QStringList>

namespace kalvora {

// Registers the substitutes once for the whole application.
void InstallFontSubstitutions();

// The four faces the station's files name, which stand in for IPA fonts.
QStringList StationFaces();

}  // namespace kalvora
