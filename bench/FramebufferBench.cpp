#include <benchmark/benchmark.h>

#include "platform/Screen.h"

using namespace zolt;

// A full repaint: clear, 1500 map vectors, and every cell of the text grid.
static void BM_FullRepaint(benchmark::State& state) {
  Screen s;
  std::string row(80, 'X');
  for (auto _ : state) {
    s.ClearScreen();
    // The remainders spread the ends over 640 by 350 pixels: i = 100 runs from (100, 0) to (20,
    // 300) in colour 4.
    for (int i = 0; i < 1500; ++i) s.DrawLine(i % 640, (i * 7) % 350, (i * 13) % 640, (i * 3) % 350, i % 16);
    for (int r = 1; r <= 25; ++r) {
      s.Locate(r, 1);
      s.Print(row, PrintEnd::Semicolon);
    }
    benchmark::DoNotOptimize(s.Pixels().data());
  }
}
BENCHMARK(BM_FullRepaint)->Unit(benchmark::kMicrosecond);

// The parts of a repaint on their own.
static void BM_Lines(benchmark::State& state) {
  Screen s;
  for (auto _ : state) {
    for (int i = 0; i < 1500; ++i) s.DrawLine(i % 640, (i * 7) % 350, (i * 13) % 640, (i * 3) % 350, i % 16);
    benchmark::DoNotOptimize(s.Pixels().data());
  }
}
BENCHMARK(BM_Lines)->Unit(benchmark::kMicrosecond);

static void BM_TextGrid(benchmark::State& state) {
  Screen s;
  std::string row(80, 'X');
  for (auto _ : state) {
    for (int r = 1; r <= 25; ++r) {
      s.Locate(r, 1);
      s.Print(row, PrintEnd::Semicolon);
    }
    benchmark::DoNotOptimize(s.Pixels().data());
  }
}
BENCHMARK(BM_TextGrid)->Unit(benchmark::kMicrosecond);

// Lines and circles far larger than the screen, as a map zoomed far in
// draws them, beside the ordinary lines of BM_Lines: clipped first, they
// cost about as much.
static void BM_HugeLines(benchmark::State& state) {
  Screen s;
  for (auto _ : state) {
    for (int i = 0; i < 1500; ++i) s.DrawLine(-1e15 * i, 3e14, 1e15, -7e13 * i, i % 16, 0xF0F0);
    benchmark::DoNotOptimize(s.Pixels().data());
  }
}
BENCHMARK(BM_HugeLines)->Unit(benchmark::kMicrosecond);

static void BM_HugeCircles(benchmark::State& state) {
  Screen s;
  const double r = 1e6, ry = r * 4 / 3 * 350 / 640;
  for (auto _ : state) {
    s.DrawCircle(320, 175 + ry, r, 9);
    s.DrawCircle(320, 175, 1e300, 8);
    s.DrawArc(320, 175, 1e9, 8, 1e300, -1e300);
    benchmark::DoNotOptimize(s.Pixels().data());
  }
}
BENCHMARK(BM_HugeCircles)->Unit(benchmark::kMicrosecond);
