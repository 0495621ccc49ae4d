/*
 * Checks the gateway's rules from radio to feed, from feed to radio, and for the fill-in
 * digipeater. Tables hold one rule per row, each run on a new GatewayState, so no row depends on
 * another. Rules that need memory, such as duplicates, the rate limit and the position owed after
 * a message, are run as sequences on one state with hand-set times in seconds. There the order and
 * the exact times of the calls decide the verdicts.
 */
#include "gateway/Igate.h"

#include <gtest/gtest.h>

#include "gateway/Digipeater.h"

using namespace zolt;

namespace {

// An unreadable text fails the test but still yields an empty frame, so the remaining rows of a
// table run and report too.
TncFrame Frame(const std::string& text) {
  auto f = ParseFrameText(text);
  EXPECT_TRUE(f) << text;
  return f.value_or(TncFrame{});
}

// The first flag says whether the login is verified, the second whether the station can transmit.
// The second also picks the construct on the feed: qAR when true, qAO when false.
const GateLogin VERIFIED{"N0ZLT", true, true};
const GateLogin UNVERIFIED{"N0ZLT", false, true};
const GateLogin RECEIVE_ONLY{"N0ZLT", true, false};

// One rule of the way from the radio to the feed per row: the packet heard,
// the login, what went out (empty when nothing).
struct ToFeedCase {
  const char* rule;
  const char* heard;
  GateLogin login;
  GateVerdict verdict;
  const char* sent;
};

// A third-party packet is judged by what it carries: the relayed row goes out under W9XYZ with the
// inner path, and the outer K1GW header with its WIDE1-1 is dropped. NOGATE or a query inside the
// wrapper stops it just as it would outside.
const ToFeedCase TO_FEED[] = {
    {"the path is kept and the gateway named", "W3ABC>APRS,WIDE1*,WIDE2-1:!3900.00N/07700.00W-", VERIFIED,
     GateVerdict::Gate, "W3ABC>APRS,WIDE1*,WIDE2-1,qAR,N0ZLT:!3900.00N/07700.00W-"},
    {"a station that cannot transmit says qAO", "W3ABC>APRS:>status", RECEIVE_ONLY, GateVerdict::Gate,
     "W3ABC>APRS,qAO,N0ZLT:>status"},
    {"nothing before the login is verified", "W3ABC>APRS:>status", UNVERIFIED, GateVerdict::NotVerified, ""},
    {"own packets heard back", "N0ZLT>APZOLT,WIDE1*:>me", VERIFIED, GateVerdict::Own, ""},
    {"TCPIP in the path", "W3ABC>APRS,TCPIP*:>x", VERIFIED, GateVerdict::PathWord, ""},
    {"TCPXX in the path", "W3ABC>APRS,TCPXX*:>x", VERIFIED, GateVerdict::PathWord, ""},
    {"NOGATE in the path", "W3ABC>APRS,NOGATE,WIDE2-1:>x", VERIFIED, GateVerdict::PathWord, ""},
    {"RFONLY in the path", "W3ABC>APRS,RFONLY:>x", VERIFIED, GateVerdict::PathWord, ""},
    {"a general query", "W3ABC>APRS:?APRS?", VERIFIED, GateVerdict::Query, ""},
    {"an IGate query", "W3ABC>APRS:?IGATE?", VERIFIED, GateVerdict::Query, ""},
    {"a directed query is a message and goes", "W3ABC>APRS::N0ZLT    :?APRSP", VERIFIED, GateVerdict::Gate,
     "W3ABC>APRS,qAR,N0ZLT::N0ZLT    :?APRSP"},
    {"third party from the internet", "K1GW>APRS,WIDE1-1:}W9XYZ>APRS,TCPIP,K1GW*:>from the net", VERIFIED,
     GateVerdict::FromInternet, ""},
    {"third party from an unverified login", "K1GW>APRS:}W9XYZ>APRS,TCPXX,K1GW*:>x", VERIFIED,
     GateVerdict::FromInternet, ""},
    {"other third party is unwrapped", "K1GW>APRS,WIDE1-1:}W9XYZ>APRS,WIDE2-1:>relayed", VERIFIED,
     GateVerdict::Gate, "W9XYZ>APRS,WIDE2-1,qAR,N0ZLT:>relayed"},
    {"third party holding NOGATE", "K1GW>APRS:}W9XYZ>APRS,NOGATE:>x", VERIFIED, GateVerdict::PathWord, ""},
    {"third party holding a query", "K1GW>APRS:}W9XYZ>APRS:?APRS?", VERIFIED, GateVerdict::Query, ""},
    {"unreadable third party", "K1GW>APRS:}not a header", VERIFIED, GateVerdict::Malformed, ""},
    {"an empty packet", "W3ABC>APRS:", VERIFIED, GateVerdict::Malformed, ""},
};

TEST(IgateRules, RadioToFeedFollowsEveryRule) {
  for (const ToFeedCase& c : TO_FEED) {
    GatewayState gw;
    GateResult r = GateToFeed(gw, Frame(c.heard), c.login, 100);
    // Comparing names makes a failure print words instead of enum values; the std::string on one
    // side makes it compare the characters, not two pointers.
    EXPECT_EQ(GateVerdictName(r.verdict), std::string(GateVerdictName(c.verdict))) << c.rule;
    EXPECT_EQ(r.line, c.sent) << c.rule;
    // The counter moves only for a packet that went out, so a refusal has to leave it at 0.
    EXPECT_EQ(gw.counts.toFeed, r.verdict == GateVerdict::Gate ? 1 : 0) << c.rule;
  }
}

TEST(IgateRules, RadioToFeedTakesOnePacketOnceIn30Seconds) {
  GatewayState gw;
  // Through two digipeaters, a moment apart: one packet.
  EXPECT_EQ(GateToFeed(gw, Frame("W3ABC>APRS,WIDE1-1:>x"), VERIFIED, 100).verdict, GateVerdict::Gate);
  // Only the path differs from the packet gated at 100, so the path takes no part in telling
  // duplicates apart.
  EXPECT_EQ(GateToFeed(gw, Frame("W3ABC>APRS,K1DIG*,WIDE2-1:>x"), VERIFIED, 105).verdict, GateVerdict::Duplicate);
  // At 29.9 s the packet is still held back. Neither this refusal nor the one at 105 renews the 30
  // s, or the same text could not pass at 130.
  EXPECT_EQ(GateToFeed(gw, Frame("W3ABC>APRS:>x"), VERIFIED, 129.9).verdict, GateVerdict::Duplicate);
  EXPECT_EQ(GateToFeed(gw, Frame("W3ABC>APRS:>y"), VERIFIED, 110).verdict, GateVerdict::Gate);
  // 30 s after it was gated, the same text is news again.
  EXPECT_EQ(GateToFeed(gw, Frame("W3ABC>APRS:>x"), VERIFIED, 130).verdict, GateVerdict::Gate);
  // A packet not gated (no login yet) does not hold the next one back.
  GatewayState gw2;
  EXPECT_EQ(GateToFeed(gw2, Frame("W3ABC>APRS:>x"), UNVERIFIED, 100).verdict, GateVerdict::NotVerified);
  EXPECT_EQ(GateToFeed(gw2, Frame("W3ABC>APRS:>x"), VERIFIED, 101).verdict, GateVerdict::Gate);
}

// What the gateway has heard before the feed's packet arrives.
struct Heard {
  const char* line;
  bool onFeed;
  // In the same seconds as NOW, so a row sets the age of what was heard by subtracting from it.
  double at;
};

struct ToRadioCase {
  const char* rule;
  std::vector<Heard> before;
  const char* fromFeed;
  GateLogin login;
  GateVerdict verdict;
  const char* sent;
};

const double NOW = 5000;

// The addressee must have been heard directly, and 1800 s ago is already too old; the sender
// blocks the message even when heard through a digipeater. On the way out the feed's path is
// replaced: "TCPIP*,qAC,T2TEST" becomes "TCPIP,N0ZLT*" inside the wrapper. That wrapper adds a
// second header to the text, which is why the last row's message can be read from the feed and
// still be too long to send.
const std::vector<ToRadioCase> TO_RADIO = {
    {"a message for a station heard directly", {{"W3ABC>APRS:>here", false, NOW - 60}},
     "W9XYZ>APRS,TCPIP*,qAC,T2TEST::W3ABC    :hello{12", VERIFIED, GateVerdict::Gate,
     "N0ZLT>APZOLT,WIDE1-1:}W9XYZ>APRS,TCPIP,N0ZLT*::W3ABC    :hello{12"},
    {"an ack goes the same way", {{"W3ABC>APRS:>here", false, NOW - 60}},
     "W9XYZ>APRS,TCPIP*,qAC,T2TEST::W3ABC    :ack12", VERIFIED, GateVerdict::Gate,
     "N0ZLT>APZOLT,WIDE1-1:}W9XYZ>APRS,TCPIP,N0ZLT*::W3ABC    :ack12"},
    {"nothing under an unverified login", {{"W3ABC>APRS:>here", false, NOW - 60}},
     "W9XYZ>APRS,TCPIP*,qAC,T2TEST::W3ABC    :hello", UNVERIFIED, GateVerdict::NotVerified, ""},
    {"nothing from a station that cannot transmit", {{"W3ABC>APRS:>here", false, NOW - 60}},
     "W9XYZ>APRS,TCPIP*,qAC,T2TEST::W3ABC    :hello", RECEIVE_ONLY, GateVerdict::NoTransmitter, ""},
    {"heard only through a digipeater", {{"W3ABC>APRS,K1DIG*:>far", false, NOW - 60}},
     "W9XYZ>APRS,TCPIP*,qAC,T2TEST::W3ABC    :hello", VERIFIED, GateVerdict::NotHeardHere, ""},
    {"heard more than 30 minutes ago", {{"W3ABC>APRS:>here", false, NOW - 1800}},
     "W9XYZ>APRS,TCPIP*,qAC,T2TEST::W3ABC    :hello", VERIFIED, GateVerdict::NotHeardHere, ""},
    {"never heard", {}, "W9XYZ>APRS,TCPIP*,qAC,T2TEST::W3ABC    :hello", VERIFIED, GateVerdict::NotHeardHere, ""},
    {"the addressee is on the internet too",
     {{"W3ABC>APRS:>here", false, NOW - 60}, {"W3ABC>APRS,TCPIP*,qAC,T2TEST:>net", true, NOW - 30}},
     "W9XYZ>APRS,TCPIP*,qAC,T2TEST::W3ABC    :hello", VERIFIED, GateVerdict::OnInternet, ""},
    {"another gateway carrying the addressee's radio packets does not count",
     {{"W3ABC>APRS:>here", false, NOW - 60}, {"W3ABC>APRS,WIDE1*,qAR,K1GW:>here", true, NOW - 30}},
     "W9XYZ>APRS,TCPIP*,qAC,T2TEST::W3ABC    :hello", VERIFIED, GateVerdict::Gate,
     "N0ZLT>APZOLT,WIDE1-1:}W9XYZ>APRS,TCPIP,N0ZLT*::W3ABC    :hello"},
    {"the sender is heard on the radio itself",
     {{"W3ABC>APRS:>here", false, NOW - 60}, {"W9XYZ>APRS,K1DIG*:>also here", false, NOW - 60}},
     "W9XYZ>APRS,TCPIP*,qAC,T2TEST::W3ABC    :hello", VERIFIED, GateVerdict::SenderOnRadio, ""},
    {"from an unverified login", {{"W3ABC>APRS:>here", false, NOW - 60}},
     "W9XYZ>APRS,TCPXX*,qAX,T2TEST::W3ABC    :hello", VERIFIED, GateVerdict::Unverified, ""},
    {"gated from a radio elsewhere", {{"W3ABC>APRS:>here", false, NOW - 60}},
     "W9XYZ>APRS,WIDE2-1,qAR,K1GW::W3ABC    :hello", VERIFIED, GateVerdict::FromRadio, ""},
    {"a message for this station", {}, "W9XYZ>APRS,TCPIP*,qAC,T2TEST::N0ZLT    :hi", VERIFIED, GateVerdict::ForUs, ""},
    {"own packet echoed", {{"W3ABC>APRS:>here", false, NOW - 60}},
     "N0ZLT>APRS,TCPIP*,qAC,T2TEST::W3ABC    :hi", VERIFIED, GateVerdict::Own, ""},
    {"a position without a message before it", {{"W3ABC>APRS:>here", false, NOW - 60}},
     "W9XYZ>APRS,TCPIP*,qAC,T2TEST:!3900.00N/07700.00W-", VERIFIED, GateVerdict::NotMessage, ""},
    {"too long for a frame once wrapped", {{"W3ABC>APRS:>here", false, NOW - 60}},
     "W9XYZ>APRS,TCPIP*,qAC,T2TEST::W3ABC    :"
     "0123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890123456789"
     "0123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890123456789"
     "01234567890123456789012345678901234567",
     VERIFIED, GateVerdict::TooLong, ""},
};

void Hear(GatewayState& gw, const Heard& h) {
  TncFrame f = Frame(h.line);
  if (h.onFeed) NoteHeardFeed(gw, f, h.at);
  else NoteHeardRadio(gw, f, h.at);
}

TEST(IgateRules, FeedToRadioFollowsEveryRule) {
  for (const ToRadioCase& c : TO_RADIO) {
    GatewayState gw;
    // The history has to be in the state before the feed's packet is judged, since the verdict
    // depends on who was heard, where and when.
    for (const Heard& h : c.before) Hear(gw, h);
    GateResult r = GateToRadio(gw, Frame(c.fromFeed), c.login, RadioGateOptions{}, NOW);
    EXPECT_EQ(GateVerdictName(r.verdict), std::string(GateVerdictName(c.verdict))) << c.rule;
    EXPECT_EQ(r.line, c.sent) << c.rule;
  }
}

TEST(IgateRules, FeedToRadioPathIsConfigurable) {
  GatewayState gw;
  NoteHeardRadio(gw, Frame("W3ABC>APRS:>here"), NOW);
  // The first member replaces APZOLT as the destination of the outer header, the second the
  // default path WIDE1-1.
  RadioGateOptions o{"APZ403", "WIDE1-1,WIDE2-1"};
  EXPECT_EQ(GateToRadio(gw, Frame("W9XYZ>APRS,TCPIP*::W3ABC    :x"), VERIFIED, o, NOW).line,
            "N0ZLT>APZ403,WIDE1-1,WIDE2-1:}W9XYZ>APRS,TCPIP,N0ZLT*::W3ABC    :x");
  // With an empty path the header must end right after the destination, with no comma left behind.
  o.path = "";
  // The text changes from x to y because the same message at the same time would be refused as a
  // duplicate.
  EXPECT_EQ(GateToRadio(gw, Frame("W9XYZ>APRS,TCPIP*::W3ABC    :y"), VERIFIED, o, NOW).line,
            "N0ZLT>APZ403:}W9XYZ>APRS,TCPIP,N0ZLT*::W3ABC    :y");
}

TEST(IgateRules, FeedToRadioSendsTheSendersNextPositionOnce) {
  GatewayState gw;
  NoteHeardRadio(gw, Frame("W3ABC>APRS:>here"), NOW);
  const char* position = "W9XYZ>APRS,TCPIP*,qAC,T2TEST:!3900.00N/07700.00W-";
  const char* status = "W9XYZ>APRS,TCPIP*,qAC,T2TEST:>not a position";
  // Gating this message is what makes the gateway owe one position of W9XYZ; the steps below mean
  // nothing without it, hence the ASSERT.
  ASSERT_EQ(GateToRadio(gw, Frame("W9XYZ>APRS,TCPIP*::W3ABC    :x{1"), VERIFIED, {}, NOW).verdict, GateVerdict::Gate);
  // A status is refused and does not use up the position owed, which the next call still gets.
  EXPECT_EQ(GateToRadio(gw, Frame(status), VERIFIED, {}, NOW + 1).verdict, GateVerdict::NotMessage);
  GateResult r = GateToRadio(gw, Frame(position), VERIFIED, {}, NOW + 2);
  EXPECT_EQ(r.verdict, GateVerdict::Gate);
  EXPECT_EQ(r.line, "N0ZLT>APZOLT,WIDE1-1:}W9XYZ>APRS,TCPIP,N0ZLT*:!3900.00N/07700.00W-");
  // The coordinates differ from those of the first position, so it is the settled debt that stops
  // this one, not the duplicate rule.
  EXPECT_EQ(GateToRadio(gw, Frame("W9XYZ>APRS,TCPIP*:!3901.00N/07700.00W-"), VERIFIED, {}, NOW + 40).verdict,
            GateVerdict::NotMessage);
  // The message and the one position; the two refusals add nothing.
  EXPECT_EQ(gw.counts.toRadio, 2);
}

TEST(IgateRules, FeedToRadioDropsDuplicatesAndKeepsToItsRate) {
  GatewayState gw;
  gw.toRadioRate.SetPerMinute(3);
  NoteHeardRadio(gw, Frame("W3ABC>APRS:>here"), NOW);
  // Sender and addressee stay the same, so only the text and the time can change the verdict.
  auto send = [&](const std::string& text, double at) {
    return GateToRadio(gw, Frame("W9XYZ>APRS,TCPIP*::W3ABC    :" + text), VERIFIED, {}, at).verdict;
  };
  EXPECT_EQ(send("a", NOW), GateVerdict::Gate);
  EXPECT_EQ(send("a", NOW + 10), GateVerdict::Duplicate);
  EXPECT_EQ(send("b", NOW + 11), GateVerdict::Gate);
  EXPECT_EQ(send("c", NOW + 12), GateVerdict::Gate);
  // a, b and c at 0, 11 and 12 s have used up the three sends of this minute.
  EXPECT_EQ(send("d", NOW + 13), GateVerdict::RateLimited);
  // One held back by the rate is no duplicate when it is tried again.
  EXPECT_EQ(send("d", NOW + 60), GateVerdict::Gate);
  // The minute slides instead of restarting: at 61 s the sends of b, c and d (11, 12 and 60 s)
  // still count. At 72 s b and c have aged out, so there is room again, and the text a is old
  // enough to pass as new.
  EXPECT_EQ(send("e", NOW + 61), GateVerdict::RateLimited);
  EXPECT_EQ(send("a", NOW + 72), GateVerdict::Gate);
  // One duplicate, a at 10 s, and two held back by the rate, d at 13 s and e at 61 s.
  EXPECT_EQ(gw.counts.refused, 3);
}

TEST(IgateRules, HostileFeedCannotGrowTheTables) {
  GatewayState gw;
  NoteHeardRadio(gw, Frame("W3ABC>APRS:>here"), 0);
  // Each turn brings a new sender and a new text, so no duplicate check thins the flood. All 20000
  // turns fit into 20 s, less than one minute of the rate limit.
  for (int i = 0; i < 20000; ++i) {
    std::string call = "X" + std::to_string(i);
    NoteHeardFeed(gw, Frame(call + ">APRS,TCPIP*:>x"), i * 0.001);
    GateToRadio(gw, Frame(call + ">APRS,TCPIP*::W3ABC    :m" + std::to_string(i)), VERIFIED, {}, i * 0.001);
  }
  EXPECT_LE(gw.heard.Size(), 8192u);
  EXPECT_LE(gw.positionOwed.size(), 1024u);
  EXPECT_LE(gw.gatedToRadio.Size(), 4096u);
  // Exactly the default rate goes out: the flood uses up the one minute's allowance and gets
  // nothing beyond it.
  EXPECT_EQ(gw.counts.toRadio, IGATE_DEFAULT_RATE);
}

struct DigiCase {
  const char* rule;
  DigiMode mode;
  // Decides the outcome in Fallback mode; Fillin repeats with the feed up as well, as the first
  // row shows.
  bool feedUp;
  const char* heard;
  DigiVerdict verdict;
  const char* sent;
};

// A repeated packet has the hop it used replaced by the own call marked with "*", and the later
// hops stay as they were. An own call already marked stops the packet even when an unused WIDE1-1
// follows it.
const DigiCase DIGI[] = {
    {"WIDE1-1 is filled in with the own call", DigiMode::Fillin, true, "W3ABC>APRS,WIDE1-1,WIDE2-1:>x",
     DigiVerdict::Repeat, "W3ABC>APRS,N0ZLT*,WIDE2-1:>x"},
    {"the own call as the next hop", DigiMode::Fillin, false, "W3ABC>APRS,N0ZLT,WIDE2-1:>x", DigiVerdict::Repeat,
     "W3ABC>APRS,N0ZLT*,WIDE2-1:>x"},
    {"off", DigiMode::Off, false, "W3ABC>APRS,WIDE1-1:>x", DigiVerdict::Off, ""},
    {"fallback while the feed is up", DigiMode::Fallback, true, "W3ABC>APRS,WIDE1-1:>x", DigiVerdict::FeedUp, ""},
    {"fallback while the feed is down", DigiMode::Fallback, false, "W3ABC>APRS,WIDE1-1:>x", DigiVerdict::Repeat,
     "W3ABC>APRS,N0ZLT*:>x"},
    {"own packets", DigiMode::Fillin, false, "N0ZLT>APRS,WIDE1-1:>x", DigiVerdict::Own, ""},
    {"already repeated here", DigiMode::Fillin, false, "W3ABC>APRS,N0ZLT*,WIDE1-1:>x", DigiVerdict::AlreadyRepeated, ""},
    {"the first hop used by another", DigiMode::Fillin, false, "W3ABC>APRS,K1DIG*,WIDE2-1:>x", DigiVerdict::NotForUs, ""},
    {"WIDE2-2 is for the wide-area digipeaters", DigiMode::Fillin, false, "W3ABC>APRS,WIDE2-2:>x", DigiVerdict::NotForUs, ""},
    {"no path", DigiMode::Fillin, false, "W3ABC>APRS:>x", DigiVerdict::NotForUs, ""},
};

TEST(DigipeaterRules, FillInFollowsEveryRule) {
  for (const DigiCase& c : DIGI) {
    GatewayState gw;
    DigiResult r = Digipeat(gw, c.mode, Frame(c.heard), "N0ZLT", c.feedUp, 100);
    EXPECT_EQ(DigiVerdictName(r.verdict), std::string(DigiVerdictName(c.verdict))) << c.rule;
    // The frame is read only for a Repeat; for other verdicts the empty text stands in, to match
    // the row's empty "sent".
    EXPECT_EQ(r.verdict == DigiVerdict::Repeat ? FrameText(r.frame) : "", c.sent) << c.rule;
  }
}

TEST(DigipeaterRules, SamePacketWithin30SecondsIsRepeatedOnce) {
  GatewayState gw;
  TncFrame f = Frame("W3ABC>APRS,WIDE1-1:>x");
  EXPECT_EQ(Digipeat(gw, DigiMode::Fillin, f, "N0ZLT", false, 100).verdict, DigiVerdict::Repeat);
  // This refusal does not restart the 30 s: at 130 the packet is 10 s from here but 30 s from the
  // repeat at 100, and goes out again.
  EXPECT_EQ(Digipeat(gw, DigiMode::Fillin, f, "N0ZLT", false, 120).verdict, DigiVerdict::Duplicate);
  EXPECT_EQ(Digipeat(gw, DigiMode::Fillin, f, "N0ZLT", false, 130).verdict, DigiVerdict::Repeat);
  EXPECT_EQ(gw.counts.digipeated, 2);
}

TEST(GatewayModes, SettingWordsAreReadExactly) {
  EXPECT_EQ(ParseIgateMode("rx"), IgateMode::Rx);
  EXPECT_EQ(ParseIgateMode("full"), IgateMode::Full);
  EXPECT_EQ(ParseIgateMode("off"), IgateMode::Off);
  // An unknown word gives no value at all, which is distinct from "off", a valid word whose value
  // is Off.
  EXPECT_FALSE(ParseIgateMode("yes"));
  EXPECT_EQ(ParseDigiMode("fillin"), DigiMode::Fillin);
  EXPECT_EQ(ParseDigiMode("fallback"), DigiMode::Fallback);
  EXPECT_FALSE(ParseDigiMode("on"));
  // The two sources combine as flags, so a station heard both ways has a name of its own.
  EXPECT_STREQ(HeardViaName(HeardVia::Radio | HeardVia::Feed), "both");
}

}  // namespace
