#include "transmit/SetupQuestions.h"

#include <algorithm>

#include "core/Facade.h"
#include "core/Tables.h"
#include "map/MapView.h"
#include "core/TextRows.h"
#include "transmit/PacketTexts.h"

namespace zolt {

namespace {

std::string Ask(Station& st, const std::string& question, int maxLength = 79) {
  OpenPrompt(st);
  return TrimRight(TrimLeft(ReadAnswer(st, question, maxLength)));
}

// A baud rate answer: a whole number of at most 6 digits, else nothing, so
// a typing slip cannot make a port setting the serial layer refuses.
std::string BaudAnswer(const std::string& answer) {
  if (answer.empty() || answer.size() > 6) return {};
  if (!std::all_of(answer.begin(), answer.end(), [](char c) { return c >= '0' && c <= '9'; })) return {};
  return answer;
}

char FirstUpper(const std::string& s) { return s.empty() ? '\0' : UpperCase(s.substr(0, 1))[0]; }

// Reads a number at a fixed column of the prompt row, never over the
// question printed before it.
std::optional<double> NumberAt(Station& st, int col) {
  int at = std::max(col, Scr(st).CursorCol());
  Locate(st, 23, at);
  return ReadNumberAnswer(st, "", 12);
}

void AskSecondPort(Station& st) {
  std::string port = Ask(st, "COM(1), COM(2), or (N)one for GPS/LORAN/WX/DF (N)", 8);
  if (port != "1" && port != "2") {
    st.auxPort = "NONE";
    return;
  }
  st.auxPort = port == "1" ? "COM1:" : "COM2:";
  if (st.auxPort == st.tncPort) {
    const std::string conflict = "*** COMM PORT CONFLICT.  GPS/LORAN/WX/DF IGNORED!";
    OpenPrompt(st);
    Print(st, conflict, PrintEnd::Semicolon);
    // The title screen gives way to the map right after the questions, so
    // the notice is shown again under the first map.
    st.ui.startNotice = conflict;
    return;
  }
  std::string device = Ask(st, "(W)eather station, (D)opplerDF or (G)PS/LORAN connected to " + st.auxPort + " ", 8);
  char d = FirstUpper(device);
  if (device.size() == 1 && d == 'W') {
    st.wxEnabled = true;
    st.auxBaud = "2400";
    st.auxRefreshPeriod = 20;
    std::string rain = Ask(st, "RainGuage connected (Y/N) (N)", 8);
    st.rainGauge = UpperCase(rain) == "Y";
  } else if (device.size() == 1 && d == 'D') {
    st.dfEnabled = true;
    st.auxBaud = "2400";
    st.auxRefreshPeriod = 10;
  } else {
    st.gpsEnabled = true;
    st.auxTxPeriod = 300;
    std::string baud = BaudAnswer(Ask(st, " NMEA-0183 baudrate (4800)", 8));
    st.auxBaud = baud.empty() ? "4800" : baud;
  }
  SetDevicePeriods(st);
}

}  // namespace

std::string SetupCall(const std::string& answer) {
  std::string call = UpperCase(TrimRight(TrimLeft(answer)));
  if (Length(call) < 3) call = "NOCALL";
  return FitWidth(call, 9);
}

void SetupQuestions(Station& st) {
  PrintAt(st, 1, 60, Spaces(21));
  DrawBox(st, 0, 0, 638, 21 * RowHeight(st), FrameColour::Info);
  std::string call = SetupCall(Ask(st, "Enter your  CALLSIGN or USERID ?  ", 9));

  st.tncBaud = "9600";
  st.tncType = "TNC";
  st.tncPort = "COM1:";
  st.auxPort = "COM2:";
  st.unprotoPath = DefaultPath(st);

  std::string tnc = Ask(st, "COM(1), COM(2), or (N)one for TNC (1)", 8);
  if (UpperCase(tnc) == "N") {
    st.tncPresent = false;
    st.tncPort = "NONE";
    st.transmitEnabled = false;
  } else {
    st.tncPresent = true;
    if (tnc == "2") st.tncPort = "COM2:";
    std::string baud = BaudAnswer(Ask(st, "TNC baud rate (9600)", 8));
    if (!baud.empty()) st.tncBaud = baud;
    if (FirstUpper(Ask(st, "Band HF or VHF (VHF)", 8)) == 'H') {
      st.hfMode = true;
      st.unprotoPath = "NONE";
    }
    if (FirstUpper(Ask(st, "Type of TNC (AEA or TAPR)", 8)) == 'A') st.aeaTnc = true;
  }

  st.utcOffset = -5;
  OpenPrompt(st);
  double offset = ReadNumberAnswer(st, "Enter UTC offset (0 if UTC, -5 if EST, -8 if PST etc)", 8).value_or(0);
  if (offset > -12 && offset < 12) st.utcOffset = static_cast<float>(offset);

  AskSecondPort(st);

  st.CurrentScreen = ScreenId::Map;
  UpdateCursor(st);
  UpdateDtg(st);  // the time tag follows the UTC offset just chosen
  st.PositList[0] = call + " " + st.dtgField + st.timeTag + "/0000.00N/00000.00W/NewUser";
  st.firstRun = true;
  Locate(st, 25, 1);
}

void SetDevicePeriods(Station& st) {
  if (!(st.singlePortMode && !st.hspMode)) {
    OpenPrompt(st);
    Print(st, "Enter desired GPS/LORAN/WX/DF screen refresh period in secs (" + NumberText(st.auxRefreshPeriod) + " ) ",
          PrintEnd::Semicolon);
    if (auto v = NumberAt(st, 68)) st.auxRefreshPeriod = static_cast<float>(*v);
    if (st.dfEnabled && st.auxRefreshPeriod < 1) st.auxRefreshPeriod = 1;
    if (st.wxEnabled && st.auxRefreshPeriod < 5) st.auxRefreshPeriod = 5;
    if (st.gpsEnabled && st.auxRefreshPeriod < 5) st.auxRefreshPeriod = 5;
  }
  OpenPrompt(st);
  Print(st, "Enter transmit period for your GPS/WX/DF packet in secs (" + NumberText(st.auxTxPeriod) + " ) ",
        PrintEnd::Semicolon);
  if (auto v = NumberAt(st, 65)) {
    st.auxTxPeriod = static_cast<float>(*v);
    st.tx.positNextTx = SecondsSinceMidnight(st);  // the new period starts with a report
  }
  if (st.auxTxPeriod < 10) st.auxTxPeriod = 10;
  ClosePrompt(st);
}

}  // namespace zolt
