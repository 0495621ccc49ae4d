#pragma once
// Station symbols: one small vector picture per symbol character, drawn
// around the station's screen point, and the one-type filter banner.
#include "core/Station.h"

namespace zolt {

// Main picture, overlays and the position dot of one symbol character.
void DrawSymbol(Station& st, char symbol, float x, float y, float colour);
// The picture of today's symbol tables: a symbol of the alternate table
// ("\") or with an overlay character (digit or capital letter in the table
// column) is drawn as the nearest of the station's own pictures, with the
// overlay character on it. The primary table ("/", and any other table
// character) draws as DrawSymbol.
void DrawTableSymbol(Station& st, char table, char symbol, float x, float y, float colour);
// The character whose picture stands for `symbol` of `table`.
char PictureSymbol(char table, char symbol);
void DrawStar(Station& st, float x, float y, int colour);
void ShowSymbolFilterBanner(Station& st, char symbol);

}  // namespace zolt
