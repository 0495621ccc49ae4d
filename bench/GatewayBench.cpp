#include <benchmark/benchmark.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/DemoStation.h"
#include "core/Facade.h"
#include "gateway/Igate.h"
#include "platform/Headless.h"
#include "receive/MonitorLines.h"

using namespace zolt;

namespace {

std::vector<std::string> CaptureLines() {
  std::ifstream in(std::string(ZOLT_DATA_DIR) + "/../tests/scenarios/capture.log", std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

}  // namespace

// The capture's lines through reception with the digipeater on (the
// gateway's work on every radio line) against without it. Argument: digi.
static void BM_RadioLinesWithGateway(benchmark::State& state) {
  std::vector<std::string> lines = CaptureLines();
  if (lines.empty()) {
    state.SkipWithError("capture.log not found");
    return;
  }
  HeadlessPlatform hp;
  hp.SetClock(6, 15, 2024, 12, 0, 0);
  Station st(hp);
  BuildOwnStation(st, "N0ZLT");
  st.beaconsOnly = false;
  if (state.range(0) != 0) st.feed.digi = DigiMode::Fillin;
  std::string all;
  for (const std::string& l : lines) all += l + "\r";
  for (auto _ : state) {
    for (std::size_t at = 0; at < all.size(); at += 6000) {
      hp.Deliver(1, all.substr(at, 6000));
      HandleMonitorLines(st);
    }
    hp.Line(1).sent.clear();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long>(lines.size()));
}
BENCHMARK(BM_RadioLinesWithGateway)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The rules alone: every capture line gated to the feed and offered to the radio.
static void BM_GatewayRules(benchmark::State& state) {
  std::vector<TncFrame> frames;
  for (const std::string& l : CaptureLines())
    if (auto f = ParseFrameText(l)) frames.push_back(*f);
  const GateLogin login{"N0ZLT", true, true};
  GatewayState gw;
  double now = 0;
  for (auto _ : state) {
    for (const TncFrame& f : frames) {
      now += 0.1;
      NoteHeardRadio(gw, f, now);
      benchmark::DoNotOptimize(GateToFeed(gw, f, login, now));
      benchmark::DoNotOptimize(GateToRadio(gw, f, login, RadioGateOptions{}, now));
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long>(frames.size()));
}
BENCHMARK(BM_GatewayRules)->Unit(benchmark::kMicrosecond);
