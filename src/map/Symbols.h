#pragma once
// Station symbols: one small vector picture per symbol character, drawn
// around the station's screen point, and the one-type filter banner.
#include "core/Station.h"

namespace zolt {

// Main picture, overlays and the position dot of one symbol character.
void DrawSymbol(Station& st, char symbol, float x, float y, float colour);
void DrawStar(Station& st, float x, float y, int colour);
void ShowSymbolFilterBanner(Station& st, char symbol);

}  // namespace zolt
