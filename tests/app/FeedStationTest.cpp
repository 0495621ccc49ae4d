// The station on an internet feed instead of a TNC, against a stand-in
// server: the login carries the own call, the passcode setting and the map
// area; the server's packets reach the station tables; the link's state
// shows on the status line and the information screen.
#include <gtest/gtest.h>

#include "../platform/NetTestSupport.h"
#include "app/DemoStation.h"
#include "app/MainLoop.h"
#include "core/Facade.h"
#include "core/Settings.h"
#include "links/AprsIsPort.h"
#include "platform/Headless.h"
#include "transmit/Housekeeping.h"
#include "ui/HelpScreens.h"

using namespace zolt;
using namespace zolt::nettest;

namespace {

std::string TextRow(Station& st, int row) { return Scr(st).TextRow(row); }

// Runs the station's loop until `done` holds: the feed's bytes come through
// the link's reader thread, so the test waits for what they do, not for a time.
void RunUntil(Station& st, const std::function<bool()>& done) {
  Eventually([&] {
    MainLoopTurn(st);
    return done();
  });
}

// Runs the station until its feed has sent the login.
void RunUntilLoggingIn(Station& st) {
  RunUntil(st, [&] { return st.io().Port(1)->LinkStatus() == "logging in as N0ZLT"; });
}

}  // namespace

TEST(FeedStation, LogsInWithTheSettingsAndTakesThePacketsIn) {
  Listener server;
  HeadlessPlatform hp;
  Station st(hp);
  hp.SetClock(12, 22, 2026, 20, 0, 0);
  BuildOwnStation(st, "N0ZLT");
  st.beaconsOnly = false;
  st.mapView.centreLat = 39;
  st.mapView.centreLon = 77;
  st.mapView.range = 50;
  SetSetting(st, "passcode", "12345");
  hp.AttachPort(1, OpenAprsIs(server.Address()));

  RunUntilLoggingIn(st);
  int peer = server.Accept();
  ASSERT_GE(peer, 0);
  EXPECT_EQ(Get(peer), "user N0ZLT pass 12345 vers ZOLT 4.03 filter r/39.00/-77.00/81\r\n");
  Put(peer, "# aprsc 2.1.14\r\n# logresp N0ZLT verified, server T2TEST\r\n");
  RunUntil(st, [&] { return TextRow(st, 25).find("N0ZLT verified") != std::string::npos; });
  std::string status = TextRow(st, 25);
  EXPECT_NE(status.find("Feed " + server.Address() + " N0ZLT verified"), std::string::npos) << status;
  EXPECT_EQ(status.find("12345"), std::string::npos);  // the passcode is never shown

  Put(peer, "W3ABC>APRS,TCPIP*,qAC,T2TEST:!3900.00N/07700.00W-Test\r\n");
  auto heard = [&] {
    bool found = false;
    for (int i = 1; i <= st.positCount; ++i) found |= st.PositList[i].Cols(1, 9) == "W3ABC    ";
    return found;
  };
  RunUntil(st, heard);
  EXPECT_TRUE(heard()) << "the feed's packet did not reach the position list";

  ShowInfoScreen(st);
  std::string ports = TextRow(st, 21);
  EXPECT_NE(ports.find("COM1: aprsis, N0ZLT verified"), std::string::npos) << ports;
  EXPECT_NE(ports.find("COM2: not open"), std::string::npos) << ports;
  ::close(peer);
}

// Logged in for reception only, the station's timers still run but the box
// says nothing will go out.
TEST(FeedStation, TheToGoBoxSaysAReceiveOnlyLoginRefusesTransmissions) {
  Listener server;
  HeadlessPlatform hp;
  Station st(hp);
  hp.SetClock(12, 22, 2026, 20, 0, 0);
  BuildOwnStation(st, "N0ZLT");
  st.transmitEnabled = true;
  hp.AttachPort(1, OpenAprsIs(server.Address()));
  RunUntilLoggingIn(st);
  int peer = server.Accept();
  ASSERT_GE(peer, 0);
  Get(peer);
  Put(peer, "# logresp N0ZLT unverified, server T2TEST\r\n");
  RunUntil(st, [&] { return st.io().Port(1)->LinkStatus() == "N0ZLT unverified, receive only"; });
  ShowToGo(st);
  EXPECT_EQ(TextRow(st, 1).substr(59, 6), " NoTx:") << TextRow(st, 1);
  st.transmitEnabled = false;
  ShowToGo(st);
  EXPECT_EQ(TextRow(st, 1).substr(59, 6), " OFF! ");
  ::close(peer);
}
