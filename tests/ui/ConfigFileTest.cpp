/*
 * Checks how a station gets its settings, either from the lines of a configuration file or from
 * answers typed by the operator. ApplyConfigLines puts lines into a station and notes the bad
 * ones, ConfigProblemText words that note, and ConfigLines turns the station back into lines, so
 * that one save can be compared with the next. For the questions, the tests queue all keys first
 * and then call SetupQuestions or SetDevicePeriods, which take them in order. Where a table of
 * cases needs a station, a fresh UiStation is built per case, so no setting carries over.
 */
#include "app/StartUp.h"
#include "ui/ConfigFile.h"

#include <gtest/gtest.h>

#include "../ui/UiTestSupport.h"
#include "transmit/SetupQuestions.h"

using namespace zolt;
using zolt::test::UiStation;

// Arguments without a slash are passed over, so the x before /HF does not matter, and with nothing
// usable the extension is ZOL. The text after the slash is put in capitals, cut to three letters
// and ended at a dot: /MOBILE gives MOB and /A.B gives A, while /../etc has nothing before its
// first dot and falls back to ZOL.
TEST(ConfigExtension, SlashSelectsTheFile) {
  struct Case { std::vector<std::string> args; const char* ext; };
  const Case cases[] = {
      {{}, "ZOL"}, {{"/GPS"}, "GPS"}, {{"/gps"}, "GPS"}, {{"/WX"}, "WX"}, {{"/MOBILE"}, "MOB"},
      {{"x", "/HF"}, "HF"}, {{"/"}, "ZOL"}, {{"/../etc"}, "ZOL"}, {{"/A.B"}, "A"}, {{"plain"}, "ZOL"},
  };
  for (const Case& c : cases) EXPECT_EQ(ConfigExtension(c.args), c.ext) << (c.args.empty() ? "" : c.args.back());
  EXPECT_EQ(ConfigFileNameFor("GPS"), "\\CFIG403.GPS");
}

namespace {

std::vector<std::string> SampleLines() {
  return {"W3XYZ-9   010000 @010000/3830.00N/07615.00W>Mobile on I-95",
          "COM2:", "TNC", "-1", "-1", "4800", "0", " 38.5 ", "-76.25 ", " 64 ", "spare", "WIDE,RELAY,W3ABC",
          "reserved", "0", "-1", "COM1:", "0", "0", "9600", "0", "0", "0", " 12 ", " 300 ", " 7 ", " 0 ", "-1"};
}

}  // namespace

TEST(Config, SavedLinesReadBackToTheSameValues) {
  UiStation a;
  ApplyConfigLines(a.st, SampleLines());
  EXPECT_TRUE(a.st.ui.configBadLines.empty());
  EXPECT_EQ(ConfigProblemText(a.st), "");
  EXPECT_EQ(a.st.tncPort, "COM2:");
  EXPECT_TRUE(a.st.aeaTnc);
  EXPECT_EQ(a.st.unprotoPath, "WIDE,RELAY,W3ABC");
  EXPECT_FLOAT_EQ(a.st.mapView.centreLon, -76.25f);
  EXPECT_TRUE(a.st.gpsEnabled);
  EXPECT_EQ(a.st.auxBaud, "9600");
  EXPECT_EQ(a.st.utcOffset, 0);
  EXPECT_TRUE(a.st.beepsOff);
  // The own row gets the time of reading.
  EXPECT_EQ(a.st.PositList[0].Cols(11, 6), "141030");

  // Saving rewrites numbers in its own spacing: the sample's "-1" comes out as "-1 " and its "0"
  // as " 0 ". The round trip is therefore checked save against save, not save against SampleLines.
  std::vector<std::string> saved = ConfigLines(a.st);
  ASSERT_EQ(saved.size(), 27u);
  EXPECT_EQ(saved[3], "-1 ");
  EXPECT_EQ(saved[6], " 0 ");
  EXPECT_EQ(saved[7], " 38.5 ");
  EXPECT_EQ(saved[11], "WIDE,RELAY,W3ABC");
  UiStation b;
  ApplyConfigLines(b.st, saved);
  EXPECT_EQ(ConfigLines(b.st), saved);
  EXPECT_EQ(b.st.PositList[0], a.st.PositList[0]);
}

// Texts are written bare, but one that came from a quoted item holding a
// comma or end blanks is quoted again: bare, the next start would cut it.
TEST(Config, AQuotedTextWithACommaSurvivesASave) {
  std::vector<std::string> lines = SampleLines();
  lines[10] = "\"spare, with comma\"";
  lines[12] = "\"say \"hi\"";  // a quote inside: the item ends there
  UiStation a;
  ApplyConfigLines(a.st, lines);
  EXPECT_EQ(a.st.ui.configSpare, "spare, with comma");
  std::vector<std::string> saved = ConfigLines(a.st);
  EXPECT_EQ(saved[10], "\"spare, with comma\"");
  // The value read was the word say with a blank after it. That end blank, not a comma, is why it
  // is quoted again.
  EXPECT_EQ(saved[12], "\"say \"");
  EXPECT_EQ(saved[1], "COM2:");  // texts without commas stay bare
  UiStation b;
  ApplyConfigLines(b.st, saved);
  EXPECT_EQ(b.st.ui.configSpare, "spare, with comma");
  EXPECT_EQ(ConfigLines(b.st), saved);
}

TEST(Config, BadLinesKeepStartValuesAndAreNamed) {
  // The numbers in edits count lines from 1, as the problem text does. A keep of 0 leaves the file
  // whole; another value cuts it after that many lines.
  struct Case { std::vector<std::pair<int, std::string>> edits; int keep; const char* problem; };
  const Case cases[] = {
      {{{9, "east"}}, 0, "CFIG403.ZOL: line 9 bad - start values used (alt-C saves)"},
      {{{4, ""}, {26, "five"}}, 0, "CFIG403.ZOL: lines 4 26 bad - start values used (alt-C saves)"},
      {{{2, "COM1:,COM2:"}}, 0, "CFIG403.ZOL: line 2 bad - start values used (alt-C saves)"},
      // Baud rates past what a serial line takes, on the TNC's and the second port's lines.
      {{{6, "4294967296"}, {19, "100000000000"}}, 0, "CFIG403.ZOL: lines 6 19 bad - start values used (alt-C saves)"},
      {{{6, "4000001"}}, 0, "CFIG403.ZOL: line 6 bad - start values used (alt-C saves)"},
      {{{6, "4000000"}, {19, "00000000000004800"}}, 0, ""},
      {{}, 12, "CFIG403.ZOL: ends at line 12 - start values used (alt-C saves)"},
      {{}, 0, ""},
      {{}, 1, "CFIG403.ZOL: ends at line 1 - start values used (alt-C saves)"},
  };
  for (const Case& c : cases) {
    UiStation u;
    std::vector<std::string> lines = SampleLines();
    // Edits go in before the cut below, while all 27 lines are there to be indexed.
    for (auto& [n, text] : c.edits) lines[static_cast<std::size_t>(n - 1)] = text;
    if (c.keep) lines.resize(static_cast<std::size_t>(c.keep));
    ApplyConfigLines(u.st, lines);
    EXPECT_EQ(ConfigProblemText(u.st), c.problem);
  }
  UiStation u;
  std::vector<std::string> lines = SampleLines();
  lines[8] = "east";
  lines[25] = "five";
  ApplyConfigLines(u.st, lines);
  EXPECT_FLOAT_EQ(u.st.mapView.centreLon, 76.25f);  // the map list's view is kept
  EXPECT_EQ(u.st.utcOffset, -5);
  EXPECT_FLOAT_EQ(u.st.mapView.centreLat, 38.5f);

  lines = SampleLines();
  lines[5] = "4294967296";
  lines[18] = "1" + std::string(60, '0');
  UiStation baud;
  ApplyConfigLines(baud.st, lines);
  EXPECT_EQ(baud.st.tncBaud, "9600");  // the start values, which a port opens with
  EXPECT_EQ(baud.st.auxBaud, "4800");

  lines = SampleLines();
  // A 28th line is reported, but the values before it are still taken: beepsOff comes from the
  // file.
  lines.push_back("extra");
  UiStation l;
  ApplyConfigLines(l.st, lines);
  EXPECT_EQ(ConfigProblemText(l.st), "CFIG403.ZOL: too long - start values used (alt-C saves)");
  EXPECT_TRUE(l.st.beepsOff);

  UiStation e;
  // Even with no lines at all the own row gets a call, padded with blanks to its nine columns.
  ApplyConfigLines(e.st, {});
  EXPECT_EQ(e.st.PositList[0].Cols(1, 9), "NOCALL   ");
  EXPECT_EQ(ConfigProblemText(e.st), "CFIG403.ZOL: empty - start values used (alt-C saves)");
}

// In answers each \r ends one answer, and an empty answer takes the default. The call is put in
// capitals, and "ab" is not accepted as one, leaving NOCALL. Answering N for the TNC port skips
// the baud, band and type questions, so later answers move up. In the fifth case the last two
// answers, 3 and 4, are raised to the lowest periods, 5 and 10.
TEST(SetupQuestions, DefaultsAndAnswers) {
  struct Case {
    std::string answers;
    const char* call; bool tnc; const char* port; bool transmit; bool hf; const char* path; float utc;
    bool gps, wx, df; const char* aux; float refresh, txPeriod;
  };
  const Case cases[] = {
      // call, TNC port, baud, band, type, UTC, second port
      {"ab\r\r\r\r\r\r\r", "NOCALL   ", true, "COM1:", true, false, "RELAY", 0, false, false, false, "NONE", 30, 600},
      {"w3xyz\rN\r12\r\r", "W3XYZ    ", false, "NONE", false, false, "RELAY", -5, false, false, false, "NONE", 30, 600},
      {"w3xyz\r2\r1200\rhf\rAEA\r-8\r1\rW\rY\r\r\r", "W3XYZ    ", true, "COM2:", true, true, "NONE", -8, false, true, false, "COM1:", 20, 600},
      {"w3xyz\r\r\r\r\r0\r1\r", "W3XYZ    ", true, "COM1:", true, false, "RELAY", 0, false, false, false, "COM1:", 30, 600},
      {"w3xyz\r\r\r\r\r0\r2\rX\r\r3\r4\r", "W3XYZ    ", true, "COM1:", true, false, "RELAY", 0, true, false, false, "COM2:", 5, 10},
      {"w3xyz\r\r\r\r\r0\r2\rD\r\r\r", "W3XYZ    ", true, "COM1:", true, false, "RELAY", 0, false, false, true, "COM2:", 10, 600},
  };
  for (const Case& c : cases) {
    UiStation u;
    u.st.rx.modern = u.st.tx.modernTx = false;  // the set-up as it was specified
    u.Type(c.answers);
    SetupQuestions(u.st);
    EXPECT_EQ(u.st.PositList[0].Cols(1, 9), c.call) << c.answers;
    EXPECT_EQ(u.st.PositList[0].Cols(25, 27), "/0000.00N/00000.00W/NewUser") << c.answers;
    EXPECT_EQ(u.st.tncPresent, c.tnc) << c.answers;
    EXPECT_EQ(u.st.tncPort, c.port) << c.answers;
    EXPECT_EQ(u.st.transmitEnabled, c.transmit) << c.answers;
    EXPECT_EQ(u.st.hfMode, c.hf) << c.answers;
    EXPECT_EQ(u.st.unprotoPath, c.path) << c.answers;
    EXPECT_EQ(u.st.utcOffset, c.utc) << c.answers;
    EXPECT_EQ(u.st.gpsEnabled, c.gps) << c.answers;
    EXPECT_EQ(u.st.wxEnabled, c.wx) << c.answers;
    EXPECT_EQ(u.st.dfEnabled, c.df) << c.answers;
    EXPECT_EQ(u.st.auxPort, c.aux) << c.answers;
    EXPECT_EQ(u.st.auxRefreshPeriod, c.refresh) << c.answers;
    EXPECT_EQ(u.st.auxTxPeriod, c.txPeriod) << c.answers;
    EXPECT_TRUE(u.st.firstRun);
    EXPECT_EQ(ScreenName(u.st.CurrentScreen), "MAP");
  }
}

TEST(SetupQuestions, PortConflictAndOddAnswers) {
  UiStation u;
  u.st.rx.modern = false;
  // The second port's answer 1 means COM1:, which the TNC already has by default. That conflict
  // leaves all devices off, and no device or period question follows, so no more keys are queued.
  u.Type("w3xyz\r\rfast\r\r\rsoon\r-3\r1\r");
  SetupQuestions(u.st);
  EXPECT_EQ(u.st.tncBaud, "9600");  // a baud rate that is no number is not taken
  EXPECT_EQ(u.st.utcOffset, -3);    // "soon" was asked again
  EXPECT_FALSE(u.st.gpsEnabled || u.st.wxEnabled || u.st.dfEnabled);
  EXPECT_EQ(u.st.ui.startNotice, "*** COMM PORT CONFLICT.  GPS/LORAN/WX/DF IGNORED!");
  EXPECT_TRUE(u.st.wxEnabled == false);
  EXPECT_EQ(u.st.timeTag.substr(0, 1), "@");
}

TEST(SetDevicePeriods, LimitsByDevice) {
  // The refresh period is asked first, then the transmit period. Too small an answer is raised to
  // a limit: refresh to 5 for GPS and weather but 1 for DF, so 0.5 gives 1, and transmit to 10.
  // With hsp set as well, a single port gets the refresh question again. An answer that is no
  // number, such as abc, is asked again.
  struct Case { bool gps, wx, df, spm, hsp; std::string answers; float refresh, tx; };
  const Case cases[] = {
      {true, false, false, false, false, "3\r4\r", 5, 10},
      {false, true, false, false, false, "2\r\r", 5, 600},
      {false, false, true, false, false, "0.5\r700\r", 1, 700},
      {true, false, false, true, false, "45\r", 30, 45},   // single port: no refresh question
      {true, false, false, true, true, "45\r\r", 45, 600},
      {false, false, false, false, false, "abc\r12\r\r", 12, 600},
  };
  for (const Case& c : cases) {
    UiStation u;
    u.st.gpsEnabled = c.gps;
    u.st.wxEnabled = c.wx;
    u.st.dfEnabled = c.df;
    u.st.singlePortMode = c.spm;
    u.st.hspMode = c.hsp;
    u.Type(c.answers);
    SetDevicePeriods(u.st);
    EXPECT_EQ(u.st.auxRefreshPeriod, c.refresh) << c.answers;
    EXPECT_EQ(u.st.auxTxPeriod, c.tx) << c.answers;
    EXPECT_EQ(u.Row(23), "");
  }
}

TEST(SetDevicePeriods, ANewTransmitPeriodStartsWithAReport) {
  UiStation u;
  u.st.gpsEnabled = true;
  // 99999 is more than the 86400 seconds of a day, so it cannot be mistaken for a time that
  // SetDevicePeriods worked out itself.
  u.st.tx.positNextTx = 99999;
  u.Type("\r\r");
  SetDevicePeriods(u.st);
  EXPECT_EQ(u.st.tx.positNextTx, 99999);  // no answer, nothing rescheduled
  // The empty first answer keeps the refresh period; only the 120 for transmitting makes the next
  // report due at once.
  u.Type("\r120\r");
  SetDevicePeriods(u.st);
  EXPECT_EQ(u.st.tx.positNextTx, SecondsSinceMidnight(u.st));
}
