#include "transmit/SetupQuestions.h"

#include <algorithm>

#include "core/Facade.h"
#include "core/LatLon.h"
#include "core/Settings.h"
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

// An empty answer gives a zero character, which matches no letter, so it falls through to the
// default branch of the caller.
char FirstUpper(const std::string& s) { return s.empty() ? '\0' : UpperCase(s.substr(0, 1))[0]; }

// Reads a number at a fixed column of the prompt row, never over the
// question printed before it.
std::optional<double> NumberAt(Station& st, int col) {
  // `col` is only a minimum: if the question ended with the cursor at column 70 and `col` is 68,
  // the answer is read at 70.
  int at = std::max(col, Scr(st).CursorCol());
  Locate(st, 23, at);
  return ReadNumberAnswer(st, "", 12);
}

// What the device behind a port leaves to ask; with today's set-up off,
// everything the older set-up asked.
SetupAnswers LinkAnswers(Station& st, const std::string& port) {
  if (!st.rx.modern) return {};
  std::string name = st.io().DeviceName(port == "COM2:" ? 2 : 1);
  const DeviceKind* kind = name.empty() ? nullptr : st.io().openers.Find(name);
  return kind ? kind->setup : SetupAnswers{};
}

// A TNC on a serial line or TCP that speaks KISS: the port is opened as
// one from now on, and the settings file keeps it so for the runs after.
void ChooseKiss(Station& st, int com) {
  std::string name = st.io().DeviceName(com);
  if (name.empty() || name.rfind("kiss", 0) == 0) return;
  name = name.rfind("tcp:", 0) == 0 ? "kiss+" + name : "kiss:" + name;
  st.io().SetDeviceName(com, name);
  SetSetting(st, com == 2 ? "com2" : "com1", name);
  if (!SaveSettings(st)) st.ui.startNotice = "ZOLT.SET: not written - give the KISS TNC as --com" + std::to_string(com) + " " + name;
}

// The TNC's speed, band and make, each asked only where the link has one.
void AskTncDetails(Station& st) {
  SetupAnswers link = LinkAnswers(st, st.tncPort);
  if (link.baudRate) {
    std::string baud = BaudAnswer(Ask(st, "TNC baud rate (9600)", 8));
    if (!baud.empty()) st.tncBaud = baud;
  }
  if (link.band && FirstUpper(Ask(st, "Band HF or VHF (VHF)", 8)) == 'H') {
    st.hfMode = true;
    st.unprotoPath = "NONE";
  }
  if (!link.tncMake) return;
  char make = FirstUpper(Ask(st, st.rx.modern ? "Type of TNC (AEA, TAPR or KISS)" : "Type of TNC (AEA or TAPR)", 8));
  if (make == 'A') st.aeaTnc = true;
  if (make == 'K' && st.rx.modern) ChooseKiss(st, st.tncPort == "COM2:" ? 2 : 1);
}

// Hours as an operator types them: "-5", "5.5".
std::string HoursText(double hours) {
  std::string t = TrimLeft(NumberTextDouble(hours));
  return TrimRight(t);
}

// The UTC offset: the specified -5 unless answered; today's set-up proposes
// the machine's own zone, which an empty answer takes.
void AskUtcOffset(Station& st) {
  double proposal = -5;
  std::string question = "Enter UTC offset (0 if UTC, -5 if EST, -8 if PST etc)";
  if (st.rx.modern) {
    double zone = st.io().ZoneOffsetHours();
    if (zone > -12 && zone < 12) proposal = zone;
    question += " (" + HoursText(proposal) + ")";
  }
  st.utcOffset = static_cast<float>(proposal);
  OpenPrompt(st);
  std::optional<double> answer = ReadNumberAnswer(st, question, 8);
  double offset = st.rx.modern ? answer.value_or(proposal) : answer.value_or(0);
  if (offset > -12 && offset < 12) st.utcOffset = static_cast<float>(offset);
}

// Today's set-up asks where the station is, in the forms operators use;
// an empty answer leaves it to the map cursor and Ins. A GPS tells it.
std::optional<TypedPosition> AskOwnPosition(Station& st) {
  if (!st.rx.modern || st.gpsEnabled) return std::nullopt;
  for (;;) {
    std::string answer = Ask(st, "Your QTH (38.98 -76.49, 3858.50N 07629.50W, FM18lv; CR: map)", 19);
    if (answer.empty()) return std::nullopt;
    if (auto p = ParseTypedPosition(answer)) return p;
    Beep(st);
  }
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
  // A device that can only be one instrument (gpsd, a simulated one) is
  // not asked about: today's set-up asks only what the link leaves open.
  SetupAnswers link = LinkAnswers(st, st.auxPort);
  std::string device(1, link.instrument);
  if (link.instrument == 0)
    device = Ask(st, "(W)eather station, (D)opplerDF or (G)PS/LORAN connected to " + st.auxPort + " ", 8);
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
    std::string baud = link.baudRate ? BaudAnswer(Ask(st, " NMEA-0183 baudrate (4800)", 8)) : std::string();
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
    AskTncDetails(st);
  }

  AskUtcOffset(st);
  AskSecondPort(st);
  std::optional<TypedPosition> position = AskOwnPosition(st);

  st.CurrentScreen = ScreenId::Map;
  UpdateCursor(st);
  UpdateDtg(st);  // the time tag follows the UTC offset just chosen
  st.PositList[0] = call + " " + st.dtgField + st.timeTag + "/0000.00N/00000.00W/NewUser";
  st.firstRun = true;
  if (position) {
    // Placed already: a home station's symbol, the map around it, and no
    // first-run hints.
    st.PositList[0] = call + " " + st.dtgField + st.timeTag + position->text + "-";
    st.mapView.centreLat = st.mapView.cursorLat = static_cast<float>(position->lat);
    st.mapView.centreLon = st.mapView.cursorLon = static_cast<float>(position->lon);
    st.firstRun = false;
  }
  Locate(st, 25, 1);
}

void SetDevicePeriods(Station& st) {
  // In single port mode without hspMode the refresh period is neither asked nor limited.
  if (!(st.singlePortMode && !st.hspMode)) {
    OpenPrompt(st);
    Print(st, "Enter desired GPS/LORAN/WX/DF screen refresh period in secs (" + NumberText(st.auxRefreshPeriod) + " ) ",
          PrintEnd::Semicolon);
    if (auto v = NumberAt(st, 68)) st.auxRefreshPeriod = static_cast<float>(*v);
    // The limits also apply when nothing was typed: a weather station given 2 ends up with 5, a
    // direction finder keeps 2.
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
