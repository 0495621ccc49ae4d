#pragma once
// What the reception benches share: the lines of the test files they replay
// (the capture scenario's made-up afternoon, the packet corpus) and a
// station on that afternoon's clock to hear them.
#include <fstream>
#include <string>
#include <vector>

#include "app/DemoStation.h"
#include "core/Station.h"
#include "platform/Headless.h"
#include "receive/MonitorLines.h"

namespace zolt::bench {

// The lines of a file of the source tree, without the CR of a CR LF end;
// none when the file is not there (the bench then says so and skips).
inline std::vector<std::string> SourceLines(const std::string& relative) {
  std::ifstream in(std::string(ZOLT_DATA_DIR) + "/../" + relative, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

inline std::vector<std::string> CaptureLines() { return SourceLines("tests/scenarios/capture.log"); }

// Lines (without their ends) cut, on line ends, into deliveries that fit
// the port's receive buffer, each line ended with the CR a TNC sends.
struct Deliveries {
  std::vector<std::string> chunks{std::string()};
  long lines = 0;
};

inline Deliveries CutIntoDeliveries(const std::vector<std::string>& lines) {
  Deliveries cut;
  for (const std::string& line : lines) {
    if (cut.chunks.back().size() + line.size() + 1 > 6000) cut.chunks.emplace_back();
    cut.chunks.back() += line + "\r";
    ++cut.lines;
  }
  return cut;
}

// The own station N0ZLT at noon of the capture's day, the benches' listener.
struct BenchStation {
  HeadlessPlatform hp;
  Station st{hp};
  BenchStation() {
    hp.SetClock(6, 15, 2024, 12, 0, 0);
    BuildOwnStation(st, "N0ZLT");
  }
  // Each delivery through reception, as the TNC port brings it.
  template <typename AfterEach>
  void Hear(const std::vector<std::string>& chunks, AfterEach afterEach) {
    for (const std::string& c : chunks) {
      hp.Deliver(1, c);
      HandleMonitorLines(st);
      afterEach();
    }
    hp.Line(1).sent.clear();
  }
  void Hear(const std::vector<std::string>& chunks) {
    Hear(chunks, [] {});
  }
};

}  // namespace zolt::bench
