#include "transmit/TncLink.h"

#include <gtest/gtest.h>

#include <string>

#include "app/DemoStation.h"
#include "app/MainLoop.h"
#include "core/Facade.h"
#include "core/TablesDump.h"
#include "platform/Headless.h"
#include "transmit/Housekeeping.h"

using namespace zolt;

namespace {

struct TncRig {
  HeadlessPlatform hp;
  Station st{hp};
  TncRig() {
    hp.SetClock(6, 15, 2024, 12, 0, 0);
    BuildOwnStation(st, "N0ZLT");
  }
};

}  // namespace

// What the TNC prints while the station waits for its answer: heard packets
// are passed over and left in the receive buffer, ahead of what follows the
// answer; the TNC's own lines are the answer, whatever they hold.
TEST(TncAnswer, HeardPacketsAreNoAnswer) {
  struct Case {
    const char* what;
    const char* bytes;
    const char* answer;
    const char* left;
  } const cases[] = {
      {"a packet before the answer", "W1ABC>APRS,WIDE2-1:!3900.00N/07700.00W-x\rMYCALL was NOCALL\r",
       "MYCALL was NOCALL", "W1ABC>APRS,WIDE2-1:!3900.00N/07700.00W-x\r"},
      {"packets before and after it, each after a line feed",
       "\nW1ABC>APRS:>one\r\nW2DEF>WIDE2-1*>APRS:>two\r\nMYCALL was NOCALL\r\nW3GHI>APRS:>three\r",
       "MYCALL was NOCALL", "\nW1ABC>APRS:>one\r\nW2DEF>WIDE2-1*>APRS:>two\r\nW3GHI>APRS:>three\r"},
      {"a packet printed onto the prompt", "cmd:W1ABC>APRS:>glued\r", "cmd:", "cmd:W1ABC>APRS:>glued\r"},
      {"an answer holding > and :", "BTEXT was @151200/3858.50N/07629.50W>Home: x\r",
       "BTEXT was @151200/3858.50N/07629.50W>Home: x", ""},
      {"a bare prompt after a packet, without its CR", "W1ABC>APRS:>one\rcmd:", "cmd:", "W1ABC>APRS:>one\r"},
  };
  for (const Case& c : cases) {
    TncRig r;
    r.hp.Line(1).pending = c.bytes;
    EXPECT_EQ(ReadTncAnswer(r.st), c.answer) << c.what;
    EXPECT_EQ(r.st.rx.rxBuffer, c.left) << c.what;
  }
}

// The beacon's command-mode excursion with packets heard in the middle of
// the TNC's answers: the prompt is recognised and the packets reach the
// tables on the next turn of the loop, although no further byte comes.
TEST(TncAnswer, PacketsHeardDuringTheBeaconAreProcessedAfterIt) {
  TncRig r;
  r.hp.Line(1).pending =
      "\r\nW1ABC>APRS,WIDE2-1:!3900.00N/07700.00W-Heard mid-answer\r\ncmd:"
      "\rcmd:W2DEF>APRS:!3901.00N/07701.00W-Glued to the prompt\r\ncmd:";
  r.st.lastCommand = "T";  // the operator's T: the beacon goes now
  SendBeacon(r.st);
  EXPECT_EQ(Scr(r.st).TextRow(1).find("not respondng"), std::string::npos);
  MainLoopTurn(r.st);
  std::string tables = DumpTables(r.st);
  EXPECT_NE(tables.find("W1ABC"), std::string::npos);
  EXPECT_NE(tables.find("W2DEF"), std::string::npos);
  EXPECT_EQ(tables.find("cmd:W2DEF"), std::string::npos);
}
