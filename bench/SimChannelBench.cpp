#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/DemoStation.h"
#include "app/DeviceKinds.h"
#include "app/MainLoop.h"
#include "core/Station.h"
#include "platform/Headless.h"
#include "sim/SimChannel.h"
#include "sim/SimPort.h"

using namespace zolt;

namespace {

constexpr int STATIONS = 20;

struct BenchStation {
  std::unique_ptr<HeadlessPlatform> hp;
  std::unique_ptr<Station> st;
  std::string call;
};

std::string LatText(double lat) {
  char b[16];
  int d = static_cast<int>(lat);
  std::snprintf(b, sizeof b, "%02d%05.2fN", d, (lat - d) * 60);
  return b;
}

std::string LonText(double lon) {
  char b[16];
  int d = static_cast<int>(lon);
  std::snprintf(b, sizeof b, "%03d%05.2fW", d, (lon - d) * 60);
  return b;
}

// What station i writes to its TNC at second t of the day, as its transmit
// side would: a moving position every 10 minutes, an object every 30 and a
// numbered message to its neighbour every 15, each at its own offset.
std::string TrafficAt(int i, int t, const std::vector<BenchStation>& all) {
  int phase = t - i * 29;
  std::string out;
  if (phase >= 0 && phase % 600 == 0) {
    double lat = 38.9 + 0.01 * i + 0.0001 * (phase / 600);
    double lon = 76.5 + 0.01 * i - 0.0002 * (phase / 600);
    out += "!" + LatText(lat) + "/" + LonText(lon) + ">090/025Bench station " + std::to_string(i) + "\r";
  }
  if (phase >= 0 && phase % 1800 == 7) {
    std::string name = "OBJ" + std::to_string(i);
    name.resize(9, ' ');
    out += name + "*221200/" + LatText(38.8 + 0.01 * i) + "/" + LonText(76.4) + "+Object of station " +
           std::to_string(i) + "\r";
  }
  if (phase >= 0 && phase % 900 == 13) {
    std::string to = all[static_cast<std::size_t>((i + 1) % STATIONS)].call;
    to.resize(9, ' ');
    out += ":" + to + ":Message number " + std::to_string(phase / 900) + "{" + std::to_string(phase / 900 % 100) + "\r";
  }
  return out;
}

// Twenty station records on one simulated channel, each with its own tables
// and a simulated TNC, run side by side on one virtual clock for a virtual
// day. The stations' own transmit side is stood in for by the traffic above.
void BM_TwentyStationsOneDay(benchmark::State& state) {
  const int hours = static_cast<int>(state.range(0));
  for (auto _ : state) {
    auto channel = std::make_shared<SimChannel>();
    std::vector<BenchStation> all(STATIONS);
    for (int i = 0; i < STATIONS; ++i) {
      BenchStation& b = all[static_cast<std::size_t>(i)];
      b.call = "W3B" + std::string(1, static_cast<char>('A' + i));
      b.hp = std::make_unique<HeadlessPlatform>();
      if (i > 0) b.hp->ShareClock(*all[0].hp);
      b.hp->namedDevice[1] = "sim";
      b.st = std::make_unique<Station>(*b.hp);
      AddDeviceKinds(*b.st, {}, &channel);
      BuildOwnStation(*b.st, b.call);
      auto* port = static_cast<SimPort*>(b.hp->DeviceOn(1));
      port->Tnc().Settings().myCall = b.call;
      port->Tnc().Settings().unprotoDestination = "ZOLT";
      port->Tnc().Settings().unprotoPath = {"RELAY"};
      if (i % 5 == 0) port->Tnc().Settings().myAlias = "RELAY";  // a few digipeaters
    }
    auto start = std::chrono::steady_clock::now();
    long turns = 0;
    for (int t = 0; t < hours * 3600; ++t) {
      for (int i = 0; i < STATIONS; ++i) {
        BenchStation& b = all[static_cast<std::size_t>(i)];
        std::string text = TrafficAt(i, t, all);
        if (!text.empty()) b.hp->Port(1)->Write(text);
        MainLoopTurn(*b.st);
        ++turns;
      }
      all[0].hp->Advance(1.0);
    }
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.counters["wall_s_per_virtual_hour"] = wall / hours;
    state.counters["loop_turns"] = static_cast<double>(turns);
    benchmark::DoNotOptimize(all[0].st->positCount);
  }
}
BENCHMARK(BM_TwentyStationsOneDay)->Arg(24)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
