/*
 * Runs the transmit timers on a virtual clock and checks what reaches the TNC line, when it goes
 * out and how the periods grow. TxRig holds the station; a test either lets Run tick Housekeeping
 * as the main loop would, or advances the clock and calls one sender directly. Timers are kept in
 * seconds since midnight, as a next-due time and a period for the beacon, the position, each
 * object and each message. An unforced copy lengthens its period up to a ceiling, a changed
 * position shortens it again, and the T command sends without touching the periods.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/DemoStation.h"
#include "core/Facade.h"
#include "core/Tables.h"
#include "platform/Headless.h"
#include "transmit/Housekeeping.h"
#include "transmit/Messages.h"
#include "transmit/PacketTexts.h"

using namespace zolt;

namespace {

// A station on the virtual clock with a TNC that answers nothing.
struct TxRig {
  HeadlessPlatform hp;
  Station st{hp};
  explicit TxRig(int hour = 12) {
    hp.SetClock(6, 15, 2024, hour, 0, 0);
    BuildOwnStation(st, "N0ZLT");
    st.tx.modernTx = false;  // the older formats, whose texts these cases hold
    // The row must be in place before StartTransmitTimers, since the first SendPosition compares
    // with the text known at start-up. A test that replaces the row later sets lastPositSent
    // itself, or the new text would count as a change.
    st.PositList[0] = "N0ZLT     151200 @151200/3858.50N/07629.50W-Home";
    StartTransmitTimers(st);
  }
  float Now() { return SecondsSinceMidnight(st); }
  std::string Sent() { return hp.Line(1).sent; }
  int Count(const std::string& what) {
    int n = 0;
    for (std::size_t at = Sent().find(what); at != std::string::npos; at = Sent().find(what, at + 1)) ++n;
    return n;
  }
  // The main loop's tick, run for `seconds` of the clock.
  void Run(double seconds) {
    // The end is measured on Epoch because Now falls back to zero at midnight. Waits for the
    // silent TNC also move the clock inside Housekeeping, so counting quarter-second steps would
    // run too long.
    double end = hp.Epoch() + seconds;
    while (hp.Epoch() < end) {
      if (std::fabs(Now() - st.lastTick) > 5) Housekeeping(st);
      hp.Advance(0.25);
    }
  }
  void AddObject(const std::string& name, char kind) {
    AddPosit(st, StationKey(name));
    auto r = static_cast<std::size_t>(st.positCount);
    // Nine characters of name and eight of time put the kind in column 18: '+' for an own object,
    // '*' for one heard from others.
    st.PositList[r] = FitWidth(name, 9) + " 151200 " + std::string(1, kind) + "151200/3859.00N/07630.00W+Aid station";
    st.PositList[r].txPeriod = 5;
    st.PositList[r].nextTx = Now();
  }
};

}  // namespace

// Each kind's period after successive unforced copies, up to its ceiling.
TEST(Scheduler, PeriodsDecayToTheirCeilings) {
  struct Case {
    const char* kind;
    std::vector<float> periods;
  };
  // Beacon and position go from p to 2p + 2, objects and messages to 1.5p + 2. A beacon at 8 gives
  // 18, then 38; an object at 5 gives 9.5, then 16.25. The ceilings are 900, 750, 600 and 750: a
  // beacon at 638 would reach 1278 and is held at 900. The position list begins with 8 because the
  // changed text restarts it before it decays.
  const Case cases[] = {
      {"beacon", {18, 38, 78, 158, 318, 638, 900, 900}},
      {"position", {8, 18, 38, 78, 158, 318, 638, 750, 750}},
      {"object", {9.5f, 16.25f, 26.375f, 41.5625f, 64.34375f, 98.515625f, 149.77344f, 226.66016f, 341.99023f,
                  514.98535f, 600, 600}},
      {"message", {14, 23, 36.5f, 56.75f, 87.125f, 132.6875f, 201.03125f, 303.54688f, 457.32031f, 687.98047f, 750}},
  };
  for (const Case& c : cases) {
    TxRig r;
    std::string kind = c.kind;
    if (kind == "beacon") r.st.tx.beaconTxPeriod = 8;
    if (kind == "object") r.AddObject("AID1", '+');
    if (kind == "message") {
      r.st.outCount = 1;
      r.st.OutMessages[1].line = "KA1BCD   :hello{1";
      r.st.OutMessages[1].txPeriod = 8;
    }
    // The position changes once; later copies carry the same text.
    if (kind == "position") r.st.PositList[0].PutAt(26, 8, "3900.00N");
    std::vector<float> seen;
    for (std::size_t i = 0; i < c.periods.size(); ++i) {
      // More than the longest ceiling of 900 s, so each call really sends and the period moves one
      // step per pass.
      r.hp.Advance(1000);  // every timer is due
      if (kind == "beacon") { SendBeacon(r.st); seen.push_back(r.st.tx.beaconTxPeriod); }
      if (kind == "position") { SendPosition(r.st); seen.push_back(r.st.tx.positTxPeriod); }
      if (kind == "object") { SendObjects(r.st); seen.push_back(r.st.PositList[1].txPeriod); }
      if (kind == "message") { SendMessages(r.st); seen.push_back(r.st.OutMessages[1].txPeriod); }
    }
    ASSERT_EQ(seen.size(), c.periods.size());
    for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_FLOAT_EQ(seen[i], c.periods[i]) << c.kind << " copy " << i + 1;
  }
}

// From start-up with nothing changed: beacon 2 s in, then after 242, 486
// and 900 s; position 2 s in, then 62, 126, 254, 510, 750 s; each on the
// next five-second tick.
TEST(Scheduler, StartUpSequenceOnTheTick) {
  TxRig r;
  float start = r.Now();
  std::vector<float> beacons, posits;
  std::string seen;
  // At least 2400 s in quarter-second steps. The longest sequence, the position's, needs about
  // 1702 s of periods plus ticks and TNC waits, so the last expected copy falls well inside.
  for (int step = 0; step < 4 * 2400; ++step) {
    std::size_t before = r.Sent().size();
    if (std::fabs(r.Now() - r.st.lastTick) > 5) Housekeeping(r.st);
    std::string added = r.Sent().substr(before);
    if (added.find("ZOLT 4.03 on line.\r") != std::string::npos) beacons.push_back(r.Now() - start);
    // Matched from the latitude on, so that a different time tag does not hide a copy.
    if (added.find("/3858.50N/07629.50W-Home\r") != std::string::npos) posits.push_back(r.Now() - start);
    r.hp.Advance(0.25);
  }
  const float beaconGaps[] = {242, 486, 900};
  const float positGaps[] = {62, 126, 254, 510, 750};
  ASSERT_GE(beacons.size(), 4u);
  ASSERT_GE(posits.size(), 6u);
  EXPECT_LT(beacons[0], 12);
  EXPECT_LT(posits[0], 12);
  // A gap is the period, plus up to one tick, plus the round trip to a TNC
  // that never answers (five one-second waits).
  for (int i = 0; i < 3; ++i) {
    float gap = beacons[static_cast<std::size_t>(i) + 1] - beacons[static_cast<std::size_t>(i)];
    EXPECT_GE(gap, beaconGaps[i]);
    EXPECT_LE(gap, beaconGaps[i] + 12);
  }
  for (int i = 0; i < 5; ++i) {
    float gap = posits[static_cast<std::size_t>(i) + 1] - posits[static_cast<std::size_t>(i)];
    EXPECT_GE(gap, positGaps[i]);
    EXPECT_LE(gap, positGaps[i] + 12);
  }
  // The two queries went out on two ticks of their own.
  EXPECT_EQ(r.Count("?ZOLT?\r"), 2);
}

TEST(Scheduler, TransmitOffSendsNothingButTSendsEverythingOnce) {
  TxRig r;
  r.st.transmitEnabled = false;
  r.AddObject("AID1", '+');
  r.AddObject("HEARD", '*');  // heard from others: only under NETCON
  r.st.outCount = 1;
  r.st.OutMessages[1].line = "KA1BCD   :hello{1";
  r.st.OutMessages[1].nextTx = r.Now() - 1;
  r.st.OutMessages[1].txPeriod = 8;
  // The objects and the message are due from the start, so the silence comes from the switch and
  // not from the timers.
  r.Run(60);
  EXPECT_EQ(r.Sent(), "");
  EXPECT_EQ(r.hp.screen.TextRow(1).substr(59, 6), " OFF! ");

  // Read after the quiet minute, so that the comparisons below judge the T command alone.
  float beaconPeriod = r.st.tx.beaconTxPeriod, positPeriod = r.st.tx.positTxPeriod;
  r.st.lastCommand = "T";
  RunTransmitters(r.st);
  EXPECT_EQ(r.Count("ZOLT 4.03 on line.\r"), 1);
  EXPECT_EQ(r.Count("-Home\r"), 1);
  EXPECT_EQ(r.Count("AID1     *151200/"), 1);
  EXPECT_EQ(r.Count("HEARD"), 0);
  EXPECT_EQ(r.Count("KA1BCD   :hello{1\r"), 1);
  EXPECT_EQ(r.st.tx.beaconTxPeriod, beaconPeriod);
  EXPECT_EQ(r.st.tx.positTxPeriod, positPeriod);
  EXPECT_EQ(r.st.PositList[1].txPeriod, 5);
  EXPECT_EQ(r.st.OutMessages[1].txPeriod, 8);
  // The command is used up by one pass; otherwise every later pass would be forced too. The NETCON
  // part therefore has to set it again.
  EXPECT_EQ(r.st.lastCommand, "");

  r.st.netconEnabled = true;
  r.st.lastCommand = "T";
  RunTransmitters(r.st);
  EXPECT_EQ(r.Count("HEARD    *151200/"), 1);
}

TEST(Scheduler, AnUnknownOwnPositionIsNeverSentButDecays) {
  TxRig r;
  r.st.PositList[0] = "N0ZLT     151200 @151200/0000.00N/00000.00W/Default Posit";
  // Makes the all-zero position the text already sent. Without this it would count as a change and
  // the period would restart at 8 instead of decaying to 62.
  r.st.tx.lastPositSent = PositionPacket(r.st);
  r.hp.Advance(10);
  SendPosition(r.st);
  EXPECT_EQ(r.Count("Default Posit"), 0);
  EXPECT_EQ(r.st.tx.positTxPeriod, 62);
}

TEST(Scheduler, AChangedPositionRestartsAndPreparesTheTncBeacon) {
  TxRig r;
  r.hp.Advance(10);
  SendPosition(r.st);  // same text as at start-up: decays
  EXPECT_EQ(r.st.tx.positTxPeriod, 62);
  EXPECT_EQ(r.st.tx.pendingTncBeacon, "");
  r.st.PositList[0].PutAt(26, 8, "3901.00N");
  // Longer than the current period of 62 s, so the position is due. SendPosition only leaves the
  // new beacon command in pendingTncBeacon; it is not expected on the line here.
  r.hp.Advance(100);
  SendPosition(r.st);
  EXPECT_EQ(r.st.tx.positTxPeriod, 8);
  EXPECT_EQ(r.st.tx.pendingTncBeacon, "BT @151200/3901.00N/07629.50W/ZOLT off. TNC only");
  // Only the time tag differs next time: no restart.
  r.hp.Advance(100);
  SendPosition(r.st);
  EXPECT_EQ(r.st.tx.positTxPeriod, 18);
}

// Today's reports: "=" has no time tag to skip, so a change in its first
// characters is a change too; "@...z" skips its eight-character tag.
TEST(Scheduler, AChangedPositionInTodaysFormatsRestartsToo) {
  struct Case {
    float utcOffset;
    char tag;
    const char* beacon;
  } cases[] = {{-5, '@', "BT !3901.00N/07629.50W-ZOLT off. TNC only"}, {0, 'z', "BT !3901.00N/07629.50W-ZOLT off. TNC only"}};
  for (const Case& c : cases) {
    TxRig r;
    r.st.tx.modernTx = true;
    r.st.utcOffset = c.utcOffset;
    // Needs the UTC offset set first, because the offset decides the tag: '@' at -5, 'z' at 0. The
    // row then gets the same tag and its packet is recorded as sent, so the first SendPosition
    // sees no change.
    UpdateDtg(r.st);  // the time tags the own row is refreshed with
    ASSERT_EQ(r.st.timeTag.substr(0, 1), std::string(1, c.tag));
    r.st.PositList[0].PutAt(18, 1, std::string(1, c.tag));
    r.st.tx.lastPositSent = PositionPacket(r.st);
    r.hp.Advance(10);
    SendPosition(r.st);
    EXPECT_EQ(r.st.tx.positTxPeriod, 62) << c.tag;
    // With "=" the packet starts "=3858.50N". Skipping eight characters there would leave
    // "N/07629.50W", the same before and after this change, and the restart would be missed.
    r.st.PositList[0].PutAt(26, 8, "3901.00N");
    r.hp.Advance(100);
    SendPosition(r.st);
    EXPECT_EQ(r.st.tx.positTxPeriod, 8) << c.tag;
    EXPECT_EQ(r.st.tx.pendingTncBeacon, c.beacon);
    r.hp.Advance(100);
    SendPosition(r.st);
    EXPECT_EQ(r.st.tx.positTxPeriod, 18) << c.tag;
  }
}

// Due times count from midnight, so one set at 23:00, about 82800, would lie almost a day ahead
// once the clock returns to 0. Each is replaced by its plain period: the beacon is due at 242, not
// at 243, although the clock already shows one second. The message that had 3000 s to wait gets
// 36.5 as well.
TEST(Scheduler, MidnightRebasesEveryTimerOnItsPeriod) {
  TxRig r(23);
  r.AddObject("AID1", '+');
  r.st.PositList[1].txPeriod = 41;
  r.st.outCount = 1;
  r.st.OutMessages[1].line = "KA1BCD   :hello{1";
  r.st.OutMessages[1].txPeriod = 36.5f;
  r.st.OutMessages[1].nextTx = r.Now() + 3000;
  r.st.tx.beaconTxPeriod = 242;
  r.st.tx.positTxPeriod = 62;
  r.st.transmitEnabled = false;  // only the re-basing is looked at
  RunTransmitters(r.st);
  r.hp.SetClock(6, 16, 2024, 0, 0, 1);
  RunTransmitters(r.st);
  EXPECT_EQ(r.st.tx.beaconNextTx, 242);
  EXPECT_EQ(r.st.tx.positNextTx, 62);
  EXPECT_EQ(r.st.PositList[1].nextTx, 41);
  EXPECT_EQ(r.st.OutMessages[1].nextTx, 36.5f);
}

// A general query delays beacon and position by 10 to 69 s on VHF, 10 to
// 129 s on HF; objects due sooner keep their time, later ones follow.
TEST(Scheduler, AnswerQueryWindows) {
  struct Case { bool hf; float multiplier; float low, high; };
  // A multiplier of 0 removes the random part and leaves exactly 10 s, on HF as on VHF.
  const Case cases[] = {{false, 1, 10, 69}, {true, 1, 10, 129}, {false, 0, 10, 10}, {true, 0, 10, 10}};
  for (const Case& c : cases) {
    float lowest = 1e9, highest = -1e9;
    // Both ends of the window are compared exactly, so the 300 seeds must between them hit the
    // shortest and the longest delay. A change in how random numbers are drawn can miss an end
    // even if the window is right.
    for (uint32_t seed = 1; seed <= 300; ++seed) {
      TxRig r;
      SeedRandom(r.st, seed);
      r.st.hfMode = c.hf;
      r.st.tx.hfFactor = c.hf ? 2 : 1;
      r.AddObject("SOON", '+');
      r.AddObject("LATER", '+');
      float now = r.Now();
      r.st.PositList[1].nextTx = now + 3;
      r.st.PositList[2].nextTx = now + 5000;
      AnswerQuery(r.st, c.multiplier);
      float d = r.st.tx.beaconNextTx - now;
      EXPECT_EQ(r.st.tx.positNextTx, r.st.tx.beaconNextTx);
      EXPECT_EQ(r.st.PositList[1].nextTx, now + 3);
      // The later object is brought forward from 5000 s to 7 s after the beacon: with a delay of
      // 10 it is due at 17. The one due in 3 s lies before even the shortest delay and is never
      // postponed.
      EXPECT_FLOAT_EQ(r.st.PositList[2].nextTx, now + d + 5 + 2);
      lowest = std::min(lowest, d);
      highest = std::max(highest, d);
    }
    EXPECT_FLOAT_EQ(lowest, c.low) << c.hf;
    EXPECT_FLOAT_EQ(highest, c.high) << c.hf;
  }
}

TEST(Scheduler, FormatToGo) {
  struct Case { float t; const char* text; };
  // Below 99 the seconds are cut, not rounded, so 98.9 shows 98; the sign is dropped, so 3 s
  // overdue shows 3. From 99 on it is whole minutes, 119 still being 1m, and from 600 on ">9". No
  // text exceeds two characters.
  const Case cases[] = {{45, "45"}, {7, "7"}, {-3, "3"}, {98, "98"}, {98.9f, "98"}, {99, "1m"},
                        {119, "1m"}, {120, "2m"}, {540, "9m"}, {599, "9m"}, {600, ">9"}, {900, ">9"}};
  for (const Case& c : cases) EXPECT_EQ(FormatToGo(c.t), c.text) << c.t;
}

TEST(Scheduler, ToGoBoxShowsEachKind) {
  TxRig r;
  float now = r.Now();
  r.st.tx.beaconNextTx = now + 45;
  r.st.tx.positNextTx = now + 130;
  ShowToGo(r.st);
  // Compared to the end of the row, so remains of a longer earlier display would fail. Objects and
  // messages appear only once their pending flags are set, and a UTC offset of 0 adds the z.
  EXPECT_EQ(r.hp.screen.TextRow(1).substr(51), "At 1200  ToGo:B45 P2m        ");
  r.st.tx.objectsPending = true;
  r.st.tx.objectsNextTx = now + 700;
  r.st.tx.messagesPending = true;
  r.st.outCount = 1;
  r.st.tx.messagesNextTx = now + 7;
  r.st.utcOffset = 0;
  ShowToGo(r.st);
  EXPECT_EQ(r.hp.screen.TextRow(1).substr(51), "At 1200z ToGo:B45 P2m O>9 M7 ");
}

TEST(Scheduler, GateInAVhfPathWarnsBeforeEveryTransmission) {
  struct Case { const char* path; bool hf; bool warned; };
  const Case cases[] = {{"RELAY", false, false}, {"WIDE,GATE", false, true}, {"WIDE,GATE", true, false}};
  for (const Case& c : cases) {
    TxRig r;
    r.st.unprotoPath = c.path;
    r.st.hfMode = c.hf;
    ShowSendingToTnc(r.st);
    EXPECT_EQ(r.hp.screen.TextRow(10).find("You have GATE included in your VHF path!") != std::string::npos, c.warned)
        << c.path;
    // Expected in all three cases: the warning does not stop the transmission from being
    // announced.
    EXPECT_EQ(r.hp.screen.TextRow(1).substr(59), " Sending to TNC      ");
  }
}

TEST(Scheduler, OutgoingTextNeverCarriesTheCommandModeCharacter) {
  TxRig r;
  // The escape ends at the blank; a hex digit straight after \x03 would become part of the
  // character.
  r.st.LatestList[0] = "N0ZLT     151200 @151200/beacon\x03 with a break";
  r.st.lastCommand = "T";
  SendBeacon(r.st);
  std::string sent = r.Sent();
  // Looks only behind the last "conv", since the program itself may send the command-mode
  // character before it. Within the text that character would take the TNC out of converse mode,
  // and the rest would be read as commands.
  std::size_t conv = sent.rfind("conv\r");
  ASSERT_NE(conv, std::string::npos);
  EXPECT_EQ(sent.substr(conv + 5), "@151200/beacon with a break\r");
}
