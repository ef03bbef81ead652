#pragma once
// The station's screens and layout files name Windows font faces; on Linux the
// IPA fonts stand in for them.
namespace kalvora {

// Registers the substitutes once for the whole application.
void InstallFontSubstitutions();

}  // namespace kalvora
