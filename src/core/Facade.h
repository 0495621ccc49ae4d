#pragma once
// The operations every part of the program uses to reach the machine, as
// free functions on the station. Serial and file operations go through the
// recovery routine: they are retried or skipped there, and callers test
// st.lastError where the outcome matters.
#include <optional>
#include <string>
#include <string_view>

#include "core/Station.h"
#include "platform/Keys.h"
#include "platform/Text.h"

namespace zolt {

// --- Text screen.
inline Screen& Scr(Station& st) { return st.io().screen; }
inline void Locate(Station& st, int row, int col) { Scr(st).Locate(row, col); }
inline void Print(Station& st, std::string_view text, PrintEnd end = PrintEnd::Line) { Scr(st).Print(text, end); }
inline void PrintNumber(Station& st, double x, PrintEnd end = PrintEnd::Semicolon) { Scr(st).PrintNumber(x, end); }
// Locate then print, leaving the cursor behind the text.
inline void PrintAt(Station& st, int row, int col, std::string_view text) {
  Scr(st).Locate(row, col);
  Scr(st).Print(text, PrintEnd::Semicolon);
}
inline void Tab(Station& st, int col) { Scr(st).Tab(col); }
inline void PrintSpaces(Station& st, int n) { Scr(st).PrintSpaces(n); }
inline void SetColor(Station& st, int fg, int bg) { Scr(st).SetColor(fg, bg); }
// Whatever clears the screen covers the message window too: its incoming
// lines are drawn again the next time it is shown.
inline void ClearScreen(Station& st) {
  Scr(st).ClearScreen();
  st.tx.messagesShown = false;
}
// So does a kept screen put back in place of the one shown (a map drawn
// again as it was): false, leaving everything alone, when it cannot be.
inline bool PutBackScreen(Station& st, const Screen::Layer& layer) {
  if (!Scr(st).PutBack(layer)) return false;
  st.tx.messagesShown = false;
  return true;
}

// --- Graphics.
inline void DrawLine(Station& st, double x1, double y1, double x2, double y2, int colour, uint16_t style = 0xFFFF) {
  Scr(st).DrawLine(x1, y1, x2, y2, colour, style);
}
inline void DrawBox(Station& st, double x1, double y1, double x2, double y2, int colour) { Scr(st).DrawBox(x1, y1, x2, y2, colour); }
inline void FillBox(Station& st, double x1, double y1, double x2, double y2, int colour) { Scr(st).FillBox(x1, y1, x2, y2, colour); }
inline void DrawCircle(Station& st, double x, double y, double r, int colour) { Scr(st).DrawCircle(x, y, r, colour); }
inline void DrawArc(Station& st, double x, double y, double r, int colour, double a0, double a1) {
  Scr(st).DrawArc(x, y, r, colour, a0, a1);
}
inline void SetPixel(Station& st, double x, double y, int colour) { Scr(st).SetPixel(x, y, colour); }

// --- Keyboard.
std::string PollKey(Station& st);
constexpr int MAX_TYPED_LINE = 255;
// Prints the prompt at the cursor and reads an edited line up to Enter, of
// at most maxLength characters. The answer is edited in the room left on the
// row after the prompt and scrolls sideways there, so typing never runs
// into another row.
std::string ReadLine(Station& st, std::string_view prompt, int maxLength = MAX_TYPED_LINE);
// The same for a number: an empty answer gives nothing; text that is no
// number shows "Redo from start" on the next row and asks again in place.
std::optional<double> ReadNumber(Station& st, std::string_view prompt, int maxLength = 12);

// --- Clock and tone.
float SecondsSinceMidnight(Station& st);  // resolution one clock tick, 1/18.2 s
std::string DateText(Station& st);        // mm-dd-yyyy
std::string TimeText(Station& st);        // hh:mm:ss
// Waits until more than `seconds` have passed; starts over when the clock
// falls back at midnight. Received bytes keep accumulating meanwhile.
void Delay(Station& st, double seconds);
// Gives the machine back while waiting for bytes on `channel`: for at most
// `upTo` seconds, less when a byte arrives.
inline void WaitForBytes(Station& st, int channel, double upTo) { st.io().Pause(upTo, channel); }
// The same wait, idling so that keys and bytes arrive meanwhile.
void IdleDelay(Station& st, double seconds);
inline void Tone(Station& st, double frequency, double ticks) { st.io().Tone(frequency, ticks); }
inline void Beep(Station& st) { st.io().Beep(); }

// --- Serial channels 1 (TNC) and 2 (second port).
// The settings text, e.g. "COM1:9600,N,8,1,CS0,DS0,CD0". Failure goes through recovery.
bool OpenPort(Station& st, int channel, std::string_view spec);
void ClosePort(Station& st, int channel);
int BytesWaiting(Station& st, int channel);
std::string ReadBytes(Station& st, int channel, int n);
// The next line up to CR (without it); waits for the CR at most `timeout` seconds.
std::string ReadPortLine(Station& st, int channel, double timeout = 1.0);
void WriteText(Station& st, int channel, std::string_view text);
// False while a line written to the channel would be refused rather than
// sent (an internet feed logged in for reception only, or its link down).
inline bool PortCanTransmit(Station& st, int channel) {
  SerialPort* p = st.io().Port(channel);
  return !p || p->CanTransmit();
}
// What the device on the channel has to tell the operator (a dropped frame,
// a lost link), one notice at a time; empty when there is none.
std::string TakePortNotice(Station& st, int channel);
// False for a TNC that sends nothing of its own once the station has quit
// (a KISS TNC: "B E" has no equivalent there).
bool TncKeepsOwnBeacon(Station& st);
// Modem-control register of the port at I/O address 1020 (COM1) or 764 (COM2):
// bit 0 DTR, bit 1 RTS.
int ModemControl(Station& st, int port);
void SetModemControl(Station& st, int port, int value);
// Whether a port is open at that address, so that its lines can change.
bool HasModemControl(Station& st, int port);

// --- Files on channels 3, 4 and 5.
bool OpenFile(Station& st, int channel, std::string_view name, FileMode mode);
void CloseFile(Station& st, int channel);
void CloseAllFiles(Station& st);
std::string ReadFileLine(Station& st, int channel);
std::string ReadItemText(Station& st, int channel);
double ReadItemNumber(Station& st, int channel);
// Drops the rest of the current line after items were read from it (nothing
// when the last item already ended at the line end).
void SkipRestOfLine(Station& st, int channel);
void WriteLine(Station& st, int channel, std::string_view text);
void WriteFileText(Station& st, int channel, std::string_view text);
bool AtEnd(Station& st, int channel);
void DeleteFile(Station& st, std::string_view name);
// Prints the names matching the pattern in columns on the text screen.
void ListDirectory(Station& st, std::string_view pattern);
void RunShell(Station& st, const std::string& command);

// Selects the graphics mode chosen at start-up again (after the shell).
void RestoreScreenMode(Station& st);

}  // namespace zolt
