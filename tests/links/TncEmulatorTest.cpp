/*
 * Checks the emulated TNC as the station sees it: bytes go in through FromStation, command answers
 * come back as its result, and converse lines leave as text frames through a callback. Character 3
 * switches to command mode and conv or K leaves it, so a test sets the call and path first and
 * then sends its lines. Further tests cover the monitor line layouts, the text form of a frame
 * with its call sign rules, and the beacon, whose time is passed in through Tick.
 */
#include "links/TncEmulator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace zolt;

namespace {

// An emulator whose sent frames are collected in order. The callback captures this, so a Rig has
// to stay where it was built: a copy would still write into the first one's list. The list is
// declared ahead of the emulator so that it exists before the callback can run.
struct Rig {
  std::vector<std::string> frames;
  TncEmulator tnc;
  explicit Rig(TncCommandSet set = TncCommandSet::Tapr)
      : tnc(MakeSettings(set), [this](const std::string& f) { frames.push_back(f); }) {}
  static TncSettings MakeSettings(TncCommandSet set) {
    TncSettings s;
    s.commandSet = set;
    s.myCall = "N0CALL";
    return s;
  }
};

const std::string CMD = "\x03";

TEST(TncEmulator, CommandModeAnswersBothSets) {
  // Each command line is written in command mode; the TNC's answer up to the
  // next prompt, with the prompt itself, is what the station reads back.
  struct Case { TncCommandSet set; const char* line; const char* answer; };
  // A setting answers with "was" and the old value, a query with the name and value alone. A
  // refusal is "?EH" in one set and "?bad" in the other, and the same word can be valid in just
  // one of them, as "MON 1" is.
  const TncCommandSet T = TncCommandSet::Tapr, A = TncCommandSet::Aea;
  const Case cases[] = {
      {T, "MYCALL W3XYZ-7", "MYCALL was N0CALL\rcmd:"},
      {T, "MYC", "MYCALL N0CALL\rcmd:"},
      {T, "UN ", "UNPROTO CQ\rcmd:"},
      {T, "UN ZOLT via RELAY,WIDE", "UNPROTO was CQ\rcmd:"},
      {T, "UNPROTO ZOLT VIA RELAY WIDE2-2", "UNPROTO was CQ\rcmd:"},
      {T, "UN ZOLT VIA", "?EH\rcmd:"},
      {T, "UN ZOLT FROM RELAY", "?EH\rcmd:"},
      {T, "UN ZOLT VIA A,B,C,D,E,F,G,H,I", "?EH\rcmd:"},
      {T, "UN TOOLONGCALL", "?EH\rcmd:"},
      {T, "Echo off", "ECHO was OFF\rcmd:"},
      {T, "E", "ECHO OFF\rcmd:"},
      {T, "FLow sideways", "?EH\rcmd:"},
      {T, "PACLen 128", "PACLEN was 128\rcmd:"},
      {T, "PACLen 300", "?EH\rcmd:"},
      {T, "B E 0", "BEACON was EVERY 0\rcmd:"},
      {T, "B E 120", "BEACON was EVERY 0\rcmd:"},
      {T, "B X 5", "?EH\rcmd:"},
      {T, "BT !3900.00N/07700.00W-/ZOLT off. TNC only", "BTEXT was \rcmd:"},
      {T, "MYA RELAY", "MYALIAS was \rcmd:"},
      {T, "MYA echo", "MYALIAS was \rcmd:"},
      {T, "SCR 0", "SCREENLN was 0\rcmd:"},
      {T, "LFadd off", "LFADD was OFF\rcmd:"},
      {T, "AUTOLF off", "AUTOLF was OFF\rcmd:"},
      {T, "MCOM off", "MCOM was OFF\rcmd:"},
      {T, "MON ON", "MONITOR was ON\rcmd:"},
      {T, "MON 1", "?EH\rcmd:"},
      {T, "MSTamp off", "MSTAMP was OFF\rcmd:"},
      {T, "MRPT ON", "MRPT was ON\rcmd:"},
      {T, "HEA off", "HEADERLN was OFF\rcmd:"},
      {T, "DIGi on", "DIGIPEAT was ON\rcmd:"},
      {T, "MAX 1", "MAXFRAME was 4\rcmd:"},
      {T, "AX25 off", "AX25L2V2 was ON\rcmd:"},
      {T, "TXD 50", "TXDELAY was 30\rcmd:"},
      {T, "BK off", "BKONDEL was OFF\rcmd:"},
      {T, "D", "Not while disconnected\rcmd:"},
      {T, "ALFD off", "?EH\rcmd:"},
      {T, "FROBNICATE", "?EH\rcmd:"},
      {T, "", "cmd:"},
      {T, "conv", ""},
      {T, "CONV", ""},
      {T, "K", ""},
      {A, "ALFP off", "ALFPACK was OFF\rcmd:"},
      {A, "ACRD 0", "ACRDISP was 0\rcmd:"},
      {A, "ALFD off", "ALFDISP was OFF\rcmd:"},
      {A, "ALFD ON", "ALFDISP was OFF\r\ncmd:"},  // line feeds from now on
      {A, "MON 1", "MONITOR was 1\rcmd:"},
      {A, "MON 9", "?bad\rcmd:"},
      {A, "SCR 0", "?bad\rcmd:"},
      {A, "AUTOLF off", "?bad\rcmd:"},
      {A, "UNPROTO ZOLT VIA RELAY", "UNPROTO was CQ\rcmd:"},
      {A, "MYCALL", "MYCALL N0CALL\rcmd:"},
      {A, "conv", ""},
  };
  // A fresh Rig for each case keeps the old values at their defaults: "B E 120" still answers "was
  // EVERY 0" whatever the cases before it set.
  for (const Case& c : cases) {
    Rig r(c.set);
    EXPECT_EQ(r.tnc.FromStation(CMD), "\rcmd:");
    EXPECT_EQ(r.tnc.FromStation(std::string(c.line) + "\r"), c.answer) << c.line;
    // An empty answer means the line left command mode, since even an empty command line brings a
    // new prompt. The answer is made a std::string to compare its contents and not the pointer.
    EXPECT_EQ(r.tnc.InCommandMode(), std::string(c.answer) != "") << c.line;
  }
}

TEST(TncEmulator, RemembersWhatTheStationSets) {
  Rig r;
  // Calls, path and alias are typed in mixed case and stored in capitals. The closing "UN " is a
  // query and leaves the path as it was.
  r.tnc.FromStation(CMD + "MYCALL w3xyz-7\rUN ZOLT via RELAY,wide2-2\rMYA echo\rB E 120\rMON OFF\rUN \r");
  // A reference to the live settings, so the checks after the refused commands below see the
  // current values.
  const TncSettings& s = r.tnc.Settings();
  EXPECT_EQ(s.myCall, "W3XYZ-7");
  EXPECT_EQ(s.unprotoDestination, "ZOLT");
  EXPECT_EQ(s.unprotoPath, (std::vector<std::string>{"RELAY", "WIDE2-2"}));
  EXPECT_EQ(s.myAlias, "ECHO");
  EXPECT_EQ(s.beaconEvery, 120);
  EXPECT_FALSE(s.monitor);
  // What the station reads back for its path: the text after "VIA ".
  EXPECT_EQ(r.tnc.FromStation("UN \r"), "UNPROTO ZOLT VIA RELAY,WIDE2-2\rcmd:");
  // A refused setting leaves the old one.
  r.tnc.FromStation("MYCALL NOT*A*CALL\rUN Q VIA X Y Z 1 2 3 4 5 6\r");
  EXPECT_EQ(s.myCall, "W3XYZ-7");
  // The nine digipeaters make the whole command fail, so the destination Q is not taken either.
  EXPECT_EQ(s.unprotoDestination, "ZOLT");
}

TEST(TncEmulator, ConverseLinesBecomeFrames) {
  Rig r;
  r.tnc.FromStation(CMD + "MYCALL W3XYZ-7\rUN ZOLT VIA RELAY,WIDE\rconv\r");
  EXPECT_EQ(r.tnc.FromStation("z221200/ZOLT 4.03 on line.\r\r>status\r"), "");
  // A character 3 in the middle of a line takes the TNC to command mode: the
  // half line is never sent, the character never part of a frame.
  r.tnc.FromStation("half a li\x03" "conv\rwhole\r");
  // Text past MAX_FRAME_INFO is cut off and not carried into a second frame, which the count of
  // four confirms.
  std::string longLine(300, 'x');
  r.tnc.FromStation(longLine + "\r");
  ASSERT_EQ(r.frames.size(), 4u);
  EXPECT_EQ(r.frames[0], "W3XYZ-7>ZOLT,RELAY,WIDE:z221200/ZOLT 4.03 on line.");
  EXPECT_EQ(r.frames[1], "W3XYZ-7>ZOLT,RELAY,WIDE:>status");  // the empty line sent nothing
  EXPECT_EQ(r.frames[2], "W3XYZ-7>ZOLT,RELAY,WIDE:whole");
  EXPECT_EQ(r.frames[3], "W3XYZ-7>ZOLT,RELAY,WIDE:" + std::string(MAX_FRAME_INFO, 'x'));
}

TEST(TncEmulator, TheHfPathNoneSendsWithoutDigipeaters) {
  Rig r;
  // A path of NONE alone stands for no digipeaters, while in a longer list it is kept as an
  // ordinary hop. Character 3 between the two lines is needed to get back from converse to command
  // mode.
  r.tnc.FromStation(CMD + "MYCALL W3XYZ\rUN ZOLT VIA NONE\rconv\rone\r\x03UN ZOLT VIA NONE,WIDE\rconv\rtwo\r");
  ASSERT_EQ(r.frames.size(), 2u);
  EXPECT_EQ(r.frames[0], "W3XYZ>ZOLT:one");
  EXPECT_EQ(r.frames[1], "W3XYZ>ZOLT,NONE,WIDE:two");  // only the lone word means "no path"
  r.tnc.FromStation(CMD);
  EXPECT_EQ(r.tnc.FromStation("UN\r"), "UNPROTO ZOLT VIA NONE,WIDE\rcmd:");
}

TEST(TncEmulator, LinesBeforeTheFirstMycallWaitForTheCall) {
  Rig r;
  // The default call counts as not set. Lines typed under it are kept back and go out ahead of
  // later ones, under the call given by MYCALL.
  r.tnc.Settings().myCall = TncSettings{}.myCall;  // a TNC fresh from the factory
  r.tnc.FromStation(CMD + "conv\r?ZOLT?\r");
  EXPECT_TRUE(r.frames.empty());  // never "NOCALL>CQ:?ZOLT?"
  r.tnc.FromStation(CMD + "MYCALL W3XYZ\rconv\rbeacon\r");
  ASSERT_EQ(r.frames.size(), 2u);
  EXPECT_EQ(r.frames[0], "W3XYZ>CQ:?ZOLT?");
  EXPECT_EQ(r.frames[1], "W3XYZ>CQ:beacon");
}

TEST(TncEmulator, DeadLinkNeitherAnswersNorSends) {
  Rig r;
  r.tnc.linkUp = false;
  EXPECT_EQ(r.tnc.FromStation(CMD), "");
  // X is a valid call sign, so the unchanged N0CALL below shows that input is ignored while the
  // link is down.
  EXPECT_EQ(r.tnc.FromStation("\rMYCALL X\r"), "");
  EXPECT_TRUE(r.frames.empty());
  EXPECT_EQ(r.tnc.Settings().myCall, "N0CALL");
  r.tnc.linkUp = true;
  // Just the prompt comes back: what was typed during the outage is not answered afterwards.
  EXPECT_EQ(r.tnc.FromStation(CMD), "\rcmd:");
}

TEST(TncEmulator, GarbageFloodIsBounded) {
  Rig r;
  std::string garbage;
  // 37 is odd, so any 256 consecutive values of i give every byte once, character 3 and CR among
  // them.
  for (int i = 0; i < 20000; ++i) garbage += static_cast<char>(i * 37 % 256);
  r.tnc.FromStation(garbage);  // must neither crash nor stall
  std::string flood = CMD + std::string(100000, '\r');
  // An empty command line answers "cmd:", so 100000 of them would come to about 400000 bytes if
  // the answer had no limit.
  EXPECT_LE(r.tnc.FromStation(flood).size(), 16u * 1024);
  std::string longCommand = "MYCALL " + std::string(100000, 'A') + "\r";
  // The overlong command is refused as one line, with a single answer, and does not spill over
  // into further commands.
  EXPECT_EQ(r.tnc.FromStation(longCommand), "?EH\rcmd:");
}

TEST(TncEmulator, EchoAndLineFeedsFollowTheSettings) {
  TncSettings s;
  s.echo = true;
  s.autoLineFeed = true;
  TncEmulator tnc(s);
  EXPECT_EQ(tnc.FromStation(CMD + "E\r"), "\r\ncmd:E\r\nECHO ON\r\ncmd:");
  // "E OFF" is echoed before it runs, so it still shows while the next command does not. AUTOLF
  // works on its own answer already: "AUTOLF was ON" ends in a bare CR.
  EXPECT_EQ(tnc.FromStation("E OFF\rAUTOLF OFF\rE\r"), "E OFF\r\nECHO was ON\r\ncmd:AUTOLF was ON\rcmd:ECHO OFF\rcmd:");
}

TEST(TncEmulator, MonitorLineForms) {
  struct Case {
    TncCommandSet set;
    bool path, header, monitor;
    const char* frame;
    const char* line;
  };
  // One set keeps the path after the destination; the other puts the hops between source and
  // destination, so RELAY*,WIDE to ZOLT reads RELAY*>WIDE>ZOLT. CR and LF inside the text become
  // spaces, which keeps a frame on one line, and text without a header gives an empty result.
  const TncCommandSet T = TncCommandSet::Tapr, A = TncCommandSet::Aea;
  const Case cases[] = {
      {T, true, false, true, "W3ABC>APRS,RELAY*,WIDE:!3900.00N/07700.00W-", "W3ABC>APRS,RELAY*,WIDE:!3900.00N/07700.00W-\r"},
      {T, true, false, true, "W3ABC-9>ZOLT:hi", "W3ABC-9>ZOLT:hi\r"},
      {T, true, false, true, "W3ABC>ZOLT,A,B*,C:x", "W3ABC>ZOLT,A,B*,C:x\r"},
      {A, true, false, true, "NOCALL>ZOLT,RELAY*,WIDE:x", "NOCALL>RELAY*>WIDE>ZOLT:x\r"},
      {A, true, false, true, "NOCALL>ZOLT:x", "NOCALL>ZOLT:x\r"},
      {T, false, false, true, "W3ABC>APRS,RELAY*,WIDE:x", "W3ABC>APRS:x\r"},
      {A, false, false, true, "W3ABC>APRS,RELAY*,WIDE:x", "W3ABC>APRS:x\r"},
      {T, true, true, true, "W3ABC>APRS,RELAY*:x", "W3ABC>APRS,RELAY*:\rx\r"},
      {T, true, false, false, "W3ABC>APRS:x", ""},
      {T, true, false, true, "W3ABC>APRS:two\rlines\n", "W3ABC>APRS:two lines \r"},
      {T, true, false, true, "no header here", ""},
  };
  for (const Case& c : cases) {
    TncSettings s;
    s.commandSet = c.set;
    s.monitorPath = c.path;
    s.headerLine = c.header;
    s.monitor = c.monitor;
    EXPECT_EQ(TncEmulator(s).MonitorLine(std::string(c.frame)), c.line) << c.frame;
  }
}

TEST(FrameText, ReadsAndWritesTheTextForm) {
  // A star marks the last hop that repeated the frame and covers those ahead of it: "A,B*,C"
  // counts two repeated. Writing puts back that one star, so "A*,B*" returns as "A,B*". Only the
  // first colon ends the header, which lets "x:y" stay whole.
  struct Case { const char* text; bool ok; const char* back; std::size_t hops; std::size_t repeated; };
  const Case cases[] = {
      {"W3ABC>APRS:x", true, "W3ABC>APRS:x", 0, 0},
      {"W3ABC>APRS,RELAY,WIDE2-2:x:y", true, "W3ABC>APRS,RELAY,WIDE2-2:x:y", 2, 0},
      {"W3ABC>APRS,A,B*,C:x", true, "W3ABC>APRS,A,B*,C:x", 3, 2},
      {"W3ABC>APRS,A*,B*:x", true, "W3ABC>APRS,A,B*:x", 2, 2},
      {"W3ABC>APRS:", true, "W3ABC>APRS:", 0, 0},
      {"W3ABC>APRS*:x", false, "", 0, 0},
      {"W3ABC>APRS,,B:x", false, "", 0, 0},
      {">APRS:x", false, "", 0, 0},
      {"W3 ABC>APRS:x", false, "", 0, 0},
      {"W3ABC APRS:x", false, "", 0, 0},
      {"W3ABC>APRS", false, "", 0, 0},
      {"W3ABC>APRS,1,2,3,4,5,6,7,8,9:x", false, "", 0, 0},
      {"TENCHARSXX>APRS:x", false, "", 0, 0},
  };
  for (const Case& c : cases) {
    auto f = ParseFrameText(c.text);
    ASSERT_EQ(f.has_value(), c.ok) << c.text;
    if (!f) continue;
    EXPECT_EQ(FrameText(*f), c.back) << c.text;
    EXPECT_EQ(f->path.size(), c.hops) << c.text;
    std::size_t repeated = 0;
    for (const FrameHop& h : f->path) repeated += h.repeated;
    EXPECT_EQ(repeated, c.repeated) << c.text;
  }
  // Overlong text is cut and the frame still accepted, unlike a header that breaks a rule.
  auto big = ParseFrameText("A>B:" + std::string(400, 'i'));
  ASSERT_TRUE(big);
  EXPECT_EQ(big->info.size(), MAX_FRAME_INFO);
}

TEST(FrameText, CallSigns) {
  // The suffix runs up to 15 and takes no leading zeros: "-007" is refused although 7 is in range.
  // Six characters fit ahead of it, seven do not.
  for (const char* ok : {"W3XYZ", "W3XYZ-7", "N0CALL-15", "RELAY", "A", "WIDE2-2"}) EXPECT_TRUE(IsCallSign(ok)) << ok;
  for (const char* bad : {"", "W3XYZ-16", "W3XYZ-", "TOOLONG", "W3*YZ", "-1", "W3XYZ-007"}) EXPECT_FALSE(IsCallSign(bad)) << bad;
}

TEST(TncEmulator, BeaconRunsEveryTenSecondsTimesN) {
  Rig r;
  r.tnc.FromStation(CMD + "UN ZOLT VIA RELAY\rBT !3900.00N/07700.00W-/ZOLT off. TNC only\rB E 120\r");
  // The first Tick only starts the count. EVERY 120 means 120 times 10 seconds, so beacons are due
  // at 2200 and 3400; the ticks at 2199 and 2300 send none.
  r.tnc.Tick(1000);
  EXPECT_TRUE(r.frames.empty());
  r.tnc.Tick(1000 + 1199);
  EXPECT_TRUE(r.frames.empty());
  r.tnc.Tick(1000 + 1200);
  r.tnc.Tick(1000 + 1300);
  r.tnc.Tick(1000 + 2400);
  ASSERT_EQ(r.frames.size(), 2u);
  EXPECT_EQ(r.frames[0], "N0CALL>ZOLT,RELAY:!3900.00N/07700.00W-/ZOLT off. TNC only");
  // No character 3 is needed, as the TNC has stayed in command mode, where the beacon runs as
  // well. EVERY 0 turns it off, so the far later tick adds no frame.
  r.tnc.FromStation("B E 0\r");
  r.tnc.Tick(1000 + 9000);
  EXPECT_EQ(r.frames.size(), 2u);
}

}  // namespace
