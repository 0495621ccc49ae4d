/*
 * Times drawing into an in-memory Screen: a cleared repaint of lines and text together, then each
 * part alone. The Screen and row text are built before the timed loop, so only drawing counts. The
 * two partial benchmarks never clear, so each round draws over the last.
 */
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
