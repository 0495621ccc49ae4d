#include <benchmark/benchmark.h>

#include "app/StartUp.h"
#include "core/Station.h"
#include "platform/Headless.h"

using namespace zolt;

// Start-up to the first map of the demo station with the bundled maps, on
// the headless backend: title, map list, configuration, own rows, ports,
// the first map drawn.
static void BM_StartUpToFirstMap(benchmark::State& state) {
  for (auto _ : state) {
    HeadlessPlatform hp;
    hp.files.SetRoot(ZOLT_DATA_DIR "/demo");
    hp.files.SetFallbackRoot(ZOLT_DATA_DIR);
    hp.SetClock(3, 14, 2024, 10, 30, 0);
    Station st(hp);
    StartUp(st, {});
    benchmark::DoNotOptimize(st.io().screen.Pixels().data());
  }
}
BENCHMARK(BM_StartUpToFirstMap)->Unit(benchmark::kMillisecond);
