/*
 * Follows received bytes on their way to a packet: ReadMonitorLine cuts them at carriage returns,
 * HandleMonitorLines works off complete lines and fills the status line, and ParseHeader accepts
 * or refuses a line by its header. A refused line leaves its reason in the status. The header
 * tests call ParseHeader directly, so they must set monitorLine, lineLength and rxStatus
 * themselves.
 */
#include "core/TextRows.h"
#include "receive/MonitorLines.h"

#include <gtest/gtest.h>

#include "ReceiveRig.h"
#include "app/MainLoop.h"

using namespace zolt;
using zolt::testing::ReceiveRig;

TEST(ParseHeader, AcceptsAndRefusesByTheRules) {
  struct Case {
    const char* line;
    bool aea, beaconsOnly;
    bool accepted;
    const char* status;  // "" when accepted
    const char* fromCall;
    const char* destPrefix;
  };
  // Calls of 2 and 10 characters are refused and 9 is accepted; a text of 2 characters is refused
  // and 3 is enough. With aeaTnc set the last address of the chain is the destination (ZO),
  // otherwise the first (RE), which is refused while beaconsOnly is on.
  const Case cases[] = {
      {"AB>BEACON:hello there", false, true, false, "No>:", "", ""},
      {"ABCDEFGHIJ>BEACON:hello", false, true, false, "No>:", "", ""},
      {"ABCDEFGHI>BEACON:hello", false, true, true, "", "ABCDEFGHI", "BE"},
      {"ABCDE*>BEACON:hello", false, true, true, "", "ABCDE", "BE"},
      {"N0ZLT>BEACON:my own echo", false, true, false, "My:", "N0ZLT", ""},
      {"K3ABC>BEACON:hi", false, true, false, "Hdr?", "K3ABC", ""},
      {"K3ABC>BEACON:hi!", false, true, true, "", "K3ABC", "BE"},
      {"K3ABC>BEACON,WIDE no colon at all", false, true, false, "Hdr?", "K3ABC", ""},
      {"NOCALL>RELAY*>WIDE>ZOLT:hello", true, true, true, "", "NOCALL", "ZO"},
      {"NOCALL>RELAY*>WIDE>ZOLT:hello", false, true, false, "To?:", "NOCALL", "RE"},
      {"NOCALL>RELAY*>WIDE>ZOLT:hello", false, false, true, "", "NOCALL", "RE"},
      {"K3ABC>APRS:hello", false, true, false, "To?:", "K3ABC", "AP"},
      {"K3ABC>CQ:hello", false, true, true, "", "K3ABC", "CQ"},
      {"K3ABC>ID:hello", false, true, true, "", "K3ABC", "ID"},
      {"K3ABC>SKYWARN:hello", false, true, true, "", "K3ABC", "SK"},
  };
  for (const Case& c : cases) {
    ReceiveRig r;
    r.st.aeaTnc = c.aea;
    r.st.beaconsOnly = c.beaconsOnly;
    r.st.rx.rxStatus = "Hrd:";
    r.st.rx.monitorLine = c.line;
    r.st.rx.lineLength = Length(c.line);
    ParseHeader(r.st);
    EXPECT_EQ(r.st.rx.accepted, c.accepted) << c.line;
    EXPECT_EQ(r.Status(), c.accepted ? "Hrd:" : c.status) << c.line;
    // An empty expectation means the field is not checked for this case.
    if (*c.fromCall) {
      EXPECT_EQ(r.st.rx.fromCall, c.fromCall) << c.line;
    }
    if (*c.destPrefix) {
      EXPECT_EQ(r.st.rx.destPrefix, c.destPrefix) << c.line;
    }
  }
}

TEST(ParseHeader, DgpsLineLightsTheBannerAndNeedsItsPoint) {
  ReceiveRig r;
  std::string text = "1234567890123456789.rest";  // "." is text character 20
  // The second text has a digit where the first has its point, so that one character decides
  // whether the line is accepted.
  for (bool point : {true, false}) {
    std::string line = "WA3DGP>DGPS:" + (point ? text : std::string("12345678901234567890rest"));
    r.st.rx.monitorLine = line;
    r.st.rx.lineLength = Length(line);
    r.st.rx.rxStatus = "Hrd:";
    r.st.beaconsOnly = true;
    ParseHeader(r.st);
    EXPECT_EQ(r.st.rx.accepted, point);
    EXPECT_EQ(r.st.io().screen.TextRow(1).substr(59, 20), " DGPS ACTIVE ON FREQ");
  }
}

TEST(HandleMonitorLines, LengthLimitsAndTheStatusLine) {
  struct Case {
    std::string line;
    const char* status;
    bool shown;
  };
  std::string head = "K3ABC>BEACON:";
  // The header has 13 characters, so the fill brings the first two lines to exactly 128 and 129.
  const Case cases[] = {
      {head + std::string(128 - 13, 'x'), "New:", true},   // exactly 128
      {head + std::string(129 - 13, 'x'), "Long", true},   // 129
      {"K3ABC>BE:abc", "New:", false},                     // 12 characters: never shown
      {"cmd:" + head + "after the prompt", "New:", true},  // prefix removed
  };
  for (const Case& c : cases) {
    ReceiveRig r;
    r.Line(c.line);
    EXPECT_EQ(r.Status().substr(0, 4), c.status) << c.line;
    std::string row25 = r.st.io().screen.TextRow(25);
    if (c.shown) {
      EXPECT_EQ(row25.substr(0, 4), std::string(c.status).substr(0, 4)) << c.line;
    } else {
      EXPECT_EQ(row25, std::string(80, ' ')) << c.line;
    }
  }
  ReceiveRig r;
  r.Line("cmd:K3ABC>BEACON:after the prompt");
  EXPECT_EQ(r.Latest(1), "K3ABC     151200 after the prompt");
  // The monitor line starts on row 25 right after the four status characters.
  EXPECT_EQ(r.st.io().screen.TextRow(25).substr(4, 30), "K3ABC>BEACON:after the prompt ");
}

TEST(HandleMonitorLines, StatusLineStaysPutWhileHookedOrRawOrBorders) {
  // One flag is set per round, so each has to keep the row blank by itself.
  for (int which = 0; which < 3; ++which) {
    ReceiveRig r;
    r.st.hooked = which == 0;
    r.st.showRawLines = which == 1;
    r.st.map.bordersShown = which == 2;
    r.Line("K3ABC>BEACON:a beacon text of some length");
    EXPECT_EQ(r.st.io().screen.TextRow(25), std::string(80, ' ')) << which;
  }
}

TEST(ReadMonitorLine, CutsAtCarriageReturnsAndTimesOut) {
  ReceiveRig r;
  // Control characters before the first line are dropped. The last piece has no carriage return,
  // so it is handed over after the wait and the buffer is left empty.
  r.hp.Deliver(1, "\n\x01line one\rline two\rpartial");
  EXPECT_EQ(ReadMonitorLine(r.st), "line one");
  EXPECT_EQ(ReadMonitorLine(r.st), "line two");
  float before = SecondsSinceMidnight(r.st);
  EXPECT_EQ(ReadMonitorLine(r.st), "partial");  // after the 1-second time-out
  EXPECT_GE(SecondsSinceMidnight(r.st) - before, 1.0f);
  EXPECT_EQ(r.st.rx.rxBuffer, "");
}

TEST(HandleMonitorLines, WorksOffCompleteLinesAndKeepsAPartialOne) {
  ReceiveRig r;
  r.hp.Deliver(1, "K3ABC>BEACON:one\rW3XYZ>BEACON:two\rN4DEF>BEACON:thr");
  EXPECT_TRUE(HandleMonitorLines(r.st));
  EXPECT_EQ(r.st.latestCount, 2);
  // The piece without a carriage return stays in the buffer, and the next bytes complete it: "thr"
  // and "ee" give three.
  EXPECT_EQ(r.st.rx.rxBuffer, "N4DEF>BEACON:thr");
  r.hp.Deliver(1, "ee and more\r");
  HandleMonitorLines(r.st);
  EXPECT_EQ(r.Latest(3), "N4DEF     151200 three and more");
}

TEST(MainLoop, ShortLinesWaitAndAnAbsentTncIsNeverRead) {
  ReceiveRig r;
  // Nine bytes are too few for a turn to start reading, so they stay on the port until more
  // arrive.
  r.hp.Deliver(1, "A>B:cdefg");  // 9 bytes
  MainLoopTurn(r.st);
  EXPECT_EQ(r.st.io().Port(1)->Waiting(), 9u);
  r.hp.Deliver(1, "\rK3ABC>BEACON:hello there\r");
  MainLoopTurn(r.st);
  EXPECT_EQ(r.st.io().Port(1)->Waiting(), 0u);
  EXPECT_EQ(r.Latest(1), "K3ABC     151200 hello there");

  ReceiveRig off;
  off.st.tncPresent = false;
  off.hp.Deliver(1, "K3ABC>BEACON:hello there\r");
  MainLoopTurn(off.st);
  EXPECT_EQ(off.st.latestCount, 0);
}

TEST(HandleMonitorLines, ConnectNoticeSoundsThreeRounds) {
  ReceiveRig r;
  r.hp.Deliver(1, "*** CONNECTED to K3ABC\r");
  HandleMonitorLines(r.st);
  const auto& tones = r.hp.Tones();
  // Three rounds of three tones; index 8 is the last tone of the last round.
  ASSERT_EQ(tones.size(), 9u);
  EXPECT_EQ(tones[0].frequency, 200);
  EXPECT_EQ(tones[1].frequency, 700);
  EXPECT_EQ(tones[8].frequency, 1500);
  EXPECT_EQ(tones[8].ticks, 3);
}

TEST(FlushTncInput, EmptiesBufferAndPort) {
  ReceiveRig r;
  // Input can wait in two places, the station's buffer and the port. Clearing just one would leave
  // part of a line to run into the next.
  r.st.rx.rxBuffer = "half a li";
  r.hp.Deliver(1, "more bytes\r");
  FlushTncInput(r.st);
  EXPECT_EQ(r.st.rx.rxBuffer, "");
  EXPECT_EQ(BytesWaiting(r.st, 1), 0);
}
