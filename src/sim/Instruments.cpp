/*
 * Turns elapsed time into the bytes a weather station or Doppler direction finder would have sent
 * by then. OpenInstrument parses the device text and builds an InstrumentPort, whose reads hand
 * the seconds since opening to InstrumentSource::BytesUntil. The source counts what it has sent,
 * so a read yields what fell due since the last one.
 */
#include "sim/Instruments.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>

namespace zolt {

namespace {

// Cuts to the last `digits` characters because the width in %0*X is only a minimum: Hex(0x123, 2)
// gives "23", so a field cannot outgrow its place in the record.
std::string Hex(unsigned value, int digits) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%0*X", digits, value);
  return std::string(buf).substr(std::string(buf).size() - static_cast<std::size_t>(digits));
}

// One record a second, as a serial weather station in data-logger mode does.
constexpr double RECORD_PERIOD = 1.0;

class InstrumentPort : public SerialPort {
 public:
  InstrumentPort(InstrumentSettings s, InstrumentClock clock)
      : source_(s), clock_(std::move(clock)), start_(clock_()) {}
  int Write(std::string_view) override { return 0; }  // the instruments take no commands
  std::string Description() const override { return "simulated instrument"; }
  double SecondsUntilDue() const override {
    double t = clock_() - start_;
    // Counts to the next whole second since opening: 2.25 s gives 0.75, and an exact second gives
    // a full 1.0. Both kinds of instrument use this wait.
    return RECORD_PERIOD - std::fmod(std::max(0.0, t), RECORD_PERIOD);
  }

 protected:
  int ReadAvailable(std::string& out) override {
    out += source_.BytesUntil(clock_() - start_);
    return 0;
  }

 private:
  InstrumentSource source_;
  InstrumentClock clock_;
  // Must stay declared after clock_: members are initialised in declaration order, and the
  // constructor calls clock_ to set this one.
  double start_;
};

}  // namespace

std::optional<InstrumentSettings> ParseInstrument(std::string_view device) {
  InstrumentSettings s;
  auto after = [&](std::string_view prefix) { return device.substr(prefix.size()); };
  if (device.rfind("wxsim:", 0) == 0) {
    std::string_view rest = after("wxsim:");
    if (rest != "" && rest != "nogauge") return std::nullopt;
    s.kind = InstrumentSettings::Kind::Weather;
    s.rainGauge = rest.empty();
    return s;
  }
  if (device.rfind("dfsim:", 0) == 0) {
    std::string rest(after("dfsim:"));
    s.kind = InstrumentSettings::Kind::Doppler;
    if (rest.empty()) return s;
    int bearing = 0, spread = 0;
    char tail = 0;
    int n = std::sscanf(rest.c_str(), "%d,%d%c", &bearing, &spread, &tail);
    // "90" keeps the default spread; "90," also scans as one number but is refused for its comma,
    // and "90,2x" scans as three items and is refused.
    if (n == 1 && rest.find(',') == std::string::npos) spread = s.spread;
    else if (n != 2) return std::nullopt;
    if (bearing < 0 || bearing > 360 || spread < 0 || spread > 8) return std::nullopt;
    s.bearing = bearing;
    s.spread = spread;
    return s;
  }
  return std::nullopt;
}

std::string WeatherRecordAt(double seconds, bool rainGauge) {
  double t = seconds < 0 ? 0 : seconds;
  unsigned direction = static_cast<unsigned>(std::fmod(4 + t / 120, 16));                   // veers a step every 2 min
  unsigned speed = static_cast<unsigned>(std::lround(9 + 6 * std::sin(t / 40)));            // 3 to 15 mph
  int temperature = static_cast<int>(std::lround(48 + 8 * std::sin(t / 1800)));             // 40 to 56 F
  unsigned rain = rainGauge ? static_cast<unsigned>(t / 30) & 0xFFFF : 0;
  // Fifteen digits in all. At 1 s, direction 4, speed 9 and 48 degrees give 00 4 09 68 0000 0000:
  // the temperature goes out with 56 added, so 48 becomes 104, hex 68.
  return "00" + Hex(direction, 1) + Hex(speed, 2) + Hex(static_cast<unsigned>(temperature + 56), 2) + "0000" +
         Hex(rain, 4);
}

char InstrumentSource::DopplerSample() {
  random_ = random_ * 1103515245u + 12345u;
  unsigned r = (random_ >> 16) & 0x7FFF;
  int step = static_cast<int>(std::lround(s_.bearing / 22.5)) % 16;
  int width = 2 * s_.spread + 1;
  // A bearing of 45 is step 2; with spread 1 the random part adds -1, 0 or 1, giving steps 1 to 3.
  // Adding 16 before the last remainder wraps -1 to 15.
  step = ((step + static_cast<int>(r % static_cast<unsigned>(width)) - s_.spread) % 16 + 16) % 16;
  // Every tenth sample is noise, and every other one comes from the second
  // range of codes, which the unit also uses.
  if (r % 10 == 7) return static_cast<char>("\r\n?P#"[r % 5]);
  // Step 2 is code 66 in the first range and 110 here; step 0 counts as 16, so this range runs
  // from 96 to 111.
  if ((r >> 4) % 2) return static_cast<char>(112 - (step == 0 ? 16 : step));
  return static_cast<char>(64 + step);
}

std::string InstrumentSource::BytesUntil(double seconds) {
  std::string out;
  if (!(seconds > sentUntil_)) return out;
  if (s_.kind == InstrumentSettings::Kind::Weather) {
    while ((records_ + 1) * RECORD_PERIOD <= seconds) {
      ++records_;
      // Each record is computed for its own second, not for the time of the read, so a first read
      // at 3.5 s returns the records of seconds 1, 2 and 3.
      out += WeatherRecordAt(static_cast<double>(records_) * RECORD_PERIOD, s_.rainGauge) + "\r\n";
    }
  } else {
    long due = static_cast<long>(seconds * s_.samplesPerSecond);
    // A long pause is no reason to send hours of samples at once.
    if (due - samples_ > 4096) samples_ = due - 4096;
    for (; samples_ < due; ++samples_) out += DopplerSample();
  }
  sentUntil_ = seconds;
  return out;
}

std::unique_ptr<SerialPort> OpenInstrument(std::string_view device, InstrumentClock clock) {
  auto s = ParseInstrument(device);
  if (!s) return nullptr;
  if (!clock) {
    clock = [] {
      return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    };
  }
  return std::make_unique<InstrumentPort>(*s, std::move(clock));
}

}  // namespace zolt
