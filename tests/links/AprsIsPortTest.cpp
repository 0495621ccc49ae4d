#include "links/AprsIsPort.h"

#include <gtest/gtest.h>

#include "../platform/NetTestSupport.h"

using namespace zolt;
using namespace zolt::nettest;

namespace {

const std::string HEARD = "W3ABC>APRS,TCPIP*,qAC,T2TEST:!3900.00N/07700.00W-Test";

// The station's side of the feed and a stand-in server with one client.
struct Feed {
  Listener server;
  FakeClock clock;
  std::unique_ptr<SerialPort> port = OpenAprsIs(server.Address(), clock.Clock());
  int peer = -1;

  // Polls until the server has a connection and the port has seen it.
  void Connect(int waitMs = 1000) {
    port->Poll();
    peer = server.Accept(waitMs);
    Drain(*port, 20);
  }
  // The server sends; returns what the station read by the time its link
  // shows `status`. The feed's bytes come through the link's reader thread,
  // so the test waits for what they do rather than for a time.
  std::string Answer(const std::string& text, const std::string& status) {
    Put(peer, text);
    return DrainUntilStatus(*port, status);
  }
  // The server sends; returns what the station read once `bytes` came.
  std::string Answer(const std::string& text, std::size_t bytes) {
    Put(peer, text);
    return DrainBytes(*port, bytes);
  }
  // What the station reads back for bytes it writes.
  std::string Station(const std::string& bytes) {
    port->Write(bytes);
    return Drain(*port, 20);
  }
  // Connected and logged in receive-only, the login and its notice taken.
  void LogInUnverified() {
    port->Control()->SetLogin("N0ZLT", "", "ZOLT 4.03");
    Connect();
    Get(peer);
    Answer("# logresp N0ZLT unverified, server T2TEST\r\n", "N0ZLT unverified, receive only");
    port->TakeNotice();
  }
  // The server hangs up; returns once the station has seen it.
  void Hangup() {
    ::close(peer);
    peer = -1;
    DrainUntil(*port, [this](const std::string&) { return port->LinkStatus().find("retry in") != std::string::npos; });
  }
  ~Feed() {
    if (peer >= 0) ::close(peer);
  }
};

}  // namespace

TEST(AprsIsLogin, TextByteForByte) {
  struct Case {
    const char* passcode;
    bool area;
    const char* login;
  } const cases[] = {
      {"", false, "user N0ZLT-9 pass -1 vers ZOLT 4.03\r\n"},
      {"-1", true, "user N0ZLT-9 pass -1 vers ZOLT 4.03 filter r/39.25/-76.50/81\r\n"},
      {"12345", true, "user N0ZLT-9 pass 12345 vers ZOLT 4.03 filter r/39.25/-76.50/81\r\n"},
      // Not a passcode: never sent as it stands (it could carry more words).
      {"123 filter p/", false, "user N0ZLT-9 pass -1 vers ZOLT 4.03\r\n"},
  };
  for (const Case& c : cases) {
    Feed feed;
    ASSERT_TRUE(feed.port);
    feed.port->Control()->SetLogin("n0zlt-9", c.passcode, "ZOLT 4.03");
    if (c.area) feed.port->Control()->SetArea(39.25, 76.5, 50);
    feed.Connect();
    ASSERT_GE(feed.peer, 0);
    EXPECT_EQ(Get(feed.peer, std::string(c.login).size()), c.login) << c.passcode;
  }
}

// The station tells the login every turn: a passcode setting that is no
// number is reported once, without showing it, and logs in receive-only.
TEST(AprsIsLogin, ABadPasscodeIsReportedOnceAndNeverShown) {
  Feed feed;
  for (int turn = 0; turn < 3; ++turn) feed.port->Control()->SetLogin("N0ZLT", "12a45", "ZOLT 4.03");
  EXPECT_EQ(feed.port->TakeNotice(), "Feed passcode setting is not a number: receive only");
  feed.port->Control()->SetLogin("N0ZLT", "12a45", "ZOLT 4.03");
  EXPECT_EQ(feed.port->TakeNotice(), "");
  feed.Connect();
  ASSERT_GE(feed.peer, 0);
  EXPECT_EQ(Get(feed.peer), "user N0ZLT pass -1 vers ZOLT 4.03\r\n");
  EXPECT_EQ(feed.port->LinkStatus().find("12a45"), std::string::npos);
  EXPECT_EQ(feed.port->Description().find("12a45"), std::string::npos);
}

// Without a call pushed in, the login waits for the call the station sets
// through the TNC's command mode, and then uses it.
TEST(AprsIsLogin, WaitsForTheCallTheStationSets) {
  Feed feed;
  feed.Connect();
  ASSERT_GE(feed.peer, 0);
  EXPECT_EQ(Get(feed.peer, 1, 50), "");
  EXPECT_EQ(feed.port->LinkStatus(), "connected, no own call yet");
  EXPECT_EQ(feed.Station("\x03"), "\rcmd:");  // command mode is answered locally
  feed.Station("MYCALL W1XYZ\r");
  feed.Station("conv\r");
  EXPECT_EQ(Get(feed.peer, 36), "user W1XYZ pass -1 vers ZOLT\r\n");
  EXPECT_EQ(feed.port->LinkStatus(), "logging in as W1XYZ");
}

TEST(AprsIsFeed, CommentsAreDroppedAndPacketsBecomeMonitorLines) {
  Feed feed;
  feed.port->Control()->SetLogin("N0ZLT", "", "ZOLT 4.03");
  feed.Connect();
  Get(feed.peer);
  EXPECT_EQ(feed.Answer("# aprsc 2.1.14\r\n# logresp N0ZLT unverified, server T2TEST\r\n",
                        "N0ZLT unverified, receive only"),
            "");
  EXPECT_EQ(feed.port->TakeNotice(), "Feed " + feed.server.Address() + " N0ZLT unverified, receive only");
  const std::string heard = HEARD + "\r" + HEARD + "\r";
  EXPECT_EQ(feed.Answer(HEARD + "\r\n# 22 Dec 2026 20:00:00 GMT T2TEST\r\n" +  // keep-alive
                            "W3ABC>APRS:bin\x01\x02" + "ary\r\n" +             // binary bytes
                            "W3ABC>APRS:" + std::string(APRSIS_MAX_LINE, 'x') + "\r\n" +  // longer than the network carries
                            HEARD + "\n",
                        heard.size()),
            heard);
}

TEST(AprsIsFeed, VerifiedLoginSendsConverseLinesWithTheNetworkHeader) {
  Feed feed;
  feed.port->Control()->SetLogin("N0ZLT", "12345", "ZOLT 4.03");
  feed.Connect();
  Get(feed.peer);
  EXPECT_FALSE(feed.port->CanTransmit());
  // Written before the server answered: held until it does.
  feed.Station("\x03");
  feed.Station("UN ZOLT via RELAY,WIDE\r");
  feed.Station("conv\r");
  feed.Station(">first\r");
  EXPECT_EQ(Get(feed.peer, 1, 50), "");
  feed.Answer("# logresp N0ZLT verified, server T2TEST\r\n", "N0ZLT verified");
  EXPECT_TRUE(feed.port->CanTransmit());
  EXPECT_EQ(feed.port->LinkStatus(), "N0ZLT verified");
  feed.Station(":W3ABC    :hello{1\r");
  EXPECT_EQ(Get(feed.peer), "N0ZLT>ZOLT,TCPIP*:>first\r\nN0ZLT>ZOLT,TCPIP*::W3ABC    :hello{1\r\n");
}

// The station sets its TNC up at start-up, before any server is reached:
// the settings are kept all the same, and its packets go out under its own
// destination. A line written while the link is down goes nowhere.
TEST(AprsIsFeed, SettingsWrittenBeforeTheLinkIsUpAreKept) {
  Feed feed;
  feed.port->Control()->SetLogin("N0ZLT", "12345", "ZOLT 4.03");
  EXPECT_EQ(feed.Station("\x03UN ZOLT via RELAY\rconv\r>while down\r"), "");  // a dead link answers nothing
  feed.Connect();
  Get(feed.peer);
  feed.Answer("# logresp N0ZLT verified, server T2TEST\r\n", "N0ZLT verified");
  feed.Station(">first\r");
  EXPECT_EQ(Get(feed.peer), "N0ZLT>ZOLT,TCPIP*:>first\r\n");
}

// General queries ask every station that hears them: they stay off the
// internet (the operator is told once); other packets go on.
TEST(AprsIsFeed, GeneralQueriesAreNotSent) {
  Feed feed;
  feed.port->Control()->SetLogin("N0ZLT", "12345", "ZOLT 4.03");
  feed.Connect();
  Get(feed.peer);
  feed.Answer("# logresp N0ZLT verified, server T2TEST\r\n", "N0ZLT verified");
  feed.port->TakeNotice();
  feed.Station("\x03UN ZOLT via RELAY\rconv\r?ZOLT?\r?APRS?\r?WX?\r>after\r");
  EXPECT_EQ(Get(feed.peer), "N0ZLT>ZOLT,TCPIP*:>after\r\n");
  EXPECT_EQ(feed.port->TakeNotice(), "Feed: general queries are for the radio, not sent to the internet");
  EXPECT_EQ(feed.port->TakeNotice(), "");
}

// A server that never answers the login is named as such, with the
// packets that waited for the login; each notice is kept until taken, so
// the cause is not replaced by what follows from it.
TEST(AprsIsFeed, AnUnansweredLoginIsToldWithThePacketsItCost) {
  Feed feed;
  feed.port->Control()->SetLogin("N0ZLT", "12a45", "ZOLT 4.03");  // not a number: receive only
  feed.Connect();
  Get(feed.peer);
  feed.Station("\x03UN ZOLT via RELAY\rconv\r>one\r>two\r");
  feed.clock.now += 30;
  Drain(*feed.port, 20);
  EXPECT_EQ(feed.port->TakeNotice(), "Feed passcode setting is not a number: receive only");
  EXPECT_EQ(feed.port->TakeNotice(),
            "Feed " + feed.server.Address() + " did not answer the login of N0ZLT: 2 packets not sent");
  EXPECT_EQ(feed.port->TakeNotice(), "");
  EXPECT_EQ(feed.port->LinkStatus(), "login not answered, retry in 5 s");
  EXPECT_EQ(Get(feed.peer, 1, 50), "");  // nothing went out
}

TEST(AprsIsFeed, ReceiveOnlyLoginRefusesTransmissions) {
  Feed feed;
  feed.LogInUnverified();
  feed.Station(">beacon\r");
  EXPECT_EQ(Get(feed.peer, 1, 50), "");
  EXPECT_FALSE(feed.port->CanTransmit());
  EXPECT_EQ(feed.port->TakeNotice(), "Feed receive-only login: packet not sent");
}

// A dropped connection comes back after 5 s, 10 s, 20 s …; a login the
// server turns away is reported once, and retried only on that back-off.
TEST(AprsIsFeed, DropsBackOffAndARefusedLoginIsReportedOnce) {
  Feed feed;
  feed.LogInUnverified();
  feed.Hangup();
  EXPECT_EQ(feed.port->TakeNotice(), "Feed " + feed.server.Address() + " closed by the server, retry in 5 s");
  EXPECT_EQ(feed.Station("\x03"), "");  // no TNC behind a dead link: no "cmd:"
  feed.clock.now += 4.9;
  feed.Connect(50);
  EXPECT_LT(feed.peer, 0);
  feed.clock.now += 0.1;
  feed.Connect();
  ASSERT_GE(feed.peer, 0);
  EXPECT_EQ(Get(feed.peer), "user N0ZLT pass -1 vers ZOLT 4.03\r\n");
  // A server that hangs up on the login refuses it.
  feed.Hangup();
  EXPECT_EQ(feed.port->TakeNotice(), "Feed " + feed.server.Address() + " refused the login of N0ZLT");
  EXPECT_EQ(feed.port->LinkStatus(), "login refused, retry in 10 s");
  feed.clock.now += 10;
  feed.Connect();
  ASSERT_GE(feed.peer, 0);
  Get(feed.peer);
  feed.Answer("# logresp N0ZLT invalid, server T2TEST\r\n", "login refused, retry in 20 s");
  EXPECT_EQ(feed.port->TakeNotice(), "");  // told once already
  EXPECT_EQ(feed.port->LinkStatus(), "login refused, retry in 20 s");
  feed.clock.now += 19.9;
  feed.Connect(50);
  EXPECT_LT(feed.peer, 0);
}

// Packets the server sent just before it hung up are still heard, then
// the loss is told.
TEST(AprsIsFeed, PacketsBeforeTheServerClosesAreKept) {
  Feed feed;
  feed.LogInUnverified();
  Put(feed.peer, HEARD + "\r\n" + HEARD + "\r\n");
  ::close(feed.peer);
  feed.peer = -1;
  EXPECT_EQ(DrainUntilStatus(*feed.port, "down, retry in 5 s"), HEARD + "\r" + HEARD + "\r");
  EXPECT_EQ(feed.port->TakeNotice(), "Feed " + feed.server.Address() + " closed by the server, retry in 5 s");
}

TEST(AprsIsFeed, ASilentServerIsLeft) {
  Feed feed;
  feed.LogInUnverified();
  feed.clock.now += 119;
  // The keep-alive is in once the link's silence limit has started again.
  Put(feed.peer, "# keepalive\r\n");
  DrainUntil(*feed.port, [&](const std::string&) { return feed.port->SecondsUntilDue() > 60; });
  feed.clock.now += 119;
  Drain(*feed.port, 20);
  EXPECT_EQ(feed.port->TakeNotice(), "");
  feed.clock.now += 1;
  Drain(*feed.port, 20);
  EXPECT_EQ(feed.port->TakeNotice(), "Feed " + feed.server.Address() + " silent, retry in 5 s");
}

TEST(AprsIsFeed, FarMovesAskForANewArea) {
  Feed feed;
  feed.port->Control()->SetLogin("N0ZLT", "", "ZOLT 4.03");
  feed.port->Control()->SetArea(39, 77, 50);
  feed.Connect();
  EXPECT_EQ(Get(feed.peer), "user N0ZLT pass -1 vers ZOLT 4.03 filter r/39.00/-77.00/81\r\n");
  feed.port->Control()->SetArea(39.1, 77.1, 60);  // a small pan
  EXPECT_EQ(Get(feed.peer, 1, 50), "");
  feed.port->Control()->SetArea(40, 77, 50);  // 69 miles north
  EXPECT_EQ(Get(feed.peer), "#filter r/40.00/-77.00/81\r\n");
  feed.port->Control()->SetArea(40, 77, 200);  // zoomed out
  EXPECT_EQ(Get(feed.peer), "#filter r/40.00/-77.00/322\r\n");
}
