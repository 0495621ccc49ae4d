/*
 * Feeds monitor lines to a simulated station and checks what each leaves behind: table rows, log
 * lines, status tags, tones and transmitted replies. A line passes through the reception code,
 * which sorts it into beacon, identification, position, object, query or message. Stations are
 * kept in LATEST, positions in PositList, messages in InMessages, and first hearings go to
 * AllList. The tables are filled from index 1, and the clock starts at 12:00 on the 15th, hence
 * the "151200" in the expected rows. Most tests send several lines to one rig, so later
 * expectations build on the state left by earlier lines.
 */
#include "receive/Classify.h"

#include <gtest/gtest.h>

#include "ReceiveRig.h"
#include "core/Tables.h"

using namespace zolt;
using zolt::testing::ReceiveRig;

// A first hearing gives a row, a log line and one tone. The same text two minutes later only
// renews the time and raises the heard count, so the log index and the number of tones must stay
// at 1.
TEST(ClassifyPacket, BeaconsAreStoredLoggedAndRefreshed) {
  ReceiveRig r;
  r.Line("K3ABC>BEACON,WIDE*:Monitoring 145.79");
  EXPECT_EQ(r.Status(), "New:");
  EXPECT_EQ(r.Latest(1), "K3ABC     151200 Monitoring 145.79");
  EXPECT_EQ(r.st.LatestList[1].digi.Trimmed(), "K3ABC>BEACON,WIDE*:");
  EXPECT_EQ(r.st.allIndex, 1);
  EXPECT_EQ(r.st.AllList[1].Trimmed(), r.Latest(1));
  ASSERT_EQ(r.hp.Tones().size(), 1u);
  EXPECT_EQ(r.hp.Tones()[0].frequency, 1200);
  EXPECT_EQ(r.st.LatestList[1].heard[1], 1);

  r.hp.Advance(120);
  UpdateDtg(r.st);
  r.Line("K3ABC>BEACON:Monitoring 145.79");
  EXPECT_EQ(r.Status(), "BCN:");
  EXPECT_EQ(r.Latest(1), "K3ABC     151202 Monitoring 145.79");
  EXPECT_EQ(r.st.allIndex, 1);
  EXPECT_EQ(r.hp.Tones().size(), 1u);
  EXPECT_EQ(r.st.LatestList[1].heard[1], 2);

  // A long text is compared as it was stored (cut at the row's end).
  std::string longText(110, 'L');
  // The row keeps 103 of the 110 characters: 120 columns less 17 for call and time. Comparing the
  // uncut text would make the second copy look new and log it again, taking allIndex to 3 instead
  // of 2.
  r.Line("W3XYZ>BEACON:" + longText);
  r.Line("W3XYZ>BEACON:" + longText);
  EXPECT_EQ(r.Status(), "BCN:");
  EXPECT_EQ(r.st.allIndex, 2);
}

// Even a first hearing is tagged "BCN:" here and not "New:". The LATEST row is still written.
TEST(ClassifyPacket, NothingReachesTheLogWhileOtherPacketsAreProcessed) {
  ReceiveRig r;
  r.st.beaconsOnly = false;
  r.Line("K3ABC>APRS:Monitoring 145.79");
  EXPECT_EQ(r.Status(), "BCN:");
  EXPECT_EQ(r.Latest(1), "K3ABC     151200 Monitoring 145.79");
  EXPECT_EQ(r.st.allIndex, 0);
}

TEST(ClassifyPacket, IdentificationKeepsTheBeaconText) {
  ReceiveRig r;
  r.Line("K3ABC>ID:K3ABC/R first id");  // the row still reads NEW
  EXPECT_EQ(r.Latest(1), "K3ABC     151200 K3ABC/R first id");
  // A beacon replaces the identification text, but a later identification cannot replace the
  // beacon; it is only shown on row 24.
  r.Line("K3ABC>BEACON:the real beacon");
  r.Line("K3ABC>ID:K3ABC/R second id");
  EXPECT_EQ(r.Latest(1), "K3ABC     151200 the real beacon");
  EXPECT_EQ(r.st.io().screen.TextRow(24).substr(0, 4), "Bcn:");
}

TEST(ClassifyPacket, PositionReportsGiveRowsAndFirstTexts) {
  ReceiveRig r;
  r.Line("W3XYZ-9>ZOLT,RELAY*:@151200/3859.11N/07629.50W>090/045 Mobile on US50");
  EXPECT_EQ(r.Posit(1), "W3XYZ-9   151200 @151200/3859.11N/07629.50W>090/045 Mobile on US50");
  // The LATEST text keeps the report's time stamp but drops coordinates, symbol and course/speed.
  // That is why the next report, 0.01 minute further north with the same comment, adds no log
  // line.
  EXPECT_EQ(r.Latest(1), "W3XYZ-9   151200 @151200/Mobile on US50");
  EXPECT_EQ(r.st.AllList[1].Trimmed(), r.Latest(1));
  r.Line("W3XYZ-9>ZOLT:@151201/3859.12N/07629.50W>090/045 Mobile on US50");
  EXPECT_EQ(r.Status(), "Pos:");
  EXPECT_EQ(r.st.positCount, 1);
  EXPECT_EQ(r.st.allIndex, 1);

  ReceiveRig g;
  g.Line("K3MNO>BEACON:[FM18lv]Club station");
  // Offset 43 is the symbol column: 17 characters of call and time, 8 of time stamp, 8 of
  // latitude, a slash and 9 of longitude precede it. A grid square gets "?" there.
  EXPECT_EQ(g.Posit(1).substr(43), "?Grid SQ rept (not shown below 8 mi)");
  EXPECT_EQ(g.Latest(1), "K3MNO     151200 Club station");
}

TEST(ClassifyPacket, ObjectGoesUnderItsNameAndTheSenderIsCounted) {
  ReceiveRig r;
  r.Line("W3XYZ>BEACON:my beacon");
  // The "*" in the tenth character, after the name padded to nine, marks an object.
  r.Line("W3XYZ>BEACON,WIDE:HAMFEST  *151300/3900.00N/07630.00W/Hamfest saturday");
  EXPECT_EQ(r.st.positCount, 1);
  EXPECT_EQ(r.Posit(1).substr(0, 17), "HAMFEST   151200 ");
  // The owner is shortened to the last three characters of its call, W3XYZ giving "<XYZ>". The
  // sender's own LATEST row keeps its beacon text while its path and heard count are updated.
  EXPECT_EQ(r.st.PositList[1].Cols(76, 5), "<XYZ>");
  EXPECT_EQ(r.st.latestCount, 1);
  EXPECT_EQ(r.Latest(1), "W3XYZ     151200 my beacon");
  EXPECT_EQ(r.st.LatestList[1].digi.Trimmed(), "W3XYZ>BEACON,WIDE:");
  EXPECT_EQ(r.st.LatestList[1].heard[1], 2);
}

TEST(ClassifyPacket, Queries) {
  ReceiveRig r;
  r.Line("K3ABC>BEACON:?ZOLT? anyone");
  EXPECT_EQ(r.Latest(1), "K3ABC     151200 NEW");
  // Taken before the query, so it is a lower bound for the scheduled time.
  float now = SecondsSinceMidnight(r.st);
  r.Line("K3ABC>BEACON:?wx? please");
  EXPECT_GE(r.st.tx.positNextTx, now);
  EXPECT_LE(r.st.tx.positNextTx, now + 10);
  r.Line("K3ABC>BEACON:Ping! path test");
  EXPECT_EQ(r.Latest(1), "K3ABC     151200 NEW");
  // General queries, old and today's names: the own beacon answers within 10-69 s.
  // Today's senders address it to their software ("AP..."), heard with today's formats on.
  r.st.rx.modern = true;
  for (const char* q : {"BEACON:?ZOLT?", "BEACON:?APRS?", "APRS:?APRS?", "APZ123,WIDE1-1:?aprs? 39.0,-76.5,50"}) {
    // Pushed far ahead so that only an answer to this query can bring it into the window; the time
    // left by the previous round would otherwise pass.
    r.st.tx.beaconNextTx = now + 5000;
    r.Line(std::string("K3ABC>") + q);
    EXPECT_GE(r.st.tx.beaconNextTx, now + 10) << q;
    EXPECT_LT(r.st.tx.beaconNextTx, now + 70) << q;
    EXPECT_EQ(r.Latest(1), "K3ABC     151200 NEW") << q;
  }
}

TEST(StorePosit, MovementThresholdsAndTheAlarm) {
  struct Case {
    const char* second;
    bool filter;
    bool alarm;
  };
  // Distances are in minutes from 3859.11N/07629.50W. Without the filter 0.04 is too little and
  // 0.05 is enough; with it 0.01 already counts. The last case shows that an unchanged position
  // stays silent even with the filter on.
  const Case cases[] = {
      {"3859.15N/07629.50W>", false, false},  // 0.04: not moved
      {"3859.16N/07629.50W>", false, true},
      {"3859.11N/07629.56W>", false, true},
      {"3859.12N/07629.50W>", true, true},    // filter: 0.005
      {"3859.11N/07629.50W_", true, true},    // weather station always
      {"3859.11N/07629.50W>", true, false},
  };
  for (const Case& c : cases) {
    ReceiveRig r;
    r.st.positFilter = c.filter;
    r.Line("W3XYZ>BEACON:!3859.11N/07629.50W>first");
    // Row 1 is the one the first report has just created, so only the second report can set off
    // the alarm.
    r.st.alarmRow = 1;
    r.Line(std::string("W3XYZ>BEACON:!") + c.second + "second");
    EXPECT_EQ(r.st.alarmTriggered, c.alarm) << c.second;
    // The row takes the new symbol and comment whether or not the station counts as moved. Index
    // 18 of the text is the symbol, after 8 characters of latitude, the table character and 9 of
    // longitude.
    EXPECT_EQ(r.Posit(1).substr(43), std::string(1, c.second[18]) + "second");
  }
}

TEST(MessageStep, StoredAcknowledgedAndRepeated) {
  ReceiveRig r;
  r.Line("K3ABC>ZOLT:N0ZLT    :Hello there{7");
  EXPECT_EQ(r.st.inCount, 1);
  EXPECT_EQ(r.st.InMessages[1].line, "K3ABC    :Hello there{7");
  EXPECT_EQ(r.st.AllList[1].Trimmed(), "K3ABC     :Hello there");
  EXPECT_EQ(r.Sent(), "K3ABC    :ack7\r");
  // Five repeats follow the original, so copies ends at 5 while six acknowledgements go out: each
  // repeat is answered again, in case the sender missed the earlier ones.
  for (int copy = 2; copy <= 6; ++copy) r.Line("K3ABC>ZOLT:N0ZLT    :Hello there{7");
  EXPECT_EQ(r.st.inCount, 1);
  EXPECT_EQ(r.st.InMessages[1].copies, 5);
  EXPECT_EQ(r.Status().substr(0, 9), "DUPE[5] K");
  EXPECT_EQ(r.st.io().screen.TextRow(24).substr(0, 22), "Your ACKS to K3ABC    ");
  std::string sent = r.Sent();
  int acks = 0;
  for (std::size_t at = sent.find(":ack7"); at != std::string::npos; at = sent.find(":ack7", at + 1)) ++acks;
  EXPECT_EQ(acks, 6);
}

TEST(MessageStep, AddresseeForms) {
  const char* addressed[] = {"K3ABC>ZOLT:N0ZLT    :hi{1", "K3ABC>ZOLT:n0zlt    :hi{1"};
  for (const char* l : addressed) {
    ReceiveRig r;
    r.Line(l);
    EXPECT_EQ(r.st.inCount, 1) << l;
  }
  ReceiveRig nine;
  // Nine characters fill the addressee field completely, leaving no padding before the colon.
  nine.st.myCall = "N0ZLT-123";
  nine.Line("K3ABC>ZOLT:N0ZLT-123:hi{1");
  EXPECT_EQ(nine.st.inCount, 1);
  ReceiveRig other;
  // A call that merely begins with the own call is someone else's, so the line goes to the mail
  // log.
  other.Line("K3ABC>ZOLT:N0ZLTX   :hi{1");
  EXPECT_EQ(other.st.inCount, 0);
  EXPECT_EQ(other.st.tx.mailIndex, 1);
}

TEST(MessageStep, FullTableRejects) {
  ReceiveRig r;
  // Outgoing and incoming messages share 22 places, so two outgoing ones leave room for exactly
  // 20.
  r.st.outCount = 2;
  // Numbers repeat after ten messages (14 carries 4 again), but the texts differ, so none is taken
  // for a copy.
  for (int i = 1; i <= 20; ++i) r.Line("K3ABC>ZOLT:N0ZLT    :message " + std::to_string(i) + "{" + std::to_string(i % 10));
  EXPECT_EQ(r.st.inCount, 20);
  r.hp.Line(1).sent.clear();
  r.Line("K3ABC>ZOLT:N0ZLT    :one too many{4");
  EXPECT_EQ(r.st.inCount, 20);
  EXPECT_EQ(r.Sent(), "K3ABC    :rej4\r");
}

TEST(MessageStep, NoReplyWhileTransmitIsOffAndNoControlCharactersToTheTnc) {
  ReceiveRig off;
  off.st.transmitEnabled = false;
  off.Line("K3ABC>ZOLT:N0ZLT    :quiet{1");
  EXPECT_EQ(off.st.inCount, 1);
  EXPECT_EQ(off.Sent(), "");
  ReceiveRig r;
  // The message number is itself a control character. It is left out of the reply, which then ends
  // right after "ack".
  r.Line("K3ABC>ZOLT:N0ZLT    :sneaky{\x03");
  EXPECT_EQ(r.Sent(), "K3ABC    :ack\r");
}

TEST(ShowBeacon, TheLatestScreenRewritesTheStationsLine) {
  ReceiveRig r;
  r.Line("K3ABC>BEACON:first text");
  r.Line("W3XYZ>BEACON:other station");
  ClearScreen(r.st);
  r.st.CurrentScreen = ScreenId::Latest;
  // With the page starting at 0, the first station is on row 7 and the second on row 8.
  r.st.ui.latestFirst = 0;
  auto row = [&](int n) { return r.st.io().screen.TextRow(n); };
  r.Line("K3ABC>BEACON:second text");
  EXPECT_EQ(TrimRight(row(7)), "K3ABC     151200 second text");
  EXPECT_EQ(TrimRight(row(24)), "");

  // A station above the page shown goes to row 24.
  r.st.ui.latestFirst = 16;
  r.Line("W3XYZ>BEACON:third text");
  EXPECT_EQ(TrimRight(row(24)), "W3XYZ     151200 third text");

  // Not over the message window's lines.
  r.st.ui.latestFirst = 0;
  // Sixteen messages make the window cover row 8, where W3XYZ's line would go. The screen must
  // stay as it was while the table still takes the new text.
  r.st.inCount = 16;
  r.st.tx.messagesShown = true;
  std::string before = row(8);
  r.Line("W3XYZ>BEACON:fourth text");
  EXPECT_EQ(row(8), before);
  EXPECT_EQ(r.Latest(2), "W3XYZ     151200 fourth text");
}

TEST(PositionStep, TimeOfReceiptRenewedByAMatchingOrMissingComment) {
  ReceiveRig r;
  r.Line("W3XYZ>BEACON:Club beacon text");
  struct Case {
    const char* text;
    const char* time;  // columns 11-16 of the LATEST row afterwards
  } cases[] = {
      {"!3859.11N/07629.50W#", "151201"},             // no comment
      {"!3859.11N/07629.50W#other words", "151201"},  // another text: kept
      {"!3859.11N/07629.50W#beacon text", "151203"},  // the stored text's end
  };
  // All cases share one rig and run a minute apart, so their order matters: the second expects the
  // time left by the first. The stored beacon text survives all three.
  for (const Case& c : cases) {
    r.hp.Advance(60);
    UpdateDtg(r.st);
    r.Line(std::string("W3XYZ>BEACON:") + c.text);
    SCOPED_TRACE(c.text);
    EXPECT_EQ(r.st.LatestList[1].Cols(11, 6), c.time);
    EXPECT_EQ(r.Latest(1).substr(17), "Club beacon text");
  }
}
