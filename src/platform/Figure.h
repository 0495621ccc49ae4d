#pragma once
// A figure: a small drawing of lines, boxes, filled boxes, circles, arcs,
// pixels and stars at whole-pixel offsets from a point, such as a station
// symbol. The screen draws it from images it prepares once per sub-pixel
// class of the point (Screen::DrawFigure), with the same pixels as drawing
// the parts one by one.
#include <atomic>
#include <cstdint>
#include <vector>

namespace zolt {

enum class FigureOp : uint8_t { Line, Box, Fill, Circle, Arc, Pixel, Star };

// The colours a part may take besides the colour numbers 0 to 15: the two
// the caller passes when it draws the figure.
constexpr int FIGURE_INK = 16;
constexpr int FIGURE_SECOND_INK = 17;

struct FigurePart {
  FigureOp op;
  float a, b, c, d;    // line, box, fill: x1 y1 x2 y2; circle, arc: dx dy radius; pixel, star: dx dy
  float e = 0, f = 0;  // arc: start and end angle
  int colour = FIGURE_INK;
};

class Figure {
 public:
  explicit Figure(std::vector<FigurePart> parts) : parts_(std::move(parts)), id_(NextId()) {}
  Figure(const Figure& o) : parts_(o.parts_), id_(NextId()) {}
  Figure& operator=(const Figure& o) {
    parts_ = o.parts_;
    id_ = NextId();
    return *this;
  }
  const std::vector<FigurePart>& Parts() const { return parts_; }
  // Tells the screen's prepared images of one figure from another's.
  uint32_t Id() const { return id_; }

 private:
  static uint32_t NextId() {
    static std::atomic<uint32_t> next{0};
    return ++next;
  }
  std::vector<FigurePart> parts_;
  uint32_t id_;
};

}  // namespace zolt
