// Today's packet formats: the decoder alone, and a mixed stream of them
// through the station's reception (HandleMonitorLines, status-line echo and
// station tables included).
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/DemoStation.h"
#include "platform/Headless.h"
#include "receive/AprsDecode.h"
#include "receive/MonitorLines.h"

using namespace zolt;

namespace {

// The packet corpus of the tests: every format and its edge cases.
std::vector<std::string> CorpusLines() {
  std::ifstream in(std::string(ZOLT_DATA_DIR) + "/../tests/receive/aprs/corpus.txt", std::ios::binary);
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(in, line))
    if (!line.empty()) lines.push_back(line);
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
  HeadlessPlatform hp;
  hp.SetClock(6, 15, 2024, 12, 0, 0);
  Station st(hp);
  BuildOwnStation(st, "N0ZLT");
  st.rx.modern = true;
  st.transmitEnabled = false;
  st.beaconsOnly = state.range(0) != 0;
  for (auto _ : state) {
    hp.Deliver(1, chunk);
    HandleMonitorLines(st);
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_AprsIngest)->Arg(1)->Arg(0);
