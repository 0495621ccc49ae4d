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
