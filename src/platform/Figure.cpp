// The screen's figures: a symbol is drawn at a new point for nearly every
// line heard, and drawing its circles and arcs sample by sample was most of
// the cost of plotting. Its pixels depend on the point only through
// roundings: a whole offset added to the point rounds up where the point's
// fraction passes one half, an arc sample where it passes a cut of its own.
// Between two neighbouring cuts the figure comes out the same pixels moved
// by whole pixels, so one image per class serves every point in it. Where
// that is not certain (a fraction within a hair of a cut, single precision
// losing bits of an offset point, a figure near the screen's edge) the
// parts are drawn one by one.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "platform/Screen.h"

namespace zolt {

namespace {

constexpr double TWO_PI = 2 * 3.14159265358979323846;
// A fraction this near a cut is not trusted to a class: the sums that are
// rounded carry errors a million times smaller.
constexpr double CUT_MARGIN = 1e-9;
// Cuts per axis and pixels held in all images together, for memory bounded
// whatever is drawn.
constexpr std::size_t MAX_CLASSES = std::size_t{1} << 16;
constexpr std::size_t MAX_FIGURE_PIXELS = std::size_t{1} << 20;
constexpr int MARGIN = 3;  // pixels beyond the parts' reach, kept on the screen
constexpr uint8_t UNTOUCHED = 0xFF;
// Packing of a run of pixels of one colour along a line: its first pixel's
// offset from the point's pixel (biased), its length less one, its colour
// code (0 to 15, FIGURE_INK, FIGURE_SECOND_INK).
constexpr int CODE_BITS = 5, LENGTH_BITS = 6, OFFSET_SHIFT = CODE_BITS + LENGTH_BITS;
constexpr int32_t OFFSET_BIAS = 1 << 20;  // beyond the 512 by 512 pixels a figure may reach
constexpr int MAX_RUN = 1 << LENGTH_BITS;

uint32_t PackRun(int32_t offset, int length, int code) {
  return static_cast<uint32_t>(offset + OFFSET_BIAS) << OFFSET_SHIFT |
         static_cast<uint32_t>(length - 1) << CODE_BITS | static_cast<uint32_t>(code);
}

bool Whole(float v) { return std::fabs(v) < 1024 && v == std::floor(v); }

// The axis of whole offsets and pixel reach, grown by one part.
struct Reach {
  double lo = 0, hi = 0;
  int offLo = 0, offHi = 0;
  void Offset(float v) {
    offLo = std::min(offLo, static_cast<int>(v));
    offHi = std::max(offHi, static_cast<int>(v));
    Pixels(v, v);
  }
  void Pixels(double a, double b) {
    lo = std::min(lo, a);
    hi = std::max(hi, b);
  }
};

// The cut where a sample at `offset` from the point moves to the next pixel
// as the point's fraction grows: the fraction at which fraction + offset
// passes one half. None (-1) when it passes there at a whole point.
double CutFor(double offset) {
  const double w = offset + 0.5;
  const double f = w - std::floor(w);
  if (f < CUT_MARGIN || f > 1 - CUT_MARGIN) return -1;
  return 1 - f;
}

void SortCuts(std::vector<double>& cuts) {
  std::sort(cuts.begin(), cuts.end());
  cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
}

// Whether every whole offset of the axis added to `v` in single precision
// gives the exact sum: the sum is a multiple of the point's lowest bit and
// stays below the power of two at which single precision drops that bit.
bool SumsExact(float v, int offLo, int offHi) {
  const auto bits = std::bit_cast<uint32_t>(v);
  const int exponent = static_cast<int>((bits >> 23) & 0xFF);
  if (exponent == 0 || exponent == 0xFF) return false;
  const int e = exponent - 127;
  const int zeros = std::countr_zero((bits & 0x7FFFFFu) | 0x800000u);
  if (e - 23 + zeros > 0) return false;  // the point's lowest bit above a whole pixel
  const double limit = std::bit_cast<double>(static_cast<uint64_t>(1023 + e + 1 + zeros) << 52), p = v;
  return std::fabs(p + offLo) < limit && std::fabs(p + offHi) < limit;
}

// The class of `v` along an axis and the pixel it falls in, or false where
// the image cannot be trusted to be exact.
bool ClassOf(const std::vector<double>& cuts, int lo, int hi, int offLo, int offHi, float v, int size, int& k,
             long long& pixel) {
  const double p = v;
  if (!(p + lo >= 0 && p + hi <= size - 1)) return false;  // also NaN
  if (!SumsExact(v, offLo, offHi)) return false;
  const double whole = std::floor(p), fraction = p - whole;
  if (fraction < CUT_MARGIN || fraction > 1 - CUT_MARGIN) return false;
  const auto at = std::lower_bound(cuts.begin(), cuts.end(), fraction);
  if (at != cuts.end() && *at - fraction < CUT_MARGIN) return false;
  if (at != cuts.begin() && fraction - *(at - 1) < CUT_MARGIN) return false;
  k = static_cast<int>(at - cuts.begin());
  pixel = static_cast<long long>(whole);
  return true;
}

// Whether everything the parts can touch about `v` lies off the screen
// along the axis: then they draw nothing at all.
bool Beyond(int lo, int hi, float v, int size) {
  const double p = v;
  return p + hi < 0 || p + lo > size - 1;
}

// A point of class k, placed where its axis is drawn for an image: past the
// parts' reach from the screen's edge, below the next power of two.
bool ClassPoint(const std::vector<double>& cuts, int lo, int hi, int k, int size, float& v) {
  int base = 8;
  while (base + lo < 0 || base + hi + 1 >= 2 * base) base *= 2;
  if (base + hi + 1 > size - 1) return false;
  const double from = k == 0 ? 0 : cuts[static_cast<std::size_t>(k - 1)];
  const double to = k == static_cast<int>(cuts.size()) ? 1 : cuts[static_cast<std::size_t>(k)];
  v = static_cast<float>(base + (from + to) / 2);
  return true;
}

}  // namespace

void Screen::DrawFigureParts(const Figure& figure, float x, float y, int ink, int secondInk) {
  for (const FigurePart& p : figure.Parts()) {
    const int c = p.colour == FIGURE_INK ? ink : p.colour == FIGURE_SECOND_INK ? secondInk : p.colour;
    switch (p.op) {
      case FigureOp::Line: DrawLine(x + p.a, y + p.b, x + p.c, y + p.d, c); break;
      case FigureOp::Box: DrawBox(x + p.a, y + p.b, x + p.c, y + p.d, c); break;
      case FigureOp::Fill: FillBox(x + p.a, y + p.b, x + p.c, y + p.d, c); break;
      case FigureOp::Circle: DrawCircle(x + p.a, y + p.b, p.c, c); break;
      case FigureOp::Arc: DrawArc(x + p.a, y + p.b, p.c, c, p.e, p.f); break;
      case FigureOp::Pixel: SetPixel(x + p.a, y + p.b, c); break;
      case FigureOp::Star: {
        const float sx = x + p.a, sy = y + p.b;
        DrawLine(sx - 5, sy - 5, sx + 5, sy + 5, c);
        DrawLine(sx - 5, sy + 5, sx + 5, sy - 5, c);
        DrawLine(sx - 7, sy, sx + 7, sy, c);
        DrawLine(sx, sy - 6, sx, sy + 6, c);
        break;
      }
    }
  }
}

void Screen::PrepareFigure(const Figure& figure, PreparedFigure& prepared) {
  for (const FigureImage& image : prepared.images) figurePixels_ -= image.pixels.size();
  prepared = PreparedFigure{};
  prepared.height = height_;
  Reach rx, ry;
  std::vector<double> cx{0.5}, cy{0.5};  // whole offsets round up past one half
  const auto& parts = figure.Parts();
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const FigurePart& p = parts[i];
    switch (p.op) {
      case FigureOp::Line:
      case FigureOp::Box:
      case FigureOp::Fill:
        if (!Whole(p.a) || !Whole(p.b) || !Whole(p.c) || !Whole(p.d)) return;
        rx.Offset(p.a), rx.Offset(p.c), ry.Offset(p.b), ry.Offset(p.d);
        if (p.op != FigureOp::Fill) prepared.lastLine = static_cast<int>(i);
        break;
      case FigureOp::Pixel:
        if (!Whole(p.a) || !Whole(p.b)) return;
        rx.Offset(p.a), ry.Offset(p.b);
        break;
      case FigureOp::Star:
        if (!Whole(p.a) || !Whole(p.b)) return;
        for (float d : {-7.0f, -5.0f, 0.0f, 5.0f, 7.0f}) rx.Offset(p.a + d);
        for (float d : {-6.0f, -5.0f, 0.0f, 5.0f, 6.0f}) ry.Offset(p.b + d);
        prepared.lastLine = static_cast<int>(i);
        break;
      case FigureOp::Circle:
      case FigureOp::Arc: {
        if (!Whole(p.a) || !Whole(p.b) || !std::isfinite(p.c)) return;
        double start = 0, span = TWO_PI;
        if (p.op == FigureOp::Arc && !ArcAngles(p.e, p.f, start, span)) break;  // draws nothing
        const double radiusX = std::fabs(static_cast<double>(p.c));
        const double radiusY = radiusX * 4.0 / 3.0 * height_ / SCREEN_WIDTH;
        const ArcShape* shape = ShapeFor(radiusX, radiusY, start, span);
        if (!shape) return;
        // The samples are laid at the centre plus dx and minus dy.
        for (double d : shape->dx) cx.push_back(CutFor(d));
        for (double d : shape->dy) cy.push_back(CutFor(-d));
        rx.Offset(p.a), ry.Offset(p.b);
        rx.Pixels(p.a - radiusX - 1, p.a + radiusX + 1);
        ry.Pixels(p.b - radiusY - 1, p.b + radiusY + 1);
        break;
      }
    }
  }
  auto finish = [](std::vector<double>& cuts, const Reach& r, FigureAxis& axis) {
    std::erase_if(cuts, [](double c) { return c < 0; });
    SortCuts(cuts);
    axis.cuts = std::move(cuts);
    axis.lo = static_cast<int>(std::floor(r.lo)) - MARGIN;
    axis.hi = static_cast<int>(std::ceil(r.hi)) + MARGIN;
    axis.offLo = r.offLo, axis.offHi = r.offHi;
    return axis.hi - axis.lo < 512;
  };
  prepared.usable = finish(cx, rx, prepared.x) && finish(cy, ry, prepared.y) &&
                    (prepared.x.cuts.size() + 1) * (prepared.y.cuts.size() + 1) <= MAX_CLASSES;
}

void Screen::ForgetFigureImages() {
  for (auto& [id, prepared] : figures_) {
    prepared.images.clear();
    prepared.slots.clear();
  }
  figurePixels_ = 0;
}

// The figure is drawn part by part at a point of the class, on a scratch
// screen of untouched pixels, in colour numbers it does not use itself for
// the caller's two; what it touched is the image.
void Screen::BuildFigureImage(const Figure& figure, const PreparedFigure& prepared, int kx, int ky,
                              FigureImage& image) {
  const FigureAxis &ax = prepared.x, &ay = prepared.y;
  float x = 0, y = 0;
  if (!ClassPoint(ax.cuts, ax.lo, ax.hi, kx, SCREEN_WIDTH, x) || !ClassPoint(ay.cuts, ay.lo, ay.hi, ky, height_, y))
    return;
  int kx2 = 0, ky2 = 0;
  long long px = 0, py = 0;
  if (!ClassOf(ax.cuts, ax.lo, ax.hi, ax.offLo, ax.offHi, x, SCREEN_WIDTH, kx2, px) || kx2 != kx ||
      !ClassOf(ay.cuts, ay.lo, ay.hi, ay.offLo, ay.offHi, y, height_, ky2, py) || ky2 != ky)
    return;  // a class too narrow for a point of single precision
  std::array<bool, 16> used{};
  for (const FigurePart& p : figure.Parts())
    if (p.colour >= 0 && p.colour < 16) used[static_cast<std::size_t>(p.colour)] = true;
  int spare[2] = {-1, -1};
  for (int c = 0, n = 0; c < 16 && n < 2; ++c)
    if (!used[static_cast<std::size_t>(c)]) spare[n++] = c;
  if (spare[1] < 0) return;

  // Everything the drawing calls touch besides the pixels is put back.
  Holder* const holder = holder_;  // nothing of it is drawn on the scratch pixels
  const uint64_t generation = generation_;
  const double l1 = lastX1, l2 = lastY1, l3 = lastX2, l4 = lastY2;
  const ScreenMode mode = mode_;
  holder_ = nullptr;
  if (mode_ == ScreenMode::Cga200x2) mode_ = ScreenMode::Cga200x16;  // colour numbers kept apart
  if (scratch_.size() != pixels_.size()) scratch_.assign(pixels_.size(), UNTOUCHED);
  pixels_.swap(scratch_);
  DrawFigureParts(figure, x, y, spare[0], spare[1]);
  for (long long row = py + ay.lo; row <= py + ay.hi; ++row) {
    int runCode = -1, runLength = 0, runColumn = 0;
    int32_t runStart = 0;
    auto endRun = [&] {
      if (runLength > 0) {
        image.pixels.push_back(PackRun(runStart, runLength, runCode));
        const int dy = static_cast<int>(row - py), last = runColumn + runLength - 1;
        if (image.right < image.left) image.left = runColumn, image.right = last, image.top = image.bottom = dy;
        image.left = std::min(image.left, runColumn), image.right = std::max(image.right, last);
        image.top = std::min(image.top, dy), image.bottom = std::max(image.bottom, dy);
      }
      runLength = 0;
      runCode = -1;
    };
    for (long long col = px + ax.lo; col <= px + ax.hi; ++col) {
      // Most of the square is untouched: eight such pixels at once, where
      // no run is open.
      if (runLength == 0 && col + 8 <= px + ax.hi + 1) {
        uint64_t eight = 0;
        std::memcpy(&eight, pixels_.data() + static_cast<std::size_t>(row * SCREEN_WIDTH + col), 8);
        if (eight == ~uint64_t{0}) {
          col += 7;
          continue;
        }
      }
      uint8_t& v = pixels_[static_cast<std::size_t>(row * SCREEN_WIDTH + col)];
      if (v == UNTOUCHED) {
        endRun();
        continue;
      }
      const int code = v == spare[0] ? FIGURE_INK : v == spare[1] ? FIGURE_SECOND_INK : v;
      if (code != runCode || runLength == MAX_RUN) {
        endRun();
        runCode = code;
        runStart = static_cast<int32_t>((row - py) * SCREEN_WIDTH + (col - px));
        runColumn = static_cast<int>(col - px);
      }
      ++runLength;
      v = UNTOUCHED;
    }
    endRun();
  }
  pixels_.swap(scratch_);
  mode_ = mode;
  holder_ = holder;
  generation_ = generation;
  lastX1 = l1, lastY1 = l2, lastX2 = l3, lastY2 = l4;
  image.pixels.shrink_to_fit();
  image.ok = true;
  figurePixels_ += image.pixels.size();
}

void Screen::DrawFigure(const Figure& figure, float x, float y, int ink, int secondInk) {
  if (!figureImages_) return DrawFigureParts(figure, x, y, ink, secondInk);
  PreparedFigure* prepared = &figures_[figure.Id()];
  if (prepared->height != height_) PrepareFigure(figure, *prepared);
  const FigureAxis &ax = prepared->x, &ay = prepared->y;
  int kx = 0, ky = 0;
  long long px = 0, py = 0;
  if (prepared->usable && (Beyond(ax.lo, ax.hi, x, SCREEN_WIDTH) || Beyond(ay.lo, ay.hi, y, height_))) {
    ++generation_;
    SetLastLine(figure, *prepared, x, y);
    return;
  }
  if (!prepared->usable || !ClassOf(ax.cuts, ax.lo, ax.hi, ax.offLo, ax.offHi, x, SCREEN_WIDTH, kx, px) ||
      !ClassOf(ay.cuts, ay.lo, ay.hi, ay.offLo, ay.offHi, y, height_, ky, py))
    return DrawFigureParts(figure, x, y, ink, secondInk);
  const std::size_t key = static_cast<std::size_t>(kx) * (ay.cuts.size() + 1) + static_cast<std::size_t>(ky);
  if (prepared->slots.empty()) prepared->slots.assign((ax.cuts.size() + 1) * (ay.cuts.size() + 1), 0);
  if (prepared->slots[key] == 0) {
    if (figurePixels_ > MAX_FIGURE_PIXELS) {
      ForgetFigureImages();
      prepared->slots.assign((ax.cuts.size() + 1) * (ay.cuts.size() + 1), 0);
    }
    prepared->images.emplace_back();
    prepared->slots[key] = static_cast<uint32_t>(prepared->images.size());
    BuildFigureImage(figure, *prepared, kx, ky, prepared->images.back());
  }
  const FigureImage& image = prepared->images[prepared->slots[key] - 1];
  if (!image.ok) return DrawFigureParts(figure, x, y, ink, secondInk);

  ++generation_;
  // Only where the image lights pixels: a symbol whose margin reaches into
  // the status rows leaves their held drawing alone.
  if (image.left <= image.right) ReleaseOver(px + image.left, py + image.top, px + image.right, py + image.bottom);
  std::array<uint8_t, 18> inks;
  for (int c = 0; c < 16; ++c) inks[static_cast<std::size_t>(c)] = Ink(c);
  inks[FIGURE_INK] = Ink(ink);
  inks[FIGURE_SECOND_INK] = Ink(secondInk);
  if (image.left <= image.right) Drew(py + image.top, py + image.bottom);
  uint8_t* out = pixels_.data();
  const long long at = py * SCREEN_WIDTH + px - OFFSET_BIAS;
  for (uint32_t run : image.pixels) {
    uint8_t* p = out + (at + (run >> OFFSET_SHIFT));
    const uint8_t ink = inks[run & ((1u << CODE_BITS) - 1)];
    const uint32_t length = ((run >> CODE_BITS) & (MAX_RUN - 1)) + 1;
    for (uint32_t k = 0; k < length; ++k) p[k] = ink;
  }
  SetLastLine(figure, *prepared, x, y);
}

// The end points the last line or box would have left, as it computes them.
void Screen::SetLastLine(const Figure& figure, const PreparedFigure& prepared, float x, float y) {
  if (prepared.lastLine < 0) return;
  const FigurePart& p = figure.Parts()[static_cast<std::size_t>(prepared.lastLine)];
  if (p.op == FigureOp::Star) {
    const float sx = x + p.a, sy = y + p.b;
    lastX1 = sx, lastY1 = sy - 6, lastX2 = sx, lastY2 = sy + 6;
  } else {
    lastX1 = x + p.a, lastY1 = y + p.b, lastX2 = x + p.c, lastY2 = y + p.d;
  }
}

}  // namespace zolt
