#include "platform/Screen.h"

#include <algorithm>
#include <cmath>

#include "platform/Text.h"

// Placeholder implementation: text grid complete, graphics minimal, no glyphs.
namespace zolt {

const std::array<Rgb, 16> EGA_PALETTE = {{
    {0, 0, 0}, {0, 0, 170}, {0, 170, 0}, {0, 170, 170}, {170, 0, 0}, {170, 0, 170}, {170, 85, 0}, {170, 170, 170},
    {85, 85, 85}, {85, 85, 255}, {85, 255, 85}, {85, 255, 255}, {255, 85, 85}, {255, 85, 255}, {255, 255, 85}, {255, 255, 255},
}};

Screen::Screen() : pixels_(SCREEN_WIDTH * 350, 0) {}

bool Screen::SetMode(ScreenMode mode) {
  if (refused_[static_cast<int>(mode)]) return false;
  mode_ = mode;
  height_ = mode == ScreenMode::Ega350x16 ? 350 : 200;
  pixels_.assign(static_cast<std::size_t>(SCREEN_WIDTH * height_), 0);
  ClearScreen();
  return true;
}

void Screen::RefuseMode(ScreenMode mode, bool refused) { refused_[static_cast<int>(mode)] = refused; }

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
  Cell& cell = cells_[static_cast<std::size_t>((row_ - 1) * TEXT_COLS + (col_ - 1))];
  cell = {c, static_cast<uint8_t>(fg_), static_cast<uint8_t>(bg_)};
  DrawCell(row_, col_);
  ++col_;
}

void Screen::DrawCell(int row, int col) {
  const Cell& cell = cells_[static_cast<std::size_t>((row - 1) * TEXT_COLS + (col - 1))];
  int h = CellHeight();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < 8; ++x)
      pixels_[static_cast<std::size_t>(((row - 1) * h + y) * SCREEN_WIDTH + (col - 1) * 8 + x)] = cell.bg;
  ++generation_;
}

void Screen::Print(std::string_view text, PrintEnd end) {
  for (char c : text) PutChar(static_cast<unsigned char>(c));
  if (end == PrintEnd::Line) {
    NewLine();
  } else if (end == PrintEnd::Comma) {
    int next = ((col_ - 1) / 14 + 1) * 14 + 1;
    if (next > TEXT_COLS) NewLine(); else col_ = next;
  }
}

void Screen::PrintNumber(double x, PrintEnd end) { Print(NumberText(static_cast<float>(x)) + " ", end); }

void Screen::Tab(int col) {
  col = std::clamp(col, 1, TEXT_COLS);
  if (col < col_) NewLine();
  while (col_ < col) PutChar(' ');
}

void Screen::PrintSpaces(int n) { for (int i = 0; i < n; ++i) PutChar(' '); }

void Screen::SetColor(int foreground, int background) {
  fg_ = foreground & 15;
  bg_ = background & 15;
}

void Screen::ClearScreen() {
  cells_.fill(Cell{' ', static_cast<uint8_t>(fg_), static_cast<uint8_t>(bg_)});
  std::fill(pixels_.begin(), pixels_.end(), static_cast<uint8_t>(bg_));
  row_ = col_ = 1;
  ++generation_;
}

void Screen::SetPixel(double x, double y, int colour) {
  int ix = RoundToInt(x), iy = RoundToInt(y);
  if (ix < 0 || iy < 0 || ix >= SCREEN_WIDTH || iy >= height_) return;
  pixels_[static_cast<std::size_t>(iy * SCREEN_WIDTH + ix)] = static_cast<uint8_t>(colour & 15);
  ++generation_;
}

int Screen::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= SCREEN_WIDTH || y >= height_) return -1;
  return pixels_[static_cast<std::size_t>(y * SCREEN_WIDTH + x)];
}

void Screen::DrawLine(double x1, double y1, double x2, double y2, int colour, uint16_t style) {
  lastX1 = x1; lastY1 = y1; lastX2 = x2; lastY2 = y2;
  double n = std::max(std::fabs(x2 - x1), std::fabs(y2 - y1));
  if (n > 20000) return;
  int steps = static_cast<int>(n);
  for (int i = 0; i <= steps; ++i) {
    if (!(style & (0x8000 >> (i % 16)))) continue;
    double t = steps ? static_cast<double>(i) / steps : 0;
    SetPixel(x1 + (x2 - x1) * t, y1 + (y2 - y1) * t, colour);
  }
}

void Screen::DrawBox(double x1, double y1, double x2, double y2, int colour) {
  DrawLine(x1, y1, x2, y1, colour);
  DrawLine(x2, y1, x2, y2, colour);
  DrawLine(x2, y2, x1, y2, colour);
  DrawLine(x1, y2, x1, y1, colour);
}

void Screen::FillBox(double x1, double y1, double x2, double y2, int colour) {
  int ax = std::clamp(RoundToInt(std::min(x1, x2)), 0, SCREEN_WIDTH - 1), bx = std::clamp(RoundToInt(std::max(x1, x2)), 0, SCREEN_WIDTH - 1);
  int ay = std::clamp(RoundToInt(std::min(y1, y2)), 0, height_ - 1), by = std::clamp(RoundToInt(std::max(y1, y2)), 0, height_ - 1);
  for (int y = ay; y <= by; ++y)
    for (int x = ax; x <= bx; ++x) SetPixel(x, y, colour);
}

void Screen::DrawCircle(double x, double y, double radius, int colour) { DrawArc(x, y, radius, colour, 0, 2 * M_PI); }

void Screen::DrawArc(double x, double y, double radius, int colour, double startAngle, double endAngle) {
  double ry = radius * 4.0 / 3.0 * height_ / 640.0;
  if (endAngle < startAngle) endAngle += 2 * M_PI;
  for (double a = startAngle; a <= endAngle; a += 0.01) SetPixel(x + radius * std::cos(a), y - ry * std::sin(a), colour);
}

char Screen::TextAt(int row, int col) const {
  if (row < 1 || row > TEXT_ROWS || col < 1 || col > TEXT_COLS) return ' ';
  return static_cast<char>(cells_[static_cast<std::size_t>((row - 1) * TEXT_COLS + (col - 1))].ch);
}

std::string Screen::TextRow(int row) const {
  std::string r;
  for (int c = 1; c <= TEXT_COLS; ++c) r += TextAt(row, c);
  return r;
}

std::string Screen::TextDump() const {
  std::string out;
  for (int r = 1; r <= TEXT_ROWS; ++r) out += TrimRight(TextRow(r)) + "\n";
  return out;
}

bool Screen::WritePng(const std::string&) const { return false; }

}  // namespace zolt
