// The station with the internet feed beside its TNC, against a stand-in
// server and a radio that records the frames it is given: what the radio
// hears reaches the server by the gateway's rules, the feed's messages reach
// the air, one packet heard both ways is taken once, the digipeater falls
// back while the feed is down, and without the settings nothing of it runs.
#include <gtest/gtest.h>

#include <deque>

#include "../platform/NetTestSupport.h"
#include "app/DemoStation.h"
#include "app/DeviceKinds.h"
#include "app/MainLoop.h"
#include "app/NetDevices.h"
#include "app/WindowTitle.h"
#include "core/Facade.h"
#include "core/Settings.h"
#include "core/TablesDump.h"
#include "core/TextRows.h"
#include "links/LinkControl.h"
#include "platform/Headless.h"
#include "receive/Gateway.h"
#include "transmit/TncLink.h"
#include "ui/HandleKey.h"
#include "ui/HelpScreens.h"
#include "ui/ListScreens.h"

using namespace zolt;
using namespace zolt::nettest;

namespace {

// A TNC that puts whole frames on the air as a KISS modem does: what the
// test lets it hear goes to the station as monitor lines, the frames it is
// given are kept.
class RecordingRadio : public SerialPort, public LinkControl {
 public:
  int Write(std::string_view bytes) override {
    written += bytes;
    return 0;
  }
  LinkControl* Control() override { return this; }
  bool KeepsOwnBeacon() const override { return false; }
  bool SendsWholeFrames() const override { return true; }
  bool TransmitFrame(std::string_view text) override {
    frames.emplace_back(text);
    return true;
  }
  void Hear(const std::string& line) { toStation += line + "\r"; }
  std::string written;
  std::vector<std::string> frames;

 protected:
  int ReadAvailable(std::string& out) override {
    out += toStation;
    toStation.clear();
    return 0;
  }

 private:
  std::string toStation;
};

using Settings = std::vector<std::pair<std::string, std::string>>;

struct GatewayStation {
  Listener server;
  HeadlessPlatform hp;
  Station st{hp};
  RecordingRadio* radio = nullptr;
  int peer = -1;
  std::string received;  // what the server has read from the station

  explicit GatewayStation(const Settings& settings, bool withFeed = true) {
    hp.SetClock(12, 22, 2026, 20, 0, 0);
    BuildOwnStation(st, "N0ZLT");
    st.beaconsOnly = false;
    st.tx.modernTx = true;
    auto r = std::make_unique<RecordingRadio>();
    radio = r.get();
    hp.AttachPort(1, std::move(r));
    SetSetting(st, "passcode", "12345");
    if (withFeed) SetSetting(st, "feed", "aprsis:" + server.Address());
    for (const auto& [name, value] : settings) SetSetting(st, name, value);
    OpenGateway(st);
  }
  ~GatewayStation() {
    if (peer >= 0) ::close(peer);
  }
  void Turns(int n = 3) {
    for (int i = 0; i < n; ++i) MainLoopTurn(st);
  }
  void RunUntil(const std::function<bool()>& done) {
    Eventually([&] {
      MainLoopTurn(st);
      return done();
    });
  }
  // Connected and logged in; verified or not.
  void LogIn(bool verified = true) {
    RunUntil([&] { return FeedPort()->LinkStatus() == "logging in as N0ZLT"; });
    peer = server.Accept();
    ASSERT_GE(peer, 0);
    received += Get(peer);
    Put(peer, std::string("# logresp N0ZLT ") + (verified ? "verified" : "unverified") + ", server T2TEST\r\n");
    RunUntil([&] { return FeedPort()->LinkStatus().find("verified") != std::string::npos; });
  }
  SerialPort* FeedPort() { return hp.Port(FEED_CHANNEL); }
  // Waits until the server has been sent `text` (or a while has passed).
  bool ServerGot(const std::string& text) {
    return Eventually([&] {
      MainLoopTurn(st);
      received += Get(peer, 1 << 16, 20);
      return received.find(text) != std::string::npos;
    }, 1500);
  }
  void FromFeed(const std::string& line) {
    long before = st.feed.linesRead;
    Put(peer, line + "\r\n");
    RunUntil([&] { return st.feed.linesRead > before; });
  }
  void FromRadio(const std::string& line) {
    radio->Hear(line);
    Turns();
  }
  int HeardCount(const std::string& call) {
    for (int i = 1; i <= st.latestCount; ++i)
      if (st.LatestList[i].Cols(1, 9) == FitWidth(call, 9)) return st.LatestList[i].heard[st.hourSlot];
    return 0;
  }
};

TEST(GatewayStation, RadioPacketsReachTheServerByTheRules) {
  GatewayStation g(Settings{{"igate", "rx"}});
  g.LogIn();
  EXPECT_EQ(g.received.find("12345", g.received.find("\r\n")), std::string::npos);
  g.FromRadio("K1NOG>APRS,NOGATE:>stays here");
  g.FromRadio("K1TPI>APRS,WIDE1-1:}W9XYZ>APRS,TCPIP,K1TPI*:>came from the net");
  g.FromRadio("W3ABC>APRS,WIDE1-1:>hello from the radio");
  ASSERT_TRUE(g.ServerGot("W3ABC>APRS,WIDE1-1,qAR,N0ZLT:>hello from the radio\r\n")) << g.received;
  EXPECT_EQ(g.received.find("K1NOG"), std::string::npos) << g.received;
  EXPECT_EQ(g.received.find("W9XYZ"), std::string::npos) << g.received;
  EXPECT_EQ(g.st.feed.gw.counts.toFeed, 1);
  // Heard on the radio: the lists say so.
  ShowLatestScreen(g.st);
  bool marked = false;
  for (int row = 6; row <= 22; ++row) marked |= Scr(g.st).TextRow(row).rfind("W3ABC    r", 0) == 0;
  EXPECT_TRUE(marked);
  EXPECT_NE(DumpTables(g.st).find("\nL 4 W3ABC radio\n"), std::string::npos) << DumpTables(g.st);
}

TEST(GatewayStation, NothingIsGatedUnderAnUnverifiedLogin) {
  GatewayStation g(Settings{{"igate", "full"}, {"feed.own", "on"}});
  g.LogIn(false);
  g.FromRadio("W3ABC>APRS:>hello from the radio");
  g.FromFeed("W9XYZ>APRS,TCPIP*,qAC,T2TEST::W3ABC    :for you{1");
  EXPECT_FALSE(g.ServerGot("W3ABC>"));
  EXPECT_TRUE(g.radio->frames.empty());
  EXPECT_EQ(g.st.feed.gw.counts.toFeed, 0);
}

TEST(GatewayStation, FeedMessagesForStationsHeardHereGoOnTheAirInThirdPartyForm) {
  GatewayStation g(Settings{{"igate", "full"}, {"igate.path", "WIDE1-1,WIDE2-1"}});
  g.LogIn();
  g.FromRadio("W3ABC>APRS:>here on the radio");
  g.FromFeed("W9XYZ>APRS,TCPIP*,qAC,T2TEST::W3ABC    :for you{1");
  g.FromFeed("W9XYZ>APRS,TCPIP*,qAC,T2TEST:!3900.00N/07700.00W-sender");
  g.FromFeed("W8NOT>APRS,TCPIP*,qAC,T2TEST::K9FAR    :not heard here");
  ASSERT_EQ(g.radio->frames.size(), 2u);
  EXPECT_EQ(g.radio->frames[0], "N0ZLT>APZ403,WIDE1-1,WIDE2-1:}W9XYZ>APRS,TCPIP,N0ZLT*::W3ABC    :for you{1");
  EXPECT_EQ(g.radio->frames[1], "N0ZLT>APZ403,WIDE1-1,WIDE2-1:}W9XYZ>APRS,TCPIP,N0ZLT*:!3900.00N/07700.00W-sender");
  // The feed's stations are on the lists too, marked as heard there.
  EXPECT_EQ(HeardWhere(g.st, "W9XYZ"), HeardVia::Feed);
  g.hp.PressKey("Z");
  HandleKey(g.st);
  // Behind the link's own notices, each held for a moment.
  for (int i = 0; i < 10; ++i) {
    g.hp.Advance(LINK_NOTICE_HOLD);
    g.Turns(1);
  }
  EXPECT_NE(Scr(g.st).TextRow(25).find("Gated 1 to feed, 2 to radio (0 held back), 0 digipeated"), std::string::npos)
      << Scr(g.st).TextRow(25);
}

TEST(GatewayStation, OnePacketHeardBothWaysIsTakenOnce) {
  GatewayStation g(Settings{});
  g.LogIn();
  g.FromRadio("W3ABC>APRS,WIDE1-1:>twice");
  g.FromFeed("W3ABC>APRS,WIDE1-1,qAR,K1GW:>twice");
  EXPECT_EQ(g.HeardCount("W3ABC"), 1);
  EXPECT_EQ(HeardWhere(g.st, "W3ABC"), HeardVia::Both);
  g.FromFeed("K2DEF>APRS,TCPIP*:>feed first");
  g.FromRadio("K2DEF>APRS,WIDE1*:>feed first");
  EXPECT_EQ(g.HeardCount("K2DEF"), 1);
  EXPECT_EQ(HeardWhere(g.st, "K2DEF"), HeardVia::Both);
  // A new text is a new packet.
  g.FromRadio("K2DEF>APRS:>again");
  EXPECT_EQ(g.HeardCount("K2DEF"), 2);
  EXPECT_EQ(HeardWhere(g.st, "K2DEF"), HeardVia::Radio);
}

TEST(GatewayStation, FallbackDigipeatsOnlyWhileTheFeedIsDown) {
  GatewayStation g(Settings{{"digi", "fallback"}});
  g.LogIn();
  g.FromRadio("W3ABC>APRS,WIDE1-1,WIDE2-1:>feed is up");
  EXPECT_TRUE(g.radio->frames.empty());
  ::close(g.peer);
  g.peer = -1;
  g.RunUntil([&] { return !g.FeedPort()->CanTransmit(); });
  g.FromRadio("W3ABC>APRS,WIDE1-1,WIDE2-1:>feed is down");
  g.FromRadio("N0ZLT>APRS,WIDE1-1:>own");
  g.FromRadio("K1XYZ>APRS,N0ZLT*,WIDE1-1:>already repeated here");
  ASSERT_EQ(g.radio->frames.size(), 1u);
  EXPECT_EQ(g.radio->frames[0], "W3ABC>APRS,N0ZLT*,WIDE2-1:>feed is down");
}

// A TNC in text mode, the in-memory line or the simulated TNC, sends only
// its own converse lines: the digipeater's frame is not written as one of
// them, nothing is counted, and the operator is told why.
TEST(GatewayStation, ATncInTextModeIsNotAskedForWholeFrames) {
  const char* const devices[] = {"", "sim"};
  for (const char* device : devices) {
    GatewayStation g(Settings{{"digi", "fillin"}}, false);
    g.hp.ClosePort(1);
    g.hp.namedDevice[1] = device;
    AddDeviceKinds(g.st);
    OpenPort(g.st, 1, "COM1:9600,N,8,1");
    g.hp.Deliver(1, "W3ABC>APRS,WIDE1-1:>fill me in\r");
    g.Turns();
    EXPECT_EQ(g.hp.Line(1).sent.find("W3ABC"), std::string::npos) << device;
    EXPECT_EQ(g.st.feed.gw.counts.digipeated, 0) << device;
    EXPECT_NE(Scr(g.st).TextRow(25).find("needs a KISS TNC"), std::string::npos) << device << ": " << Scr(g.st).TextRow(25);
  }
}

TEST(GatewayStation, OwnPacketsGoToAVerifiedFeedWhenAsked) {
  GatewayStation g(Settings{{"feed.own", "on"}});
  g.LogIn();
  // Every own packet (beacon, position, object, message) goes out through this.
  TransmitLine(g.st, ">on the air and the feed");
  EXPECT_TRUE(g.ServerGot("N0ZLT>APZ403,TCPIP*:>on the air and the feed\r\n")) << g.received;
  EXPECT_NE(g.radio->written.find(">on the air and the feed\r"), std::string::npos);
  // A general query is for the radio only.
  TransmitLine(g.st, "?APRS?");
  EXPECT_FALSE(g.ServerGot("?APRS?"));
}

TEST(GatewayStation, InformationScreenAndTitleShowBothLinks) {
  GatewayStation g(Settings{});
  g.LogIn();
  ShowInfoScreen(g.st);
  std::string row = Scr(g.st).TextRow(21);
  EXPECT_NE(row.find("COM1: serial"), std::string::npos) << row;
  EXPECT_NE(row.find("FEED: N0ZLT verified"), std::string::npos) << row;
  EXPECT_NE(WindowTitle(g.st).find("feed: N0ZLT verified"), std::string::npos) << WindowTitle(g.st);
  for (int r = 1; r <= 25; ++r) EXPECT_EQ(Scr(g.st).TextRow(r).find("12345"), std::string::npos);
  EXPECT_EQ(DumpTables(g.st, TablesDetail::All).find("12345"), std::string::npos);
}

TEST(GatewayStation, WithoutSettingsOrWithModernOffNothingRuns) {
  {
    GatewayStation g(Settings{}, false);
    EXPECT_FALSE(g.st.feed.open);
    EXPECT_EQ(g.hp.Port(FEED_CHANNEL), nullptr);
    g.FromRadio("W3ABC>APRS,WIDE1-1:>hello");
    EXPECT_TRUE(g.radio->frames.empty());
    EXPECT_EQ(DumpTables(g.st).find("# gateway"), std::string::npos);
    EXPECT_EQ(WindowTitle(g.st).find("feed"), std::string::npos);
  }
  {
    HeadlessPlatform hp;
    Station st(hp);
    st.rx.modern = false;
    SetSetting(st, "feed", "aprsis:127.0.0.1:1");
    SetSetting(st, "digi", "fillin");
    OpenGateway(st);
    EXPECT_FALSE(st.feed.open);
    EXPECT_EQ(st.feed.digi, DigiMode::Off);
    EXPECT_EQ(hp.Port(FEED_CHANNEL), nullptr);
  }
}

}  // namespace
