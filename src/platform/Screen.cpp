#include "platform/Screen.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>

#include "platform/Font.h"
#include "platform/Png.h"
#include "platform/Text.h"

namespace zolt {

const std::array<Rgb, 16> EGA_PALETTE = {{
    {0, 0, 0}, {0, 0, 170}, {0, 170, 0}, {0, 170, 170}, {170, 0, 0}, {170, 0, 170}, {170, 85, 0}, {170, 170, 170},
    {85, 85, 85}, {85, 85, 255}, {85, 255, 85}, {85, 255, 255}, {255, 85, 85}, {255, 85, 255}, {255, 255, 85}, {255, 255, 255},
}};

const std::array<Rgb, 16> MONO_PALETTE = {{
    {0, 0, 0}, {255, 255, 255}, {255, 255, 255}, {255, 255, 255}, {255, 255, 255}, {255, 255, 255}, {255, 255, 255}, {255, 255, 255},
    {255, 255, 255}, {255, 255, 255}, {255, 255, 255}, {255, 255, 255}, {255, 255, 255}, {255, 255, 255}, {255, 255, 255}, {255, 255, 255},
}};

namespace {

constexpr double PI = 3.14159265358979323846;
constexpr double TWO_PI = 2 * PI;

// Lines are first cut to this square around the screen, so that the exact
// integer stepping that follows works on modest numbers. At this distance
// the rounding of a cut end point moves the visible part of the line by far
// less than a pixel.
constexpr double NEAR_LIMIT = 1 << 20;
// Infinite coordinates are treated as this far away.
constexpr double FAR_LIMIT = 1e300;

// Arcs are split until a piece is at most this long (pixels), then sampled
// at half-pixel steps, which leaves no gaps between neighbouring pixels.
constexpr double ARC_PIECE = 64;
constexpr double ARC_STEP = 0.5;
// Bounds on the work for absurd radii: splitting depth and pieces visited.
constexpr int ARC_DEPTH = 64;
constexpr int ARC_BUDGET = 1 << 18;
// Arcs up to this long (radius times angle, pixels) keep their samples.
constexpr double MAX_SHAPE_LENGTH = 600;
// Places for the pixels of shapes at exact centres (a redraw's symbols).
constexpr std::size_t SPOTS = 1024;

// Eight pixels of one glyph row: byte k is 0xFF when pixel k is ink.
constexpr std::array<uint64_t, 256> MakeGlyphMasks() {
  std::array<uint64_t, 256> masks{};
  for (int v = 0; v < 256; ++v) {
    uint64_t m = 0;
    for (int k = 0; k < 8; ++k) {
      if (!(v & (0x80 >> k))) continue;
      int byte = std::endian::native == std::endian::little ? k : 7 - k;
      m |= uint64_t{0xFF} << (8 * byte);
    }
    masks[static_cast<std::size_t>(v)] = m;
  }
  return masks;
}
constexpr std::array<uint64_t, 256> GLYPH_MASKS = MakeGlyphMasks();

// std::nearbyint in the default rounding mode (halves to even), for
// |v| < 2^51, without a call into the maths library: adding 1.5 * 2^52
// leaves no fraction bits, so the sum is rounded to a whole number.
inline double RoundEven(double v) {
  constexpr double MAGIC = 6755399441055744.0;
  // IEEE arithmetic: the compiler may not fold this away (no -ffast-math).
  return (v + MAGIC) - MAGIC;
}

long long Sign(long long v) { return v < 0 ? -1 : 1; }

// The smallest integer not below a / b, for b > 0.
long long CeilDiv(long long a, long long b) { return a >= 0 ? (a + b - 1) / b : -((-a) / b); }

}  // namespace

Screen::Screen() : pixels_(static_cast<std::size_t>(SCREEN_WIDTH * 350), 0) { PrepareBands(); }

// The bands of a picture of height_ lines, none drawn on yet, and the
// bands each row of text cells covers.
void Screen::PrepareBands() {
  bandDrawn_.assign(Bands(height_), 0);
  drawnBands_ = 0;
  const int h = CellHeight();
  for (int row = 1; row <= TEXT_ROWS; ++row) rowBands_[static_cast<std::size_t>(row)] = BandsOf((row - 1) * h, row * h - 1);
}

bool Screen::SetMode(ScreenMode mode) {
  if (refused_[static_cast<std::size_t>(mode)]) return false;
  Release();  // drawn before the screen is cleared, as it would have been
  mode_ = mode;
  height_ = mode == ScreenMode::Ega350x16 ? 350 : 200;
  pixels_.assign(static_cast<std::size_t>(SCREEN_WIDTH * height_), 0);
  PrepareBands();
  ClearScreen();
  return true;
}

void Screen::RefuseMode(ScreenMode mode, bool refused) { refused_[static_cast<std::size_t>(mode)] = refused; }

uint8_t Screen::Ink(int colour) const {
  int c = colour & 15;
  if (mode_ == ScreenMode::Cga200x2) c = c != 0;
  return static_cast<uint8_t>(c);
}

// --- Text grid.
//
// The grid never scrolls: the station places every text with Locate and owns
// each row, so a line end (or a wrap) on row 25 stays on row 25, and the text
// that follows overwrites that row from column 1.

void Screen::Locate(int row, int col) {
  row_ = std::clamp(row, 1, TEXT_ROWS);
  col_ = std::clamp(col, 1, TEXT_COLS);
}

void Screen::NewLine() {
  col_ = 1;
  if (row_ < TEXT_ROWS) ++row_;
}

void Screen::PutChar(unsigned char c) {
  if (col_ > TEXT_COLS) NewLine();
  const int index = (row_ - 1) * TEXT_COLS + (col_ - 1);
  if (holder_) {
    const int h = CellHeight();
    ReleaseOver((col_ - 1) * 8, (row_ - 1) * h, col_ * 8 - 1, row_ * h - 1);
  }
  cells_[static_cast<std::size_t>(index)] = {c, static_cast<uint8_t>(fg_), static_cast<uint8_t>(bg_)};
  DrawCell(row_, col_);
  ++col_;
}

// Fills the whole cell: background where the glyph has no ink.
void Screen::DrawCell(int row, int col) {
  const Cell& cell = cells_[static_cast<std::size_t>((row - 1) * TEXT_COLS + (col - 1))];
  const int h = CellHeight();
  const uint8_t* glyph = h == 14 ? FONT_8X14[cell.ch] : FONT_8X8[cell.ch];
  const uint64_t ink = Ink(cell.fg) * 0x0101010101010101ULL, paper = Ink(cell.bg) * 0x0101010101010101ULL;
  drawnBands_ |= rowBands_[static_cast<std::size_t>(row)];  // as Drew, worked out once a row
  uint8_t* p = pixels_.data() + static_cast<std::size_t>((row - 1) * h * SCREEN_WIDTH + (col - 1) * 8);
  for (int y = 0; y < h; ++y, p += SCREEN_WIDTH) {
    uint64_t mask = GLYPH_MASKS[glyph[y]];
    uint64_t eight = (ink & mask) | (paper & ~mask);
    std::memcpy(p, &eight, 8);
  }
}

// Every byte shows as its code-page glyph; control codes do not move the
// cursor (received packet text is echoed on the screen as it came).
void Screen::Print(std::string_view text, PrintEnd end) {
  ++generation_;
  // A text that fits on one row but not in what is left of this one starts
  // on the next row, as a printed item does on the PC.
  const auto n = static_cast<int>(std::min<std::size_t>(text.size(), TEXT_COLS + 1));
  if (n > 0 && n <= TEXT_COLS && col_ > 1 && col_ + n - 1 > TEXT_COLS) NewLine();
  for (char c : text) PutChar(static_cast<unsigned char>(c));
  if (end == PrintEnd::Line) {
    NewLine();
  } else if (end == PrintEnd::Comma) {
    int next = ((col_ - 1) / PRINT_ZONE + 1) * PRINT_ZONE + 1;
    if (next > TEXT_COLS) NewLine();
    else col_ = next;
  }
}

void Screen::PrintNumber(double x, PrintEnd end) { Print(NumberText(static_cast<float>(x)) + " ", end); }

void Screen::Tab(int col) {
  ++generation_;
  col = std::clamp(col, 1, TEXT_COLS);
  if (col < col_) NewLine();
  while (col_ < col) PutChar(' ');
}

void Screen::PrintSpaces(int n) {
  ++generation_;
  // Beyond a full screen of blanks only the cursor would still move.
  if (n > TEXT_ROWS * TEXT_COLS) n = TEXT_ROWS * TEXT_COLS + n % TEXT_COLS;
  for (int i = 0; i < n; ++i) PutChar(' ');
}

void Screen::SetColor(int foreground, int background) {
  fg_ = foreground & 15;
  bg_ = background & 15;
}

void Screen::ClearScreen() {
  Release();  // then painted over
  cells_.fill(Cell{' ', static_cast<uint8_t>(fg_), static_cast<uint8_t>(bg_)});
  std::fill(pixels_.begin(), pixels_.end(), Ink(bg_));
  row_ = col_ = 1;
  ++generation_;
  Drew(0, height_ - 1);
}

char Screen::TextAt(int row, int col) const {
  if (row < 1 || row > TEXT_ROWS || col < 1 || col > TEXT_COLS) return ' ';
  return static_cast<char>(cells_[static_cast<std::size_t>((row - 1) * TEXT_COLS + (col - 1))].ch);
}

std::string Screen::TextRow(int row) const {
  std::string r(TEXT_COLS, ' ');
  for (int c = 1; c <= TEXT_COLS; ++c) r[static_cast<std::size_t>(c - 1)] = TextAt(row, c);
  return r;
}

std::string Screen::TextDump() const {
  std::string out;
  for (int r = 1; r <= TEXT_ROWS; ++r) out += TrimRight(TextRow(r)) + "\n";
  return out;
}

// --- Pixels.

void Screen::Plot(double x, double y, uint8_t ink) {
  // The comparisons also turn away NaN.
  if (!(x > -1 && x < SCREEN_WIDTH && y > -1 && y < height_)) return;
  const auto ix = static_cast<int>(std::nearbyint(x)), iy = static_cast<int>(std::nearbyint(y));
  if (ix < 0 || iy < 0 || ix >= SCREEN_WIDTH || iy >= height_) return;
  Drew(iy, iy);
  pixels_[static_cast<std::size_t>(iy * SCREEN_WIDTH + ix)] = ink;
}

void Screen::SetPixel(double x, double y, int colour) {
  ++generation_;
  ReleaseOver(x - 1, y - 1, x + 1, y + 1);
  Plot(x, y, Ink(colour));
}

int Screen::Pixel(int x, int y) const {
  Release();
  if (x < 0 || y < 0 || x >= SCREEN_WIDTH || y >= height_) return -1;
  return pixels_[static_cast<std::size_t>(y * SCREEN_WIDTH + x)];
}

void Screen::DrawLine(double x1, double y1, double x2, double y2, int colour, uint16_t style) {
  lastX1 = x1; lastY1 = y1; lastX2 = x2; lastY2 = y2;
  ++generation_;
  if (holder_) ReleaseAlong(x1, y1, x2, y2);
  Line(x1, y1, x2, y2, Ink(colour), style);
}

// Cuts the line to the square of NEAR_LIMIT (Liang-Barsky), remembering how
// many pixels were cut from its start so the dash pattern keeps its phase.
void Screen::Line(double x1, double y1, double x2, double y2, uint8_t ink, uint16_t style) {
  // Within the square nothing is cut: the usual case, straight to the steps.
  // (The comparisons also turn away NaN.)
  auto near = [](double v) { return v >= -NEAR_LIMIT && v <= NEAR_LIMIT; };
  if (near(x1) && near(y1) && near(x2) && near(y2)) {
    auto round = [](double v) { return static_cast<long long>(RoundEven(v)); };
    Span(round(x1), round(y1), round(x2), round(y2), ink, style, 0);
    return;
  }
  if (std::isnan(x1) || std::isnan(y1) || std::isnan(x2) || std::isnan(y2)) return;
  x1 = std::clamp(x1, -FAR_LIMIT, FAR_LIMIT);
  y1 = std::clamp(y1, -FAR_LIMIT, FAR_LIMIT);
  x2 = std::clamp(x2, -FAR_LIMIT, FAR_LIMIT);
  y2 = std::clamp(y2, -FAR_LIMIT, FAR_LIMIT);
  const double dx = x2 - x1, dy = y2 - y1;
  // Each cut end lies exactly on the boundary that cut it; only the other
  // coordinate is computed, which keeps level and upright lines exact even
  // from infinitely far away.
  double t0 = 0, t1 = 1;
  int axis0 = -1, axis1 = -1;  // 0: x, 1: y
  double bound0 = 0, bound1 = 0;
  // Keeps the part of the line where p * t <= q.
  auto keep = [&](double p, double q, int axis, double bound) {
    if (p == 0) return q >= 0;
    double r = q / p;
    if (p < 0) {
      if (r > t1) return false;
      if (r > t0) t0 = r, axis0 = axis, bound0 = bound;
    } else {
      if (r < t0) return false;
      if (r < t1) t1 = r, axis1 = axis, bound1 = bound;
    }
    return true;
  };
  if (!keep(-dx, x1 + NEAR_LIMIT, 0, -NEAR_LIMIT) || !keep(dx, NEAR_LIMIT - x1, 0, NEAR_LIMIT) ||
      !keep(-dy, y1 + NEAR_LIMIT, 1, -NEAR_LIMIT) || !keep(dy, NEAR_LIMIT - y1, 1, NEAR_LIMIT))
    return;
  double ax = x1, ay = y1, bx = x2, by = y2;
  if (axis0 >= 0) {
    ax = axis0 == 0 ? bound0 : x1 + t0 * dx;
    ay = axis0 == 1 ? bound0 : y1 + t0 * dy;
  }
  if (axis1 >= 0) {
    bx = axis1 == 0 ? bound1 : x1 + t1 * dx;
    by = axis1 == 1 ? bound1 : y1 + t1 * dy;
  }
  long long phase = 0;
  if (t0 > 0) phase = static_cast<long long>(std::fmod(std::nearbyint(t0 * std::max(std::fabs(dx), std::fabs(dy))), 16.0));
  auto round = [](double v) { return static_cast<long long>(std::nearbyint(std::clamp(v, -NEAR_LIMIT, NEAR_LIMIT))); };
  Span(round(ax), round(ay), round(bx), round(by), ink, style, phase);
}

// Bresenham between two integer points, stepping only over the steps that
// land on the screen. Step i of n along the major axis moves the minor axis
// by round(i * minor / n), halves upwards, so the first visible step can be
// found directly and the line looks the same however much of it is cut.
void Screen::Span(long long x1, long long y1, long long x2, long long y2, uint8_t ink, uint16_t style,
                  long long phase) {
  const long long dx = x2 - x1, dy = y2 - y1;
  const bool xMajor = std::llabs(dx) >= std::llabs(dy);
  const long long n = xMajor ? std::llabs(dx) : std::llabs(dy);
  const long long a1 = xMajor ? x1 : y1, sa = Sign(xMajor ? dx : dy);
  const long long b1 = xMajor ? y1 : x1, sb = Sign(xMajor ? dy : dx);
  const long long ad = xMajor ? std::llabs(dy) : std::llabs(dx);
  const long long aMax = xMajor ? SCREEN_WIDTH - 1 : height_ - 1, bMax = xMajor ? height_ - 1 : SCREEN_WIDTH - 1;

  // Steps whose major coordinate is on the screen.
  long long i0 = sa > 0 ? -a1 : a1 - aMax, i1 = sa > 0 ? aMax - a1 : a1;
  i0 = std::max(i0, 0LL);
  i1 = std::min(i1, n);
  if (i0 > i1) return;
  // Steps whose minor offset m(i) = floor((2 i ad + n) / 2n) keeps the
  // minor coordinate on the screen: mLo <= m(i) <= mHi. With both ends on
  // the screen every step is, and there is no cut to find.
  auto onScreen = [&](long long x, long long y) { return x >= 0 && y >= 0 && x < SCREEN_WIDTH && y < height_; };
  const long long mLo = sb > 0 ? -b1 : b1 - bMax, mHi = sb > 0 ? bMax - b1 : b1;
  if (ad == 0) {
    if (mLo > 0 || mHi < 0) return;
  } else if (!onScreen(x1, y1) || !onScreen(x2, y2)) {
    i0 = std::max(i0, CeilDiv(2 * n * mLo - n, 2 * ad));
    i1 = std::min(i1, CeilDiv(2 * n * (mHi + 1) - n, 2 * ad) - 1);
    if (i0 > i1) return;
  }

  // From the first visible step on, the minor offset is q0 + floor(f(k))
  // with f(k) = (r0 + 2 k ad) / 2n. It is kept in fixed point with FRACTION
  // bits, both terms rounded up: the error stays below (k + 1) / 2^FRACTION,
  // which for the at most 640 visible steps of a line shorter than 2^22 is
  // less than the 1 / 2n by which f(k) can fall short of an integer, so the
  // floor is exact. Each pixel's address then follows from the step number
  // alone, without a branch or a chain of carries from the previous pixel.
  constexpr int FRACTION = 40;
  const long long twoN = 2 * std::max(n, 1LL);
  const long long num = 2 * i0 * ad + std::max(n, 1LL);
  // From the first step, f(0) is exactly a half.
  long long minor = i0 == 0 ? 1LL << (FRACTION - 1) : CeilDiv((num % twoN) << FRACTION, twoN);
  const long long slope = n > 0 ? CeilDiv(ad << FRACTION, n) : 0;
  const long long a = a1 + sa * i0, b = b1 + (i0 == 0 ? 0 : sb * (num / twoN));
  const long long majorStep = xMajor ? sa : sa * SCREEN_WIDTH, minorStep = xMajor ? sb * SCREEN_WIDTH : sb;
  long long at = (xMajor ? b : a) * SCREEN_WIDTH + (xMajor ? a : b);
  const long long count = i1 - i0 + 1;
  // The lines of the first and the last visible step: the ends' own
  // unless the line was cut.
  if (i0 == 0 && i1 == n) {
    Drew(std::min(y1, y2), std::max(y1, y2));
  } else {
    const long long firstRow = xMajor ? b : a;
    const long long lastRow = xMajor ? b1 + sb * ((2 * i1 * ad + std::max(n, 1LL)) / twoN) : a1 + sa * i1;
    Drew(std::min(firstRow, lastRow), std::max(firstRow, lastRow));
  }
  uint8_t* px = pixels_.data();
  if (style == 0xFFFF && ad == 0 && xMajor) {
    // A level line (a frame's top and bottom): its pixels are one run.
    std::fill_n(px + (sa > 0 ? at : at - (count - 1)), count, ink);
    return;
  }
  if (style == 0xFFFF) {
    for (long long k = 0; k < count; ++k, at += majorStep, minor += slope) px[at + (minor >> FRACTION) * minorStep] = ink;
    return;
  }
  // The pattern turned so that its top bit belongs to the first visible step.
  uint16_t pattern = std::rotl(style, static_cast<int>((i0 + phase) & 15));
  for (long long k = 0; k < count; ++k, at += majorStep, minor += slope) {
    if (pattern & 0x8000) px[at + (minor >> FRACTION) * minorStep] = ink;
    pattern = std::rotl(pattern, 1);
  }
}

void Screen::DrawBox(double x1, double y1, double x2, double y2, int colour) {
  ++generation_;
  const uint8_t ink = Ink(colour);
  // Every pixel of the outline lies within a pixel of its corners.
  ReleaseOver(std::fmin(x1, x2) - 1, std::fmin(y1, y2) - 1, std::fmax(x1, x2) + 1, std::fmax(y1, y2) + 1);
  Line(x1, y1, x2, y1, ink, 0xFFFF);
  Line(x2, y1, x2, y2, ink, 0xFFFF);
  Line(x2, y2, x1, y2, ink, 0xFFFF);
  Line(x1, y2, x1, y1, ink, 0xFFFF);
  lastX1 = x1; lastY1 = y1; lastX2 = x2; lastY2 = y2;
}

void Screen::FillBox(double x1, double y1, double x2, double y2, int colour) {
  ++generation_;
  if (std::isnan(x1) || std::isnan(y1) || std::isnan(x2) || std::isnan(y2)) return;
  auto edge = [](double v, int size) { return static_cast<int>(std::nearbyint(std::clamp(v, -2.0, size + 1.0))); };
  const int ax = std::max(edge(std::min(x1, x2), SCREEN_WIDTH), 0);
  const int bx = std::min(edge(std::max(x1, x2), SCREEN_WIDTH), SCREEN_WIDTH - 1);
  const int ay = std::max(edge(std::min(y1, y2), height_), 0);
  const int by = std::min(edge(std::max(y1, y2), height_), height_ - 1);
  if (ax > bx || ay > by) return;
  ReleaseOver(ax, ay, bx, by);
  Drew(ay, by);
  for (int y = ay; y <= by; ++y)
    std::memset(pixels_.data() + static_cast<std::size_t>(y * SCREEN_WIDTH + ax), Ink(colour),
                static_cast<std::size_t>(bx - ax + 1));
}

void Screen::DrawCircle(double x, double y, double radius, int colour) {
  ++generation_;
  ReleaseAround(x, y, radius);
  Arc(x, y, radius, Ink(colour), 0, TWO_PI);
}

// Angles of any size or sign are taken modulo a full turn; the arc runs
// counter-clockwise from the start angle to the end angle, so an end below
// the start goes the long way round through 0. A difference of a full turn
// or more draws the whole circle.
void Screen::DrawArc(double x, double y, double radius, int colour, double startAngle, double endAngle) {
  ++generation_;
  ReleaseAround(x, y, radius);
  double start = 0, span = 0;
  if (ArcAngles(startAngle, endAngle, start, span)) Arc(x, y, radius, Ink(colour), start, span);
}

bool Screen::ArcAngles(double startAngle, double endAngle, double& start, double& span) {
  if (!std::isfinite(startAngle) || !std::isfinite(endAngle)) return false;
  const double diff = endAngle - startAngle;
  span = TWO_PI;
  if (std::isfinite(diff) && diff < TWO_PI) {
    span = std::fmod(diff, TWO_PI);
    if (span < 0) span += TWO_PI;
  }
  start = std::fmod(startAngle, TWO_PI);
  return true;
}

namespace {

// Lays a one-pixel-wide path through a run of points: repeated pixels are
// dropped, and so is a corner pixel whose neighbours already touch, so the
// dense samples of an arc come out as a thin curve.
class ThinPen {
 public:
  template <typename Put>
  void Add(double x, double y, Put put) {
    if (!(std::fabs(x) < 1e15 && std::fabs(y) < 1e15)) return Lift(put);
    const Px p{static_cast<long long>(RoundEven(x)), static_cast<long long>(RoundEven(y))};
    if (pending_ && p == last_) return;
    if (pending_ && kept_ && Touch(kept_point_, p)) {
      last_ = p;  // the pending pixel was a corner
      return;
    }
    if (pending_) {
      put(last_.x, last_.y);
      kept_point_ = last_;
      kept_ = true;
    }
    last_ = p;
    pending_ = true;
  }
  // Ends the run, e.g. where a piece of the arc was skipped.
  template <typename Put>
  void Lift(Put put) {
    if (pending_) put(last_.x, last_.y);
    pending_ = kept_ = false;
  }

 private:
  struct Px {
    long long x, y;
    bool operator==(const Px&) const = default;
  };
  static bool Touch(Px a, Px b) { return std::llabs(a.x - b.x) <= 1 && std::llabs(a.y - b.y) <= 1; }
  Px last_{}, kept_point_{};
  bool pending_ = false, kept_ = false;
};

}  // namespace

namespace {

// Walks the arc x = rx cos t, y = -ry sin t about the centre (y grows
// downwards): it is split into pieces, every piece that visible() says cannot
// touch the screen is skipped (lift() marks the gap), and the rest is sampled
// densely, each sample handed to add() as its offsets rx cos t, ry sin t.
// The walk ends at the end point of the arc.
template <typename Visible, typename Add, typename Lift>
void WalkArc(double rx, double ry, double start, double span, Visible visible, Add add, Lift lift) {
  const double reach = std::max(rx, ry);
  auto sample = [&](double a, double b, long long steps) {
    const double d = (b - a) / static_cast<double>(steps), cd = std::cos(d), sd = std::sin(d);
    double c = std::cos(a), s = std::sin(a);
    for (long long j = 0; j < steps; ++j) {
      add(rx * c, ry * s);
      const double nc = c * cd - s * sd;
      s = s * cd + c * sd;
      c = nc;
    }
  };
  struct Piece { double a, b, ax, ay, bx, by; int depth; };
  auto offsets = [&](double t, double& ox, double& oy) {
    ox = rx * std::cos(t);
    oy = ry * std::sin(t);
  };
  // Pieces still to do, the next one last. Each split replaces one piece by
  // two, one level deeper, so the stack never holds more than the quarters
  // plus one piece a level: a fixed array, no allocation per circle.
  std::array<Piece, 8 + ARC_DEPTH + 2> stack;
  std::size_t top = 0;
  const int quarters = std::max(1, static_cast<int>(std::ceil(span / (PI / 2))));
  for (int q = quarters - 1; q >= 0; --q) {
    Piece p{start + span * q / quarters, start + span * (q + 1) / quarters, 0, 0, 0, 0, 0};
    offsets(p.a, p.ax, p.ay);
    offsets(p.b, p.bx, p.by);
    stack[top++] = p;
  }
  int budget = ARC_BUDGET;
  while (top > 0 && budget-- > 0) {
    Piece p = stack[--top];
    // A piece of angle d deviates from its chord by at most
    // reach * (1 - cos(d / 2)), which bounds where it can lie.
    const double d = p.b - p.a, half = std::sin(d / 4);
    const double slack = reach * 2 * half * half + 1;
    if (!visible(p.ax, p.ay, p.bx, p.by, slack)) {
      lift();
      continue;
    }
    const double length = reach * d;
    if (length <= ARC_PIECE || p.depth >= ARC_DEPTH) {
      sample(p.a, p.b, std::clamp(static_cast<long long>(std::ceil(length / ARC_STEP)), 1LL, 4096LL));
      continue;
    }
    const double mid = (p.a + p.b) / 2;
    double mx, my;
    offsets(mid, mx, my);
    stack[top++] = {mid, p.b, mx, my, p.bx, p.by, p.depth + 1};
    stack[top++] = {p.a, mid, p.ax, p.ay, mx, my, p.depth + 1};
  }
  double ex, ey;
  offsets(start + span, ex, ey);
  add(ex, ey);
}

}  // namespace

// An arc whose whole circle lies on the screen loses no piece to clipping,
// so its samples are the same wherever it is: they are kept per radius,
// angles and screen height, and a symbol's circles and arcs are then laid
// from the kept offsets without any trigonometry, pixel for pixel as the
// walk would lay them.
const Screen::ArcShape* Screen::ShapeFor(double rx, double ry, double start, double span) {
  auto bits = [](double v) { return std::bit_cast<uint64_t>(v); };
  const uint64_t key = (bits(rx) * 0x9E3779B97F4A7C15ULL) ^ (bits(start) * 0xC2B2AE3D27D4EB4FULL) ^
                       (bits(span) * 0x165667B19E3779F9ULL) ^ static_cast<uint64_t>(height_);
  // Two places a shape may be kept; a new one takes the place not used last.
  const std::size_t home = static_cast<std::size_t>((key * 0xD6E8FEB86659FD93ULL) >> 58) % shapes_.size();
  for (std::size_t place : {home, home ^ 1}) {
    ArcShape& kept = shapes_[place];
    if (kept.filled && kept.rx == rx && kept.start == start && kept.span == span && kept.height == height_) {
      kept.used = ++shapeUses_;
      return &kept;
    }
  }
  if (rx * span > MAX_SHAPE_LENGTH) return nullptr;
  ArcShape& shape = shapes_[shapes_[home].used <= shapes_[home ^ 1].used ? home : home ^ 1];
  shape.used = ++shapeUses_;
  shape.filled = false;
  shape.dx.clear();
  shape.dy.clear();
  WalkArc(rx, ry, start, span, [](double, double, double, double, double) { return true; },
          [&](double ox, double oy) {
            shape.dx.push_back(ox);
            shape.dy.push_back(oy);
          },
          [] {});
  shape.id = ++shapeIds_;
  shape.rx = rx;
  shape.start = start;
  shape.span = span;
  shape.height = height_;
  const auto [low, high] = std::minmax_element(shape.dy.begin(), shape.dy.end());
  shape.dyMin = shape.dy.empty() ? 0 : *low;
  shape.dyMax = shape.dy.empty() ? 0 : *high;
  shape.filled = true;
  return &shape;
}

void Screen::Arc(double cx, double cy, double radius, uint8_t ink, double start, double span) {
  if (!std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(radius) || !std::isfinite(start)) return;
  const double rx = std::fabs(radius), ry = rx * 4.0 / 3.0 * height_ / SCREEN_WIDTH;
  // Every pixel lies within half a pixel of a sample: the lines between
  // the kept shape's highest and lowest samples, or the whole circle's.
  auto drew = [&](double top, double bottom) {
    auto line = [&](double y) { return static_cast<long long>(std::clamp(y, -2.0, height_ + 2.0)); };
    Drew(line(std::floor(cy + top) - 1), line(std::ceil(cy + bottom) + 1));
  };
  auto put = [&](long long x, long long y) {
    if (x >= 0 && y >= 0 && x < SCREEN_WIDTH && y < height_) pixels_[static_cast<std::size_t>(y * SCREEN_WIDTH + x)] = ink;
  };
  ThinPen pen;
  // One pixel of margin keeps every sample, and every piece's end, inside.
  const bool inside = cx - rx >= 1 && cx + rx <= SCREEN_WIDTH - 2 && cy - ry >= 1 && cy + ry <= height_ - 2;
  const ArcShape* shape = inside ? ShapeFor(rx, ry, start, span) : nullptr;
  if (shape) drew(-shape->dyMax, -shape->dyMin);
  else drew(-ry, ry);
  if (shape) {
    auto bits = [](double v) { return std::bit_cast<uint64_t>(v); };
    if (spots_.empty()) spots_.resize(SPOTS);
    const uint64_t key = (shape->id * 0x9E3779B97F4A7C15ULL) ^ (bits(cx) * 0xC2B2AE3D27D4EB4FULL) ^
                         (bits(cy) * 0x165667B19E3779F9ULL);
    Spot& spot = spots_[static_cast<std::size_t>((key * 0xD6E8FEB86659FD93ULL) >> 40) % SPOTS];
    if (spot.shape == shape->id && spot.x == bits(cx) && spot.y == bits(cy)) {
      for (uint16_t k = 0; k < spot.count; ++k) pixels_[spot.at[k]] = ink;
      return;
    }
    // Laid with the pen, every pixel noted as it is put.
    spot.shape = 0;
    std::size_t count = 0;
    auto note = [&](long long x, long long y) {
      const auto at = static_cast<uint32_t>(y * SCREEN_WIDTH + x);
      if (at >= pixels_.size()) return;  // cannot happen inside; never written past the end
      pixels_[at] = ink;
      if (count < spot.at.size()) spot.at[count] = at;
      ++count;
    };
    const std::size_t n = shape->dx.size();
    for (std::size_t j = 0; j < n; ++j) pen.Add(cx + shape->dx[j], cy - shape->dy[j], note);
    pen.Lift(note);
    if (count <= spot.at.size()) {
      spot.count = static_cast<uint16_t>(count);
      spot.shape = shape->id, spot.x = bits(cx), spot.y = bits(cy);
    }
    return;
  }
  WalkArc(
      rx, ry, start, span,
      [&](double ax, double ay, double bx, double by, double slack) {
        ax += cx, bx += cx, ay = cy - ay, by = cy - by;
        return !(std::max(ax, bx) + slack < -1 || std::min(ax, bx) - slack > SCREEN_WIDTH ||
                 std::max(ay, by) + slack < -1 || std::min(ay, by) - slack > height_);
      },
      [&](double ox, double oy) { pen.Add(cx + ox, cy - oy, put); }, [&] { pen.Lift(put); });
  pen.Lift(put);
}

void Screen::Keep(Layer& layer) const {
  Release();
  layer.held_ = true;
  layer.mode_ = mode_;
  layer.row_ = row_, layer.col_ = col_, layer.fg_ = fg_, layer.bg_ = bg_;
  layer.lastX1_ = lastX1, layer.lastY1_ = lastY1, layer.lastX2_ = lastX2, layer.lastY2_ = lastY2;
  layer.cells_.assign(cells_.begin(), cells_.end());
  layer.pixels_ = pixels_;
}

bool Screen::PutBack(const Layer& layer) {
  if (!layer.held_ || layer.mode_ != mode_ || layer.pixels_.size() != pixels_.size()) return false;
  ++generation_;
  Release();  // then the whole screen is put back
  row_ = layer.row_, col_ = layer.col_, fg_ = layer.fg_, bg_ = layer.bg_;
  lastX1 = layer.lastX1_, lastY1 = layer.lastY1_, lastX2 = layer.lastX2_, lastY2 = layer.lastY2_;
  std::copy(layer.cells_.begin(), layer.cells_.end(), cells_.begin());
  std::memcpy(pixels_.data(), layer.pixels_.data(), pixels_.size());
  Drew(0, height_ - 1);
  return true;
}

const std::vector<uint64_t>& Screen::BandGenerations() const {
  Release();
  for (uint64_t bits = drawnBands_; bits != 0; bits &= bits - 1)
    bandDrawn_[static_cast<std::size_t>(std::countr_zero(bits))] = generation_;
  drawnBands_ = 0;
  return bandDrawn_;
}

bool Screen::WritePng(const std::string& path) const {
  Release();
  return WriteIndexedPng(path, pixels_.data(), SCREEN_WIDTH, height_, Palette().data(), Colours());
}

// --- Held drawing.

void Screen::Hold(Holder& holder, int left, int top, int right, int bottom) {
  ++generation_;
  if (holder_ && holder_ != &holder) Release();
  if (!holder_) heldLeft_ = left, heldTop_ = top, heldRight_ = right, heldBottom_ = bottom;
  heldLeft_ = std::min(heldLeft_, left), heldTop_ = std::min(heldTop_, top);
  heldRight_ = std::max(heldRight_, right), heldBottom_ = std::max(heldBottom_, bottom);
  holder_ = &holder;
}

namespace {

// Whether the segment from (x1, y1) to (x2, y2) meets the rectangle
// (Liang-Barsky: the part of the segment within each pair of edges).
bool SegmentMeets(double x1, double y1, double x2, double y2, double left, double top, double right, double bottom) {
  const double dx = x2 - x1, dy = y2 - y1;
  double t0 = 0, t1 = 1;
  auto keep = [&](double p, double q) {  // the part where p * t <= q
    if (p == 0) return q >= 0;
    const double r = q / p;
    if (p < 0) {
      if (r > t1) return false;
      t0 = std::max(t0, r);
    } else {
      if (r < t0) return false;
      t1 = std::min(t1, r);
    }
    return true;
  };
  return keep(-dx, x1 - left) && keep(dx, right - x1) && keep(-dy, y1 - top) && keep(dy, bottom - y1);
}

}  // namespace

// A line lights only pixels within one pixel of the segment between its end
// points, across and along (each end rounds by at most half a pixel, each
// step by at most half a pixel off the line between the rounded ends). So
// held drawing the segment passes more than a pixel clear of keeps its
// pixels, however the line's box overlaps it: a long line across the map
// has the status rows drawn only where it crosses them. Ends that are not
// modest numbers are judged by the box.
void Screen::ReleaseAlong(double x1, double y1, double x2, double y2) const {
  auto modest = [](double v) { return v >= -NEAR_LIMIT && v <= NEAR_LIMIT; };  // also turns away NaN
  if (!modest(x1) || !modest(y1) || !modest(x2) || !modest(y2))
    return ReleaseOver(std::fmin(x1, x2) - 1, std::fmin(y1, y2) - 1, std::fmax(x1, x2) + 1, std::fmax(y1, y2) + 1);
  constexpr double CLEAR = 2;  // a pixel of reach and a pixel to spare
  const double left = std::fmin(x1, x2) - CLEAR, right = std::fmax(x1, x2) + CLEAR;
  const double top = std::fmin(y1, y2) - CLEAR, bottom = std::fmax(y1, y2) + CLEAR;
  if (right < heldLeft_ || left > heldRight_ || bottom < heldTop_ || top > heldBottom_) return;  // the boxes apart
  if (SegmentMeets(x1, y1, x2, y2, heldLeft_ - CLEAR, heldTop_ - CLEAR, heldRight_ + CLEAR, heldBottom_ + CLEAR)) Release();
}

void Screen::ReleaseAround(double x, double y, double radius) const {
  const double rx = std::fabs(radius) + 1, ry = std::fabs(radius) * 4.0 / 3.0 * height_ / SCREEN_WIDTH + 1;
  ReleaseOver(x - rx, y - ry, x + rx, y + ry);
}

void Screen::Release() const {
  if (!holder_) return;
  Holder* holder = holder_;
  holder_ = nullptr;  // what it draws now is drawn at once
  auto* self = const_cast<Screen*>(this);  // the pixels are mutable, the drawing routines are not const
  const uint64_t generation = generation_;
  const double l1 = lastX1, l2 = lastY1, l3 = lastX2, l4 = lastY2;
  holder->DrawHeld(*self);
  self->generation_ = generation;
  self->lastX1 = l1, self->lastY1 = l2, self->lastX2 = l3, self->lastY2 = l4;
}

void Screen::Forget(const Holder& holder) {
  if (holder_ == &holder) Release();
}

void Screen::PutText(std::string_view text) {
  ++generation_;
  if (col_ > TEXT_COLS) NewLine();
  const int n = static_cast<int>(std::min<std::size_t>(text.size(), static_cast<std::size_t>(TEXT_COLS + 1 - col_)));
  const int first = (row_ - 1) * TEXT_COLS + (col_ - 1);
  for (int i = 0; i < n; ++i)
    cells_[static_cast<std::size_t>(first + i)] = {static_cast<unsigned char>(text[static_cast<std::size_t>(i)]),
                                                   static_cast<uint8_t>(fg_), static_cast<uint8_t>(bg_)};
  col_ += n;
}

void Screen::DrawCells(int row, int first, int last) {
  if (row < 1 || row > TEXT_ROWS) return;
  for (int c = std::max(first, 1); c <= std::min(last, TEXT_COLS); ++c) DrawCell(row, c);
}

}  // namespace zolt
