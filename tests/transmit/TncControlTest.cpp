#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/DemoStation.h"
#include "core/Facade.h"
#include "platform/Headless.h"
#include "transmit/Housekeeping.h"
#include "transmit/Messages.h"
#include "transmit/TncControl.h"
#include "ui/KeyCommands.h"

using namespace zolt;

namespace {

struct Rig {
  HeadlessPlatform hp;
  Station st{hp};
  explicit Rig(const std::string& dir) {
    hp.SetClock(6, 15, 2024, 12, 0, 0);
    hp.files.SetRoot(dir);
    BuildOwnStation(st, "N0ZLT");
    st.tx.modernTx = false;  // the older formats, whose texts these cases hold
    st.transmitEnabled = false;
  }
  void Keys(const std::string& keys) {
    for (char c : keys) hp.PressKey(std::string(1, c));
  }
  std::string Sent() { return hp.Line(1).sent; }
};

}  // namespace

// On quit the TNC gets its own beacon, never via a gateway, then the
// operator's settings from RESTORE.TNC (its title line never) and line
// feeds back on; without the file the beacon and line feeds still go.
TEST(QuitTnc, BeaconRestoreFileAndLineFeeds) {
  struct Case { bool file; bool aea; const char* path; const char* typed; const char* tail; };
  const Case cases[] = {
      {true, false, "WIDE,GATE", "30\r", "\x03" "B E 30\rUN ZOLT VIA RELAY\rECHO ON\rMCOM ON\rAUTOLF ON\r"},
      {false, true, "RELAY", "\r", "\x03" "B E 120\rALFD ON\r"},
      {false, false, "RELAY", "0\r", "\x03" "B E 0\rAUTOLF ON\r"},
      // Only whole minutes reach the TNC: anything else keeps the 120.
      {false, false, "RELAY", "5 x\r", "\x03" "B E 120\rAUTOLF ON\r"},
  };
  for (const Case& c : cases) {
    std::string dir = ::testing::TempDir() + "quit" + (c.file ? "1" : "0");
    // The quit save goes to BAKS; with the folder there it succeeds and the
    // program ends without asking about an unsaved backup.
    std::filesystem::create_directories(dir + "/BAKS");
    std::filesystem::remove(dir + "/RESTORE.TNC");
    if (c.file) std::ofstream(dir + "/RESTORE.TNC") << "My TNC settings\r\nECHO ON\r\nMCOM ON\r\n";
    Rig r(dir);
    r.st.aeaTnc = c.aea;
    r.st.unprotoPath = c.path;
    r.Keys(std::string("q") + c.typed + "\r");  // the last Enter takes the proposed backup name
    EXPECT_THROW(Quit(r.st), ProgramEnd);
    EXPECT_EQ(r.Sent(), c.tail) << c.typed;
  }
}

TEST(QuitTnc, AnyOtherKeyResumes) {
  Rig r(::testing::TempDir());
  r.Keys("x");
  Quit(r.st);
  EXPECT_EQ(r.Sent(), "");
  EXPECT_EQ(r.hp.screen.TextRow(1).substr(0, 30), "ZOLT HAS RESUMED PROCESSING...");
}

// The terminal: the connect line as its banner and "K" after 0.2 s; typed
// keys go to the TNC as they are; a backspace shows no "\" echo; Esc or the
// idle time-out gives the TNC back to monitoring.
TEST(TncTerminal, ConnectTypingBackspaceAndTimeOut) {
  Rig r(::testing::TempDir());
  r.st.tx.terminalBanner = "*** CONNECTED to W3XYZ";
  r.Keys("hi\b");
  r.hp.Deliver(1, "\\");
  r.hp.PressKey("\x1b");
  TalkToTnc(r.st);
  EXPECT_EQ(r.Sent(), "\x03\rFLOW on\rBK off\rEcho ON\rK\rhi\b\x03" "Echo OFF\rFLOW off\rD\rCONV\r");
  EXPECT_EQ(r.hp.screen.TextRow(1).substr(0, 30), "ZOLT HAS RESUMED PROCESSING...");

  // Opened by the operator: no banner, no "K"; nobody types for 240 s.
  Rig idle(::testing::TempDir());
  idle.st.tx.terminalBanner.clear();
  double start = idle.hp.Epoch();
  TalkToTnc(idle.st);
  EXPECT_EQ(idle.Sent(), "\x03\rFLOW on\rBK off\rEcho ON\r\x03" "Echo OFF\rFLOW off\rD\rCONV\r");
  EXPECT_GT(idle.hp.Epoch() - start, 240);
  EXPECT_LT(idle.hp.Epoch() - start, 242);
}

// Two messages to one station: only the first goes out; its ack marks it and
// starts the second at once. A message to another station goes in the same pass.
TEST(SendMessages, OnePerAddresseeUntilAnswered) {
  Rig r(::testing::TempDir());
  r.st.transmitEnabled = true;
  float now = SecondsSinceMidnight(r.st);
  const char* lines[] = {"KA1BCD   :first{1", "KA1BCD   :second{2", "W3XYZ    :other{3"};
  for (int i = 1; i <= 3; ++i) {
    r.st.OutMessages[static_cast<std::size_t>(i)].line = lines[i - 1];
    r.st.OutMessages[static_cast<std::size_t>(i)].nextTx = now - 1;
    r.st.OutMessages[static_cast<std::size_t>(i)].txPeriod = 8;
  }
  r.st.outCount = 3;
  SendMessages(r.st);
  EXPECT_EQ(r.Sent(), "KA1BCD   :first{1\rW3XYZ    :other{3\r");
  HandleAck(r.st, "KA1BCD   ", "1", "ACK");
  EXPECT_EQ(r.Sent(), "KA1BCD   :first{1\rW3XYZ    :other{3\rKA1BCD   :second{2\r");
  EXPECT_EQ(r.st.OutMessages[1].Shown(), "KA1BCD   *ACK* {1");
}

// A line is answered when its answer came, whatever its text: a text of one
// or two characters leaves no room for the whole "*ACK* " (such a line used
// to go out again and again, mangled), and a text with "* " in its fourth
// and fifth characters looked answered before it was ever sent.
TEST(SendMessages, AnsweredByTheAnswerNotByTheText) {
  struct Case {
    const char* line;
    bool acked;
    const char* sent;   // by the pass after the answer (or without one)
    const char* shown;  // in the window and the backup companion
  };
  const Case cases[] = {
      {"KA1BCD   :hi{1", true, "", "KA1BCD   *ACK*"},
      {"KA1BCD   :h{1", true, "", "KA1BCD   *ACK"},
      {"KA1BCD   :abc* x{1", false, "KA1BCD   :abc* x{1\r", "KA1BCD   :abc* x{1"},
      {"KA1BCD   :abc* x{1", true, "", "KA1BCD   *ACK* x{1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Rig r(::testing::TempDir());
    r.st.transmitEnabled = true;
    r.st.OutMessages[1].line = c.line;
    r.st.OutMessages[1].nextTx = SecondsSinceMidnight(r.st) - 1;
    r.st.OutMessages[1].txPeriod = 8;
    r.st.outCount = 1;
    if (c.acked) HandleAck(r.st, "KA1BCD   ", "1", "ACK");
    SendMessages(r.st);
    EXPECT_EQ(r.Sent(), c.sent);
    EXPECT_EQ(r.st.OutMessages[1].Shown(), c.shown);
    EXPECT_EQ(r.st.OutMessages[1].Answered(), c.acked);
    // The backup companion keeps the shown line; read back, it is as answered.
    EXPECT_EQ(OutMessage::FromShown(c.shown).Answered(), c.acked);
  }
}

// S: the addressee (empty: the previous one) and the text; numbers run 1..9
// and start again at 1; the tenth line needs an answered one to go.
TEST(ComposeMessage, NumbersRoomAndRefusal) {
  Rig r(::testing::TempDir());
  r.st.tx.messageNumber = 8;
  r.Keys("ka1bcd\rhello there\r");
  ComposeMessage(r.st);
  r.Keys("\rand again\r");
  ComposeMessage(r.st);
  EXPECT_EQ(r.st.OutMessages[1].Shown(), "KA1BCD   :hello there{9");
  EXPECT_EQ(r.st.OutMessages[2].Shown(), "KA1BCD   :and again{1");
  r.Keys("w3xyz\r\r");  // empty text: cancelled
  ComposeMessage(r.st);
  EXPECT_EQ(r.st.outCount, 2);
  for (int i = 3; i <= 9; ++i) r.st.OutMessages[static_cast<std::size_t>(i)].line = "W3XYZ    :more{5";
  r.st.outCount = 9;
  ComposeMessage(r.st);
  EXPECT_EQ(r.hp.screen.TextRow(24).substr(0, 30), "*** Outgoing MSG buffer full! ");
  EXPECT_EQ(r.st.outCount, 9);
  r.st.OutMessages[2] = OutMessage::FromShown("KA1BCD   *ACK* {1");
  r.Keys("n0abc\rroom now\r");
  ComposeMessage(r.st);
  EXPECT_EQ(r.st.outCount, 9);
  EXPECT_EQ(r.st.OutMessages[9].Shown(), "N0ABC    :room now{2");
}
