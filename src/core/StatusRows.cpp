#include "core/StatusRows.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace zolt {

void StatusRows::Put(int row, int column, std::string_view text) {
  Screen& s = *screen_;
  s.Locate(row, column);
  const int from = s.CursorCol();
  s.PutText(text);
  const int to = std::min(s.CursorCol(), TEXT_COLS + 1);  // behind the last cell
  if (to == from) return;
  const auto r = static_cast<std::size_t>(row - 24);
  const Columns cells = Columns::Range(from, to - 1);
  if (frameOwed_) {
    afterFrame_[r] |= cells;
    beforeFrame_[r].Without(cells);
  } else {
    beforeFrame_[r] |= cells;
  }
  const int h = s.CellHeight();
  s.Hold(*this, (from - 1) * 8, (row - 1) * h, (to - 1) * 8 - 1, row * h - 1);
  holding_ = true;
}

void StatusRows::Frame(double x1, double y1, double x2, double y2, int colour) {
  Screen& s = *screen_;
  // Only a frame on the same place in the same colour covers the last one.
  if (frameOwed_ && (x1 != frameX1_ || y1 != frameY1_ || x2 != frameX2_ || y2 != frameY2_ || colour != frameColour_))
    s.Release();
  // Cells printed after the last frame now lie under this one.
  for (std::size_t r = 0; r < afterFrame_.size(); ++r) {
    beforeFrame_[r] |= afterFrame_[r];
    afterFrame_[r] = {};
  }
  frameOwed_ = true;
  frameX1_ = x1, frameY1_ = y1, frameX2_ = x2, frameY2_ = y2, frameColour_ = colour;
  s.lastX1 = x1, s.lastY1 = y1, s.lastX2 = x2, s.lastY2 = y2;  // as the box would leave them
  // Every pixel of the outline lies within a pixel of its corners.
  auto edge = [](double v) { return static_cast<int>(std::clamp(std::floor(v), -2.0, 1e6)); };
  s.Hold(*this, edge(std::fmin(x1, x2) - 1), edge(std::fmin(y1, y2) - 1), edge(std::fmax(x1, x2) + 1),
         edge(std::fmax(y1, y2) + 1));
  holding_ = true;
}

StatusRows::Columns StatusRows::Columns::Range(int first, int last) {
  Columns c;
  for (int w = 0; w < 2; ++w) {
    const int lo = std::max(first - 1 - 64 * w, 0), hi = std::min(last - 64 * w, 64);  // bits [lo, hi) of the word
    if (lo >= hi) continue;
    const uint64_t below = hi == 64 ? ~0ULL : (1ULL << hi) - 1;
    c.bits[static_cast<std::size_t>(w)] = below & ~((1ULL << lo) - 1);
  }
  return c;
}

StatusRows::Columns& StatusRows::Columns::operator|=(const Columns& other) {
  bits[0] |= other.bits[0], bits[1] |= other.bits[1];
  return *this;
}

StatusRows::Columns& StatusRows::Columns::Without(const Columns& other) {
  bits[0] &= ~other.bits[0], bits[1] &= ~other.bits[1];
  return *this;
}

bool StatusRows::Columns::NextRun(int& column, int& last) const {
  // The first bit at or after k that is set (or clear, with `flip`), or 80.
  auto next = [&](int k, uint64_t flip) {
    while (k < TEXT_COLS) {
      const int w = k / 64;
      const uint64_t m = (bits[static_cast<std::size_t>(w)] ^ flip) & (~0ULL << (k % 64));
      if (m) return std::min(TEXT_COLS, w * 64 + std::countr_zero(m));
      k = (w + 1) * 64;
    }
    return TEXT_COLS;
  };
  const int first = next(column - 1, 0);
  if (first >= TEXT_COLS) return false;
  column = first + 1;
  last = next(first, ~0ULL);
  return true;
}

void StatusRows::DrawOwed(Screen& screen, std::array<Columns, 2>& rows) {
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (int column = 1, last = 0; rows[r].NextRun(column, last); column = last + 1)
      screen.DrawCells(24 + static_cast<int>(r), column, last);
    rows[r] = {};
  }
}

void StatusRows::DrawHeld(Screen& screen) {
  holding_ = false;
  DrawOwed(screen, beforeFrame_);
  if (frameOwed_) {
    frameOwed_ = false;
    screen.DrawBox(frameX1_, frameY1_, frameX2_, frameY2_, frameColour_);
  }
  DrawOwed(screen, afterFrame_);
}

}  // namespace zolt
