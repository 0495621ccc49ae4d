#pragma once
// Simulated instruments for the second port: a weather station sending its
// 15-character hexadecimal records and a Doppler direction finder sending a
// character per bearing sample. They serve as "wxsim:" and "dfsim:" devices
// inside the station and, through tools/zolt-instrument, on a
// pseudo-terminal as a separate program.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Serial.h"

namespace zolt {

struct InstrumentSettings {
  enum class Kind { Weather, Doppler } kind = Kind::Weather;
  bool rainGauge = true;     // weather: the rain counter climbs; without a gauge it stays 0
  int bearing = 45;          // Doppler: true bearing of the transmitter, degrees
  int spread = 1;            // Doppler: samples scatter this many sixteenths either side
  double samplesPerSecond = 20;
  uint32_t seed = 1;
};
// "wxsim:", "wxsim:nogauge", "dfsim:", "dfsim:BEARING" and
// "dfsim:BEARING,SPREAD" (the text after the kind's name and colon).
// Nothing when the text names no instrument.
std::optional<InstrumentSettings> ParseInstrument(std::string_view device);

// The weather record the station sends `seconds` after it was switched on:
// wind veering slowly, a gusty speed, a temperature that drifts, and rain at
// one hundredth of an inch every 30 seconds while the gauge is present.
std::string WeatherRecordAt(double seconds, bool rainGauge);

// Produces the instrument's bytes for the time that has passed.
class InstrumentSource {
 public:
  explicit InstrumentSource(InstrumentSettings s) : s_(s), random_(s.seed ? s.seed : 1) {}
  // Everything sent from the last call up to `seconds` after switching on.
  std::string BytesUntil(double seconds);

 private:
  char DopplerSample();
  InstrumentSettings s_;
  uint32_t random_;
  double sentUntil_ = 0;
  long samples_ = 0;
  long records_ = 0;
};

using InstrumentClock = std::function<double()>;  // seconds, monotonic
std::unique_ptr<SerialPort> OpenInstrument(std::string_view device, InstrumentClock clock);

}  // namespace zolt
