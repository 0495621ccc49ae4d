#pragma once
// The one screen of the station: an indexed framebuffer of 640 pixels across
// (350 lines, or 200 in the fall-back modes) with an 80 by 25 text grid laid
// over it. Both backends draw here; the window only presents the pixels.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/Figure.h"

namespace zolt {

enum class ScreenMode { Ega350x16, Cga200x16, Cga200x2 };
// How Print leaves the cursor: behind the text (;), at the next 14-column
// print zone (,), or at the start of the next line.
enum class PrintEnd { Semicolon, Comma, Line };

constexpr int SCREEN_WIDTH = 640;
constexpr int TEXT_ROWS = 25;
constexpr int TEXT_COLS = 80;
constexpr int PRINT_ZONE = 14;

struct Rgb { uint8_t r, g, b; };
// The standard 16-colour palette, by colour number.
extern const std::array<Rgb, 16> EGA_PALETTE;
// The 2-colour screen: 0 black, 1 (and anything else) white.
extern const std::array<Rgb, 16> MONO_PALETTE;

class Screen {
  struct Cell { unsigned char ch = ' '; uint8_t fg = 15, bg = 0; };

 public:
  Screen();
  ~Screen() { Release(); }  // a holder is done with it then
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  // Selecting a mode clears the screen. A refused mode leaves everything as
  // it was and returns false (the caller raises error 5).
  bool SetMode(ScreenMode mode);
  void RefuseMode(ScreenMode mode, bool refused);  // for tests of the fall-backs
  ScreenMode Mode() const { return mode_; }
  int Height() const { return height_; }
  int CellHeight() const { return height_ == 350 ? 14 : 8; }
  // Colours the mode shows: 16, or 2 where every non-zero colour is 1 (white).
  int Colours() const { return mode_ == ScreenMode::Cga200x2 ? 2 : 16; }
  // The colour of each pixel value of the current mode.
  const std::array<Rgb, 16>& Palette() const { return mode_ == ScreenMode::Cga200x2 ? MONO_PALETTE : EGA_PALETTE; }

  // Text grid; rows and columns count from 1. Text past column 80 wraps to
  // the next row (a text that fits on a row but not in the rest of this one
  // starts on the next); the grid never scrolls, so row 25 is never left.
  void Locate(int row, int col);
  int CursorRow() const { return row_; }
  int CursorCol() const { return col_; }  // 81 after a character in column 80: the next one wraps
  void Print(std::string_view text, PrintEnd end = PrintEnd::Line);
  void PrintNumber(double x, PrintEnd end = PrintEnd::Semicolon);  // NumberText and one blank
  void Tab(int col);
  void PrintSpaces(int n);
  void SetColor(int foreground, int background);
  int Foreground() const { return fg_; }
  int Background() const { return bg_; }
  void ClearScreen();

  // Graphics. Coordinates are rounded to the nearest pixel and clipped,
  // however far outside the screen they lie.
  void DrawLine(double x1, double y1, double x2, double y2, int colour, uint16_t style = 0xFFFF);
  void DrawBox(double x1, double y1, double x2, double y2, int colour);
  void FillBox(double x1, double y1, double x2, double y2, int colour);
  // Radius in horizontal pixels; the vertical radius is that times
  // 4/3 * height/640. Angles in radians, counter-clockwise from +x.
  void DrawCircle(double x, double y, double radius, int colour);
  void DrawArc(double x, double y, double radius, int colour, double startAngle, double endAngle);
  void SetPixel(double x, double y, int colour);
  int Pixel(int x, int y) const;  // -1 outside the screen

  // Draws the parts of a figure about (x, y), in order, each offset added to
  // the point in single precision as the map makes its points; FIGURE_INK
  // and FIGURE_SECOND_INK take `ink` and `secondInk`. The pixels are always
  // those of DrawFigureParts. Where the rounding of every part is known to
  // depend only on which sub-pixel class the point falls in, they are laid
  // from an image prepared once for that class (the same figure is drawn at
  // a new point for nearly every line heard).
  void DrawFigure(const Figure& figure, float x, float y, int ink, int secondInk);
  // The parts one by one, through the drawing calls above.
  void DrawFigureParts(const Figure& figure, float x, float y, int ink, int secondInk);
  void SetFigureImages(bool on) { figureImages_ = on; }  // off: part by part (for tests)
  std::size_t FigureImagePixels() const { return figurePixels_; }  // held in the images

  // End points of the last line drawn, for the fatal-error report.
  double lastX1 = 0, lastY1 = 0, lastX2 = 0, lastY2 = 0;

  // Read-back for tests, dumps and the window.
  char TextAt(int row, int col) const;
  std::string TextRow(int row) const;  // 80 characters, blanks included
  std::string TextDump() const;        // 25 lines, trailing blanks removed, LF ends
  const std::vector<uint8_t>& Pixels() const {  // 640 x Height(), values index Palette()
    Release();
    return pixels_;
  }
  uint64_t Generation() const { return generation_; }  // changes on every drawing operation
  // By band of BAND_LINES lines from the top (a row of text cells is two
  // bands, one of the 8-line cells one band and a line): the generation of
  // the last drawing that may have changed a pixel in it. A band whose
  // number is at most G is as it was at generation G, so whoever keeps a
  // copy of the picture compares only the bands drawn on since (a frame in
  // the window, ten times a second, sees a few rows of 350 lines changed).
  // Read with the copy: a band drawn on before a read may carry the
  // generation of the read.
  static constexpr int BAND_LINES = 7;
  const std::vector<uint64_t>& BandGenerations() const;
  bool WritePng(const std::string& path) const;

  // Drawing that someone above the screen holds back within a rectangle of
  // pixels (inclusive): the status rows are rewritten for every line
  // heard, yet only their last state can be seen. The holder puts its text
  // on the grid at once (PutText) and owes the pixels; before anything
  // draws within the rectangle, or the pixels are read or kept, the screen has
  // it draw them (DrawHeld), so the pixels read are always those of drawing
  // at once. What is held counts as drawn when it is held: the generation
  // changes then, and the held drawing changes neither it nor the last line.
  class Holder {
   public:
    virtual void DrawHeld(Screen& screen) = 0;

   protected:
    ~Holder() = default;
  };
  void Hold(Holder& holder, int left, int top, int right, int bottom);  // widens what it holds
  void Release() const;               // the holder draws now, if any holds
  void Forget(const Holder& holder);  // a holder going away (what it holds is drawn)
  // The text on the grid at the cursor, which moves behind it, as Print
  // with PrintEnd::Semicolon puts a text that fits in the rest of the row
  // (the rest is cut); the pixels are left to the holder.
  void PutText(std::string_view text);
  // The pixels of cells first..last of a row as the grid holds them.
  void DrawCells(int row, int first, int last);

  // Everything drawn so far, the text grid and its cursor and colours, kept
  // to be put back later exactly as it was (a drawing laid over it again and
  // again is then drawn only once).
  class Layer {
    friend class Screen;
    bool held_ = false;
    ScreenMode mode_ = ScreenMode::Ega350x16;
    int row_ = 1, col_ = 1, fg_ = 15, bg_ = 0;
    double lastX1_ = 0, lastY1_ = 0, lastX2_ = 0, lastY2_ = 0;
    std::vector<Cell> cells_;
    std::vector<uint8_t> pixels_;

   public:
    bool Held() const { return held_; }
  };
  void Keep(Layer& layer) const;
  // False, leaving the screen alone, for a layer of another mode or none.
  bool PutBack(const Layer& layer);

 private:

  void PutChar(unsigned char c);
  void DrawCell(int row, int col);
  void NewLine();
  uint8_t Ink(int colour) const;  // the pixel value a colour number draws
  // Lines top..bottom (clipped to the screen) drawn now. Drawing only
  // notes the bands, a bit each (every line of a map crosses many): they
  // take the generation when they are read, a generation at least that of
  // their drawing.
  void Drew(long long top, long long bottom) { drawnBands_ |= BandsOf(top, bottom); }
  uint64_t BandsOf(long long top, long long bottom) const {
    top = std::max(top, 0LL);
    bottom = std::min(bottom, static_cast<long long>(height_) - 1);
    return top > bottom ? 0 : (~0ULL >> (63 - bottom / BAND_LINES)) & (~0ULL << (top / BAND_LINES));
  }
  void PrepareBands();
  static std::size_t Bands(int height) { return static_cast<std::size_t>((height + BAND_LINES - 1) / BAND_LINES); }
  static_assert(350 / BAND_LINES <= 64, "a bit for every band");
  void Plot(double x, double y, uint8_t ink);
  void Line(double x1, double y1, double x2, double y2, uint8_t ink, uint16_t style);
  void Span(long long x1, long long y1, long long x2, long long y2, uint8_t ink, uint16_t style, long long phase);
  void Arc(double x, double y, double radius, uint8_t ink, double start, double span);
  // DrawArc's angles as Arc takes them; false for angles that draw nothing.
  static bool ArcAngles(double startAngle, double endAngle, double& start, double& span);
  // The samples of one arc about its centre, kept for arcs drawn again and again.
  struct ArcShape {
    bool filled = false;
    double rx = 0, start = 0, span = 0;
    int height = 0;
    uint64_t used = 0;
    uint64_t id = 0;  // new whenever the place is filled again
    std::vector<double> dx, dy;
    double dyMin = 0, dyMax = 0;  // the lowest and highest samples
  };
  const ArcShape* ShapeFor(double rx, double ry, double start, double span);

  // What a figure's pixels depend on along one axis: where within its pixel
  // the point may lie for the rounding of every part to come out the same
  // (between two neighbouring cuts), how far the parts reach, and the whole
  // offsets added to the point in single precision.
  struct FigureAxis {
    std::vector<double> cuts;  // sorted, within (0, 1)
    int lo = 0, hi = 0;        // pixels the parts can touch, about the point, with a margin
    int offLo = 0, offHi = 0;  // offsets added to the point
  };
  // The pixels of one class, as runs along the lines of one colour code
  // (0 to 15, FIGURE_INK, FIGURE_SECOND_INK) from an offset from the
  // point's pixel, packed.
  struct FigureImage {
    bool ok = false;  // false: the class is drawn part by part
    std::vector<uint32_t> pixels;
    int left = 0, top = 0, right = -1, bottom = -1;  // the pixels lit, about the point's pixel
  };
  struct PreparedFigure {
    int height = 0;  // the screen height it was prepared for; 0: not yet
    bool usable = false;
    FigureAxis x, y;
    int lastLine = -1;  // the last part that sets lastX1..lastY2
    std::vector<uint32_t> slots;  // by class: 1 + its place in images, 0 none yet
    std::vector<FigureImage> images;
  };
  void PrepareFigure(const Figure& figure, PreparedFigure& prepared);
  void BuildFigureImage(const Figure& figure, const PreparedFigure& prepared, int kx, int ky, FigureImage& image);
  void ForgetFigureImages();
  void SetLastLine(const Figure& figure, const PreparedFigure& prepared, float x, float y);

  // The holder draws before drawing within the rectangle (pixels,
  // inclusive) touches what it holds; a number nobody can place touches it.
  void ReleaseOver(double left, double top, double right, double bottom) const {
    if (holder_ && !(right < heldLeft_ || left > heldRight_ || bottom < heldTop_ || top > heldBottom_)) Release();
  }
  void ReleaseAround(double x, double y, double radius) const;
  // What is held where a line between the two points can light a pixel.
  void ReleaseAlong(double x1, double y1, double x2, double y2) const;

  mutable Holder* holder_ = nullptr;
  int heldLeft_ = 0, heldTop_ = 0, heldRight_ = -1, heldBottom_ = -1;
  ScreenMode mode_ = ScreenMode::Ega350x16;
  std::array<bool, 3> refused_{};
  int height_ = 350;
  int row_ = 1, col_ = 1;
  int fg_ = 15, bg_ = 0;
  std::array<Cell, TEXT_ROWS * TEXT_COLS> cells_{};
  mutable std::vector<uint8_t> pixels_;  // a holder may draw when they are read
  mutable std::vector<uint64_t> bandDrawn_;  // as BandGenerations
  mutable uint64_t drawnBands_ = 0;           // bands drawn on since it was last read, a bit each
  std::array<uint64_t, TEXT_ROWS + 1> rowBands_{};  // the bands of each row of text cells, by row
  uint64_t generation_ = 0;
  std::array<ArcShape, 64> shapes_{};
  uint64_t shapeUses_ = 0, shapeIds_ = 0;
  // The pixels one kept shape lit at one exact centre: a symbol drawn again
  // where it was (a redraw of the same view) lights them without the pen.
  struct Spot {
    uint64_t shape = 0, x = 0, y = 0;
    uint16_t count = 0;
    std::array<uint32_t, 64> at;
  };
  std::vector<Spot> spots_;
  bool figureImages_ = true;
  std::unordered_map<uint32_t, PreparedFigure> figures_;  // by Figure::Id
  std::size_t figurePixels_ = 0;                          // held in all images, bounded
  std::vector<uint8_t> scratch_;                          // where images are drawn
};

}  // namespace zolt
