#include "map/Symbols.h"

#include "MapFixture.h"

using namespace zolt;
using namespace zolt::maptest;

namespace {

struct SymbolsTest : MapFixture {
  static constexpr int X = 200, Y = 150;
  void Draw(char s, int colour = 13) {
    ClearScreen(st);
    DrawSymbol(st, s, X, Y, static_cast<float>(colour));
  }
  int At(int dx, int dy) { return Pixel(X + dx, Y + dy); }
  int Lit() { return 640 * 350 - CountColour(0); }
};

}  // namespace

TEST_F(SymbolsTest, QuestionMarkAndGridReportsDrawNothingABlankOnlyTheDot) {
  Draw('?');
  EXPECT_EQ(Lit(), 0);
  Draw('G');
  EXPECT_EQ(Lit(), 0);
  Draw(' ');
  EXPECT_EQ(At(1, 0), 15);
  EXPECT_EQ(At(-1, 0), 15);
  EXPECT_EQ(CountColour(0, X - 3, Y - 3, X + 3, Y + 3), 49 - CountColour(15, X - 3, Y - 3, X + 3, Y + 3));
  EXPECT_EQ(CountColour(15, 0, 0, X - 3, 349), 0);
}

TEST_F(SymbolsTest, WithTintTheDotIsRed) {
  SetColor(st, 8, 15);
  Draw(' ');
  EXPECT_EQ(At(1, 0), 4);
}

TEST_F(SymbolsTest, MailboxIsABoxWithAnX) {
  Draw(']');
  EXPECT_EQ(At(6, 0), 13);
  EXPECT_EQ(At(-6, 3), 13);
  EXPECT_EQ(At(0, -6), 13);
  EXPECT_EQ(At(3, 3), 13);   // the X of the overlay
  EXPECT_EQ(At(-3, 3), 13);
  Draw('[');                 // the bulletin board: the box and the centre pixel
  EXPECT_EQ(At(6, 0), 13);
  EXPECT_EQ(At(3, 3), 0);
  EXPECT_EQ(At(0, 0), 13);
}

TEST_F(SymbolsTest, TheSunIsCompleteInYellow) {
  Draw('$');
  EXPECT_EQ(At(20, 0), 14);    // the circle
  EXPECT_EQ(At(0, -24), 14);   // the ray above
  EXPECT_EQ(At(-23, -18), 14); // upper rays
  EXPECT_EQ(At(34, 0), 14);    // the rays of the overlay
  EXPECT_EQ(At(-34, 0), 14);
  EXPECT_EQ(At(0, 24), 14);
  EXPECT_EQ(At(23, 18), 14);
  EXPECT_EQ(CountColour(13), 0);  // nothing in the station's colour
  EXPECT_EQ(At(1, 0), 15);        // but the dot
}

TEST_F(SymbolsTest, AYachtHasHullMastAndCentrePixel) {
  Draw('Y');
  EXPECT_EQ(At(0, 4), 13);    // hull
  EXPECT_EQ(At(10, 4), 13);   // stern
  EXPECT_EQ(At(5, -4), 13);   // mast
  EXPECT_EQ(At(0, -3), 13);   // stay
  EXPECT_EQ(At(0, 0), 13);
}

TEST_F(SymbolsTest, FogBoxSpansItsOffsets) {
  Draw('O');
  EXPECT_EQ(At(50, 0), 13);
  EXPECT_EQ(At(-25, 0), 13);
  EXPECT_EQ(At(0, 10), 13);
  EXPECT_EQ(At(0, -20), 13);
  EXPECT_EQ(At(51, 0), 0);
}

TEST_F(SymbolsTest, FixedColoursOfFireAndFlags) {
  Draw(':');
  EXPECT_EQ(At(-14, -1), 12);  // the red base
  EXPECT_EQ(At(1, -15), 6);    // the brown ladder
  EXPECT_GT(CountColour(14), 30);
  Draw('g');
  EXPECT_EQ(At(-10, -20), 12);
  EXPECT_EQ(At(10, -10), 12);  // the second flag
  EXPECT_EQ(CountColour(13), 0);
}

TEST_F(SymbolsTest, TheFilterBannerCarriesTheSymbol) {
  ShowSymbolFilterBanner(st, '>');
  EXPECT_EQ(RowText(1).substr(17, 27), "Displaying Just     Symbols");
  EXPECT_EQ(Pixel(276, 9), 15);  // the vehicle body drawn in white at 276, 8
  EXPECT_EQ(Pixel(356, 5), 14);
}

TEST_F(SymbolsTest, EveryCharacterDrawsWithoutLeavingItsNeighbourhood) {
  for (int c = 32; c < 127; ++c) {
    Draw(static_cast<char>(c));
    EXPECT_EQ(CountColour(13, 0, 0, X - 52, 349) + CountColour(13, X + 52, 0, 639, 349), 0) << static_cast<char>(c);
  }
}

// Symbols are laid from images prepared per sub-pixel class of the station
// point; a station drawn directly, part by part, must come out the same for
// every symbol, table, colour and place within the pixel.
TEST_F(SymbolsTest, PreparedImagesDrawEverySymbolExactlyAsItsParts) {
  HeadlessPlatform hp2;
  Station direct{hp2};
  Scr(direct).SetFigureImages(false);
  uint32_t seed = 29;
  auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
  auto fraction = [&] {
    switch (next() % 4) {
      case 0: return (next() % 64) / 64.0;  // the eighths and sixty-fourths samples fall on
      case 1: return 0.5 + ((next() % 2) ? 1e-10 : -1e-10);
      default: return (next() >> 8) / 16777216.0;
    }
  };
  for (char table : {'/', '\\', '5', 'K'}) {
    for (int symbol = 0; symbol < 256; ++symbol) {
      for (int colour = 0; colour < 16; ++colour) {
        for (int k = 0; k < 6; ++k) {
          const float x = static_cast<float>(40 + next() % 560 + fraction());
          const float y = static_cast<float>(30 + next() % 290 + fraction());
          for (Station* s : {&st, &direct}) DrawTableSymbol(*s, table, static_cast<char>(symbol), x, y, static_cast<float>(colour));
        }
        ASSERT_TRUE(Scr(st).Pixels() == Scr(direct).Pixels())
            << "table " << table << " symbol " << symbol << " colour " << colour;
      }
    }
  }
  EXPECT_GT(Scr(st).FigureImagePixels(), 0u);
}
