#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BenchStation.h"
#include "core/Facade.h"

using namespace zolt;
using namespace zolt::bench;

// Every line of the mixed log through HandleMonitorLines on the headless
// backends, status-line echo included. Argument: beaconsOnly.
static void BM_HandleMonitorLines(benchmark::State& state) {
  Deliveries capture = CutIntoDeliveries(CaptureLines());
  if (capture.lines == 0) {
    state.SkipWithError("capture.log not found");
    return;
  }
  BenchStation s;
  s.st.beaconsOnly = state.range(0) != 0;
  for (auto _ : state) s.Hear(capture.chunks);
  state.SetItemsProcessed(state.iterations() * capture.lines);
}
BENCHMARK(BM_HandleMonitorLines)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// What the status rows' owner saves by drawing them once. The status line's
// image prints row 25 once per burst; the owner draws the beacon row, its
// frame and the status line's pixels only when they are looked at (the
// window presents at most once a frame). Argument: how the lines come and
// how often the screen is looked at:
//   0 in bursts, never looked at     1 in bursts, looked at after each
//   2 line by line, never looked at  3 line by line, looked at after each
// 3 against 2 is what holding the pixels saves when every line is looked
// at; 2 against 0 what a burst saves.
static void BM_StatusRowsLookedAt(benchmark::State& state) {
  const bool lineByLine = state.range(0) >= 2, look = state.range(0) % 2 == 1;
  std::vector<std::string> lines = CaptureLines();
  Deliveries capture = CutIntoDeliveries(lines);
  if (capture.lines == 0) {
    state.SkipWithError("capture.log not found");
    return;
  }
  if (lineByLine) {
    capture.chunks.clear();
    for (const std::string& l : lines) capture.chunks.push_back(l + "\r");
  }
  BenchStation s;
  s.st.beaconsOnly = false;
  for (auto _ : state)
    s.Hear(capture.chunks, [&] {
      if (look) benchmark::DoNotOptimize(Scr(s.st).Pixel(0, 0));
    });
  state.SetItemsProcessed(state.iterations() * capture.lines);
}
BENCHMARK(BM_StatusRowsLookedAt)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
