#pragma once
// The station's files and screens name Windows faces ("ＭＳ Ｐ明朝", ...);
// on Linux the IPA fonts stand in for them.
namespace kalvora {

// Registers the IPA fonts as substitutes of the four MS faces; safe to call again.
void InstallStationFontSubstitutes();

}  // namespace kalvora
