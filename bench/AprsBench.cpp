// Today's packet formats: the decoder alone, and a mixed stream of them
// through the station's reception (HandleMonitorLines, status-line echo and
// station tables included).
#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

#include "BenchStation.h"
#include "receive/AprsDecode.h"

using namespace zolt;

namespace {

// The packet corpus of the tests: every format and its edge cases.
std::vector<std::string> CorpusLines() {
  std::vector<std::string> lines;
  for (std::string& l : bench::SourceLines("tests/receive/aprs/corpus.txt"))
    if (!l.empty()) lines.push_back(std::move(l));
  return lines;
}

}  // namespace

static void BM_DecodeAprs(benchmark::State& state) {
  std::vector<std::string> lines = CorpusLines();
  if (lines.empty()) {
    state.SkipWithError("corpus.txt not found");
    return;
  }
  std::vector<std::pair<std::string, std::string>> packets;
  for (const std::string& l : lines) {
    std::size_t gt = l.find('>'), colon = l.find(':');
    std::string header = l.substr(gt + 1, colon - gt - 1);
    packets.emplace_back(header.substr(0, header.find(',')), l.substr(colon + 1));
  }
  for (auto _ : state)
    for (const auto& [dest, info] : packets) benchmark::DoNotOptimize(DecodeAprs(info, dest, "15"));
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(packets.size()));
}
BENCHMARK(BM_DecodeAprs);

// The corpus, over and over, as the TNC port delivers it. Argument:
// beaconsOnly.
static void BM_AprsIngest(benchmark::State& state) {
  std::vector<std::string> lines = CorpusLines();
  if (lines.empty()) {
    state.SkipWithError("corpus.txt not found");
    return;
  }
  std::string chunk;
  int count = 0;
  while (chunk.size() < 5000)
    for (const std::string& l : lines) {
      chunk += l + "\r";
      ++count;
    }
  bench::BenchStation s;
  s.st.rx.modern = true;
  s.st.transmitEnabled = false;
  s.st.beaconsOnly = state.range(0) != 0;
  for (auto _ : state) {
    s.hp.Deliver(1, chunk);
    HandleMonitorLines(s.st);
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_AprsIngest)->Arg(1)->Arg(0);
