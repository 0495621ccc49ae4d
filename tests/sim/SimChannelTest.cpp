/*
 * Tests the simulated radio channel at three levels: emulated TNCs joined directly to a channel,
 * traffic files parsed and played on it, and whole ports as a station opens them. A frame sent by
 * one member reaches the others, whose emulators may repeat it back into the same channel, and the
 * tests compare both what was on the air and what each member printed. Repeats and answers are
 * finished when the sending call returns, so the direct tests look at the results at once. Time
 * passes only through Advance or a test clock, except in the real-time port test.
 */
#include "sim/SimChannel.h"

#include <poll.h>

#include <gtest/gtest.h>

#include <fstream>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "sim/SimPort.h"

using namespace zolt;

namespace {

// One station on the channel: its emulator, the text the emulator has printed for it, and the
// number the channel gave it when it joined.
struct Member {
  std::unique_ptr<TncEmulator> tnc;
  std::string heard;
  int id = -1;
};

// A channel with its members and a log of the frames in the order they went on the air. The
// callbacks hold this object's address, so a Net has to stay where it was built.
struct Net {
  SimChannel channel;
  std::vector<std::unique_ptr<Member>> members;
  std::vector<std::string> air;
  Net() {
    channel.onAir = [this](const std::string& f) { air.push_back(f); };
  }
  // Joins an emulator to the channel in both directions: what it hears is appended to the member's
  // text, and what it sends goes out under the member's number. That number lets the channel leave
  // the sender out.
  Member& Add(const std::string& call, const std::string& alias = "", bool digipeat = true) {
    TncSettings s;
    s.myCall = call;
    s.myAlias = alias;
    s.digipeat = digipeat;
    auto m = std::make_unique<Member>();
    m->tnc = std::make_unique<TncEmulator>(s);
    // The callbacks keep this plain pointer. It stays good when the vector grows, because only the
    // owning pointers move and not the members themselves.
    Member* raw = m.get();
    m->id = channel.Join(*m->tnc, [raw](const std::string& t) { raw->heard += t; });
    m->tnc->SetSink([this, raw](const std::string& f) { channel.Transmit(raw->id, f); });
    members.push_back(std::move(m));
    return *raw;
  }
};

TEST(SimChannel, DigipeatsThroughAliasCallAndWideHops) {
  struct Digi { const char* call; const char* alias; bool on; };
  // In the frames the asterisk marks the last hop already used. With WIDE2-2, B writes its call in
  // front and lowers the hop to WIDE2-1; C does the same and, with no hops left, marks it as
  // WIDE2*.
  struct Case {
    const char* sent;                     // from A, whose alias is RELAY as well
    std::vector<Digi> digis;
    std::vector<std::string> air;         // every frame on the air, in order
  };
  const Case cases[] = {
      {"A>ZOLT,RELAY:x", {{"B", "RELAY", true}}, {"A>ZOLT,RELAY:x", "A>ZOLT,RELAY*:x"}},
      {"A>ZOLT,B,RELAY:x",
       {{"B", "", true}, {"C", "RELAY", true}},
       {"A>ZOLT,B,RELAY:x", "A>ZOLT,B*,RELAY:x", "A>ZOLT,B,RELAY*:x"}},
      // Both hear the original; B repeats first and C, having repeated B's
      // copy, does not repeat the original as well.
      {"A>ZOLT,WIDE2-2:x",
       {{"B", "WIDE", true}, {"C", "WIDE", true}},
       {"A>ZOLT,WIDE2-2:x", "A>ZOLT,B*,WIDE2-1:x", "A>ZOLT,B,C,WIDE2*:x"}},
      {"A>ZOLT,WIDE1-1,WIDE2-1:x",
       {{"B", "WIDE", true}},
       {"A>ZOLT,WIDE1-1,WIDE2-1:x", "A>ZOLT,B,WIDE1*,WIDE2-1:x"}},
      {"A>ZOLT,RELAY:x", {{"B", "RELAY", false}}, {"A>ZOLT,RELAY:x"}},
      {"A>ZOLT,RELAY*,WIDE:x", {{"B", "RELAY", true}}, {"A>ZOLT,RELAY*,WIDE:x"}},
      {"A>ZOLT,WIDE3-4:x", {{"B", "WIDE", true}}, {"A>ZOLT,WIDE3-4:x"}},  // N above n: not a WIDE hop
      {"A>ZOLT,WIDEX-1:x", {{"B", "WIDE", true}}, {"A>ZOLT,WIDEX-1:x"}},
      // A full path has no room for the repeater's call.
      {"A>ZOLT,P1,P2,P3,P4,P5,P6,P7,WIDE2-2:x",
       {{"P1", "", true}, {"P2", "", true}, {"P3", "", true}, {"P4", "", true}, {"P5", "", true}, {"P6", "", true},
        {"P7", "", true}, {"B", "WIDE", true}},
       {"A>ZOLT,P1,P2,P3,P4,P5,P6,P7,WIDE2-2:x", "A>ZOLT,P1*,P2,P3,P4,P5,P6,P7,WIDE2-2:x",
        "A>ZOLT,P1,P2*,P3,P4,P5,P6,P7,WIDE2-2:x", "A>ZOLT,P1,P2,P3*,P4,P5,P6,P7,WIDE2-2:x",
        "A>ZOLT,P1,P2,P3,P4*,P5,P6,P7,WIDE2-2:x", "A>ZOLT,P1,P2,P3,P4,P5*,P6,P7,WIDE2-2:x",
        "A>ZOLT,P1,P2,P3,P4,P5,P6*,P7,WIDE2-2:x", "A>ZOLT,P1,P2,P3,P4,P5,P6,P7*,WIDE2-2:x",
        "A>ZOLT,P1,P2,P3,P4,P5,P6,P7*,WIDE2-1:x"}},
  };
  for (const Case& c : cases) {
    // A new net for each case, so that no member remembers frames from the case before.
    Net net;
    Member& a = net.Add("A", "RELAY");
    for (const Digi& d : c.digis) net.Add(d.call, d.alias, d.on);
    // The sender is a digipeater with the alias RELAY too, yet the expected lists hold no repeat
    // by A of its own frame.
    net.channel.Transmit(a.id, c.sent);
    EXPECT_EQ(net.air, c.air) << c.sent;
  }
}

TEST(SimChannel, EveryoneButTheSenderHearsMonitorLines) {
  Net net;
  Member& a = net.Add("A");
  Member& b = net.Add("B", "RELAY");
  Member& c = net.Add("C");
  Member& dead = net.Add("D", "RELAY");
  // D would answer to RELAY as B does, but with its link down it neither prints nor repeats. Two
  // frames on the air, not three, show this.
  dead.tnc->linkUp = false;
  // This command set changes only how C prints the path: the hops come before the destination,
  // each after its own arrow.
  c.tnc->Settings().commandSet = TncCommandSet::Aea;
  // The control character returns the emulator to command mode, UN sets destination and path, and
  // after conv each line typed is sent as a packet.
  a.tnc->FromStation("\x03UN ZOLT VIA RELAY\rconv\r>hello\r");
  EXPECT_EQ(a.heard, "A>ZOLT,RELAY*:>hello\r");  // only the repeat
  EXPECT_EQ(b.heard, "A>ZOLT,RELAY:>hello\r");  // not its own repeat
  EXPECT_EQ(c.heard, "A>RELAY>ZOLT:>hello\rA>RELAY*>ZOLT:>hello\r");
  EXPECT_EQ(dead.heard, "");
  EXPECT_EQ(net.air.size(), 2u);
}

TEST(SimChannel, TrafficFileSkipsBadLinesWithNotices) {
  std::ostringstream notices;
  TrafficFile t = ParseTraffic(
      "# demo traffic\n"
      "5 W3ABC>APRS,WIDE2-2:!3900.00N/07700.00W-\r\n"
      "\n"
      "1.5 N3XYZ>ZOLT:>first\n"
      "soon W3ABC>APRS:x\n"
      "-1 W3ABC>APRS:x\n"
      "7 no frame here\n"
      "repeat 60\n"
      "repeat never\n"
      "5 W3DEF>APRS:same time, later line\n" +
          std::string(2000, 'x') + "\n",
      "DEMO.TRF", notices);
  // Entries are sorted by time, and equal times keep the file's order: 1.5 comes first although
  // written second, then the two at 5 as they stand in the file. Skipped lines cost nothing but
  // their notice, and "repeat never" leaves the earlier 60 in force.
  ASSERT_EQ(t.entries.size(), 3u);
  EXPECT_EQ(t.entries[0].frame, "N3XYZ>ZOLT:>first");
  EXPECT_EQ(t.entries[0].at, 1.5);
  EXPECT_EQ(t.entries[1].frame, "W3ABC>APRS,WIDE2-2:!3900.00N/07700.00W-");
  EXPECT_EQ(t.entries[2].frame, "W3DEF>APRS:same time, later line");
  EXPECT_EQ(t.repeat, 60);
  // The numbers count every line of the file, comments and blank ones included, so that a notice
  // points at the right place.
  EXPECT_EQ(notices.str(),
            "DEMO.TRF:5: no time in seconds at the start, line skipped\n"
            "DEMO.TRF:6: no time in seconds at the start, line skipped\n"
            "DEMO.TRF:7: not a frame SRC>DEST,PATH:text, line skipped\n"
            "DEMO.TRF:9: repeat needs a number of seconds, at least 1, line skipped\n"
            "DEMO.TRF:11: line too long, line skipped\n");
}

TEST(SimChannel, PlaysTrafficOnTheOwnersClock) {
  Net net;
  Member& m = net.Add("N0CALL");
  std::ostringstream notices;
  net.channel.Play(ParseTraffic("0 A>ZOLT:one\n10 B>ZOLT:two\nrepeat 30\n", "t", notices));
  EXPECT_EQ(net.channel.NextDue(), std::nullopt);  // counting starts with the first Advance
  // The first Advance fixes the start of the traffic at 1000 and plays what is due at 0. The
  // second entry is then due at 1010 and, with a repeat of 30, the next round starts at 1030.
  net.channel.Advance(1000);
  EXPECT_EQ(m.heard, "A>ZOLT:one\r");
  EXPECT_EQ(net.channel.NextDue(), 1010);
  net.channel.Advance(1009.9);
  EXPECT_EQ(net.air.size(), 1u);
  net.channel.Advance(1010);
  EXPECT_EQ(net.channel.NextDue(), 1030);
  // A second late, and the frame due at 1030 is still played.
  net.channel.Advance(1031);
  EXPECT_EQ(m.heard, "A>ZOLT:one\rB>ZOLT:two\rA>ZOLT:one\r");
  // A clock that jumps a day ahead does not replay every round it missed.
  net.channel.Advance(1031 + 86400);
  // Three frames were out before the jump. A day holds 2880 rounds of 30 s, or 5760 frames, and at
  // most four more are allowed.
  EXPECT_LE(net.air.size(), 7u);
}

TEST(SimPort, StationsOnOneChannelHearEachOther) {
  double now = 0;
  auto clock = [&now] { return now; };
  auto channel = std::make_shared<SimChannel>();
  SimPort one(channel, clock), two(channel, clock);
  EXPECT_EQ(one.Write("\x03MYCALL W3ONE\rUN ZOLT VIA RELAY\rconv\r"), 0);
  EXPECT_EQ(one.Poll(), 0);
  EXPECT_EQ(one.Take(999), "\rcmd:MYCALL was NOCALL\rcmd:UNPROTO was CQ\rcmd:");
  // Giving the second port this alias makes it the repeater for the frame that follows. The first
  // port then hears the repeat, and the second hears the original but not its own repeat.
  two.Tnc().Settings().myAlias = "RELAY";
  one.Write(">on the air\r");
  two.Poll();
  one.Poll();
  EXPECT_EQ(two.Take(999), "W3ONE>ZOLT,RELAY:>on the air\r");
  EXPECT_EQ(one.Take(999), "W3ONE>ZOLT,RELAY*:>on the air\r");
  EXPECT_EQ(one.WaitDescriptor(), -1);  // on a given clock there is nothing to wait on
}

TEST(SimPort, RealTimePortWakesWhenTrafficIsDue) {
  int error = 0;
  std::string path = ::testing::TempDir() + "/sim_wake.trf";
  {
    std::ofstream(path) << "0.05 W3ABC>APRS:>soon\n";
  }
  // No clock is passed, so this port runs on real time and offers a descriptor to wait on.
  auto port = OpenSimDevice("sim:" + path, {}, nullptr, error);
  ASSERT_TRUE(port) << error;
  EXPECT_NE(port->Description().find("playing"), std::string::npos);
  port->Poll();  // starts the traffic's clock
  pollfd p{port->WaitDescriptor(), POLLIN, 0};
  ASSERT_GE(p.fd, 0);
  // The frame is due after 0.05 s; the 2 s are only the limit for a slow machine.
  ASSERT_EQ(::poll(&p, 1, 2000), 1);
  port->Poll();
  EXPECT_EQ(port->Take(999), "W3ABC>APRS:>soon\r");
  EXPECT_EQ(::poll(&p, 1, 0), 0);  // nothing more is due: the descriptor is quiet
  EXPECT_FALSE(OpenSimDevice("sim:/no/such/file", {}, nullptr, error));
  // A traffic file that cannot be read gives no port, and the reason comes back through the error
  // argument.
  EXPECT_EQ(error, 68);
}

}  // namespace

TEST(SimChannel, AnsweringStationsAcknowledgeNumberedMessagesInTheirForm) {
  const std::vector<std::string> answering = {"K3EOC", "W3ANN"};
  struct Case { const char* frame; const char* answer; };
  // An answer copies the form of the message: a colon before the addressee if there was one, none
  // if not. The addressee fills nine columns, so "K3EOC:short" is no message at all. Of "{AB}12"
  // only the part before the brace is acknowledged, and a six-character number gets no answer.
  const Case cases[] = {
      {"N0DEMO>APRS::K3EOC    :Checking in{5", "K3EOC>APRS::N0DEMO   :ack5"},
      {"N0DEMO>ZOLT:W3ANN    :See you there{7", "W3ANN>ZOLT:N0DEMO   :ack7"},
      {"N0DEMO>APRS::K3EOC    :reply-ack form{AB}12", "K3EOC>APRS::N0DEMO   :ackAB"},
      {"N0DEMO>APRS::K3EOC    :no number", ""},
      {"N0DEMO>APRS::K3EOC    :ack5", ""},            // never acknowledge an acknowledgement
      {"N0DEMO>APRS::N3XYZ    :not one of them{1", ""},
      {"N0DEMO>APRS::K3EOC    :overlong id{123456", ""},
      {"N0DEMO>APRS::K3EOC:short", ""},
      {"N0DEMO>APRS:!3858.50N/07629.50W-position", ""},
  };
  for (const Case& c : cases) {
    auto frame = ParseFrameText(c.frame);
    ASSERT_TRUE(frame) << c.frame;
    EXPECT_EQ(AnswerFor(*frame, answering), c.answer) << c.frame;
  }
}

TEST(SimChannel, AnAnswerIsHeardByTheSenderAndFileStationsNeverAnswerEachOther) {
  std::ostringstream notices;
  TrafficFile t = ParseTraffic("answer K3EOC bad!call\nanswer\n0 K3EOC>APRS::W3ANN    :file traffic{1\n", "t",
                               notices);
  // The malformed call is dropped while the good one on the same line is kept.
  EXPECT_EQ(t.answering, std::vector<std::string>{"K3EOC"});
  EXPECT_NE(notices.str().find("t:2: answer needs one or more calls"), std::string::npos);
  Net net;
  Member& station = net.Add("N0DEMO");
  net.channel.Play(t);
  // Starts the traffic's clock and sends the file's message, due at 0. It stays the only frame
  // until the station transmits.
  net.channel.Advance(0);
  net.channel.Advance(1);
  station.tnc->FromStation("\x03UN APRS\rconv\r:K3EOC    :Checking in{5\r");
  // The answer is on the air without another Advance: it follows directly from the station's
  // frame.
  EXPECT_EQ(net.air.back(), "K3EOC>APRS::N0DEMO   :ack5");
  EXPECT_NE(station.heard.find("K3EOC>APRS::N0DEMO   :ack5"), std::string::npos);
  EXPECT_EQ(net.air.size(), 3u);  // the file's message, the station's, the answer
}
