#include "app/CommandLine.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/Headless.h"
#include "receive/AprsClassify.h"

using namespace zolt;

TEST(CommandLine, TakesThePlatformOptionsAndPassesTheRestToStartUp) {
  Options o = ParseCommandLine({"/GPS", "--dir", "/tmp/st", "--com1", "tcp:localhost:8001", "--com2", "pty"});
  EXPECT_TRUE(o.error.empty());
  EXPECT_EQ(o.directory, "/tmp/st");
  EXPECT_EQ(o.com1, "tcp:localhost:8001");
  EXPECT_EQ(o.com2, "pty");
  ASSERT_EQ(o.stationArgs.size(), 1u);
  EXPECT_EQ(o.stationArgs[0], "/GPS");
  EXPECT_FALSE(ParseCommandLine({"--dir"}).error.empty());
  EXPECT_FALSE(ParseCommandLine({"--bogus"}).error.empty());
  EXPECT_FALSE(ParseCommandLine({"--headless"}).error.empty());
  EXPECT_TRUE(ParseCommandLine({"--headless", "--script", "a.zs"}).headless);
  EXPECT_TRUE(ParseCommandLine({"--help"}).help);
  // The feed beside the TNC is its setting for this run, after the --set before it.
  Options feed = ParseCommandLine({"--set", "feed=aprsis:a:1", "--feed", "aprsis:feed.example:14580"});
  EXPECT_TRUE(feed.error.empty());
  EXPECT_EQ(feed.settings, (std::vector<std::string>{"feed=aprsis:a:1", "feed=aprsis:feed.example:14580"}));
  EXPECT_FALSE(ParseCommandLine({"--feed"}).error.empty());
}

// stations = N sizes both tables with today's formats on; the specified
// sizes are the least, and modern = off or a bad number keeps them.
TEST(CommandLine, TheStationsSettingSizesTheTables) {
  struct Case {
    const char* stations;
    const char* modern;
    int posits, latest;
  };
  const Case cases[] = {
      {"", "on", 80, 60},          {"5000", "on", 5000, 5000}, {"70", "on", 80, 70},
      {"10", "on", 80, 60},        {"5000", "off", 80, 60},    {"many", "on", 80, 60},
      {"100001", "on", 80, 60},    {"100000", "on", 100000, 100000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.stations) + " modern " + c.modern);
    HeadlessPlatform hp;
    Station st(hp);
    if (*c.stations) OverrideSetting(st, std::string("stations=") + c.stations);
    OverrideSetting(st, std::string("modern=") + c.modern);
    ApplyFormatSettings(st);
    ReadTableSettings(st);
    EXPECT_EQ(st.sizes.posits, c.posits);
    EXPECT_EQ(st.sizes.latest, c.latest);
    EXPECT_EQ(st.PositList.size(), static_cast<std::size_t>(c.posits + 2));
    EXPECT_EQ(st.LatestList.size(), static_cast<std::size_t>(c.latest + 2));
  }
}

// An operator reads --help first: every kind of device the guide's table
// lists must be named there too, by the prefix that is typed.
TEST(CommandLine, HelpNamesEveryDeviceKindOfTheGuide) {
  std::ifstream guide(std::string(ZOLT_TEST_DIR) + "/../docs/devices.md");
  ASSERT_TRUE(guide) << "docs/devices.md";
  std::string usage = UsageText(), line;
  int kinds = 0;
  while (std::getline(guide, line)) {
    if (line.rfind("| `", 0) != 0) continue;
    std::string kind = line.substr(3, line.find('`', 3) - 3);
    std::string prefix = kind.substr(0, kind.find_first_of(":[ "));
    if (kind.find(':') != std::string::npos) prefix += ':';
    EXPECT_NE(usage.find(prefix), std::string::npos) << prefix << " is in docs/devices.md but not in --help";
    ++kinds;
  }
  EXPECT_GT(kinds, 0) << "no device rows read from docs/devices.md";
}
