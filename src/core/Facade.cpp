#include "core/Facade.h"

#include <cmath>

#include "core/Recovery.h"
#include "links/LinkControl.h"
#include "platform/Errors.h"

namespace zolt {

std::string PollKey(Station& st) { return st.io().PollKey(); }


std::string ReadLine(Station& st, std::string_view prompt, int maxLength) {
  Screen& s = Scr(st);
  s.Print(prompt, PrintEnd::Semicolon);
  // The answer is edited in the room left on the row; a longer answer
  // scrolls sideways in that room instead of running into the next row.
  int row = s.CursorRow(), col = s.CursorCol();
  int room = std::max(1, TEXT_COLS - col);
  if (col > TEXT_COLS) {
    col = TEXT_COLS;
    room = 1;
  }
  std::string line;
  auto show = [&] {
    std::string visible = Length(line) <= room ? line : Right(line, room - 1);
    PrintAt(st, row, col, FitWidth(visible, room));
    Locate(st, row, col + std::min(Length(visible), room - 1));
  };
  for (;;) {
    std::string k = PollKey(st);
    if (k.empty()) {
      st.io().PromptWait();
      continue;
    }
    if (k.size() != 1) continue;  // extended keys do not edit the line
    unsigned char c = static_cast<unsigned char>(k[0]);
    if (c == 13) break;
    if (c == 8) {
      if (line.empty()) continue;
      line.pop_back();
      show();
      continue;
    }
    if (c < 32 || c > 126 || Length(line) >= maxLength) continue;
    line += static_cast<char>(c);
    show();
  }
  return line;
}

std::optional<double> ReadNumber(Station& st, std::string_view prompt, int maxLength) {
  Screen& s = Scr(st);
  int row = s.CursorRow(), col = s.CursorCol();
  for (;;) {
    std::string t = TrimRight(TrimLeft(ReadLine(st, prompt, maxLength)));
    if (t.empty()) return std::nullopt;
    if (IsNumberText(t)) return ParseNumber(t);
    // Asked again in the same place, so the rows below keep their owners.
    int note = row < TEXT_ROWS ? row + 1 : row - 1;
    PrintAt(st, note, 1, FitWidth("Redo from start", 80));
    PrintAt(st, row, col, Spaces(TEXT_COLS - col + 1));
    Locate(st, row, col);
  }
}

float SecondsSinceMidnight(Station& st) {
  LocalTime t = st.io().Now();
  double secs = t.hour * 3600.0 + t.minute * 60.0 + t.second + t.fraction;
  double ticks = std::floor(secs * 18.2065);
  return static_cast<float>(ticks / 18.2065);
}

namespace {
std::string Two(int n) {
  char b[8];
  std::snprintf(b, sizeof b, "%02d", n % 100);
  return b;
}
}  // namespace

std::string DateText(Station& st) {
  LocalTime t = st.io().Now();
  char b[16];
  std::snprintf(b, sizeof b, "%02d-%02d-%04d", t.month % 100, t.day % 100, t.year % 10000);
  return b;
}

std::string TimeText(Station& st) {
  LocalTime t = st.io().Now();
  return Two(t.hour) + ":" + Two(t.minute) + ":" + Two(t.second);
}

namespace {

constexpr double TICK = 1 / 18.2065;  // the station clock's resolution

// Waits on the station clock; `idle` lets keys and bytes in meanwhile.
void WaitOnClock(Station& st, double seconds, bool idle) {
  float start = SecondsSinceMidnight(st);
  for (;;) {
    float now = SecondsSinceMidnight(st);
    if (now < start) start = now;  // midnight: start over from the new time
    if (now - start > seconds) return;
    if (idle) st.io().IdleWait(0.02);
    else st.io().Pause(seconds - (now - start) + TICK, 0);
  }
}

}  // namespace

void Delay(Station& st, double seconds) { WaitOnClock(st, seconds, false); }

void IdleDelay(Station& st, double seconds) { WaitOnClock(st, seconds, true); }

// --- Serial.

bool OpenPort(Station& st, int channel, std::string_view spec) {
  auto settings = ParsePortSettings(spec);
  bool ok = Attempt(st, [&] {
    if (!settings) return err::BAD_FILE_NAME;
    return st.io().OpenPort(channel, *settings);
  });
  if (channel >= 1 && channel <= 2) st.channelCom[static_cast<std::size_t>(channel)] = ok ? settings->com : 0;
  return ok;
}

void ClosePort(Station& st, int channel) {
  st.io().ClosePort(channel);
  if (channel >= 1 && channel <= 2) st.channelCom[static_cast<std::size_t>(channel)] = 0;
}

int BytesWaiting(Station& st, int channel) {
  SerialPort* p = st.io().Port(channel);
  if (!p) return 0;
  Attempt(st, [&] { return p->Poll(); });
  return static_cast<int>(p->Waiting());
}

std::string ReadBytes(Station& st, int channel, int n) {
  SerialPort* p = st.io().Port(channel);
  if (!p || n <= 0) return {};
  Attempt(st, [&] { return p->Poll(); });
  return p->Take(static_cast<std::size_t>(n));
}

std::string ReadPortLine(Station& st, int channel, double timeout) {
  SerialPort* p = st.io().Port(channel);
  if (!p) return {};
  float start = SecondsSinceMidnight(st);
  for (;;) {
    Attempt(st, [&] { return p->Poll(); });
    if (auto line = p->TakeLine()) return *line;
    float now = SecondsSinceMidnight(st);
    if (std::fabs(now - start) >= timeout) return p->Take(p->Waiting());
    WaitForBytes(st, channel, timeout - std::fabs(now - start) + TICK);
  }
}

bool TncKeepsOwnBeacon(Station& st) {
  SerialPort* p = st.io().Port(1);
  LinkControl* link = p ? p->Control() : nullptr;
  return !link || link->KeepsOwnBeacon();
}

std::string TakePortNotice(Station& st, int channel) {
  SerialPort* p = st.io().Port(channel);
  return p ? p->TakeNotice() : std::string();
}

void WriteText(Station& st, int channel, std::string_view text) {
  SerialPort* p = st.io().Port(channel);
  if (!p) return;
  Attempt(st, [&] { return p->Write(text); });
}

namespace {
SerialPort* PortAtAddress(Station& st, int address) {
  int com = address == 764 ? 2 : 1;
  for (int ch = 1; ch <= 2; ++ch)
    if (st.channelCom[static_cast<std::size_t>(ch)] == com) return st.io().Port(ch);
  return nullptr;
}
}  // namespace

int ModemControl(Station& st, int port) {
  SerialPort* p = PortAtAddress(st, port);
  return p ? p->ModemControl() : 0;
}

void SetModemControl(Station& st, int port, int value) {
  SerialPort* p = PortAtAddress(st, port);
  if (p) Attempt(st, [&] { return p->SetModemControl(value); });
}

bool HasModemControl(Station& st, int port) { return PortAtAddress(st, port) != nullptr; }

// --- Files.

bool OpenFile(Station& st, int channel, std::string_view name, FileMode mode) {
  return Attempt(st, [&] { return st.io().files.Open(channel, name, mode); });
}

void CloseFile(Station& st, int channel) {
  Attempt(st, [&] { return st.io().files.Close(channel); });
}

void CloseAllFiles(Station& st) { st.io().files.CloseAll(); }

std::string ReadFileLine(Station& st, int channel) {
  std::string line;
  Attempt(st, [&] { return st.io().files.ReadLine(channel, line); });
  return line;
}

std::string ReadItemText(Station& st, int channel) {
  std::string item;
  Attempt(st, [&] { return st.io().files.ReadItemText(channel, item); });
  return item;
}

double ReadItemNumber(Station& st, int channel) {
  double v = 0;
  Attempt(st, [&] { return st.io().files.ReadItemNumber(channel, v); });
  return v;
}

void SkipRestOfLine(Station& st, int channel) {
  Attempt(st, [&] { return st.io().files.SkipRestOfLine(channel); });
}

void WriteLine(Station& st, int channel, std::string_view text) {
  Attempt(st, [&] { return st.io().files.WriteLine(channel, text); });
}

void WriteFileText(Station& st, int channel, std::string_view text) {
  Attempt(st, [&] { return st.io().files.WriteText(channel, text); });
}

bool AtEnd(Station& st, int channel) { return st.io().files.AtEnd(channel); }

void DeleteFile(Station& st, std::string_view name) {
  Attempt(st, [&] { return st.io().files.Delete(name); });
}

void ListDirectory(Station& st, std::string_view pattern) {
  std::vector<std::string> names;
  if (!Attempt(st, [&] { return st.io().files.List(pattern, names); })) return;
  for (const std::string& n : names) Print(st, FitWidth(n, 13), PrintEnd::Comma);
  Print(st, "");
}

void RunShell(Station& st, const std::string& command) {
  st.io().SuspendDisplay();
  st.io().RunShell(command);
  st.io().ResumeDisplay();
}

void RestoreScreenMode(Station& st) {
  Screen& s = Scr(st);
  if (st.displayKind == DisplayKind::Ega) s.SetMode(ScreenMode::Ega350x16);
  else if (st.monochrome) s.SetMode(ScreenMode::Cga200x2);
  else s.SetMode(ScreenMode::Cga200x16);
}

}  // namespace zolt
