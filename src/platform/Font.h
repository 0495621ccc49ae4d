#pragma once
// The console glyphs compiled into the program, one table per cell height,
// indexed by the screen's character code (code page 437). Each glyph row is
// one byte, the leftmost pixel in the top bit. The tables are generated at
// build time from Debian's console fonts (see cmake/Font.cmake).
#include <cstdint>

namespace zolt {

extern const uint8_t FONT_8X14[256][14];  // 350-line screen
extern const uint8_t FONT_8X8[256][8];    // 200-line screens

}  // namespace zolt
