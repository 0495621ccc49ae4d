/*
 * Follows messages through the station: acknowledgements for its own lines, other stations'
 * messages kept in the mail log, and the window and screen that show them. Most tests feed monitor
 * lines through the receive rig and then compare rows, send times or screen text. The mail log is
 * a ring of 23 rows numbered from 1, with mailIndex at the newest.
 */
#include "transmit/Messages.h"

#include <gtest/gtest.h>

#include "../receive/ReceiveRig.h"
#include "transmit/Housekeeping.h"

using namespace zolt;
using zolt::testing::ReceiveRig;

TEST(HandleAck, MarksTheLineAndStartsTheNextToThatStation) {
  ReceiveRig r;
  r.st.OutMessages[1].line = "KA1BCD   :first{1";
  r.st.OutMessages[2].line = "W3XYZ    :other{2";
  r.st.OutMessages[3].line = "KA1BCD   :second{3";
  r.st.OutMessages[3].txPeriod = 300;
  r.st.outCount = 3;
  r.Line("KA1BCD>ZOLT:N0ZLT    :ack3");  // matches line 3, the one numbered 3
  // The answer covers the six columns from the colon on, so ":second{3" keeps only its "d{3" and
  // the number stays readable.
  EXPECT_EQ(r.st.OutMessages[3].Shown(), "KA1BCD   *ACK* d{3");
  r.st.OutMessages[3].answer.clear();  // waiting again
  r.Line("KA1BCD>ZOLT:N0ZLT    :ACK1");
  EXPECT_EQ(r.st.OutMessages[1].Shown(), "KA1BCD   *ACK* {1");
  // The queued line goes out at once, restarted at 8 s and decayed once.
  EXPECT_NE(r.Sent().find("KA1BCD   :second{3\r"), std::string::npos);
  // The line had backed off to 300 s, so 14 can only come from the restart.
  EXPECT_EQ(r.st.OutMessages[3].txPeriod, 14);
  EXPECT_GT(r.st.OutMessages[3].nextTx, SecondsSinceMidnight(r.st) + 13);
  r.Line("KA1BCD>ZOLT:N0ZLT    :rej3");
  EXPECT_EQ(r.st.OutMessages[3].Shown(), "KA1BCD   *REJ* d{3");
  r.Line("KA1BCD>ZOLT:N0ZLT    :ack9");  // matches nothing
  EXPECT_EQ(r.st.OutMessages[2].Shown(), "W3XYZ    :other{2");
  // Acknowledgements and rejections are used up by the outgoing lines and never become received
  // messages.
  EXPECT_EQ(r.st.inCount, 0);
}

TEST(HandleOtherTraffic, LoggedOnceAcksIgnored) {
  ReceiveRig r;
  r.Line("K3ABC-12>ZOLT:W3XYZ    :See you at 5{3");
  r.Line("K3ABC-12>ZOLT,WIDE:W3XYZ    :See you at 5{3");
  r.Line("W3XYZ>ZOLT:K3ABC-12:ack3");
  // The second copy came by another path but has the same sender and text, so one row is kept; the
  // acknowledgement adds none.
  EXPECT_EQ(r.st.tx.mailIndex, 1);
  // Each call is cut to its last four characters: K3ABC-12 becomes C-12 and W3XYZ becomes 3XYZ.
  // Shorter names are filled up to four, as the next row shows.
  EXPECT_EQ(r.st.tx.MailLog[1].Trimmed(), "C-12>3XYZ:See you at 5{3");
  r.st.CurrentScreen = ScreenId::Mail;
  r.Line("K3ABC>ZOLT:AB       :short names");
  EXPECT_EQ(r.st.tx.MailLog[2].Cols(1, 9), "3ABC>AB  ");
  EXPECT_EQ(r.st.io().screen.TextRow(24).substr(0, 20), "          READING TH");
}

TEST(AddMailTimeTick, QuietHoursShareOneLine) {
  ReceiveRig r;
  AddMailTimeTick(r.st);
  EXPECT_EQ(r.st.tx.mailIndex, 1);
  EXPECT_EQ(r.st.tx.MailLog[1].Trimmed(), "TIME*TICK:06-15-2024 12:00:00");
  r.hp.Advance(3600);
  AddMailTimeTick(r.st);
  EXPECT_EQ(r.st.tx.mailIndex, 2);
  r.hp.Advance(3600);
  // The tick at 13:00 took row 2; with no mail since, the one at 14:00 writes over it and does not
  // take row 3.
  AddMailTimeTick(r.st);
  EXPECT_EQ(r.st.tx.mailIndex, 2);
  EXPECT_EQ(r.st.tx.MailLog[2].Trimmed(), "TIME*TICK:06-15-2024 14:00:00");
  // The last row holds mail and not a tick, so the new tick needs a row of its own and wraps round
  // to row 1.
  r.st.tx.mailIndex = 23;
  r.st.tx.MailLog[23] = "K3AB>W3XY:hello";
  AddMailTimeTick(r.st);
  EXPECT_EQ(r.st.tx.mailIndex, 1);
}

TEST(ReadMail, OldestFirstThenTheBanner) {
  ReceiveRig r;
  for (int i = 1; i <= 23; ++i) r.st.tx.MailLog[static_cast<std::size_t>(i)] = "ROW" + std::to_string(i);
  r.st.tx.mailIndex = 5;
  ReadMail(r.st);
  EXPECT_EQ(ScreenName(r.st.CurrentScreen), "MAIL");
  EXPECT_EQ(r.st.io().screen.TextRow(1).substr(0, 5), "ROW6 ");
  EXPECT_EQ(r.st.io().screen.TextRow(23).substr(0, 5), "ROW5 ");
  EXPECT_EQ(r.st.io().screen.TextRow(24).substr(10, 20), "READING THE MAIL ...");
}

TEST(ShowMessages, WindowLayout) {
  ReceiveRig r;
  r.st.OutMessages[1].line = "KA1BCD   :first{1";
  r.st.outCount = 1;
  r.Line("K3ABC>ZOLT:N0ZLT    :one{1");
  r.Line("W3XYZ>ZOLT:N0ZLT    :two");
  Screen& s = r.st.io().screen;
  EXPECT_EQ(s.TextRow(21).substr(0, 20), "To KA1BCD   :first  ");
  EXPECT_EQ(s.TextRow(22).substr(0, 20), "Fm K3ABC    :one    ");
  EXPECT_EQ(s.TextRow(23).substr(0, 20), "Fm W3XYZ    :two    ");
  // Three messages fill text rows 21 to 23, which leaves 20 rows of 14 units above the window.
  EXPECT_FLOAT_EQ(r.st.tx.windowTop, 20 * 14);
  EXPECT_TRUE(r.st.tx.messagesShown);
  r.st.CurrentScreen = ScreenId::Mail;
  ShowMessages(r.st);
  // The lower-case name shows that the window now covers part of the mail screen.
  EXPECT_EQ(ScreenName(r.st.CurrentScreen), "mail");
}

TEST(TncDelay, ShortPausesStretchWithSlowBaudRates) {
  struct Case {
    const char* baud;
    double seconds, stretched;
  };
  // Short pauses grow by 9600 / baud: at 1200 the factor is 8, so 0.02 s becomes 0.16 s. Half a
  // second is long enough to stay as it is.
  const Case cases[] = {
      {"9600", 0.02, 0.02}, {"4800", 0.02, 0.04}, {"2400", 0.02, 0.08}, {"1200", 0.02, 0.16}, {"1200", 0.5, 0.5},
  };
  for (const Case& c : cases) {
    ReceiveRig r;
    r.st.tncBaud = c.baud;
    double before = r.hp.Epoch();
    TncDelay(r.st, c.seconds);
    double waited = r.hp.Epoch() - before;
    // The clock moves in ticks of 1/18.2 s.
    EXPECT_GT(waited, c.stretched - 0.056) << c.baud << " " << c.seconds;
    EXPECT_LT(waited, c.stretched + 0.066) << c.baud << " " << c.seconds;
  }
}
