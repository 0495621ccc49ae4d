// Today's packet formats through the station's reception: the rows they
// give, the tags of what is refused, messages and acknowledgements in
// today's form, and the switch back to the older formats.
#include "receive/AprsClassify.h"

#include <gtest/gtest.h>

#include "ReceiveRig.h"
#include "core/Settings.h"
#include "core/Tables.h"
#include "map/MapFiles.h"
#include "map/MapView.h"
#include "map/Plot.h"
#include "transmit/Messages.h"

using namespace zolt;
using zolt::testing::ReceiveRig;

namespace {

struct ModernRig : ReceiveRig {
  ModernRig() { st.rx.modern = true; }
  // The PositList row of `key` (trimmed), empty when there is none.
  std::string Row(const std::string& key) {
    for (int i = 1; i <= st.positCount; ++i)
      if (TrimRight(st.PositList[static_cast<std::size_t>(i)].Cols(1, 9)) == key) return Posit(i);
    return {};
  }
};

// An object's row: the owning station in columns 76-80.
std::string Owned(const std::string& row, const std::string& owner) { return FitWidth(row, 75) + owner; }

}  // namespace

TEST(AprsClassify, TodaysFormatsGiveRowsInTheStationsLayout) {
  struct Case {
    const char* line;
    const char* key;
    std::string row;
  } cases[] = {
      // Messaging "=", with course and speed.
      {"K1ABC>APZ403,WIDE1-1:=4903.50N/07201.75W>088/036Mobile", "K1ABC",
       "K1ABC     151200 !******/4903.50N/07201.75W>088/036Mobile"},
      // Zulu time stamp; the comment keeps its blank.
      {"K2DEF>APRS:@092345z4903.50N\\07201.75Wk zulu", "K2DEF", "K2DEF     151200 z092345/4903.50N\\07201.75Wk zulu"},
      // "HHMMSSh" is dated to today.
      {"K2DEF-2>APRS:/234517h4903.50N/07201.75W>", "K2DEF-2", "K2DEF-2   151200 z152345/4903.50N/07201.75W>"},
      // Local time; an overlay character stands in the table column.
      {"K2DEF-3>APRS:/092345/4512.34ND07612.00W&gate", "K2DEF-3", "K2DEF-3   151200 @092345/4512.34ND07612.00W&gate"},
      // Compressed, with course and speed; its tenth character is ":".
      {"K4JKL>APRS:!/5L!!<*e:>7PG", "K4JKL", "K4JKL     151200 !******/4930.00N/07245.00W>088/036"},
      // Mic-E: destination-coded latitude, message bits and type code.
      {"K5MNO>S32U6T:`(_fn\"Oj/]Jeep", "K5MNO", "K5MNO     151200 !******/3325.64N/01207.74Wj251/020Returning Jeep"},
      // Blanked digits: the middle of the box.
      {"K3GHI>APRS:=4903.  N/07201.  W-two", "K3GHI", "K3GHI     151200 !******/4903.50N/07201.50W-two"},
      // An object under its own name, its owner in columns 76-80.
      {"K6PQR>APRS:;LEADER   *092345z4903.50N/07201.75W>088/036object", "LEADER",
       Owned("LEADER    151200 *092345/4903.50N/07201.75W>088/036object", "<PQR>")},
      // A killed object is marked as a killed row is.
      {"K6PQR>APRS:;GONE     _092345z4903.50N/07201.75W>", "GONE",
       Owned("GONE      151200 -092345/4903.50N/07201.75W>", "<PQR>")},
      // An item: no time of its own.
      {"K6PQR-3>APRS:)AID #2!4903.50N/07201.75WA", "AID #2",
       Owned("AID #2    151200 *******/4903.50N/07201.75WA", "<R-3>")},
      // A third-party packet is stored as heard from its source.
      {"K7STU>APRS:}W1XYZ>APRS,TCPIP,K7STU*:!4237.14N/07120.83W-via the net", "W1XYZ",
       "W1XYZ     151200 !******/4237.14N/07120.83W-via the net"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    ModernRig r;
    r.Line(c.line);
    EXPECT_EQ(r.Row(c.key), c.row);
    if (!c.row.empty()) {
      // Heard again, the row is only refreshed.
      r.Line(c.line);
      EXPECT_EQ(r.Status(), "Pos:");
    }
  }
}

TEST(AprsClassify, WhatDoesNotParseIsReadAsTheOlderFormatsReadItUnderItsTag) {
  struct Case {
    const char* line;
    const char* tag;
  } cases[] = {
      {"K9YZA>APRS:!9103.50N/07201.75W-latitude over 90", "Pos?"},
      {"K9YZA>APRS:!4903.50N/18101.75W-longitude over 180", "Pos?"},
      {"K9YZA>APRS:!60ff.51N/0250akh3r99", "Pos?"},
      // A "*" in the tenth character of a "=" packet is no object, but no
      // symbol table either.
      {"K9YZA>APRS:=4903.50N*07201.75W-star", "Pos?"},
      {"K9YZA>APRS:=/5L!|<*e7>7P[bad base91", "Pos?"},
      {"K9YZA>APRS:!4903.50N/0720", "Pos?"},
      {"K9YZA>APRS:@0923xxz4903.50N/07201.75W>no time", "Tim?"},
      {"K9YZA>BEACON:`(_fn\"Oj/]not a Mic-E destination", "MiE?"},
      {"K9YZA>S32U6T:`(_f", "MiE?"},
      {"K9YZA>APRS:;SHORT*09", "Obj?"},
      {"K9YZA>APRS:)X!4903.50N/07201.75W-", "Itm?"},
      {"K9YZA>APRS::N0ZLT:no addressee field", "Msg?"},
      {"K9YZA>APRS:}no header here", "3rd?"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    ModernRig r;
    ReceiveRig older;
    // Every destination taken, so that both read each line.
    r.st.beaconsOnly = older.st.beaconsOnly = false;
    r.Line(c.line);
    older.Line(c.line);
    EXPECT_EQ(r.Status(), c.tag);
    // Mostly as a beacon text: the station knows what the older one knew.
    EXPECT_EQ(r.Latest(1), older.Latest(1));
    EXPECT_EQ(r.st.positCount, older.st.positCount);
    EXPECT_EQ(r.st.allIndex, older.st.allIndex);
    EXPECT_EQ(r.st.inCount, 0);
  }
}

TEST(AprsClassify, TodaysRecordsThatStoreNothingAreTaggedOnly) {
  struct Case {
    const char* line;
    const char* tag;
  } cases[] = {
      {"K9YZA>APRS:}K1AB>APRS:}K2CD>APRS:!4903.50N/07201.75W-", "3rd?"},
      {"K9YZA>APRS:T#005,199,000,255,073,123,01101001", "Tlm:"},
      {"K9YZA>APRS::K9YZA    :PARM.Battery,Temp", "Tlm:"},
      {"K9YZA>APRS:<IGATE,MSG_CNT=30,LOC_CNT=0", "Cap:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    ModernRig r;
    r.Line(c.line);
    EXPECT_EQ(r.Status(), c.tag);
    EXPECT_EQ(r.st.positCount, 0);
    EXPECT_EQ(r.Latest(1), "K9YZA     151200 NEW");
    EXPECT_EQ(r.st.allIndex, 0);
  }
}

TEST(AprsClassify, ASoundPositionIsPlacedThoughAPartOfItCannotBeRead) {
  struct Case {
    const char* line;
    const char* key;
    std::string row;
    const char* tag;
  } cases[] = {
      // The text ends after the longitude: the default symbol.
      {"K1ABC>APRS:!5608.77NI11744.60W", "K1ABC", "K1ABC     151200 !******/5608.77N/11744.60W/", "Pos?"},
      // A compressed position without its course/speed and type bytes.
      {"K1ABC-1>APRS:=/<j4>9\"pA-", "K1ABC-1", "K1ABC-1   151200 !******/3459.72N/08457.73W-", "Pos?"},
      // A time stamp's letter outside the code: no time of the report's own.
      {"K1ABC-2>APRS:@051342=4903.50N/07201.75W>uncommon letter", "K1ABC-2",
       "K1ABC-2   151200 !******/4903.50N/07201.75W>uncommon letter", "Tim?"},
      {"K1ABC-3>APRS:@051344I4903.50N/07201.75W-another", "K1ABC-3", "K1ABC-3   151200 !******/4903.50N/07201.75W-another",
       "Tim?"},
      // A time out of range.
      {"K1ABC-4>APRS:@092360z4903.50N/07201.75W>minute 60", "K1ABC-4",
       "K1ABC-4   151200 !******/4903.50N/07201.75W>minute 60", "Tim?"},
      // An object whose time cannot be read keeps its name and owner.
      {"K6PQR>APRS:;LEADER   *092360z4903.50N/07201.75W>obj", "LEADER",
       Owned("LEADER    151200 *******/4903.50N/07201.75W>obj", "<PQR>"), "Tim?"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    ModernRig r;
    r.Line(c.line);
    EXPECT_EQ(r.Row(c.key), c.row);
    EXPECT_EQ(r.Status(), c.tag);
  }
  // With the older formats alone such texts stay beacon texts.
  ReceiveRig older;
  older.st.beaconsOnly = false;
  older.Line("K1ABC>APRS:!5608.77NI11744.60W");
  EXPECT_EQ(older.st.positCount, 0);
  EXPECT_EQ(older.Latest(1), "K1ABC     151200 !5608.77NI11744.60W");
}

TEST(AprsClassify, StatusAndWeatherBecomeTheStationsText) {
  ModernRig r;
  r.Line("K8VWX>APRS:>Net tonight at 8");
  EXPECT_EQ(r.Latest(1), "K8VWX     151200 >Net tonight at 8");
  r.Line("K8VWX-1>APRS:_10090556c220s004g005t077r000p000P000h50b09900wRSW");
  EXPECT_EQ(r.Latest(2), "K8VWX-1   151200 _10090556c220s004g005t077r000p000P000h50b09900wRSW");
  EXPECT_EQ(r.st.positCount, 0);
}

TEST(AprsClassify, TodaysDestinationsCountUnderBeaconsOnly) {
  struct Case {
    const char* line;
    bool modern;
    const char* tag;
  } cases[] = {
      {"K1ABC>APRS:>status", true, "New:"},
      {"K1ABC>APDW16,WIDE1-1:>status", true, "New:"},
      {"K1ABC>S32U6T:`(_fn\"Oj/]Jeep", true, "New:"},
      {"K1ABC>QSTXYZ:>status", true, "New:"},  // a Mic-E destination after all
      {"K1ABC>WXABCD:>status", true, "To?:"},
      {"K1ABC>APRSXYZW:>too long for a software code", true, "To?:"},
      {"K1ABC>APRS:>status", false, "To?:"},
      {"K1ABC>S32U6T:`(_fn\"Oj/]Jeep", false, "To?:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    ModernRig r;
    r.st.rx.modern = c.modern;
    r.Line(c.line);
    EXPECT_EQ(r.Status(), c.tag);
  }
}

TEST(AprsClassify, LongLinesAreTakenUpToAFramesText) {
  std::string head = "K1ABC>APRS,WIDE1-1,WIDE2-1:>";
  std::string full = head + std::string(255, 'x');
  ModernRig r;
  r.Line(full);
  EXPECT_EQ(r.Status(), "New:");
  EXPECT_EQ(r.Latest(1), "K1ABC     151200 >" + std::string(102, 'x'));
  r.Line(full + "x");
  EXPECT_EQ(r.Status(), "Long");
  r.st.rx.modern = false;
  r.Line(head + std::string(110, 'y'));
  EXPECT_EQ(r.Status(), "Long");
}

TEST(AprsClassify, MessagesToTheOwnCallAreStoredAndAcknowledgedInTodaysForm) {
  ModernRig r;
  r.Line("K8VWX-4>APRS,WIDE2-1::N0ZLT    :Hello there{12");
  EXPECT_EQ(r.Status(), "Msg:");
  ASSERT_EQ(r.st.inCount, 1);
  EXPECT_EQ(r.st.InMessages[1].line, "K8VWX-4  :Hello there{12");
  EXPECT_EQ(r.st.AllList[1].Trimmed(), "K8VWX-4   :Hello there");
  EXPECT_EQ(r.Sent(), ":K8VWX-4  :ack12\r");
  ASSERT_FALSE(r.hp.Tones().empty());
  EXPECT_EQ(r.hp.Tones().back().frequency, 1000);
  // Heard again: counted, acknowledged again.
  r.Line("K8VWX-4>APRS,WIDE2-1::N0ZLT    :Hello there{12");
  EXPECT_EQ(r.st.inCount, 1);
  EXPECT_EQ(r.Sent(), ":K8VWX-4  :ack12\r:K8VWX-4  :ack12\r");
  // Without a number nothing is acknowledged.
  r.Line("K8VWX-4>APRS::N0ZLT    :no number");
  EXPECT_EQ(r.st.inCount, 2);
  EXPECT_EQ(r.Sent(), ":K8VWX-4  :ack12\r:K8VWX-4  :ack12\r");
  // A full table rejects in today's form.
  r.st.outCount = 22 - r.st.inCount;
  r.Line("K8VWX-4>APRS::N0ZLT    :one too many{AB}");
  EXPECT_EQ(r.st.inCount, 2);
  EXPECT_EQ(r.Sent(), ":K8VWX-4  :ack12\r:K8VWX-4  :ack12\r:K8VWX-4  :rejAB\r");
}

TEST(AprsClassify, AcknowledgementsInTodaysFormAnswerTheOwnLines) {
  ModernRig r;
  r.st.outCount = 3;
  r.st.OutMessages[1].line = "KA1BCD   :first{1";
  r.st.OutMessages[2].line = "KA1BCD   :second{2";
  r.st.OutMessages[3].line = "W3XYZ    :third{3";
  r.Line("KA1BCD>APRS::N0ZLT    :ack1");
  EXPECT_EQ(r.st.OutMessages[1].Shown(), "KA1BCD   *ACK* {1");
  r.Line("KA1BCD>APRS::N0ZLT    :rej2}");
  EXPECT_EQ(r.st.OutMessages[2].Shown(), "KA1BCD   *REJ* d{2");
  // The reply-ack form: a new message that also acknowledges line 3.
  r.Line("W3XYZ>APRS::N0ZLT    :got it{7}3");
  EXPECT_EQ(r.st.OutMessages[3].Shown(), "W3XYZ    *ACK* {3");
  EXPECT_EQ(r.st.InMessages[1].line, "W3XYZ    :got it{7}3");
  EXPECT_EQ(r.st.inCount, 1);
}

TEST(AprsClassify, AStationUsingReplyAcksIsAnsweredInThatForm) {
  ModernRig r;
  r.st.tx.modernTx = true;
  auto send = [&r](const std::string& line) {
    r.st.outCount = 1;
    r.st.OutMessages[1] = OutMessage::FromShown(line);
    r.st.lastCommand = "T";
    std::size_t before = r.Sent().size();
    SendMessages(r.st);
    return r.Sent().substr(before);
  };
  r.Line("K8VWX>APRS::N0ZLT    :Hello{AB}");
  EXPECT_EQ(r.Sent(), ":K8VWX    :ackAB\r");  // acknowledged as ever
  EXPECT_EQ(send("K8VWX    :reply{1"), ":K8VWX    :reply{1}AB\r");
  // Its answer acknowledges line 1 in its own number; the next line carries that one.
  r.Line("K8VWX>APRS::N0ZLT    :thanks{AC}1");
  EXPECT_EQ(r.st.OutMessages[1].Shown(), "K8VWX    *ACK* {1");
  EXPECT_EQ(send("K8VWX    :more{2"), ":K8VWX    :more{2}AC\r");
  // Its acknowledgement in that form leaves the number carried as it was.
  r.Line("K8VWX>APRS::N0ZLT    :ack2}");
  EXPECT_EQ(send("K8VWX    :again{3"), ":K8VWX    :again{3}AC\r");
  // A line without a number stays without one.
  EXPECT_EQ(send("K8VWX    :a note"), ":K8VWX    :a note\r");
  // A station numbering the older way, and one that only ever acknowledged,
  // are answered in the plain form.
  r.Line("W3XYZ>APRS::N0ZLT    :plain{7");
  r.Line("W4XYZ>APRS::N0ZLT    :ack5");
  EXPECT_EQ(send("W3XYZ    :plain too{4"), ":W3XYZ    :plain too{4\r");
  EXPECT_EQ(send("W4XYZ    :plain too{5"), ":W4XYZ    :plain too{5\r");
  // Sending the older formats, nothing changes.
  r.st.tx.modernTx = false;
  EXPECT_EQ(send("K8VWX    :older{6"), "K8VWX    :older{6\r");
  // A busy channel remembers a bounded number of such stations.
  for (int i = 0; i < 100; ++i, r.st.inCount = 0) r.Line("W" + std::to_string(i) + "AB>APRS::N0ZLT    :hi{" + std::to_string(i) + "}");
  EXPECT_EQ(r.st.tx.replyAckPeers.size(), MAX_REPLY_ACK_PEERS);
}

TEST(AprsClassify, MessagesBetweenOthersGoToTheMailLog) {
  ModernRig r;
  r.Line("K3ABC-12>APRS::W3XYZ    :See you at 5{3");
  EXPECT_EQ(r.st.tx.mailIndex, 1);
  EXPECT_EQ(r.st.tx.MailLog[1].Trimmed(), "C-12>3XYZ:See you at 5{3");
  r.Line("W3XYZ>APRS::K3ABC-12 :ack3");
  EXPECT_EQ(r.st.tx.mailIndex, 1);
  EXPECT_EQ(r.st.inCount, 0);
}

TEST(AprsClassify, TheSettingSwitchesBackToTheOlderFormats) {
  struct Case {
    const char* value;
    bool modern;
  } cases[] = {{"", true}, {"on", true}, {"off", false}, {"OFF", false}, {"0", false}};
  for (const Case& c : cases) {
    ReceiveRig r;
    if (*c.value) SetSetting(r.st, "modern", c.value);
    ApplyFormatSettings(r.st);
    EXPECT_EQ(r.st.rx.modern, c.modern) << c.value;
  }
  // Off, a message in today's form is text: its tenth character is no ":".
  ReceiveRig r;
  r.st.beaconsOnly = false;
  r.Line("K8VWX-4>APRS::N0ZLT    :Hello there{12");
  EXPECT_EQ(r.st.inCount, 0);
  EXPECT_EQ(r.Latest(1), "K8VWX-4   151200 :N0ZLT    :Hello there{12");
}

// A tracked object that moves redraws the map around it, and showing it
// looks up its own LATEST row; the report's text must still go to the row
// of the station that sent it, whether the object has a LATEST row of its
// own or not.
TEST(AprsClassify, ATrackedObjectMovingLeavesTheSendersRowInPlace) {
  for (const char* object : {"SHELTER1", "K1XYZ"}) {
    SCOPED_TRACE(object);
    ModernRig r;
    r.hp.files.SetFallbackRoot(ZOLT_DATA_DIR);
    ReadMapList(r.st);
    r.Line("K1XYZ>APRS:>on the air");
    r.Line(std::string("W3ABC>APRS:;") + FitWidth(object, 9) + "*151200z3900.00N/07700.00W+shelter");
    r.st.trackedRow = FindPosit(r.st, StationKey(object));
    ASSERT_GT(r.st.trackedRow, 0);
    SelectMap(r.st);
    const std::string k1xyz = r.Latest(1);
    r.Line(std::string("W3ABC>APRS:;") + FitWidth(object, 9) + "*151210z3930.00N/07730.00W+moved on");
    EXPECT_EQ(r.Latest(1), k1xyz);
    EXPECT_EQ(r.st.latestIndex, 2);
    EXPECT_EQ(r.Latest(2).substr(0, 5), "W3ABC");
  }
}

// A position sent with blanked digits is known by their count wherever it
// is stored: today's decoders put the middle of the box in the row's text
// and keep the count beside the row; a "!" report that the older formats
// read keeps the blanks in its text, and the position is then the box's
// corner. A later exact report of the station clears it, and no other
// station's row takes it over.
TEST(AprsClassify, BlankedDigitsAreKnownFromTheRow) {
  struct Case {
    const char* line;
    const char* key;
    int ambiguity;
    bool atCorner;
  } cases[] = {
      {"K3GHI>APRS:!4903.5 N/07201.7 W-", "K3GHI", 1, true},
      {"K3GHI>APRS:=4903.  N/07201.  W-two", "K3GHI", 2, false},
      {"K3GHI>APRS:!490 .  N/0720 .  W-", "K3GHI", 3, true},
      {"K3GHI>APRS:@092345z49  .  N/072  .  W-", "K3GHI", 4, false},
      {"K3GHI>APRS:!4903.50N/07201.75W-", "K3GHI", 0, false},
      {"K6PQR>APRS:;LEADER   *092345z4903.  N/07201.  W>object", "LEADER", 2, false},
  };
  auto plotted = [](ModernRig& r, const char* key) {
    LoadPlotItem(r.st, FindPosit(r.st, StationKey(key)));
    return r.st.map.plot;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    ModernRig r;
    r.Line(c.line);
    ASSERT_GT(FindPosit(r.st, StationKey(c.key)), 0);
    PlotItem p = plotted(r, c.key);
    EXPECT_EQ(p.ambiguity, c.ambiguity);
    if (c.ambiguity > 0) EXPECT_EQ(p.ambiguityAtCorner, c.atCorner);
    r.Line("K3GHI>APRS:=4903.50N/07201.75W-exact");
    r.Line("K9ZZZ>APRS:=4903.50N/07201.75W-other");
    EXPECT_EQ(plotted(r, "K3GHI").ambiguity, 0);
    EXPECT_EQ(plotted(r, "K9ZZZ").ambiguity, 0);
  }
}
