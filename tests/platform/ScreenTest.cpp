#include "platform/Screen.h"

#include "platform/Figure.h"

#include <gtest/gtest.h>
#include <png.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <set>
#include <utility>

using namespace zolt;

namespace {

constexpr double PI = 3.14159265358979323846;
constexpr double INF = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

using Points = std::set<std::pair<int, int>>;

// Goes by Height() because the modes differ in their number of lines. As a set, the result
// compares by shape alone, whatever order the pixels were drawn in.
Points Lit(const Screen& s, int colour) {
  Points p;
  for (int y = 0; y < s.Height(); ++y)
    for (int x = 0; x < SCREEN_WIDTH; ++x)
      if (s.Pixel(x, y) == colour) p.insert({x, y});
  return p;
}

bool Has(const Points& p, int x, int y) { return p.count({x, y}) != 0; }

// Row and column count from 1 but pixels from 0: with 14-line cells, row 25 and column 80 cover y
// 336 to 349 and x 632 to 639.
int CellCount(const Screen& s, int row, int col, int colour) {
  int n = 0, h = s.CellHeight();
  for (int y = (row - 1) * h; y < row * h; ++y)
    for (int x = (col - 1) * 8; x < col * 8; ++x) n += s.Pixel(x, y) == colour;
  return n;
}

}  // namespace

// --- Lines.

TEST(ScreenLine, DrawsBothEndsAndOnePixelPerStep) {
  struct Case { double x1, y1, x2, y2; };
  const Case cases[] = {
      {10, 10, 10, 10}, {0, 0, 639, 0}, {639, 349, 0, 349}, {5, 300, 5, 20}, {0, 0, 349, 349},
      {100, 50, 400, 170}, {400, 170, 100, 50}, {30, 300, 33, 10}, {12.4, 7.6, 50.5, 20.5},
  };
  for (const Case& c : cases) {
    Screen s;
    s.DrawLine(c.x1, c.y1, c.x2, c.y2, 14);
    Points p = Lit(s, 14);
    // nearbyint takes halves to the even neighbour in the default rounding mode, so the line from
    // (12.4, 7.6) to (50.5, 20.5) is expected from (12, 8) to (50, 20). Its longer axis has 38
    // steps, hence 39 pixels.
    int ax = static_cast<int>(std::nearbyint(c.x1)), ay = static_cast<int>(std::nearbyint(c.y1));
    int bx = static_cast<int>(std::nearbyint(c.x2)), by = static_cast<int>(std::nearbyint(c.y2));
    EXPECT_TRUE(Has(p, ax, ay) && Has(p, bx, by)) << c.x1 << "," << c.y1;
    EXPECT_EQ(static_cast<int>(p.size()), std::max(std::abs(bx - ax), std::abs(by - ay)) + 1) << c.x1 << "," << c.y1;
  }
}

TEST(ScreenLine, StylePatternRepeatsFromTheFirstPoint) {
  struct Case { uint16_t style; std::vector<int> lit; };  // lit x of 0..31
  // The highest bit of the style belongs to the first point, and the pattern starts again after 16
  // steps. 0xC003 has its two highest and two lowest bits set, which light steps 0, 1, 14 and 15.
  const Case cases[] = {
      {0x8000, {0, 16}},
      {0xC003, {0, 1, 14, 15, 16, 17, 30, 31}},
      {0xAAAA, {0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30}},
      {0x0000, {}},
  };
  for (const Case& c : cases) {
    Screen s;
    s.DrawLine(0, 5, 31, 5, 9, c.style);
    Points want;
    for (int x : c.lit) want.insert({x, 5});
    EXPECT_EQ(Lit(s, 9), want) << std::hex << c.style;
  }
  // Drawn the other way, the pattern starts at the right end.
  Screen s;
  s.DrawLine(31, 5, 0, 5, 9, 0x8000);
  EXPECT_EQ(Lit(s, 9), (Points{{31, 5}, {15, 5}}));
}

TEST(ScreenLine, ClippingKeepsTheDashPhase) {
  struct Case { double x1; std::vector<int> lit; };
  // The style bit follows from the step counted from the unclipped start, so steps skipped by
  // clipping still have to count. From -10000003, step 10000016 is a multiple of 16 and lands on x
  // 13.
  const Case cases[] = {
      {-5, {11, 27}},         // steps 16 and 32 land on x 11 and 27
      {-10000000, {0, 16, 32}},   // 10000000 is a multiple of 16
      {-10000003, {13, 29}},
  };
  for (const Case& c : cases) {
    Screen s;
    s.DrawLine(c.x1, 7, 40, 7, 3, 0x8000);
    Points want;
    for (int x : c.lit) want.insert({x, 7});
    EXPECT_EQ(Lit(s, 3), want) << c.x1;
  }
}

TEST(ScreenLine, ClippedLineHasTheSamePixelsAsTheWholeOne) {
  // Both ends move by whole multiples of the line's own extent, 900 columns and 360 rows. The
  // slope stays the same and the old start remains a point of the longer line, so rounding must
  // give the same rows.
  Screen whole, cut;
  whole.DrawLine(100, 50, 400, 170, 2);
  // The same line extended three times its length beyond each end.
  cut.DrawLine(100 - 3 * 300, 50 - 3 * 120, 400 + 3 * 300, 170 + 3 * 120, 2);
  // The line advances one column per step, so a bound on x alone cuts out the original stretch.
  Points inside;
  for (auto [x, y] : Lit(cut, 2))
    if (x >= 100 && x <= 400) inside.insert({x, y});
  EXPECT_EQ(inside, Lit(whole, 2));
}

// Plain Bresenham over every step, the minor axis rounded halves upwards.
Points ReferenceLine(long long x1, long long y1, long long x2, long long y2, int height) {
  Points p;
  long long dx = x2 - x1, dy = y2 - y1, n = std::max(std::llabs(dx), std::llabs(dy));
  for (long long i = 0; i <= n; ++i) {
    long long x = x1, y = y1;
    // A line of no length has n = 0 and passes both branches by, which avoids a division by zero
    // and leaves the start point.
    if (n > 0 && std::llabs(dx) >= std::llabs(dy)) {
      x += (dx < 0 ? -i : i);
      // In whole numbers this is i * |dy| / n plus a half, rounded down. With n = 4, |dy| = 2 and
      // i = 1 it is (4 + 4) / 8 = 1, so a half moves on. The sign is applied afterwards, which
      // makes halves move away from the start in either direction.
      y += (dy < 0 ? -1 : 1) * ((2 * i * std::llabs(dy) + n) / (2 * n));
    } else if (n > 0) {
      y += (dy < 0 ? -i : i);
      x += (dx < 0 ? -1 : 1) * ((2 * i * std::llabs(dx) + n) / (2 * n));
    }
    if (x >= 0 && y >= 0 && x < 640 && y < height) p.insert({static_cast<int>(x), static_cast<int>(y)});
  }
  return p;
}

TEST(ScreenLine, MatchesPlainBresenhamNearAndFar) {
  unsigned seed = 12345;
  // Returns a whole number from -range to range. The unsigned seed wraps around by definition, and
  // its low 8 bits are dropped because they repeat soonest in this kind of generator. The fixed
  // seed makes a failing line come back on the next run.
  auto next = [&](long long range) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<long long>((seed >> 8) % static_cast<unsigned>(2 * range + 1)) - range;
  };
  for (int k = 0; k < 160; ++k) {
    long long range = k < 140 ? 800 : 1000000;
    long long x1 = 320 + next(range), y1 = 175 + next(range), x2 = 320 + next(range), y2 = 175 + next(range);
    // Makes every seventh line horizontal, starting with the first, a case that random ends would
    // seldom give.
    if (k % 7 == 0) y2 = y1;
    Screen s;
    s.DrawLine(static_cast<double>(x1), static_cast<double>(y1), static_cast<double>(x2), static_cast<double>(y2), 1);
    ASSERT_EQ(Lit(s, 1), ReferenceLine(x1, y1, x2, y2, 350)) << x1 << "," << y1 << " " << x2 << "," << y2;
  }
}

// A level line is laid as one run of pixels: the same pixels as the steps,
// drawn either way, cut at either edge or both, down to a single pixel.
TEST(ScreenLine, LevelLinesLightTheirStepsEitherWay) {
  struct Case { long long x1, x2, y; };
  const Case cases[] = {{10, 300, 5},    {300, 10, 5},   {-50, 20, 0},   {20, -50, 349}, {600, 900, 100},
                        {900, 600, 100}, {-9, 700, 174}, {700, -9, 174}, {7, 7, 200},    {639, 639, 1},
                        {0, 0, 349},     {-5, -1, 50},   {640, 700, 50}};
  for (const Case& c : cases) {
    Screen s;
    s.DrawLine(static_cast<double>(c.x1), static_cast<double>(c.y), static_cast<double>(c.x2), static_cast<double>(c.y), 3);
    EXPECT_EQ(Lit(s, 3), ReferenceLine(c.x1, c.y, c.x2, c.y, 350)) << c.x1 << " to " << c.x2 << " at " << c.y;
  }
}

TEST(ScreenLine, FarAndBrokenCoordinatesAreClipped) {
  constexpr std::size_t ANY = 9999;  // beyond what a double can place: only no crash
  struct Case { double x1, y1, x2, y2; std::size_t pixels; };
  // A line has one pixel per step of its longer axis, so the diagonals through the whole height
  // give 350 and the horizontals 640. An infinite end on one axis means a line running off that
  // side, while a NaN, or both ends at the same infinity, draws nothing.
  const Case cases[] = {
      {-1e9, 100, 1e9, 100, 640},
      {-1e14, -1e14, 1e14, 1e14, 350},
      {5, -1e12, 5, 1e12, 350},
      {-1000, -1000, 1000, 1000, 350},
      {1e308, 1e308, -1e308, -1e308, ANY},
      {-INF, 50, INF, 50, 640},
      {0, 0, INF, 0, 640},
      {-5000, -3000, -4000, 5000, 0},
      {700, 0, 5000, 349, 0},
      {NaN, 0, 10, 10, 0},
      {0, 0, 10, NaN, 0},
      {INF, INF, INF, INF, 0},
      {-1e300, -1e300, -1e300, 1e300, 0},
  };
  for (const Case& c : cases) {
    Screen s;
    s.DrawLine(c.x1, c.y1, c.x2, c.y2, 12);
    if (c.pixels != ANY) {
      EXPECT_EQ(Lit(s, 12).size(), c.pixels) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
    }
  }
}

TEST(ScreenLine, VeryLongLinesStayOnTheIdealLine) {
  Screen s;
  // From millions of pixels away, through the screen at a shallow slope.
  const double x1 = -3e6, y1 = -1e6, x2 = 3e6 + 640, y2 = 1e6 + 350;
  s.DrawLine(x1, y1, x2, y2, 5);
  Points p = Lit(s, 5);
  ASSERT_FALSE(p.empty());
  for (auto [x, y] : p) {
    double ideal = y1 + (x - x1) * (y2 - y1) / (x2 - x1);
    // Rounding to a whole row alone accounts for up to 0.5; the rest of the allowance is for
    // arithmetic on ends millions of pixels away.
    EXPECT_LE(std::fabs(y - ideal), 1.0) << x;
  }
}

// Lines far outside the screen are clipped before they are stepped: drawn
// pixel by pixel these would not finish (their cost is measured by
// BM_HugeLines in bench/FramebufferBench.cpp). The ones that cross the
// screen light only pixels on it, and the screen draws on afterwards.
TEST(ScreenLine, ThousandsOfHugeLinesAreClipped) {
  Screen s;
  for (int i = 0; i < 10000; ++i) s.DrawLine(-1e15 * i, 3e14, 1e15, -7e13 * i, 1 + i % 15, 0xF0F0);
  s.DrawLine(-1e15, 100, 1e15, 100, 15);
  int onRow = 0;
  for (auto [x, y] : Lit(s, 15)) onRow += y == 100;
  EXPECT_EQ(onRow, 640);
}

// --- Boxes, pixels.

TEST(ScreenBox, OutlineAndFill) {
  Screen s;
  s.DrawBox(20, 15, 10, 10, 4);
  Points box = Lit(s, 4);
  // The corners come in reverse order and both edges belong to the box, so it is 11 columns by 6
  // rows: two full rows of 11 and two pixels in each of the 4 rows between, 30 with no corner
  // counted twice.
  EXPECT_EQ(box.size(), 2u * 11 + 2u * 4);
  for (auto [x, y] : {std::pair{10, 10}, {20, 10}, {10, 15}, {20, 15}, {15, 10}, {10, 12}}) EXPECT_TRUE(Has(box, x, y));
  EXPECT_FALSE(Has(box, 15, 12));

  struct Case { double x1, y1, x2, y2; std::size_t pixels; };
  // Filling includes both edges as well: 11 * 6 = 66 for the first box, and columns and rows 0 to
  // 5 for the second, 36. Infinite corners are cut to the screen, but a NaN draws nothing.
  const Case cases[] = {
      {20, 15, 10, 10, 66}, {-1e9, -1e9, 5, 5, 36}, {600, 340, 1e12, INF, 40 * 10}, {-INF, -INF, INF, INF, 640 * 350},
      {NaN, 0, 5, 5, 0}, {700, 10, 800, 20, 0}, {3.5, 3.5, 3.5, 3.5, 1},
  };
  for (const Case& c : cases) {
    Screen f;
    f.FillBox(c.x1, c.y1, c.x2, c.y2, 6);
    EXPECT_EQ(Lit(f, 6).size(), c.pixels) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
  }
}

TEST(ScreenPixel, RoundsToNearestAndIgnoresOutside) {
  Screen s;
  s.SetPixel(10.5, 10.4, 7);   // halves go to the even neighbour
  s.SetPixel(11.5, 3.6, 7);
  // Rounds to -1 and so lies outside; cutting off the fraction instead would light column 0.
  s.SetPixel(-0.6, 5, 7);
  s.SetPixel(640, 5, 7);
  s.SetPixel(NaN, 5, 7);
  s.SetPixel(1e300, -INF, 7);
  EXPECT_EQ(Lit(s, 7), (Points{{10, 10}, {12, 4}}));
  // Outside the screen the answer is -1, which cannot be mistaken for the background colour 0.
  EXPECT_EQ(s.Pixel(-1, 0), -1);
  EXPECT_EQ(s.Pixel(0, 350), -1);
}

// --- Circles and arcs.

TEST(ScreenCircle, VerticalRadiusFollowsTheAspect) {
  struct Case { ScreenMode mode; int cy, top, bottom; };
  // ry = 100 * 4/3 * height/640: 72.92 on 350 lines, 41.67 on 200.
  const Case cases[] = {{ScreenMode::Ega350x16, 175, 102, 248}, {ScreenMode::Cga200x16, 100, 58, 142}};
  // The vertical extremes are the rounded sums: 175 - 72.92 gives 102 and 175 + 72.92 gives 248.
  // The horizontal radius stays 100 in both modes, so x runs from 220 to 420.
  for (const Case& c : cases) {
    Screen s;
    ASSERT_TRUE(s.SetMode(c.mode));
    s.DrawCircle(320, c.cy, 100, 11);
    Points p = Lit(s, 11);
    EXPECT_TRUE(Has(p, 220, c.cy) && Has(p, 420, c.cy));
    EXPECT_TRUE(Has(p, 320, c.top) && Has(p, 320, c.bottom));
    int minY = 1000, maxY = -1, minX = 1000, maxX = -1;
    for (auto [x, y] : p) minY = std::min(minY, y), maxY = std::max(maxY, y), minX = std::min(minX, x), maxX = std::max(maxX, x);
    EXPECT_EQ(minY, c.top);
    EXPECT_EQ(maxY, c.bottom);
    EXPECT_EQ(minX, 220);
    EXPECT_EQ(maxX, 420);
    // Closed: every column inside has a pixel above and below the centre.
    for (int x = 221; x < 420; ++x) {
      bool above = false, below = false;
      // The conditional picks which of the two flags to set; a pixel on the centre row counts as
      // below.
      for (auto [px, py] : p) if (px == x) (py < c.cy ? above : below) = true;
      EXPECT_TRUE(above && below) << x;
    }
    // Thin: no pixel has lit neighbours both beside and above or below it.
    for (auto [x, y] : p) {
      bool side = Has(p, x - 1, y) || Has(p, x + 1, y), upright = Has(p, x, y - 1) || Has(p, x, y + 1);
      EXPECT_FALSE(side && upright) << x << "," << y;
    }
  }
}

TEST(ScreenCircle, ArcsRunCounterClockwiseBetweenAnyAngles) {
  struct Case { double a0, a1; std::function<bool(int, int)> allowed; std::pair<int, int> must; };
  // Angles grow from the right towards the top while y grows downwards, so the first quarter lies
  // at x >= 320 and y <= 175. The arc from 3.2 starts about 4 rows below the centre, since
  // sin(3.2) is -0.058 and the vertical radius 72.9, which keeps it clear of the limit 178.
  const Case cases[] = {
      {0, PI / 2, [](int x, int y) { return x >= 320 && y <= 175; }, {320, 102}},
      {3.2, 6.2, [](int, int y) { return y >= 178; }, {320, 248}},
      {6.2, 0.1, [](int x, int) { return x >= 415; }, {420, 175}},    // end below start: through 0
      {-0.1, 0.1, [](int x, int) { return x >= 415; }, {420, 175}},
      {2 * PI + PI / 2, 2 * PI + PI, [](int x, int y) { return x <= 320 && y <= 175; }, {220, 175}},
      {-7, -6, [](int x, int) { return x >= 394; }, {420, 175}},  // -0.72 .. 0.28 turns, through 0
  };
  for (const Case& c : cases) {
    Screen s;
    s.DrawArc(320, 175, 100, 13, c.a0, c.a1);
    Points p = Lit(s, 13);
    EXPECT_FALSE(p.empty());
    for (auto [x, y] : p) EXPECT_TRUE(c.allowed(x, y)) << c.a0 << ".." << c.a1 << " at " << x << "," << y;
    EXPECT_TRUE(Has(p, c.must.first, c.must.second)) << c.a0 << ".." << c.a1;
  }
}

TEST(ScreenCircle, FullTurnArcIsTheCircle) {
  Screen a, b;
  a.DrawCircle(300, 160, 57.3, 10);
  // 2 * PI points the same way as 0, yet it has to mean a whole turn here and not an empty arc.
  b.DrawArc(300, 160, 57.3, 10, 0, 2 * PI);
  EXPECT_EQ(a.Pixels(), b.Pixels());
}

// Circles far larger than the screen, or with values that are no numbers,
// draw only what falls on the screen without stepping round their whole
// length (their cost is measured by BM_HugeCircles).
TEST(ScreenCircle, HugeAndBrokenCirclesAreClipped) {
  Screen s;
  // A range ring a million pixels across whose top just grazes the screen.
  const double r = 1e6, ry = r * 4 / 3 * 350 / 640;
  s.DrawCircle(320, 175 + ry, r, 9);
  EXPECT_TRUE(Has(Lit(s, 9), 320, 175));
  s.DrawCircle(320, 175, 1e300, 8);
  s.DrawCircle(1e300, -1e300, 5, 8);
  s.DrawCircle(320, 175, NaN, 8);
  s.DrawCircle(NaN, 175, 10, 8);
  s.DrawArc(320, 175, 50, 8, NaN, 1);
  s.DrawArc(320, 175, 50, 8, 0, INF);
  s.DrawArc(320, 175, 1e9, 8, 1e300, -1e300);
  s.DrawCircle(100, 100, 0, 8);  // a point
  EXPECT_EQ(s.Pixel(100, 100), 8);
}

// --- Text grid.

TEST(ScreenText, PrintModesLeaveTheCursor) {
  struct Case { int row, col; std::string text; PrintEnd end; int wantRow, wantCol; };
  // Comma zones are 14 columns wide and start at 1, 15, 29, 43, 57 and 71; past the last one the
  // cursor goes to the next row. A full row leaves the cursor at column 81 instead of wrapping, so
  // a line end after it moves down one row and not two. In the last case five characters do not
  // fit in columns 78 to 80, and with no row below they start again at column 1 of row 25.
  const Case cases[] = {
      {1, 1, "ABC", PrintEnd::Semicolon, 1, 4},
      {1, 1, "ABC", PrintEnd::Comma, 1, 15},
      {1, 15, "", PrintEnd::Comma, 1, 29},
      {1, 13, "X", PrintEnd::Comma, 1, 15},
      {1, 60, "X", PrintEnd::Comma, 1, 71},
      {1, 71, "A", PrintEnd::Comma, 2, 1},
      {1, 75, "AB", PrintEnd::Line, 2, 1},
      {3, 1, std::string(80, 'x'), PrintEnd::Line, 4, 1},   // no blank row after a full row
      {3, 1, std::string(80, 'x'), PrintEnd::Semicolon, 3, 81},
      {25, 1, "A", PrintEnd::Line, 25, 1},                           // no scrolling
      {25, 78, "ABCDE", PrintEnd::Semicolon, 25, 6},
  };
  for (const Case& c : cases) {
    Screen s;
    s.Locate(c.row, c.col);
    s.Print(c.text, c.end);
    EXPECT_EQ(s.CursorRow(), c.wantRow) << c.row << "," << c.col << " " << c.text;
    EXPECT_EQ(s.CursorCol(), c.wantCol) << c.row << "," << c.col << " " << c.text;
  }
}

TEST(ScreenText, ZonesWrapTabAndSpaces) {
  Screen s;
  // Five zones of 14 and a last one of 10 make up the 80 columns, so the comma after F sends G to
  // row 2.
  for (const char* t : {"A", "B", "C", "D", "E", "F"}) s.Print(t, PrintEnd::Comma);
  s.Print("G");
  EXPECT_EQ(s.TextRow(1), "A             B             C             D             E             F         ");
  EXPECT_EQ(s.TextRow(2).substr(0, 2), "G ");

  // A text that does not fit in the rest of the row starts on the next one;
  // a longer one wraps character by character.
  s.Locate(5, 79);
  s.Print("WXYZ", PrintEnd::Semicolon);
  EXPECT_EQ(s.TextAt(5, 79), ' ');
  EXPECT_EQ(s.TextRow(6).substr(0, 4), "WXYZ");
  s.Locate(7, 3);
  // 85 characters fit in no row, so starting on the next one would not help: 78 fill columns 3 to
  // 80 and the other 7 run over.
  s.Print(std::string(85, 'q'), PrintEnd::Semicolon);
  EXPECT_EQ(s.TextRow(7), "  " + std::string(78, 'q'));
  EXPECT_EQ(s.TextRow(8).substr(0, 8), "qqqqqqq ");

  s.Locate(10, 1);
  s.Print("AB", PrintEnd::Semicolon);
  s.Tab(10);
  s.Print("C", PrintEnd::Semicolon);
  EXPECT_EQ(s.TextRow(10).substr(0, 11), "AB       C ");
  s.Tab(5);  // behind the cursor: next row
  EXPECT_EQ(s.CursorRow(), 11);
  EXPECT_EQ(s.CursorCol(), 5);

  s.Locate(12, 1);
  s.Print("XXXXX", PrintEnd::Semicolon);
  s.Locate(12, 1);
  // Spaces overwrite what they pass, so three of the five X's go.
  s.PrintSpaces(3);
  EXPECT_EQ(s.TextRow(12).substr(0, 6), "   XX ");

  s.Locate(13, 1);
  // A number that is not negative gets a space in the place of its sign, and both kinds get one
  // behind: " 5 " and "-2.5 ".
  s.PrintNumber(5);
  s.PrintNumber(-2.5, PrintEnd::Line);
  EXPECT_EQ(s.TextRow(13).substr(0, 10), " 5 -2.5   ");
  EXPECT_EQ(s.CursorRow(), 14);
}

TEST(ScreenText, DumpTrimsRowsAndClearHomes) {
  Screen s;
  s.Locate(2, 3);
  s.Print("AB  ");
  std::string dump = s.TextDump();
  // Each of the 25 rows ends in a newline even when blank: one row above the text, the text
  // without its trailing spaces, and 23 rows below.
  EXPECT_EQ(dump, "\n  AB\n" + std::string(23, '\n'));
  s.SetColor(7, 1);
  s.ClearScreen();
  EXPECT_EQ(s.TextDump(), std::string(25, '\n'));
  // Clearing paints the whole screen in the current background, here 1, rather than in colour 0.
  EXPECT_EQ(Lit(s, 1).size(), 640u * 350);
  EXPECT_EQ(s.CursorRow(), 1);
  EXPECT_EQ(s.CursorCol(), 1);
}

TEST(ScreenText, CharactersFillTheirCells) {
  struct Case { ScreenMode mode; unsigned char ch; int minInk, maxInk; };
  const int cell14 = 8 * 14, cell8 = 8 * 8;
  // Ranges leave the exact shape of a glyph open, while the space and the full block have just one
  // right count.
  const Case cases[] = {
      {ScreenMode::Ega350x16, ' ', 0, 0},
      {ScreenMode::Ega350x16, 'A', 10, 60},
      {ScreenMode::Ega350x16, 248, 4, 20},  // degree sign
      {ScreenMode::Ega350x16, 219, cell14, cell14},  // full block
      {ScreenMode::Cga200x16, 'A', 8, 40},
      {ScreenMode::Cga200x16, 248, 4, 16},
      {ScreenMode::Cga200x16, 219, cell8, cell8},
  };
  for (const Case& c : cases) {
    Screen s;
    ASSERT_TRUE(s.SetMode(c.mode));
    s.FillBox(0, 0, 639, 349, 5);  // whatever was under the cell goes
    s.SetColor(14, 1);
    // The last cell of the grid also shows that printing there does not scroll, which would carry
    // the character away from it.
    s.Locate(25, 80);
    s.Print(std::string(1, static_cast<char>(c.ch)), PrintEnd::Semicolon);
    // Ink and paper must add up to the whole cell, so a glyph has to paint its background too and
    // leave nothing of colour 5.
    int ink = CellCount(s, 25, 80, 14), paper = CellCount(s, 25, 80, 1);
    EXPECT_EQ(ink + paper, s.CellHeight() * 8) << int(c.ch);
    EXPECT_GE(ink, c.minInk) << int(c.ch);
    EXPECT_LE(ink, c.maxInk) << int(c.ch);
    EXPECT_EQ(s.Pixel(639, s.Height() - 1 - s.CellHeight()), 5);  // the cell above is untouched
  }
}

TEST(ScreenText, BoxDrawingGlyphsReachTheCellEdges) {
  Screen s;
  s.Print("\xC4\xB3", PrintEnd::Semicolon);  // horizontal and vertical single lines
  // Lines in neighbouring cells join up if the horizontal one has a row lit across all 8 pixels
  // and the vertical one a lit pixel in each of its 14 rows.
  int fullRows = 0;
  for (int y = 0; y < 14; ++y) {
    bool full = true;
    for (int x = 0; x < 8; ++x) full = full && s.Pixel(x, y) == 15;
    fullRows += full;
  }
  EXPECT_GE(fullRows, 1);
  for (int y = 0; y < 14; ++y) {
    bool any = false;
    for (int x = 8; x < 16; ++x) any = any || s.Pixel(x, y) == 15;
    EXPECT_TRUE(any) << y;
  }
}

// --- Modes.

TEST(ScreenMode, RefusedModesLeaveTheScreenAlone) {
  Screen s;
  s.SetPixel(3, 3, 9);
  s.RefuseMode(ScreenMode::Ega350x16, true);
  s.RefuseMode(ScreenMode::Cga200x16, true);
  EXPECT_FALSE(s.SetMode(ScreenMode::Ega350x16));
  EXPECT_FALSE(s.SetMode(ScreenMode::Cga200x16));
  EXPECT_EQ(s.Height(), 350);
  EXPECT_EQ(s.Pixel(3, 3), 9);

  ASSERT_TRUE(s.SetMode(ScreenMode::Cga200x2));
  EXPECT_EQ(s.Height(), 200);
  EXPECT_EQ(s.CellHeight(), 8);
  EXPECT_EQ(s.Pixels().size(), 640u * 200);
  // A mode change that succeeds starts from an empty screen, unlike the refused ones above.
  EXPECT_EQ(s.Pixel(3, 3), 0);
  EXPECT_EQ(s.Colours(), 2);
  // Every colour but 0 shows as 1, white.
  s.DrawLine(0, 10, 9, 10, 12);
  s.DrawLine(0, 11, 9, 11, 0);
  s.SetColor(6, 0);
  s.Locate(25, 1);
  s.Print("\xDB", PrintEnd::Semicolon);
  EXPECT_EQ(s.Pixel(5, 10), 1);
  EXPECT_EQ(s.Pixel(5, 11), 0);
  // With 8-line cells row 25 starts at y 192, so this point lies inside the block printed in its
  // first column.
  EXPECT_EQ(s.Pixel(4, 195), 1);
  EXPECT_EQ(s.Pixel(639, 199), 0);
  EXPECT_EQ(s.Palette()[1].r, 255);

  s.RefuseMode(ScreenMode::Ega350x16, false);
  EXPECT_TRUE(s.SetMode(ScreenMode::Ega350x16));
  EXPECT_EQ(s.Height(), 350);
  EXPECT_EQ(s.Colours(), 16);
}

TEST(ScreenGeneration, EveryDrawingOperationCounts) {
  Screen s;
  // The second line lies wholly off the screen and must count all the same, so a higher number
  // does not prove that a pixel changed.
  const std::function<void(Screen&)> ops[] = {
      [](Screen& x) { x.DrawLine(0, 0, 5, 5, 1); },        [](Screen& x) { x.DrawLine(-9e9, 0, -8e9, 5, 1); },
      [](Screen& x) { x.DrawBox(0, 0, 5, 5, 1); },         [](Screen& x) { x.FillBox(0, 0, 5, 5, 1); },
      [](Screen& x) { x.DrawCircle(9, 9, 3, 1); },         [](Screen& x) { x.DrawArc(9, 9, 3, 1, 1, 2); },
      [](Screen& x) { x.SetPixel(1, 1, 1); },              [](Screen& x) { x.Print("A"); },
      [](Screen& x) { x.PrintSpaces(2); },                 [](Screen& x) { x.Tab(40); },
      [](Screen& x) { x.ClearScreen(); },                  [](Screen& x) { x.SetMode(ScreenMode::Cga200x16); },
  };
  for (const auto& op : ops) {
    uint64_t before = s.Generation();
    op(s);
    EXPECT_GT(s.Generation(), before);
  }
}

// Every line a drawing changes lies in a band with a newer generation, so
// a copy of the picture compared only where bands were drawn on since
// stays right; and a small drawing marks only the bands about it (a frame
// in the window then compares a few rows, not the whole picture).
TEST(ScreenGeneration, BandsDrawnOnCarryTheGeneration) {
  static const Figure symbol({{FigureOp::Circle, 0, 0, 3}, {FigureOp::Line, -5, 0, 5, 0}, {FigureOp::Fill, -1, 2, 1, 4, 12}});
  struct Holder final : Screen::Holder {
    void DrawHeld(Screen& s) override { s.DrawCells(2, 1, 10); }
  };
  struct Case {
    const char* what;
    std::function<void(Screen&)> op;
    bool whole;  // may mark every line
  };
  Screen::Layer layer;
  const Case cases[] = {
      {"text", [](Screen& s) { s.Locate(5, 3), s.Print("HELLO", PrintEnd::Semicolon); }, false},
      {"a diagonal line", [](Screen& s) { s.DrawLine(10, 40, 300, 90, 3); }, false},
      {"a line from far off", [](Screen& s) { s.DrawLine(-1e12, -5e11, 100, 120, 4); }, false},
      {"a dashed line", [](Screen& s) { s.DrawLine(600, 10, 20, 200, 5, 0xF0F0); }, false},
      {"a box", [](Screen& s) { s.DrawBox(50, 60, 80, 70, 6); }, false},
      {"a filled box", [](Screen& s) { s.FillBox(50, 160, 80, 170, 7); }, false},
      {"a circle, twice at one place", [](Screen& s) { s.DrawCircle(200, 200, 20, 8), s.DrawCircle(200, 200, 20, 9); }, false},
      {"a circle across the edge", [](Screen& s) { s.DrawCircle(630, 340, 30, 10); }, false},
      {"an arc", [](Screen& s) { s.DrawArc(400, 100, 50, 11, 1, 2.5); }, false},
      {"a pixel", [](Screen& s) { s.SetPixel(639, 349, 12); }, false},
      {"a figure from its image, here and there",
       [](Screen& s) {
         for (int i = 0; i < 4; ++i) s.DrawFigure(symbol, 300.3f + 40 * i, 250.7f - 30 * i, 13, 14);
         EXPECT_GT(s.FigureImagePixels(), 0u) << "laid from an image";
       },
       false},
      {"a figure part by part", [](Screen& s) { s.DrawFigureParts(symbol, 100, 300, 13, 14); }, false},
      {"held text drawn when read",
       [](Screen& s) {
         static Holder holder;
         s.Locate(2, 1), s.SetColor(14, 1), s.PutText("HELD TEXT!");
         s.Hold(holder, 0, 14, 79, 27);
         s.Pixels();
       },
       false},
      {"the screen cleared", [](Screen& s) { s.SetColor(15, 1), s.ClearScreen(); }, true},
      {"a layer put back", [&layer](Screen& s) { s.PutBack(layer); }, true},
  };
  for (const Case& c : cases) {
    Screen s;
    s.Keep(layer);
    s.FillBox(0, 0, 639, 349, 2);
    // The copy is taken as a frame takes it: the bands read with it.
    const std::vector<uint8_t> before = s.Pixels();
    s.BandGenerations();
    const uint64_t generation = s.Generation();
    c.op(s);
    const std::vector<uint8_t>& after = s.Pixels();
    const std::vector<uint64_t>& drawn = s.BandGenerations();
    ASSERT_EQ(drawn.size(), 50u);
    int first = 350, last = -1, marked = 0;
    for (int y = 0; y < 350; ++y) {
      const auto at = static_cast<std::ptrdiff_t>(y) * SCREEN_WIDTH;
      const bool changed = !std::equal(after.begin() + at, after.begin() + at + SCREEN_WIDTH, before.begin() + at);
      const bool newer = drawn[static_cast<std::size_t>(y / Screen::BAND_LINES)] > generation;
      if (changed) {
        EXPECT_TRUE(newer) << c.what << ": line " << y << " changed under an old generation";
        first = std::min(first, y), last = std::max(last, y);
      }
      marked += newer;
    }
    EXPECT_GE(last, 0) << c.what << ": drew nothing";
    // The bands of the lines changed, and a band more at either end at most.
    const int bands = (last / Screen::BAND_LINES - first / Screen::BAND_LINES + 3) * Screen::BAND_LINES;
    if (!c.whole) EXPECT_LE(marked, bands) << c.what << ": lines " << first << " to " << last;
  }
  // Another mode has its own bands.
  Screen s;
  s.SetMode(ScreenMode::Cga200x16);
  EXPECT_EQ(s.BandGenerations().size(), 29u);
}

// --- Held drawing.

namespace {

// Owes a box over the bottom two rows and draws it when asked.
struct BoxHolder final : Screen::Holder {
  static constexpr int COLOUR = 14;
  int asked = 0;
  void Hold(Screen& s) { s.Hold(*this, 99, 329, 501, 341); }
  void DrawHeld(Screen& s) override {
    ++asked;
    s.DrawBox(100, 330, 500, 340, COLOUR);
    s.DrawLine(100, 335, 500, 335, COLOUR);  // over what it holds: its own drawing asks nothing
  }
};

const Figure& Dot() {
  static const Figure f({{FigureOp::Fill, -2, -2, 2, 2}});
  return f;
}

}  // namespace

// Whatever draws where the holder holds, or reads or keeps the pixels, has
// the holder draw first, so that it lies over what was held; drawing clear
// of it, the cursor, the colours and the text grid leave it held.
TEST(ScreenHeld, TheHolderDrawsBeforeAnythingTouchesItsRows) {
  Screen::Layer layer;
  const std::string png = ::testing::TempDir() + "held.png";
  struct Case {
    const char* what;
    std::function<void(Screen&)> op;
    bool asks;
    int x = -1, y = -1;  // a pixel the operation draws over the held drawing, in colour 2
  };
  const Case cases[] = {
      {"a line across the held box", [](Screen& s) { s.DrawLine(320, 300, 320, 349, 2); }, true, 320, 335},
      {"a line above it", [](Screen& s) { s.DrawLine(0, 10, 639, 327, 2); }, false},
      {"a line beside it", [](Screen& s) { s.DrawLine(10, 300, 97, 349, 2); }, false},
      {"a box", [](Screen& s) { s.DrawBox(100, 335, 200, 345, 2); }, true, 100, 340},
      {"a fill", [](Screen& s) { s.FillBox(110, 332, 120, 338, 2); }, true, 115, 335},
      {"a fill above it", [](Screen& s) { s.FillBox(110, 300, 120, 327, 2); }, false},
      {"a circle reaching down into it", [](Screen& s) { s.DrawCircle(320, 320, 15, 2); }, true},
      {"a circle above it", [](Screen& s) { s.DrawCircle(320, 200, 15, 2); }, false},
      {"an arc", [](Screen& s) { s.DrawArc(320, 330, 10, 2, 0, 3); }, true},
      {"a pixel", [](Screen& s) { s.SetPixel(105, 335, 2); }, true, 105, 335},
      {"a pixel beside it", [](Screen& s) { s.SetPixel(50, 335, 2); }, false},
      {"a print on row 24", [](Screen& s) { s.SetColor(2, 2), s.Locate(24, 14), s.Print("X"); }, true, 105, 335},
      {"a print on row 24 beside it", [](Screen& s) { s.Locate(24, 1), s.Print("X"); }, false},
      {"a print on row 23", [](Screen& s) { s.Locate(23, 20), s.Print("X"); }, false},
      {"blanks on row 25", [](Screen& s) { s.SetColor(2, 2), s.Locate(25, 12), s.PrintSpaces(2); }, true, 100, 340},
      {"a tab on row 25", [](Screen& s) { s.Locate(25, 1), s.Tab(20); }, true},
      {"a figure over it", [](Screen& s) { s.DrawFigure(Dot(), 320, 335, 2, 2); }, true, 320, 335},
      {"a figure above it", [](Screen& s) { s.DrawFigure(Dot(), 320, 100, 2, 2); }, false},
      {"a clear screen", [](Screen& s) { s.ClearScreen(); }, true},
      {"a mode", [](Screen& s) { s.SetMode(ScreenMode::Cga200x16); }, true},
      {"a layer put back", [&](Screen& s) { s.PutBack(layer); }, true},
      {"a pixel read", [](Screen& s) { s.Pixel(0, 0); }, true},
      {"the pixels read", [](Screen& s) { s.Pixels(); }, true},
      {"the screen kept", [](Screen& s) { Screen::Layer l; s.Keep(l); }, true},
      {"a picture written", [&](Screen& s) { s.WritePng(png); }, true},
      {"the text read", [](Screen& s) { s.TextDump(), s.TextAt(24, 1); }, false},
      {"the cursor and the colours", [](Screen& s) { s.Locate(25, 1), s.SetColor(3, 4); }, false},
  };
  for (const Case& c : cases) {
    Screen s;
    s.Keep(layer);
    BoxHolder held;
    held.Hold(s);
    c.op(s);
    EXPECT_EQ(held.asked, c.asks ? 1 : 0) << c.what;
    if (c.x >= 0) {
      EXPECT_EQ(s.Pixel(c.x, c.y), 2) << c.what << ": drawn over the held drawing";
    }
    s.Pixels();
    EXPECT_EQ(held.asked, 1) << c.what << ": asked once in all";
  }
}

// The held drawing counts when it is held: the generation changes then and
// not when it is drawn, and its drawing leaves the last line alone.
TEST(ScreenHeld, TheHeldDrawingCountsWhenItIsHeld) {
  Screen s;
  BoxHolder held;
  s.DrawLine(1, 2, 3, 4, 5);
  const uint64_t before = s.Generation();
  held.Hold(s);
  const uint64_t heldAt = s.Generation();
  EXPECT_GT(heldAt, before);
  s.Pixels();
  EXPECT_EQ(held.asked, 1);
  EXPECT_EQ(s.Generation(), heldAt);
  EXPECT_EQ(std::make_pair(s.lastX1, s.lastY2), std::make_pair(1.0, 4.0));
}

// Text put for a holder is on the grid at once, with the cursor behind it,
// cut at the row's end; its cells' pixels wait for DrawCells.
TEST(ScreenHeld, PutTextFillsTheGridAndLeavesThePixels) {
  Screen s;
  s.SetColor(14, 1);
  s.Locate(25, 77);
  s.PutText("ABCDEFG");
  EXPECT_EQ(s.TextRow(25).substr(76), "ABCD");
  EXPECT_EQ(s.CursorCol(), 81);
  EXPECT_TRUE(Lit(s, 1).empty());
  s.DrawCells(25, 77, 80);
  EXPECT_EQ(CellCount(s, 25, 78, 14) + CellCount(s, 25, 78, 1), 8 * 14);
  EXPECT_EQ(CellCount(s, 25, 76, 1), 0);
}

// A line has the holder draw only where it can light a pixel of what is
// held: lines that pass a held row of text or a held frame by a pixel or
// so, at every slope and with ends anywhere within their pixels, read back
// as if nothing had been held.
TEST(ScreenHeld, LinesGrazingHeldDrawingKeepTheirOrder) {
  // A row of text on row 20 (pixels 266 to 279, columns 11 to 30: 80 to
  // 239) or a frame over it.
  struct RowOrFrame final : Screen::Holder {
    bool frame = false;
    void DrawHeld(Screen& s) override {
      if (frame) s.DrawBox(80, 266, 239, 279, 12);
      else s.DrawCells(20, 11, 30);
    }
  };
  const double offsets[] = {-1.6, -1.5, -1.2, -1.0, -0.9, -0.75, -0.5, -0.49, -0.25, 0, 0.25, 0.5, 0.75, 1};
  const double ends[] = {0, 0.3, 0.5, 0.7};
  const double slopes[] = {0, 0.02, 0.1, 0.49, 0.5, 1, 2, 7, 100};
  int cases = 0;
  for (int frame = 0; frame < 2; ++frame) {
    const double top = 266, right = 239;  // the held drawing's top edge and right end
    for (double offset : offsets) {
      for (double end : ends) {
        for (double slope : slopes) {
          for (int side = 0; side < 2; ++side) {
            // From above the top edge, going away from it (side 0), or from
            // the right of the right end, going away to the right (side 1).
            double x1 = 150 + end, y1 = top + offset, x2 = x1 + 60, y2 = y1 - 60 * slope;
            if (side == 1) x1 = right + 1 - offset + end, y1 = 272.3, x2 = x1 + 60 / (slope + 0.01), y2 = y1 + 60;
            Screen now, later;
            RowOrFrame held;
            held.frame = frame == 1;
            for (Screen* s : {&now, &later}) s->SetColor(14, 1), s->Locate(20, 11);
            if (frame == 0) {
              now.Print(std::string(20, 'M'), PrintEnd::Semicolon);
              later.PutText(std::string(20, 'M'));
              later.Hold(held, 80, 266, 239, 279);
            } else {
              now.DrawBox(80, top, right, top + 13, 12);
              later.Hold(held, 79, 265, 240, 280);
            }
            for (Screen* s : {&now, &later}) {
              s->DrawLine(x1, y1, x2, y2, 10);
              s->DrawLine(x2, y2, x1, y1, 11);
            }
            ASSERT_EQ(later.Pixels(), now.Pixels())
                << "frame " << frame << " offset " << offset << " end " << end << " slope " << slope << " side " << side;
            ++cases;
          }
        }
      }
    }
  }
  EXPECT_EQ(cases, 2 * 14 * 4 * 9 * 2);
}

// A holder going away draws what it holds, and is not asked again.
TEST(ScreenHeld, AHolderGoingAwayDrawsWhatItHolds) {
  Screen s;
  {
    BoxHolder held;
    held.Hold(s);
    s.Forget(held);
    EXPECT_EQ(held.asked, 1);
  }
  EXPECT_EQ(s.Pixel(100, 335), BoxHolder::COLOUR);
  s.DrawLine(0, 335, 639, 335, 2);  // nobody left to ask
}

// --- Pictures.

TEST(ScreenPng, WritesThePaletteImageDeterministically) {
  struct Case { ScreenMode mode; int colour; Rgb rgb; };
  const Case cases[] = {{ScreenMode::Ega350x16, 6, {170, 85, 0}}, {ScreenMode::Cga200x2, 6, {255, 255, 255}}};
  for (const Case& c : cases) {
    Screen s;
    ASSERT_TRUE(s.SetMode(c.mode));
    s.FillBox(10, 20, 30, 40, c.colour);
    s.Print("Hello");
    const std::string a = testing::TempDir() + "screen_a.png", b = testing::TempDir() + "screen_b.png";
    ASSERT_TRUE(s.WritePng(a));
    ASSERT_TRUE(s.WritePng(b));
    auto bytes = [](const std::string& path) {
      std::ifstream in(path, std::ios::binary);
      return std::string(std::istreambuf_iterator<char>(in), {});
    };
    // Equal files mean that nothing which changes from one write to the next, such as a time, goes
    // into them.
    EXPECT_EQ(bytes(a), bytes(b));

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, a.c_str()));
    EXPECT_EQ(image.width, 640u);
    EXPECT_EQ(static_cast<int>(image.height), s.Height());
    // Set after the header is read, because that call fills in the file's own format; libpng then
    // turns the palette indexes into three bytes a pixel.
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr));
    const uint8_t* px = &rgb[(25 * 640 + 15) * 3];
    EXPECT_EQ(px[0], c.rgb.r);
    EXPECT_EQ(px[1], c.rgb.g);
    EXPECT_EQ(px[2], c.rgb.b);
    EXPECT_EQ(rgb[(150 * 640 + 600) * 3], 0);
    std::remove(a.c_str());
    std::remove(b.c_str());
  }
  Screen s;
  EXPECT_FALSE(s.WritePng("/nonexistent-dir/x.png"));
}

// --- Exact pixels.

namespace {

// Folds the framebuffer into h, eight pixels at a time.
uint64_t FoldPixels(uint64_t h, const Screen& s) {
  const std::vector<uint8_t>& px = s.Pixels();
  // Both screen sizes, 224000 and 128000 pixels, divide by 8, so no pixel is left over at the end.
  for (std::size_t i = 0; i + 8 <= px.size(); i += 8) {
    uint64_t eight;
    // Copying avoids an unaligned read. The bytes enter in the machine's own order, so the pinned
    // hashes hold for one byte order.
    std::memcpy(&eight, px.data() + i, 8);
    h = (h ^ eight) * 1099511628211ULL;
  }
  return h;
}

// A fixed pseudo-random sequence (the standard library's distributions vary
// between implementations; this does not).
struct Draws {
  uint64_t state;
  double Next() {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    // The upper 53 bits fit a double exactly, and dividing by 2 to the 53rd keeps the result below
    // 1.
    return static_cast<double>(state >> 11) / 9007199254740992.0;  // [0, 1)
  }
  // A coordinate from lo to hi: whole, half-pixel or anything between.
  double Place(double lo, double hi) {
    double v = lo + Next() * (hi - lo);
    // A quarter of the places become whole and a quarter end in a half: 12.7 turns into 12, 12.5
    // or stays. Two numbers are used up whichever it is.
    double kind = Next();
    return kind < 0.25 ? std::floor(v) : kind < 0.5 ? std::floor(v) + 0.5 : v;
  }
};

}  // namespace

// Thousands of circles, arcs and lines of the sizes the map draws, at whole,
// fractional and half-pixel places, inside and across the edges, solid and
// dashed, on both screen heights: the hash pins every pixel, so any quicker
// way of drawing them must light exactly the same ones.
TEST(ScreenExactPixels, PrimitivesKeepTheirPixels) {
  // The hashes of the first pass and of the second (other colours).
  struct Case { const char* what; ScreenMode mode; std::array<uint64_t, 2> hash; };
  const Case cases[] = {
      {"circles", ScreenMode::Ega350x16, {10997211401781844912ULL, 8149511713728074724ULL}},  {"circles", ScreenMode::Cga200x16, {5410270972748845031ULL, 959184668964687963ULL}},
      {"arcs", ScreenMode::Ega350x16, {1849397310847526392ULL, 2738163491409882449ULL}},     {"arcs", ScreenMode::Cga200x16, {8343015486696259784ULL, 4581099606206348904ULL}},
      {"lines", ScreenMode::Ega350x16, {14851561365473557926ULL, 8799947268585572753ULL}},    {"lines", ScreenMode::Cga200x16, {4668893001000831650ULL, 6344668825609230836ULL}},
  };
  const double radii[] = {0, 0.5, 1, 1.5, 2, 2.5, 3, 4, 5, 6, 8, 10, 13, 14, 18, 20, 26, 30, 57.3, 120};
  const uint16_t styles[] = {0xFFFF, 0x0003, 0x000F, 0x00FF, 0x0FFF, 0xAAAA};
  for (const Case& c : cases) {
    Screen s;
    ASSERT_TRUE(s.SetMode(c.mode));
    const double h = s.Height();
    // Twice over on one screen: the second time every primitive is drawn
    // again exactly where it was, as a redraw of the same view does.
    for (int pass = 1; pass <= 2; ++pass) {
      // Starting again from the same state gives the second pass the same shapes in the same
      // places.
      Draws d{0x5eed + static_cast<uint64_t>(c.mode)};
      uint64_t hash = 14695981039346656037ULL;
      for (int i = 0; i < 3000; ++i) {
        // A few at a time, so that few pixels are hidden under later ones.
        if (i % 25 == 0) {
          // Runs before the clear, so each group of 25 is hashed once complete. At i = 0 it takes
          // in what the screen already holds: nothing in the first pass, the last 25 shapes of the
          // first pass in the second. The final group is folded in after the loop.
          hash = FoldPixels(hash, s);
          s.ClearScreen();
        }
        // Stays within 1 to 15, never the background 0, and moves on by one in the second pass:
        // the first shape has colour 1, then 2.
        const int colour = 1 + (i + pass - 1) % 15;
        // The order and number of draws are part of what the hashes pin. The radius is drawn for
        // lines too, and one draw more or less would shift all later shapes.
        const double x = d.Place(-40, 680), y = d.Place(-40, h + 40);
        const double r = radii[static_cast<int>(d.Next() * std::size(radii))];
        const std::string what = c.what;
        if (what == "circles") {
          s.DrawCircle(x, y, r, colour);
        } else if (what == "arcs") {
          // Tenths from 0 to 6.9, so an arc may end below its start or reach past a full turn.
          const double a0 = std::floor(d.Next() * 70) / 10, a1 = std::floor(d.Next() * 70) / 10;
          s.DrawArc(x, y, r, colour, a0, a1);
        } else {
          const double length = d.Next() < 0.8 ? 30 : 900;
          const double x2 = d.Place(x - length, x + length), y2 = d.Place(y - length, y + length);
          s.DrawLine(x, y, x2, y2, colour, styles[static_cast<int>(d.Next() * std::size(styles))]);
        }
      }
      EXPECT_EQ(FoldPixels(hash, s), c.hash[pass - 1]) << c.what << " " << s.Height() << " pass " << pass;
    }
  }
}
