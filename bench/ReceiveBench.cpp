#include <benchmark/benchmark.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/DemoStation.h"
#include "core/Facade.h"
#include "platform/Headless.h"
#include "receive/MonitorLines.h"

using namespace zolt;

namespace {

// The made-up afternoon of the capture scenario, cut into deliveries that
// fit the port's receive buffer.
std::vector<std::string> CaptureChunks(int& lines) {
  std::ifstream in(std::string(ZOLT_DATA_DIR) + "/../tests/scenarios/capture.log", std::ios::binary);
  std::vector<std::string> chunks(1);
  std::string line;
  lines = 0;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (chunks.back().size() + line.size() + 1 > 6000) chunks.emplace_back();
    chunks.back() += line + "\r";
    ++lines;
  }
  return chunks;
}

}  // namespace

// Every line of the mixed log through HandleMonitorLines on the headless
// backends, status-line echo included. Argument: beaconsOnly.
static void BM_HandleMonitorLines(benchmark::State& state) {
  int lines = 0;
  std::vector<std::string> chunks = CaptureChunks(lines);
  if (lines == 0) {
    state.SkipWithError("capture.log not found");
    return;
  }
  HeadlessPlatform hp;
  hp.SetClock(6, 15, 2024, 12, 0, 0);
  Station st(hp);
  BuildOwnStation(st, "N0ZLT");
  st.beaconsOnly = state.range(0) != 0;
  for (auto _ : state) {
    for (const std::string& c : chunks) {
      hp.Deliver(1, c);
      HandleMonitorLines(st);
    }
    hp.Line(1).sent.clear();
  }
  state.SetItemsProcessed(state.iterations() * lines);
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
  int lines = 0;
  std::vector<std::string> chunks = CaptureChunks(lines);
  if (lines == 0) {
    state.SkipWithError("capture.log not found");
    return;
  }
  if (lineByLine) {
    std::vector<std::string> single;
    for (const std::string& c : chunks)
      for (std::size_t at = 0, cr; (cr = c.find('\r', at)) != std::string::npos; at = cr + 1)
        single.push_back(c.substr(at, cr - at + 1));
    chunks.swap(single);
  }
  HeadlessPlatform hp;
  hp.SetClock(6, 15, 2024, 12, 0, 0);
  Station st(hp);
  BuildOwnStation(st, "N0ZLT");
  st.beaconsOnly = false;
  for (auto _ : state) {
    for (const std::string& c : chunks) {
      hp.Deliver(1, c);
      HandleMonitorLines(st);
      if (look) benchmark::DoNotOptimize(Scr(st).Pixel(0, 0));
    }
    hp.Line(1).sent.clear();
  }
  state.SetItemsProcessed(state.iterations() * lines);
}
BENCHMARK(BM_StatusRowsLookedAt)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
