#include "links/NetLink.h"

#include <gtest/gtest.h>

#include "../platform/NetTestSupport.h"

using namespace zolt;
using namespace zolt::nettest;

TEST(ParseEndpoint, HostAndPort) {
  struct Case {
    const char* text;
    const char* host;  // nullptr: refused
    const char* port;
  };
  const Case cases[] = {
      {"localhost", "localhost", "2947"},
      {"127.0.0.1:14580", "127.0.0.1", "14580"},
      {"[::1]:2948", "::1", "2948"},
      {"[::1]", "::1", "2947"},
      {"::1", "::1", "2947"},
      {"host:", nullptr, nullptr},
      {":2947", nullptr, nullptr},
      {"host:port", nullptr, nullptr},
      {"host:123456", nullptr, nullptr},
      {"", nullptr, nullptr},
      {"[::1", nullptr, nullptr},
  };
  for (const Case& c : cases) {
    auto e = ParseEndpoint(c.text, "2947");
    if (!c.host) {
      EXPECT_FALSE(e) << c.text;
      continue;
    }
    ASSERT_TRUE(e) << c.text;
    EXPECT_EQ(e->host, c.host) << c.text;
    EXPECT_EQ(e->port, c.port) << c.text;
  }
}

// A server that refuses every connection is tried ever more rarely, up to
// the ceiling, never in a tight loop.
TEST(NetLink, RefusedConnectionsBackOffToTheCeiling) {
  int port;
  {
    Listener gone;
    port = gone.Port();
  }  // closed: connections to it are refused
  FakeClock clock;
  NetLink link({"127.0.0.1", std::to_string(port)}, clock.Clock(), NetTiming{5, 300, 10, 120});
  ASSERT_TRUE(link.Resolved());
  const double waits[] = {5, 10, 20, 40, 80, 160, 300, 300};
  std::vector<std::string> lines;
  for (double wait : waits) {
    NetLink::Events ev;
    Eventually([&] {
      ev = link.Service(lines);
      return !ev.lost.empty();
    });
    EXPECT_FALSE(ev.lost.empty());
    EXPECT_EQ(link.State(), LinkState::Waiting);
    EXPECT_DOUBLE_EQ(link.RetryIn(), wait);
    // The idle wait sleeps until the attempt, not less.
    EXPECT_DOUBLE_EQ(link.SecondsUntilDue(), wait);
    // Nothing is tried before the wait is over.
    clock.now += wait - 0.01;
    EXPECT_TRUE(link.Service(lines).lost.empty());
    EXPECT_EQ(link.State(), LinkState::Waiting);
    clock.now += 0.01;
  }
}

TEST(NetLink, CutsLinesAndDropsOverlongOnes) {
  Listener server;
  FakeClock clock;
  NetLink link({"127.0.0.1", std::to_string(server.Port())}, clock.Clock(), NetTiming{});
  std::vector<std::string> lines;
  link.Service(lines);
  int peer = server.Accept();
  ASSERT_GE(peer, 0);
  Put(peer, "one\r\ntwo\n" + std::string(NetLink::MAX_LINE + 5, 'x') + "\r\nthree\r\n" + std::string(NetLink::MAX_LINE, 'y') +
                "\r\npart");
  // The lines come through the link's reader thread.
  Eventually([&] {
    link.Service(lines);
    return lines.size() >= 4;
  });
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "one");
  EXPECT_EQ(lines[1], "two");
  EXPECT_EQ(lines[2], "three");
  EXPECT_EQ(lines[3], std::string(NetLink::MAX_LINE, 'y'));  // the longest line kept
  EXPECT_EQ(link.Overlong(), 1);
  ::close(peer);
}

TEST(NetLink, ASilentLinkIsDropped) {
  Listener server;
  FakeClock clock;
  NetLink link({"127.0.0.1", std::to_string(server.Port())}, clock.Clock(), NetTiming{5, 300, 10, 120});
  std::vector<std::string> lines;
  link.Service(lines);
  int peer = server.Accept();
  ASSERT_GE(peer, 0);
  Eventually([&] {
    link.Service(lines);
    return link.State() == LinkState::Up;
  });
  ASSERT_EQ(link.State(), LinkState::Up);
  clock.now += 100;
  EXPECT_DOUBLE_EQ(link.SecondsUntilDue(), 20);  // an up link wakes the station only for its silence limit
  Put(peer, "# keepalive\r\n");
  pollfd p{link.Descriptor(), POLLIN, 0};
  EXPECT_EQ(::poll(&p, 1, 1000), 1);  // the link's reader has it
  EXPECT_TRUE(link.Service(lines).lost.empty());  // heard: the silence starts again
  clock.now += 119.9;
  EXPECT_TRUE(link.Service(lines).lost.empty());
  clock.now += 0.2;
  EXPECT_EQ(link.Service(lines).lost, "silent");
  EXPECT_EQ(link.State(), LinkState::Waiting);
  ::close(peer);
}
