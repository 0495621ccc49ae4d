#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "core/Facade.h"
#include "core/Tables.h"
#include "core/TextRows.h"
#include "map/MapFiles.h"
#include "map/MapView.h"
#include "map/Plot.h"
#include "platform/Headless.h"
#include "core/LatLon.h"

using namespace zolt;

namespace {

// A map of 1500 vector records (pens every 50 points, coast, border and
// road colours) and 99 labels, all inside a 64-mile view of 39N 77W, with
// 80 moving stations that carry labels and course vectors.
void BuildScene(Station& st) {
  std::vector<std::string> lines = {"40", "78", "100", "0", "0", "0", "0", "bench"};
  // A coast-like walk: short steps, a new line (and colour) every 50 records.
  std::string rec;
  const int colours[] = {11, 6, 12, 4};
  int x = 100, y = 100;
  unsigned seed = 12345;
  auto next = [&seed] { seed = seed * 1103515245u + 12345u; return static_cast<int>((seed >> 16) % 7) - 3; };
  for (int k = 1; k <= 1499; ++k) {
    if (k % 50 == 1) {
      lines.push_back(rec);
      rec.clear();
      lines.push_back("0 0 " + std::to_string(colours[(k / 50) % 4]));
      continue;
    }
    x = std::clamp(x + next(), 5, 195);
    y = std::clamp(y + next(), 5, 195);
    rec += std::to_string(x) + " " + std::to_string(y) + " ";
  }
  lines.push_back(rec);
  lines.push_back("0 -1 0");
  for (int i = 1; i <= 99; ++i)
    lines.push_back("Town" + std::to_string(i) + ", " + std::to_string(38.3 + (i % 10) * 0.12) + ", " +
                    std::to_string(76.2 + (i / 10) * 0.15) + ", 256");
  MapSlot& slot = st.map.slots[0];
  ParseMapFile(lines, 1, slot);
  slot.loadedName = "BENCH.MAP";
  st.map.MapList[1] = {"BENCH.MAP", 39, 77, 600};
  st.map.mapCount = 1;
  st.map.nextSlot = 1;
  st.map.anyMapLoaded = true;
  st.map.mapListRead = true;
  const char symbols[] = ">-#&'Y_\\s$";
  for (int i = 1; i < MAX_POSITS; ++i) {
    LatLonText t = FormatLatLon(38.6f + (i % 9) * 0.09f, 76.5f + (i / 9) * 0.1f);
    char cs[16];
    std::snprintf(cs, sizeof cs, "%03d/%03d", (i * 40) % 360 + 1, 5 + i % 40);
    std::string row = FitWidth("K" + std::to_string(1000 + i), 9) + " " + st.Dtg + " @" + st.Dtg + "/" + t.lat + "/" +
                      t.lon + std::string(1, symbols[i % 10]) + cs + "/090/005 comment";
    st.PositList[static_cast<std::size_t>(i)] = row;
  }
  st.positCount = MAX_POSITS - 1;
  st.mapView.centreLat = 39;
  st.mapView.centreLon = 77;
  st.mapView.range = 64;
  st.mapView.lastKeyTime = -100;
}

// A station at noon with the scene's full tables.
struct SceneStation {
  HeadlessPlatform hp;
  Station st{hp};
  SceneStation() {
    hp.SetClock(6, 15, 2024, 12, 0, 0);
    UpdateDtg(st);
    BuildScene(st);
  }
};

void BM_FullMapRedraw(benchmark::State& state) {
  SceneStation scene;
  Station& st = scene.st;
  for (auto _ : state) {
    SelectMap(st);
    benchmark::DoNotOptimize(st.io().screen.Pixels().data());
  }
}
BENCHMARK(BM_FullMapRedraw)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The same stations over the bundled Maryland map (1500 records, its labels).
void BM_FullRedrawBundledMaryland(benchmark::State& state) {
  SceneStation scene;
  Station& st = scene.st;
  std::ifstream in(std::string(ZOLT_DATA_DIR) + "/MAPS/MD.MAP");
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  if (lines.empty()) {
    state.SkipWithError("no bundled MD.MAP");
    return;
  }
  ParseMapFile(lines, 1, st.map.slots[0]);
  st.map.slots[0].loadedName = "BENCH.MAP";
  st.mapView.centreLat = 38.9f;
  st.mapView.centreLon = 76.9f;
  for (auto _ : state) {
    SelectMap(st);
    benchmark::DoNotOptimize(st.io().screen.Pixels().data());
  }
  state.counters["records"] = st.map.slots[0].pointCount;
}
BENCHMARK(BM_FullRedrawBundledMaryland)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Redraws while the view moves a little every time, so the map is drawn
// anew and nothing is taken over from the redraw before.
void RedrawMovingView(benchmark::State& state, Station& st) {
  int k = 0;
  for (auto _ : state) {
    st.mapView.centreLon = 77 + 0.001f * static_cast<float>(k++ % 2);
    SelectMap(st);
    benchmark::DoNotOptimize(st.io().screen.Pixels().data());
  }
}

// The cost of a redraw against table fullness (stations 0 to 80) and map
// size (0 to 1500 vector records): it should grow in a straight line with
// each.
void BM_RedrawByTableAndMap(benchmark::State& state) {
  SceneStation scene;
  Station& st = scene.st;
  const auto stations = static_cast<int>(state.range(0));
  const auto records = static_cast<int>(state.range(1));
  st.positCount = stations;
  MapSlot& slot = st.map.slots[0];
  slot.pointCount = std::min(slot.pointCount, records);
  RedrawMovingView(state, st);
  state.counters["stations"] = stations;
  state.counters["records"] = records;
}
BENCHMARK(BM_RedrawByTableAndMap)
    ->ArgsProduct({{0, 20, 40, 80}, {0, 750, 1500}})
    ->Unit(benchmark::kMicrosecond);

// The bundled maps as the station chooses them, at every view range from 8
// to 8192 miles about the demo station at Annapolis: the nested squares of
// 8 to 128 miles, the Chesapeake, the states, the continent and the world,
// each with the 80 stations. The view moves a little every time, so each
// redraw draws the map anew.
void BM_RedrawBundledByRange(benchmark::State& state) {
  SceneStation scene;
  Station& st = scene.st;
  scene.hp.files.SetRoot(ZOLT_DATA_DIR);
  st.map = MapState{};
  ReadMapList(st);
  const auto range = static_cast<float>(state.range(0));
  st.mapView.centreLat = 38.975f;
  st.mapView.centreLon = 76.49f;
  st.mapView.range = range;
  SelectMap(st);
  int k = 0;
  for (auto _ : state) {
    st.mapView.centreLon = 76.49f + 0.0001f * range * static_cast<float>(k++ % 2);
    st.mapView.range = range;
    SelectMap(st);
    benchmark::DoNotOptimize(st.io().screen.Pixels().data());
  }
  const MapSlot& slot = st.map.slots[static_cast<std::size_t>(st.map.currentSlot)];
  state.counters["records"] = slot.pointCount;
  state.counters["labels"] = slot.labelCount;
}
BENCHMARK(BM_RedrawBundledByRange)->RangeMultiplier(2)->Range(8, 8192)->Unit(benchmark::kMicrosecond);

// A full redraw with the tables of the stations setting full, every station
// inside the view, over the 1500-record map: labels, vectors and all.
// Arguments: the stations on the map; 1 for today's formats (labels that
// would overlap one drawn before are left out), 0 for the older rules
// (every label drawn, as with modern = off).
void BM_RedrawLargeTables(benchmark::State& state) {
  SceneStation scene;
  Station& st = scene.st;
  const auto stations = static_cast<int>(state.range(0));
  st.rx.modern = state.range(1) != 0;
  SizeStationTables(st, stations + 1);
  const char symbols[] = ">-#&'Y_\\s$";
  for (int i = 1; i <= stations; ++i) {
    LatLonText t = FormatLatLon(38.55f + (i % 97) * 0.009f, 76.5f + (i / 97 % 103) * 0.009f);
    std::string row = FitWidth("W" + std::to_string(i), 9) + " " + st.Dtg + " @" + st.Dtg + "/" + t.lat + "/" + t.lon +
                      std::string(1, symbols[i % 10]) + "090/005 comment";
    st.PositList[static_cast<std::size_t>(i)] = row;
  }
  st.positCount = stations;
  RedrawMovingView(state, st);
  state.counters["stations"] = stations;
  int labels = 0;
  for (std::uint8_t placed : st.map.labelPlaced) labels += placed;
  state.counters["labels"] = st.rx.modern ? labels : stations;
}
BENCHMARK(BM_RedrawLargeTables)->ArgsProduct({{80, 1000, 10000}, {1, 0}})->Unit(benchmark::kMillisecond);

// Stations heard one after another, each at a new place, plotted as they
// are stored (the row read and its symbol, vector and label drawn on the
// map as it stands), over the 80 stations' scene: a thousand places spread
// so far about the view that about one in eight lands on the screen, as on
// a busy channel about a local map; a third of them moving. The first argument: 1 to lay symbols from prepared images,
// 0 to draw them part by part (the ratio is what the images save). The
// second: 1 to have the beacon row rewritten between two lines, held by the
// status rows' owner as the station does, 0 without it.
void BM_PlotHeardStations(benchmark::State& state) {
  SceneStation scene;
  Station& st = scene.st;
  Screen& screen = st.io().screen;
  screen.SetFigureImages(state.range(0) != 0);
  SelectMap(st);
  const char symbols[] = ">-#&'Y_\\s$ko/[";
  std::vector<std::string> rows;
  unsigned seed = 29;
  auto next = [&seed] { return (seed = seed * 1664525u + 1013904223u) >> 8; };
  for (int i = 0; i < 1000; ++i) {
    const float lat = 39 + ((next() % 20000) / 10000.0f - 1) * 3.8f, lon = 77 + ((next() % 20000) / 10000.0f - 1) * 4.8f;
    LatLonText t = FormatLatLon(lat, lon);
    char cs[16];
    std::snprintf(cs, sizeof cs, "%03u/%03u", next() % 360 + 1, i % 3 == 0 ? 5 + next() % 60 : 0);
    rows.push_back(FitWidth("K" + std::to_string(4000 + i), 9) + " " + st.Dtg + " @" + st.Dtg + "/" + t.lat + "/" + t.lon +
                   std::string(1, symbols[i % 15]) + cs + "/comment");
  }
  const bool defer = state.range(1) != 0;
  std::size_t k = 0;
  int onScreen = 0;
  for (auto _ : state) {
    const int row = 1 + static_cast<int>(k % 79);
    st.PositList[static_cast<std::size_t>(row)] = rows[k++ % rows.size()];
    LoadPlotItem(st, row);
    PlotStation(st);
    if (defer) ShowHeardRow(st, "Bcn:" + rows[k % rows.size()].substr(17, 60));
    const float x = LonToX(st, st.map.plot.lon), y = LatToY(st, st.map.plot.lat);
    onScreen += x >= 0 && x < 640 && y >= 0 && y < 350;
  }
  benchmark::DoNotOptimize(screen.Pixels().data());
  state.counters["onScreen"] = benchmark::Counter(onScreen, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PlotHeardStations)->ArgsProduct({{1, 0}, {1, 0}})->Unit(benchmark::kMicrosecond);

}  // namespace
