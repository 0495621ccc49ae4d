#include "transmit/TncControl.h"

#include <cctype>

#include "core/ControlPanel.h"
#include "core/Facade.h"
#include "transmit/Housekeeping.h"
#include "transmit/PacketTexts.h"
#include "transmit/TncLink.h"
#include "core/TextRows.h"

namespace zolt {

namespace {

constexpr int AUX_CHANNEL = 2;
constexpr int TERMINAL_ROWS = 24;  // row 25 keeps the terminal's banner
constexpr int ESC = 27;
constexpr int BACKSPACE = 8;
constexpr int MAX_PATH = 79;

std::string CommandModeChar() { return std::string(1, COMMAND_MODE); }

bool StartsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

// A typed key as the echo row shows it.
std::string Shown(const std::string& key) {
  unsigned char c = static_cast<unsigned char>(key[0]);
  return c >= 32 && c < 127 ? key : " ";
}

// Scrolls the terminal rows up by one, keeping the banner row.
void ScrollTerminal(Station& st) {
  Screen& s = Scr(st);
  for (int r = 1; r < TERMINAL_ROWS; ++r) PrintAt(st, r, 1, s.TextRow(r + 1));
  PrintAt(st, TERMINAL_ROWS, 1, Spaces(TEXT_COLS));
}

void TerminalNewLine(Station& st) {
  Screen& s = Scr(st);
  int row = s.CursorRow();
  if (row >= TERMINAL_ROWS) {
    ScrollTerminal(st);
    Locate(st, TERMINAL_ROWS, 1);
  } else {
    Locate(st, row + 1, 1);
  }
}

void TerminalChar(Station& st, unsigned char c) {
  Screen& s = Scr(st);
  if (c == '\r') {
    TerminalNewLine(st);
    return;
  }
  if (c == 29 || c == BACKSPACE) {  // cursor left
    if (s.CursorCol() > 1) Locate(st, s.CursorRow(), s.CursorCol() - 1);
    return;
  }
  // Line feeds follow the carriage return; other control codes but the
  // filler mark are not shown.
  if (c < 32 && c != 22) return;
  if (s.CursorCol() > TEXT_COLS) TerminalNewLine(st);
  if (s.CursorRow() > TERMINAL_ROWS) Locate(st, TERMINAL_ROWS, s.CursorCol());
  Print(st, std::string(1, static_cast<char>(c)), PrintEnd::Semicolon);
}

// Seconds since `since` on the clock of the day, across midnight.
float Elapsed(Station& st, float since) {
  float d = SecondsSinceMidnight(st) - since;
  return d < 0 ? d + 86400 : d;
}

// The text colours of the map screen.
void MapTextColours(Station& st) {
  if (st.map.tint) SetColor(st, 8, 15);
  else SetColor(st, 15, 0);
}

// The TNC's beacon period typed at quit: whole minutes only, so that the
// answer can never carry another command.
std::string BeaconMinutes(const std::string& answer) {
  std::string a = TrimRight(TrimLeft(answer));
  if (a.empty()) return "120";
  for (char c : a)
    if (!std::isdigit(static_cast<unsigned char>(c))) return "120";
  return a;
}

}  // namespace

void TerminalPrint(Station& st, std::string_view bytes) {
  for (char c : bytes) TerminalChar(st, static_cast<unsigned char>(c));
}

void InitializeTnc(Station& st) {
  PrintAt(st, 1, 60, " * Initializing TNC *");
  FrameToGoBox(st, FrameColour::Info);
  WriteTnc(st, CommandModeChar());
  TncDelay(st, 0.02);
  if (st.aeaTnc) {
    WriteTnc(st, CommandModeChar() + CommandModeChar());
    Delay(st, 1.2);
    for (const char* c : {"ALFP off", "ACRD 0", "ALFD off", "MON 1"}) TncCommand(st, c);
  } else {
    for (const char* c : {"SCR 0", "LFadd off", "AUTOLF off", "MCOM off", "MON ON"}) TncCommand(st, c);
  }
  for (const char* c : {"Echo off", "FLow off", "PACLen 128", "MSTamp off", "MRPT ON", "HEA off", "DIGi on", "B E 0"})
    TncCommand(st, c);
  TncCommand(st, "UN " + DestinationCallOfOwnPackets(st) + " via " + ConverseSafe(st.unprotoPath));
  if (st.hfMode) {
    for (const char* c : {"MAX 1", "AX25 off", "TXD 50", "MYA echo"}) TncCommand(st, c);
  } else {
    TncCommand(st, "MYA RELAY");
  }
  TncCommand(st, "conv");
  PrintAt(st, 1, 60, Spaces(21));
  FrameToGoBox(st, FrameColour::Info);
  // The alias has just been reset: the WIDE note in the own comment no
  // longer holds.
  if (UpperCase(st.PositList[0].Cols(45, 4)) == "WIDE") st.PositList[0].PutAt(45, 4, "....");
}

void ReadTncPath(Station& st) {
  FlushTncAnswers(st);
  WriteTncLine(st, "UN ");
  std::string answer = ReadTncAnswer(st);
  int p = Find(9, UpperCase(answer), "VIA");
  if (p == 0) return;
  std::string path = TrimRight(ConverseSafe(Mid(answer, p + 4)));
  st.unprotoPath = Left(path, MAX_PATH);
}

void TalkToPort(Station& st) {
  OpenPrompt(st);
  Print(st, "Talk to (G)PS/LORAN/WX port or TNC (T)? _", PrintEnd::Semicolon);
  std::string answer = ReadKeyAnswer(st);
  if (answer != "G") {
    st.tx.terminalBanner.clear();
    TalkToTnc(st);
    return;
  }
  if (st.gpsEnabled || st.wxEnabled || st.dfEnabled) TalkToAuxPort(st);
}

void PrepareTncTerminal(Station& st) {
  ClearScreen(st);
  // The banner is a line from the air: only its printable characters.
  Print(st, Left(ConverseSafe(st.tx.terminalBanner), TEXT_COLS));
  Print(st, "");
  st.tx.messagesShown = false;
  for (const char* c : {"FLOW on", "BK off", "Echo ON"}) TncCommand(st, c);
  if (StartsWith(st.tx.terminalBanner, "*** CONN")) {
    TncDelay(st, 0.2);
    TncCommand(st, "K");
  }
  PrintAt(st, 25, 1, "**** POSITION monitoring is disabled.   To return to program, hit ESCAPE  ****");
}

void TalkToTnc(Station& st) {
  WriteTnc(st, CommandModeChar() + "\r");
  PrepareTncTerminal(st);
  FlushTncAnswers(st);
  if (st.displayKind == DisplayKind::Ega) SetColor(st, 15, 1);
  float idle = 120 + 120 * st.tx.hfFactor;
  st.tx.terminalBanner.clear();
  Locate(st, 1, 1);
  float lastKey = SecondsSinceMidnight(st);
  bool backspaced = false;
  for (;;) {
    int waiting = BytesWaiting(st, TNC_CHANNEL);
    if (waiting > 0) {
      std::string text = ReadBytes(st, TNC_CHANNEL, waiting);
      // The TNC echoes a deleted character as "\"; the screen has shown
      // the deletion already.
      if (!(text == "\\" && backspaced)) TerminalPrint(st, text);
    }
    // The keyboard is read even while the TNC talks, so that Esc always
    // gets the operator out.
    std::string key = PollKey(st);
    if (key.empty()) {
      if (Elapsed(st, lastKey) > idle) break;
      if (waiting == 0) st.io().IdleWait(0.05);
      continue;
    }
    lastKey = SecondsSinceMidnight(st);
    if (key.size() != 1) continue;  // function and arrow keys mean nothing to the TNC
    unsigned char c = static_cast<unsigned char>(key[0]);
    if (c == ESC) break;
    WriteTnc(st, key);
    backspaced = c == BACKSPACE;
    if (backspaced) Print(st, std::string{char(29), char(22), char(29)}, PrintEnd::Semicolon);
  }
  if (st.displayKind == DisplayKind::Ega) MapTextColours(st);
  WriteTnc(st, CommandModeChar());
  TncDelay(st, 0.02);
  TncCommand(st, "Echo OFF");
  TncCommand(st, "FLOW off");
  WriteTncLine(st, "D");
  WriteTncLine(st, "CONV");
  ShowResumed(st);
}

void TalkToAuxPort(Station& st) {
  ClearScreen(st);
  PrintAt(st, 25, 41, "[ ***  Hit ESC to return to ZOLT *** ]");
  Locate(st, 1, 1);
  int column = 0;
  bool lineStart = true;
  bool done = false;
  while (!done) {
    // While a line is being typed the port is not shown: its echo is on row 25.
    for (;;) {
      std::string key = PollKey(st);
      if (key.empty()) {
        if (lineStart) break;
        st.io().IdleWait(0.05);
        continue;
      }
      if (key.size() != 1) continue;
      if (key[0] == ESC) {
        done = true;
        break;
      }
      lineStart = false;
      if (++column > TEXT_COLS) column = 1;  // a long line starts the row again
      if (column == 1) ClearStatusLine(st);
      int row = Scr(st).CursorRow(), col = Scr(st).CursorCol();
      PrintAt(st, 25, column, Shown(key));
      WriteText(st, AUX_CHANNEL, key);
      if (key[0] == '\r') {
        WriteText(st, AUX_CHANNEL, "\n");
        lineStart = true;
        column = 0;
        Locate(st, TERMINAL_ROWS, 1);
        break;
      }
      Locate(st, row, col);
    }
    if (done) break;
    int waiting = BytesWaiting(st, AUX_CHANNEL);
    if (waiting > 0) TerminalPrint(st, ReadBytes(st, AUX_CHANNEL, waiting));
    else st.io().IdleWait(0.05);
  }
  ClearScreen(st);
  Print(st, "Enter next ZOLT command...");
}

void ShowResumed(Station& st) {
  ClearScreen(st);
  Print(st, "ZOLT HAS RESUMED PROCESSING...");
  PrintAt(st, 23, 1, "Enter next ZOLT command...");
}

void ChangeViaPath(Station& st) {
  WriteTnc(st, CommandModeChar());
  ReadTncPath(st);
  Print(st, "Your current path is via " + st.unprotoPath);
  Print(st, "");
  float h = RowHeight(st);
  DrawBox(st, 0, 0, 639, 19 * h, 11);
  std::string answer = ReadAnswer(st, "Enter new path DIGI1,DIGI2,ETC (or CR for no change)? ", MAX_PATH);
  if (!answer.empty()) {
    WriteTncLine(st, "UNPROTO ZOLT VIA " + answer);
    TncDelay(st, 0.2);
    TncDelay(st, Length(answer) * 0.003);
    ReadTncPath(st);
  }
  TncDelay(st, 0.02);
  WriteTncLine(st, "conv");
  DrawBox(st, 0, 0, 639, 19 * h, 14);
  ShowControlPanel(st);
}

void RestoreTncAtQuit(Station& st, bool restoreOpen) {
  float rs = st.mapView.rowScale;
  PrintAt(st, 10, 1, Spaces(79));
  Locate(st, 12, 3);
  if (!TncKeepsOwnBeacon(st)) {
    // Without a command mode there is no beacon to leave running and no
    // parameter to put back: the operator is told so, not asked for one.
    FillBox(st, 0, 140 * rs, 639, 198 * rs, 14);
    Print(st, "This TNC link keeps no beacon of its own: ZOLT's position stops with ZOLT.", PrintEnd::Semicolon);
    return;
  }
  WriteTnc(st, CommandModeChar());
  Beep(st);
  FillBox(st, 0, 140 * rs, 639, 198 * rs, 14);
  Print(st, "ZOLT has enabled your TNC BEACON (with your position) every 20 mins (B E 120)", PrintEnd::Semicolon);
  PrintAt(st, 13, 3, "To SILENCE your BEACON, enter 0.  Or enter a new value (if not 120)          ");
  Locate(st, 13, 74);
  std::string minutes = BeaconMinutes(ReadAnswer(st, "", 5));
  TncCommand(st, "B E " + minutes);
  // The TNC must never go on beaconing into a gateway.
  if (Find(st.unprotoPath, "GATE") > 0) TncCommand(st, "UN ZOLT VIA RELAY");
  PrintAt(st, 17, 1, " ZOLT  has modified the following TNC parameters:  ECHO, MCOM, BK, MSTAMP, FLOW ");
  PrintAt(st, 18, 1, " HEADERLINE, LFADD, SCRN, and  AUTOLF.   It will restore these to your settings ");
  PrintAt(st, 19, 1, " as set in the  RESTORE.TNC file.   Use an EDITOR  to modify them  as you like. ");
  PrintAt(st, 20, 1, " If you have an AEA TNC,  use the N command to see what AEA commands were used. ");
  if (restoreOpen) {
    ReadFileLine(st, 3);  // the title line is never sent
    while (!AtEnd(st, 3) && st.lastError == 0) TncCommand(st, ConverseSafe(ReadFileLine(st, 3)));
  }
  TncCommand(st, st.aeaTnc ? "ALFD ON" : "AUTOLF ON");
}

}  // namespace zolt
