#include "app/CommandLine.h"

#include <gtest/gtest.h>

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
}
