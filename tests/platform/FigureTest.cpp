#include "platform/Figure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "platform/Screen.h"

using namespace zolt;

namespace {

// Two screens, one drawing from prepared images, one part by part: every
// drawing must leave them the same pixels and the same last line.
struct Pair {
  Screen images, parts;
  explicit Pair(ScreenMode mode) {
    images.SetMode(mode);
    parts.SetMode(mode);
    parts.SetFigureImages(false);
  }
  void Draw(const Figure& f, float x, float y, int ink, int second) {
    images.DrawFigure(f, x, y, ink, second);
    parts.DrawFigure(f, x, y, ink, second);
  }
  ::testing::AssertionResult Same() const {
    if (images.Pixels() != parts.Pixels()) return ::testing::AssertionFailure() << "pixels differ";
    auto same = [](double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); };
    if (!same(images.lastX1, parts.lastX1) || !same(images.lastY1, parts.lastY1) ||
        !same(images.lastX2, parts.lastX2) || !same(images.lastY2, parts.lastY2))
      return ::testing::AssertionFailure() << "last line differs";
    return ::testing::AssertionSuccess();
  }
};

// Fractions that put the point at and about the places where roundings
// change (halves, the samples of circles of these radii), and at random.
std::vector<double> Fractions(std::mt19937& rng) {
  std::vector<double> f;
  for (int k = 0; k < 64; ++k) f.push_back(k / 64.0);
  for (double d : {0.0, 1e-12, -1e-12, 1e-9, -1e-9, 1e-6, -1e-6}) f.push_back(0.5 + d);
  std::uniform_real_distribution<double> any(0, 1);
  for (int k = 0; k < 64; ++k) f.push_back(any(rng));
  return f;
}

const Figure& Mixed() {
  static const Figure f({
      {FigureOp::Circle, 0, 0, 1},
      {FigureOp::Circle, -4, 4, 3, 0, 0, 0, 12},
      {FigureOp::Arc, 5, -4, 7.5f, 0, 4.2f, 6.2f},
      {FigureOp::Arc, 0, 0, 18, 0, 2.2f, 4, 14},
      {FigureOp::Fill, -8, -1, 8, 2},
      {FigureOp::Line, 0, -10, -5, 0, FIGURE_SECOND_INK},
      {FigureOp::Box, -6, -6, 6, 6},
      {FigureOp::Pixel, 0, 0, 0, 0, 0, 0, FIGURE_SECOND_INK},
      {FigureOp::Star, 9, 0, 0, 0},
      {FigureOp::Circle, 2, 1, 0.6f, 0, 0, 0, FIGURE_SECOND_INK},
  });
  return f;
}

}  // namespace

TEST(ScreenFigure, ImagesLayTheSamePixelsAsThePartsAtEverySubPixelPlace) {
  std::mt19937 rng(29);
  const std::vector<double> fractions = Fractions(rng);
  for (ScreenMode mode : {ScreenMode::Ega350x16, ScreenMode::Cga200x16, ScreenMode::Cga200x2}) {
    Pair s(mode);
    const int h = s.images.Height();
    // Whole points across the screen: near its edges, and about the powers
    // of two where single precision drops a bit of the sum.
    for (int px : {1, 20, 127, 200, 255, 300, 511, 600, 638}) {
      for (int py : {1, 30, 127, h / 2, h - 40, h - 2}) {
        for (double fx : fractions) {
          const double fy = fractions[static_cast<std::size_t>(rng() % fractions.size())];
          s.Draw(Mixed(), static_cast<float>(px + fx), static_cast<float>(py + fy), static_cast<int>(rng() % 16),
                 static_cast<int>(rng() % 16));
          ASSERT_TRUE(s.Same()) << "mode " << static_cast<int>(mode) << " at " << px + fx << ", " << py + fy;
        }
      }
    }
    EXPECT_GT(s.images.FigureImagePixels(), 0u) << "images are used at all";
  }
}

// Drawing held over the bottom rows lies under a figure drawn across them,
// and never reaches the scratch pixels a figure's image is made on.
TEST(ScreenFigure, HeldDrawingUnderAFigureKeepsItsPlace) {
  struct HeldBox final : Screen::Holder {
    void DrawHeld(Screen& s) override {
      s.DrawBox(70, 320, 600, 345, 9);
      s.Locate(24, 10);
      s.Print("status text under the symbol", PrintEnd::Semicolon);
    }
  };
  Pair s(ScreenMode::Ega350x16);
  Screen atOnce;
  HeldBox held[3];
  Screen* screens[3] = {&s.images, &s.parts, &atOnce};
  for (int i = 0; i < 3; ++i) {
    screens[i]->Hold(held[i], 69, 319, 601, 346);
    if (screens[i] == &atOnce) screens[i]->Release();
    screens[i]->DrawFigure(Mixed(), 100.3f, 100.7f, 13, 4);  // above: made into an image while held
    screens[i]->DrawFigure(Mixed(), 180.6f, 330.2f, 2, 15);
    screens[i]->DrawFigure(Mixed(), 400.5f, 322.0f, 2, 15);
  }
  EXPECT_TRUE(s.Same());
  EXPECT_EQ(s.images.Pixels(), atOnce.Pixels());
}

TEST(ScreenFigure, FiguresThatCannotBePreparedAreDrawnPartByPart) {
  // Offsets off the whole pixel, an arc too long to keep, angles that draw
  // nothing; and any figure at points about and beyond the screen's edges,
  // or not numbers.
  const Figure odd({{FigureOp::Line, 0.25f, 0, 4, 4}, {FigureOp::Circle, 0, 0, 3}});
  const Figure long_arc({{FigureOp::Circle, 0, 0, 300}});
  const Figure nothing({{FigureOp::Arc, 0, 0, 5, 0, NAN, 1}, {FigureOp::Circle, 0, 0, 2}});
  Pair s(ScreenMode::Ega350x16);
  for (const Figure* f : {&odd, &long_arc, &nothing, &Mixed()})
    for (float x : {-60.0f, -30.5f, -5.0f, 3.5f, 320.4f, 639.9f, 660.0f, 700.2f, 1e30f, NAN})
      for (float y : {-50.0f, -2.0f, 175.25f, 349.0f, 380.0f, INFINITY}) s.Draw(*f, x, y, 10, 4);
  EXPECT_TRUE(s.Same());
}
