#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BenchStation.h"
#include "core/Tables.h"

using namespace zolt;

namespace {

std::string Call(char prefix, int n) { return prefix + std::to_string(n); }

std::string PositionLine(const std::string& call, int n) {
  return call + ">APRS,WIDE1-1:!39" + std::to_string(10 + n % 50) + ".50N/076" + std::to_string(10 + n % 40) +
         ".25W-station " + std::to_string(n);
}

}  // namespace

// The cost of a line against the size of the tables (the stations setting):
// full tables of N rows, and a mixed stream of which nine lines in ten come
// from stations already held (spread over the whole table) and one in ten
// from a new station, which drops the oldest. Argument: N.
static void BM_LinesAgainstTableSize(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  bench::BenchStation s;
  Station& st = s.st;
  SizeStationTables(st, rows);
  UpdateDtg(st);
  for (int i = 1; i < rows; ++i) {
    AddLatest(st, StationKey(Call('S', i)));
    AddPosit(st, StationKey(Call('S', i)));
  }
  constexpr int LINES = 1000;
  int fresh = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<std::string> lines;
    for (int j = 0; j < LINES; ++j) {
      // Known stations are read back from the table, since new ones push
      // the oldest out: every call taken is one the tables hold.
      int row = 1 + (j * 7919) % (st.latestCount);
      std::string call = j % 10 == 9 ? Call('N', ++fresh) : TrimRight(st.LatestList[static_cast<std::size_t>(row)].Cols(1, 9));
      lines.push_back(PositionLine(call, j));
    }
    bench::Deliveries deliveries = bench::CutIntoDeliveries(lines);
    state.ResumeTiming();
    s.Hear(deliveries.chunks);
  }
  state.SetItemsProcessed(state.iterations() * LINES);
}
BENCHMARK(BM_LinesAgainstTableSize)->Arg(80)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

// A new station taken into full tables, as every line of a feed with more
// stations than the tables hold: it is searched for in both tables, not
// found, and added to each, which drops the oldest station. Argument: the
// rows of each table (the stations setting).
static void BM_NewStationToFullTable(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  HeadlessPlatform hp;
  hp.SetClock(6, 15, 2024, 12, 0, 0);
  Station st(hp);
  BuildOwnStation(st, "N0ZLT");
  SizeStationTables(st, rows);
  UpdateDtg(st);
  for (int i = 1; i <= rows; ++i) {
    AddLatest(st, StationKey(Call('S', i)));
    AddPosit(st, StationKey(Call('S', i)));
  }
  constexpr int CALLS = 100000;  // more than any table holds, so each call is new when it comes again
  std::vector<std::string> keys;
  for (int i = 0; i < CALLS; ++i) keys.push_back(StationKey(Call('N', i)));
  std::size_t next = 0;
  for (auto _ : state) {
    const std::string& key = keys[next];
    next = next + 1 == keys.size() ? 0 : next + 1;
    if (FindLatest(st, key) < 0) AddLatest(st, key);
    if (FindPosit(st, key) < 0) AddPosit(st, key);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NewStationToFullTable)->Arg(80)->Arg(1000)->Arg(50000);
