#include "links/GpsdPort.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "../platform/NetTestSupport.h"

using namespace zolt;
using namespace zolt::nettest;

namespace {

const std::string GGA = "$GPGGA,120000.00,3900.0000,N,07700.0000,W,1,08,1.0,100.0,M,-33.0,M,,*4E";
const std::string RMC = "$GPRMC,120000.00,A,3900.0000,N,07700.0000,W,010.0,090.0,221226,,,A*7B";

struct Connected {
  Listener gpsd;
  FakeClock clock;
  std::unique_ptr<SerialPort> port;
  int peer = -1;
  Connected() {
    port = OpenGpsd(gpsd.Address(), clock.Clock());
    Reconnect();
  }
  void Reconnect() {
    port->Poll();
    peer = gpsd.Accept();
    Drain(*port, 20);
  }
  // gpsd hangs up; returns once the port has seen it (through its reader
  // thread, so the test waits for that rather than for a time).
  void Hangup() {
    ::close(peer);
    peer = -1;
    DrainUntil(*port, [this](const std::string&) { return port->LinkStatus().rfind("down", 0) == 0; });
  }
  ~Connected() {
    if (peer >= 0) ::close(peer);
  }
};

}  // namespace

TEST(GpsdPort, AsksForNmeaAndPassesOnlyTheSentences) {
  Connected c;
  ASSERT_TRUE(c.port);
  ASSERT_GE(c.peer, 0);
  EXPECT_EQ(c.port->Kind(), "gpsd");
  EXPECT_EQ(Get(c.peer, GPSD_WATCH.size()), GPSD_WATCH);
  EXPECT_EQ(c.port->TakeNotice(), "gpsd " + c.gpsd.Address() + " connected");
  EXPECT_EQ(c.port->TakeNotice(), "");  // told once
  EXPECT_EQ(c.port->LinkStatus(), "connected");
  Put(c.peer,
      "{\"class\":\"VERSION\",\"release\":\"3.22\"}\r\n" + GGA + "\r\n" +
          "{\"class\":\"WATCH\",\"enable\":true,\"nmea\":true}\r\n"  // gpsd's own reports
          "$GPGSV,1,1,\x01\x02\xff garbage\r\n"                       // binary bytes
          "$" + std::string(300, 'A') + "\r\n"                        // far too long for NMEA
          + RMC + "\n");                                              // a bare line feed ends a line too
  const std::string sentences = GGA + "\r\n" + RMC + "\r\n";
  EXPECT_EQ(DrainBytes(*c.port, sentences.size()), sentences);
  EXPECT_EQ(c.port->LinkStatus(), "NMEA flowing");
}

// After a loss the port waits 5 s, then 10 s, 20 s … before it connects
// again; once sentences have flowed, the next loss waits 5 s again.
TEST(GpsdPort, ComesBackAfterALossWaitingLongerEachTime) {
  Connected c;
  ASSERT_GE(c.peer, 0);
  c.port->TakeNotice();
  EXPECT_EQ(Get(c.peer, GPSD_WATCH.size()), GPSD_WATCH);
  const double waits[] = {5, 10, 20};
  for (double wait : waits) {
    c.Hangup();
    char expect[64];
    std::snprintf(expect, sizeof expect, " closed by the server, retry in %.0f s", wait);
    EXPECT_EQ(c.port->TakeNotice(), "gpsd " + c.gpsd.Address() + expect);
    c.clock.now += wait - 0.1;
    Drain(*c.port, 20);
    EXPECT_LT(c.gpsd.Accept(20), 0) << "tried again before " << wait << " s";
    c.clock.now += 0.1;
    c.Reconnect();
    ASSERT_GE(c.peer, 0) << "not back after " << wait << " s";
    EXPECT_EQ(Get(c.peer, GPSD_WATCH.size()), GPSD_WATCH);  // asked again on every connection
  }
  Put(c.peer, RMC + "\r\n");
  EXPECT_EQ(DrainBytes(*c.port, RMC.size() + 2), RMC + "\r\n");
  c.Hangup();
  EXPECT_EQ(c.port->LinkStatus(), "down, retry in 5 s");
}

TEST(GpsdPort, MalformedOrUnknownAddressesAreRefused) {
  for (const char* address : {"", "host:port", "no-such-host.invalid"})
    EXPECT_EQ(OpenGpsd(address), nullptr) << address;
}
