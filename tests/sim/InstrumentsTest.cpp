/*
 * Checks the simulated weather station and direction finder from three sides: how a device name is
 * parsed, what the generated records and samples say once the station's own decoders read them,
 * and how they arrive over a port. The port tests replace the clock with a local variable, so
 * records appear only as the test moves it. The last test runs the separate tool in real time and
 * reads its output through an ordinary terminal device.
 */
#include "sim/Instruments.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "devices/DirectionFinding.h"
#include "devices/Weather.h"

using namespace zolt;

TEST(Instruments, DeviceNames) {
  struct Case { const char* device; bool ok; bool weather; bool gauge; int bearing; int spread; };
  // A name must be used up completely to count: "dfsim:90,1x" fails on its last character, "wxsim"
  // for want of the colon. For names that fail, the remaining columns are not compared.
  const Case cases[] = {
      {"wxsim:", true, true, true, 0, 0},      {"wxsim:nogauge", true, true, false, 0, 0},
      {"dfsim:", true, false, true, 45, 1},    {"dfsim:135", true, false, true, 135, 1},
      {"dfsim:270,0", true, false, true, 270, 0}, {"dfsim:400", false, false, false, 0, 0},
      {"dfsim:90,9", false, false, false, 0, 0},  {"dfsim:east", false, false, false, 0, 0},
      {"dfsim:90,1x", false, false, false, 0, 0}, {"wxsim:rain", false, false, false, 0, 0},
      {"wxsim", false, false, false, 0, 0},       {"/dev/ttyS1", false, false, false, 0, 0},
  };
  for (const Case& c : cases) {
    auto s = ParseInstrument(c.device);
    ASSERT_EQ(s.has_value(), c.ok) << c.device;
    // A refused name leaves the optional empty, so nothing below may read it.
    if (!c.ok) continue;
    EXPECT_EQ(s->kind == InstrumentSettings::Kind::Weather, c.weather) << c.device;
    if (c.weather) EXPECT_EQ(s->rainGauge, c.gauge) << c.device;
    else {
      EXPECT_EQ(s->bearing, c.bearing) << c.device;
      EXPECT_EQ(s->spread, c.spread) << c.device;
    }
  }
}

TEST(Instruments, WeatherRecordsReadBackAsPlausibleWeather) {
  // 29 and 30 stand on either side of a rain step: the count grows by one every 30 s, so they read
  // 0 and 1, and 86400 reads 2880. Without the gauge the count stays 0.
  for (double t : {0.0, 29.0, 30.0, 600.0, 3600.0, 86400.0}) {
    std::string r = WeatherRecordAt(t, true);
    ASSERT_EQ(r.size(), 15u) << t;
    for (char c : r) EXPECT_TRUE((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F')) << r;
    WeatherReading w = DecodeWeatherRecord(r);
    EXPECT_GE(w.temperature, 40);
    EXPECT_LE(w.temperature, 56);
    EXPECT_LE(w.speed, 15);
    EXPECT_EQ(w.rain, static_cast<int>(t / 30)) << t;
    EXPECT_EQ(DecodeWeatherRecord(WeatherRecordAt(t, false)).rain, 0);
  }
}

TEST(Instruments, PortSendsRecordsAndSamplesAsTimePasses) {
  double now = 100;
  // The clock is captured by reference, so raising now is all it takes for time to pass on this
  // port.
  auto wx = OpenInstrument("wxsim:", [&] { return now; });
  ASSERT_TRUE(wx);
  wx->Poll();
  EXPECT_EQ(wx->Waiting(), 0u);
  now += 3.5;
  wx->Poll();
  EXPECT_EQ(wx->Waiting(), 3u * 17u);  // three records with CR LF
  // Record times count from the opening of the port: it opened at 100, and its first record is the
  // one for second 1, not 101.
  EXPECT_EQ(*wx->TakeLine(), WeatherRecordAt(1, true));

  now = 0;
  auto df = OpenInstrument("dfsim:200,1", [&] { return now; });
  now = 10;
  df->Poll();
  std::string samples = df->Take(df->Waiting());
  // Ten seconds at 20 samples a second.
  EXPECT_EQ(samples.size(), 200u);
  std::string text = DopplerBearing(samples, 10, false, 0);
  int bearing = std::stoi(text.substr(0, 3));
  // Sixteenths are 22.5 degrees apart, and 200 / 22.5 = 8.9 rounds to the ninth, 202.5. A
  // tolerance of 6 lets no neighbouring sixteenth through.
  EXPECT_NEAR(bearing, 202, 6) << text;  // the nearest sixteenth of a circle to 200
  EXPECT_EQ(text.substr(3), "/807") << "20 samples a second, spread over three sixteenths";
}

TEST(Instruments, TheToolFeedsARealSerialDevice) {
  std::FILE* tool = ::popen((std::string(ZOLT_INSTRUMENT) + " wxsim:nogauge --seconds 2").c_str(), "r");
  ASSERT_NE(tool, nullptr);
  char name[256] = {};
  // The tool's first line of output is the name of the device to open, so it has to be read before
  // anything else.
  ASSERT_NE(std::fgets(name, sizeof name, tool), nullptr);
  std::string path(name);
  while (!path.empty() && (path.back() == '\n' || path.back() == '\r')) path.pop_back();
  PortSettings settings;
  settings.baud = 2400;
  auto port = OpenTerminalDevice(path, settings);
  ASSERT_TRUE(port) << path;
  std::optional<std::string> line;
  // The real clock runs here, so the wait is bounded: a tool that sends nothing fails the test
  // after 3 s and does not hang it.
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  while (!line && std::chrono::steady_clock::now() < until) {
    port->Poll();
    line = port->TakeLine();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ASSERT_TRUE(line) << "no record within 3 s";
  std::string record = *line;
  // The LF of a CR LF pair can land in front of the next line; it is dropped so that the record
  // counts 15 characters.
  if (!record.empty() && record[0] == '\n') record.erase(0, 1);
  EXPECT_EQ(record.size(), 15u) << record;
  EXPECT_EQ(TrimRight(WeatherStationReport(DecodeWeatherRecord(record), false, 0)).substr(13), "/None/U-II(auto)");
  // The port is closed first because pclose waits for the tool to exit.
  port.reset();
  ::pclose(tool);
}
