/*
 * Draws a station's symbol from small tables of line, box, circle and arc parts placed around the
 * station point. DrawTableSymbol first turns the table and symbol characters into one character
 * with PictureSymbol, then DrawSymbol fetches that character's finished figure and has the screen
 * paint it in the station's colour. The figures are static: the first symbol drawn builds the
 * picture tables, then the lookup by character, then all 256 figures, and later calls only read
 * them. An overlay character, where the table names one, goes on top last.
 */
#include "map/Symbols.h"

#include <array>
#include <cstring>
#include <vector>

#include "core/Facade.h"
#include "platform/Font.h"
#include "platform/Text.h"

namespace zolt {

namespace {

// The primitives of a picture: parts of a figure at offsets from the
// station point. C draws in the station's colour, anything else is a fixed
// colour.
using Prim = FigurePart;

// Figures are built once and shared by stations of every colour, so the parts carry this marker
// and the real colour comes in with each DrawFigure call.
constexpr int C = FIGURE_INK;  // the colour the caller passes

Prim L(float x1, float y1, float x2, float y2, int c = C) { return {FigureOp::Line, x1, y1, x2, y2, 0, 0, c}; }
Prim B(float x1, float y1, float x2, float y2, int c = C) { return {FigureOp::Box, x1, y1, x2, y2, 0, 0, c}; }
Prim F(float x1, float y1, float x2, float y2, int c = C) { return {FigureOp::Fill, x1, y1, x2, y2, 0, 0, c}; }
Prim Ci(float dx, float dy, float r, int c = C) { return {FigureOp::Circle, dx, dy, r, 0, 0, 0, c}; }
// Angles are in radians: 0 to 3.2 is about half a turn, and a first angle above the second, such
// as 5.5 to 1, runs on through zero.
Prim A(float dx, float dy, float r, float a1, float a2, int c = C) { return {FigureOp::Arc, dx, dy, r, 0, a1, a2, c}; }
Prim P(float dx, float dy, int c = C) { return {FigureOp::Pixel, dx, dy, 0, 0, 0, 0, c}; }
Prim S(float dx) { return {FigureOp::Star, dx, 0, 0, 0, 0, 0, C}; }

struct Picture {
  // Each character here is a symbol of its own sharing the parts, so "][" serves both ']' and '[';
  // it is not a two-character code.
  const char* symbols;
  std::vector<Prim> prims;
};

// Main pictures: the first row holding the symbol is drawn.
const std::vector<Picture>& MainPictures() {
  // Offsets have y growing downwards: the '-' house has its roof peak at -8 and its walls down to
  // 4. A symbol added to two rows would show only the earlier one.
  static const std::vector<Picture> t = {
      {"][", {B(-6, -6, 6, 6)}},                                                      // Mbox, Bbs
      {"&}x", {L(0, -6, 8, 0), L(0, -6, -8, 0), L(0, 6, 8, 0), L(0, 6, -8, 0)}},     // Gateway, tcpIp, Node
      {";", {L(0, -10, -5, 0), L(0, -10, 5, 0), L(0, -9, -4, 0), L(0, -9, 4, 0)}},   // Portable
      {"#", {L(0, -6, 6, 6), L(0, -6, -6, 6), L(-6, 6, 8, -1), L(6, 6, -8, -1), L(-8, -1, 8, -1), P(0, 0)}},  // Digi
      {"=>", {F(-8, -1, 8, 2), Ci(-4, 4, 3), Ci(4, 4, 3)}},                            // Rail, Vehicle
      {"'", {L(0, -2, -8, 2), L(0, -2, 8, 2), L(-8, 2, 8, 2), P(0, 0), L(0, -8, -2, 8), L(0, -8, 2, 8), L(-2, 8, 2, 8)}},  // Air
      {"Ys", {F(-8, 3, 8, 5), L(8, 5, 12, 3), L(8, 3, 12, 3)}},                        // Yacht, Ship
      {"o", {Ci(0, 0, 8)}},                                                            // Circle
      {")", {A(0, 0, 8, 0, 3.2f)}},                                                    // Hump
      {"u", {A(0, 0, 8, 3.2f, 0)}},
      {"!", {F(-7, -5, -5, 5), F(-2, -5, 2, 5), F(5, -5, 7, 5)}},                      // Emergency
      {",", {F(-7, 1, 7, 5), F(1, -5, 7, 5)}},                                         // J
      {"+", {F(-3, -5, 3, 5), F(-7, -2, 7, 2)}},                                       // Kross
      {"-", {L(0, -8, -7, -1), L(0, -8, 7, -1), B(-5, -2, 5, 4)}},                     // Qth
      {"@H", {A(-7, 0, 18, 0, 2.1f), A(5, -4, 18, 4.2f, 6.2f), A(5, 4, 18, 2.1f, 4.2f)}},  // Hurricane
      {"`pT(", {A(3, -3, 14, 0, 3.1f), A(26, 0, 16, 0, 2.5f), A(-21, 0, 13, 0, 3.3f), A(8, -16, 18, 0, 2.7f),
                A(-12, -12, 10, 0.4f, 3.4f), L(-35, 2, 17, 2), L(-12, 0, 41, 0)}},    // clouds
      {":", {F(-16, -3, 16, 0, 12), F(-2, -22, 4, 0, 6), Ci(-9, -8, 6, 6), P(-9, -8, 6), Ci(9, -6, 5, 6), P(9, -6, 6),
             Ci(0, -6, 6, 4), P(0, -6, 4), A(-20, -20, 30, 5.5f, 1, 14), A(20, -20, 26, 2.2f, 4, 14),
             A(-22, -14, 20, 5.5f, 1, 14), A(7, -16, 22, 2.2f, 4, 14), A(21, -14, 15, 2.2f, 4, 14),
             A(-3, -14, 17, 5.5f, 1, 14)}},                                            // Fire
      {"\\", {L(0, -5, -7, 5), L(0, -5, 7, 5), L(-7, 5, 7, 5)}},                       // Triangle
      {"%", {Ci(0, -3, 4), Ci(-4, 3, 4), Ci(4, 3, 4)}},                                // dXclustr
      {"z", {F(-7, -5, 7, -4), F(-7, -1, 7, 1), F(-7, 4, 7, 5)}},                      // Z
      {"w", {A(0, 0, 10, 3.1f, 0), A(-20, 0, 10, 3.1f, 0), A(20, 0, 10, 3.1f, 0), A(-10, 10, 10, 3.1f, 0),
             A(-30, 10, 10, 3.1f, 0), A(10, 10, 10, 3.1f, 0), A(30, 10, 10, 3.1f, 0)}},  // Flooding
      {"$", {Ci(0, 0, 20, 14), L(-25, -20, -20, -15, 14), L(25, -20, 20, -15, 14), L(0, -27, 0, -20, 14)}},  // $unny
      {"ag", {L(-10, -20, 10, 20, 12), L(-10, -20, 10, -20, 12), L(10, -20, -4, -10, 12), P(-5, -15, 12)}},  // Advisory, Gale
      {"*e", {S(0), S(25), S(-22)}},                                                   // Snow, slEEt
      {"O", {B(-25, 10, 50, -20)}},                                                    // fOg
  };
  return t;
}

// Overlays: every row holding the symbol is drawn, in order.
const std::vector<Picture>& Overlays() {
  // Unlike the main pictures, rows here add up, so a symbol may stand in several: 'Y' takes both
  // its own row and the single pixel of "[&\\Y", on top of its main hull.
  static const std::vector<Picture> t = {
      {"Y", {L(5, -8, 5, 3), L(5, -8, -6, 3)}},
      {"s", {F(-2, -1, 6, 3), L(8, 3, 2, -5)}},
      {"g", {L(-4, -10, 16, -10, 12), L(16, -10, 0, 0, 12), P(5, -5, 12)}},
      {"$p", {A(0, 0, 20, 3.1f, 0, 14), L(-38, 0, -30, 0, 14), L(30, 0, 38, 0, 14), L(-25, 20, -20, 15, 14),
              L(25, 20, 20, 15, 14), L(0, 27, 0, 20, 14)}},
      {"\"eT", {L(-30, 8, -35, 15), L(-16, 8, -21, 15), L(-2, 8, -7, 15), L(12, 8, 7, 15), L(26, 8, 21, 15),
                L(40, 8, 35, 15)}},  // rain
      {"/@", {Ci(0, 0, 4), P(0, 0)}},
      {".]", {L(-5, -5, 5, 5), L(-5, 5, 5, -5)}},
      {"}", {L(-7, 0, 7, 0), L(0, -6, 0, 6)}},
      {"[&\\Y", {P(0, 0)}},
      {">", {Ci(0, -2, 4)}},
      {"_W", {Ci(0, 0, 8), P(0, 0)}},
  };
  return t;
}

// strchr also finds the terminating zero, so without the first test character 0 would match every
// row.
bool Holds(const char* symbols, char s) { return s != '\0' && std::strchr(symbols, s) != nullptr; }

// For each symbol character, the first main picture holding it (or none)
// and every overlay holding it, in order: looked up once, not per station.
struct PicturesOf {
  // Points into the static vector of MainPictures, as the overlays point into theirs; both must
  // stay unchanged once built or these pointers dangle.
  const Picture* main = nullptr;
  std::vector<const Picture*> overlays;
};

const PicturesOf& PicturesFor(char symbol) {
  static const std::array<PicturesOf, 256> table = [] {
    std::array<PicturesOf, 256> t{};
    for (int c = 0; c < 256; ++c) {
      const char s = static_cast<char>(c);
      PicturesOf& p = t[static_cast<std::size_t>(c)];
      for (const Picture& pic : MainPictures())
        if (!p.main && Holds(pic.symbols, s)) p.main = &pic;
      for (const Picture& pic : Overlays())
        if (Holds(pic.symbols, s)) p.overlays.push_back(&pic);
    }
    return t;
  }();
  // A plain char may be signed; without the cast a character above 127 would index before the
  // table.
  return table[static_cast<unsigned char>(symbol)];
}

// The whole drawing of each symbol character: its main picture, its
// overlays in order and the position dot (in the second colour), made once.
const Figure& SymbolFigure(char symbol) {
  static const std::vector<Figure> figures = [] {
    std::vector<Figure> t;
    t.reserve(256);
    for (int c = 0; c < 256; ++c) {
      const char s = static_cast<char>(c);
      const PicturesOf& pictures = PicturesFor(s);
      std::vector<Prim> parts;
      // The parts are joined main picture first, then overlays, then the dot. For 'Y' that makes 3
      // + 2 + 1 + 1 = 7 parts.
      if (pictures.main) parts = pictures.main->prims;
      for (const Picture* pic : pictures.overlays) parts.insert(parts.end(), pic->prims.begin(), pic->prims.end());
      // A character with no picture still gets the dot and so marks its place, except '?' and 'G',
      // whose figures stay empty.
      if (s != '?' && s != 'G') parts.push_back(Ci(0, 0, 1, FIGURE_SECOND_INK));
      t.emplace_back(std::move(parts));
    }
    return t;
  }();
  return figures[static_cast<unsigned char>(symbol)];
}

bool HasPicture(char s) {
  const PicturesOf& p = PicturesFor(s);
  return p.main || !p.overlays.empty();
}

// Nearest pictures: symbol character, then the character whose picture is
// drawn. Symbols of the primary table that have a picture of their own keep it.
constexpr std::string_view PRIMARY_NEAREST[] = {
    "k>", "j>", "v>", "b>", "<>", "U>", "R>", "f>", "p>", "^'", "X'", "Oo", "ho", "r#", "n\\", "y-", "Hs",
};
// These pairs are searched before the symbol's own picture and can replace it: 'u' has an arc of
// its own but is drawn here as '>'. The two adjacent literals "-" "-" join into one pair.
constexpr std::string_view ALTERNATE_NEAREST[] = {
    "##", "&&", ">>", "k>", "u>", "v>", "j>", "=>", "^'", "O'", "ss", "@@", "t@", "__", "ww", "*e", ":*",
    "\"\"", "((", "[(", "U$", "TT", "FO", "X+", "++", "!!", "oo", "0o", "lo", "-" "-", "h-", ";;",
    "//", "..", "a!", "n\\", "A]", "Ee", "Ss", "Kx",
};

// The first matching pair wins, and an entry that is not exactly two characters is passed over.
char Nearest(const std::string_view* table, std::size_t n, char symbol, char fallback) {
  for (std::size_t i = 0; i < n; ++i)
    if (table[i].size() == 2 && table[i][0] == symbol) return table[i][1];
  return fallback;
}

bool OverlayCharacter(char table) { return (table >= '0' && table <= '9') || (table >= 'A' && table <= 'Z'); }

// The character in the small console font, centred on the point.
void DrawOverlayCharacter(Station& st, char ch, float x, float y, int colour) {
  // Bit 0x80 is the leftmost pixel of a glyph row. The 8 by 8 cell runs from 4 pixels before the
  // point to 3 after it, both ways.
  const uint8_t* glyph = FONT_8X8[static_cast<unsigned char>(ch)];
  for (int row = 0; row < 8; ++row)
    for (int col = 0; col < 8; ++col)
      if (glyph[row] & (0x80 >> col)) SetPixel(st, x - 4 + col, y - 4 + row, colour);
}

}  // namespace

// A digit or capital as the table counts as the alternate table. There the pairs come first, then
// the symbol's own picture, then '/', so 'q' becomes '/'. In the primary table the own picture
// comes first, and 'q', having neither picture nor pair, returns unchanged and shows as the dot
// alone.
char PictureSymbol(char table, char symbol) {
  if (table == '\\' || OverlayCharacter(table))
    return Nearest(ALTERNATE_NEAREST, std::size(ALTERNATE_NEAREST), symbol, HasPicture(symbol) ? symbol : '/');
  if (HasPicture(symbol)) return symbol;
  return Nearest(PRIMARY_NEAREST, std::size(PRIMARY_NEAREST), symbol, symbol);
}

void DrawTableSymbol(Station& st, char table, char symbol, float x, float y, float colour) {
  DrawSymbol(st, PictureSymbol(table, symbol), x, y, colour);
  // Drawn after the symbol so that it stays readable over it: black on a white symbol (15), white
  // on any other colour, such as the 11 of a dead-reckoned station.
  if (OverlayCharacter(table)) DrawOverlayCharacter(st, table, x, y, (RoundToInt(colour) & 15) == 15 ? 0 : 15);
}

void DrawStar(Station& st, float x, float y, int colour) {
  DrawLine(st, x - 5, y - 5, x + 5, y + 5, colour);
  DrawLine(st, x - 5, y + 5, x + 5, y - 5, colour);
  DrawLine(st, x - 7, y, x + 7, y, colour);
  DrawLine(st, x, y - 6, x, y + 6, colour);
}

// Takes the character as it is, without the nearest-picture step, so callers with a table
// character go through DrawTableSymbol.
void DrawSymbol(Station& st, char symbol, float x, float y, float colour) {
  Screen& screen = Scr(st);
  // The last argument colours the position dot: 15 when the screen's foreground is 15, otherwise
  // 4.
  screen.DrawFigure(SymbolFigure(symbol), x, y, RoundToInt(colour) & 15, screen.Foreground() == 15 ? 15 : 4);
}

void ShowSymbolFilterBanner(Station& st, char symbol) {
  PrintAt(st, 1, 18, "Displaying Just     Symbols");
  // The five blanks in the text fill columns 33 to 37, pixels 256 to 295, and 276 is their middle.
  // The symbol must follow the text, whose blanks could otherwise wipe it out.
  DrawSymbol(st, symbol, 276, 8, 15);
  // The text spans pixels 136 to 352, leaving 4 pixels each side. The height is one text row: 14
  // lines, or 8 at a rowScale of 0.571429.
  DrawBox(st, 132, 0, 356, 14 * st.mapView.rowScale, 14);
}

}  // namespace zolt
