#include "core/StatusRows.h"

#include <algorithm>
#include <cmath>

namespace zolt {

void StatusRows::Put(int row, int column, std::string_view text) {
  Screen& s = *screen_;
  s.Locate(row, column);
  const int from = s.CursorCol();
  s.PutText(text);
  const int to = std::min(s.CursorCol(), TEXT_COLS + 1);  // behind the last cell
  const Owed mark = frameOwed_ ? Owed::AfterFrame : Owed::BeforeFrame;
  auto& owed = owed_[static_cast<std::size_t>(row - 24)];
  for (int c = from; c < to; ++c) owed[static_cast<std::size_t>(c - 1)] = mark;
  if (to == from) return;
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
  for (auto& row : owed_)
    for (Owed& o : row)
      if (o == Owed::AfterFrame) o = Owed::BeforeFrame;
  frameOwed_ = true;
  frameX1_ = x1, frameY1_ = y1, frameX2_ = x2, frameY2_ = y2, frameColour_ = colour;
  s.lastX1 = x1, s.lastY1 = y1, s.lastX2 = x2, s.lastY2 = y2;  // as the box would leave them
  // Every pixel of the outline lies within a pixel of its corners.
  auto edge = [](double v) { return static_cast<int>(std::clamp(std::floor(v), -2.0, 1e6)); };
  s.Hold(*this, edge(std::fmin(x1, x2) - 1), edge(std::fmin(y1, y2) - 1), edge(std::fmax(x1, x2) + 1),
         edge(std::fmax(y1, y2) + 1));
  holding_ = true;
}

void StatusRows::DrawOwed(Screen& screen, Owed which) {
  for (std::size_t r = 0; r < owed_.size(); ++r) {
    auto& owed = owed_[r];
    for (int c = 0; c < TEXT_COLS;) {
      if (owed[static_cast<std::size_t>(c)] != which) {
        ++c;
        continue;
      }
      int end = c;
      while (end < TEXT_COLS && owed[static_cast<std::size_t>(end)] == which) owed[static_cast<std::size_t>(end++)] = Owed::None;
      screen.DrawCells(24 + static_cast<int>(r), c + 1, end);
      c = end;
    }
  }
}

void StatusRows::DrawHeld(Screen& screen) {
  holding_ = false;
  DrawOwed(screen, Owed::BeforeFrame);
  if (frameOwed_) {
    frameOwed_ = false;
    screen.DrawBox(frameX1_, frameY1_, frameX2_, frameY2_, frameColour_);
  }
  DrawOwed(screen, Owed::AfterFrame);
}

}  // namespace zolt
