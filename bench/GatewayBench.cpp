#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BenchStation.h"
#include "gateway/Igate.h"

using namespace zolt;
using namespace zolt::bench;

// The capture's lines through reception with the digipeater on (the
// gateway's work on every radio line) against without it. Argument: digi.
static void BM_RadioLinesWithGateway(benchmark::State& state) {
  Deliveries capture = CutIntoDeliveries(CaptureLines());
  if (capture.lines == 0) {
    state.SkipWithError("capture.log not found");
    return;
  }
  BenchStation s;
  s.st.beaconsOnly = false;
  if (state.range(0) != 0) s.st.feed.digi = DigiMode::Fillin;
  for (auto _ : state) s.Hear(capture.chunks);
  state.SetItemsProcessed(state.iterations() * capture.lines);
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
