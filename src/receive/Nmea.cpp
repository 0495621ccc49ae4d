/*
 * Turns NMEA sentences and satellite-receiver lines into station rows. A sentence enters
 * DecodeNmeaSentence with rx.stationKey and rx.nmeaBase set, and the step for its type walks the
 * comma fields with the shared cursor rx.fieldPos. GGA and GLL fixes are held back in
 * rx.pendingRow because course and speed follow in a VTG sentence, while RMC carries both and is
 * stored at once. GpsStep and HspStep pace their use of the ports by st.lastFixTime, which a fix
 * sentence from the own receiver renews.
 */
#include "receive/Nmea.h"

#include <cmath>
#include <cstdio>

#include "core/Facade.h"
#include "core/Tables.h"
#include "receive/Classify.h"
#include "receive/MonitorLines.h"
#include "transmit/Housekeeping.h"
#include "core/TextRows.h"

namespace zolt {

namespace {

constexpr int TNC = 1;
constexpr int AUX = 2;

bool Digits(std::string_view s, std::size_t from, std::size_t n) {
  if (s.size() < from + n) return false;
  for (std::size_t i = from; i < from + n; ++i)
    if (s[i] < '0' || s[i] > '9') return false;
  return true;
}

// DDMM.mm and DDDMM.mm: anything else is no position.
bool LatitudeText(std::string_view s) { return s.size() == 7 && Digits(s, 0, 4) && s[4] == '.' && Digits(s, 5, 2); }
bool LongitudeText(std::string_view s) { return s.size() == 8 && Digits(s, 0, 5) && s[5] == '.' && Digits(s, 6, 2); }

std::string OwnKey(Station& st) { return st.PositList[0].Cols(1, 10); }

// The characters of the field starting at `from`, up to the comma at `to`.
std::string Between(const std::string& line, int from, int to) { return to > from ? Mid(line, from, to - from - 1) : ""; }

// A month outside 1 to 12 counts as 31 days. February has 29 in 2000 but 28 in 1900.
int DaysInMonth(int month, int year) {
  static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 31;
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return days[month - 1] + (month == 2 && leap ? 1 : 0);
}

void StorePending(Station& st) {
  ReceiveState& rx = st.rx;
  if (FindPosit(st, rx.stationKey) < 0) AddPosit(st, rx.stationKey);
  // Must run before the row is joined: it empties rx.fixExtra for a station that is not an
  // aircraft, which drops the altitude. The symbol lands in column 44, course and speed in 45-51,
  // where VtgStep overwrites them.
  std::string symbol = SymbolForFix(st, rx.stationKey);
  rx.pendingRow = rx.stationKey + st.dtgField + rx.fixTimeTag + rx.fixPosText + symbol + rx.fixCourse + rx.fixExtra +
                  rx.fixComment;
  rx.pendingIndex = st.positIndex;
  float now = SecondsSinceMidnight(st);
  st.fixPending = now != 0 ? now : 0.01f;  // 0 means none
}

void GgaStep(Station& st, const std::string& line) {
  ReceiveState& rx = st.rx;
  rx.fixCourse = "GGA/NUL";
  rx.fixExtra.clear();
  // A fix still waiting for its VTG is stored first, since StorePending would overwrite it.
  if (st.fixPending != 0) CommitPendingFix(st);
  rx.fixBad = false;
  FixTime(st, line);
  FixLatLon(st, line);
  if (rx.fixBad) {
    rx.fixComment = "/Bad LL";
    return;
  }
  // FixLatLon leaves the cursor on the E or W, so the quality digit is two further on.
  rx.fixComment = Mid(line, rx.fieldPos + 2, 1) == "1" ? "/GGA FIX" : "/Last gps fix";
  // In "W,1,08,1.5,545.4,M" seven characters lead from W to the 1 of 1.5, given a two-digit
  // satellite count. The two steps below then bracket the altitude, 545.4.
  rx.fieldPos += 7;  // to the dilution field
  if (rx.fieldPos <= Length(line)) {
    NextField(st, line);
    int from = rx.fieldPos;
    NextField(st, line);
    rx.fixExtra = "'" + Between(line, from, rx.fieldPos) + " Altitude";
    if (rx.fixBad) return;
  } else {
    rx.fixComment = "/PACCOMM GGA report";
  }
  StorePending(st);
}

void GllStep(Station& st, const std::string& line) {
  ReceiveState& rx = st.rx;
  if (st.fixPending != 0) CommitPendingFix(st);
  rx.fixComment = "/Last NMEA fix";
  // GLL has its position right after the name, so the clock's time tag is used instead of a parsed
  // one.
  rx.fixTimeTag = st.timeTag;
  rx.fixCourse = "GLL/NUL";
  rx.fixExtra.clear();
  rx.fixBad = false;
  FixLatLon(st, line);
  if (rx.fixBad) return;
  if (Mid(line, rx.nmeaBase + 2, 2) == "LC") {
    rx.fixComment = "/Last LORAN fix";
    rx.rxStatus = "LOR:";
  }
  StorePending(st);
}

void RmcStep(Station& st, const std::string& line) {
  ReceiveState& rx = st.rx;
  FixTime(st, line);
  rx.fixBad = false;
  rx.fixExtra.clear();
  NextField(st, line);  // the status field is not examined
  FixLatLon(st, line);
  NextField(st, line);
  // Three characters are kept of each: speed 022.4 and course 084.4 become "084/022", the seven
  // columns the row has for them.
  std::string speed = FitWidth(Mid(line, rx.fieldPos, 3), 3);
  NextField(st, line);
  std::string course = FitWidth(Mid(line, rx.fieldPos, 3), 3);
  rx.fixCourse = rx.fixBad ? "BAD/DAT" : course + "/" + speed;
  if (rx.fixBad) return;
  if (FindPosit(st, rx.stationKey) < 0) AddPosit(st, rx.stationKey);
  std::string symbol = SymbolForFix(st, rx.stationKey);
  rx.decodedPosit = rx.stationKey + st.dtgField + rx.fixTimeTag + rx.fixPosText + symbol + rx.fixCourse + "/RMC Fix";
  StorePosit(st);
}

}  // namespace

void NextField(Station& st, const std::string& line) {
  ReceiveState& rx = st.rx;
  // A missing comma leaves the cursor in place, and a cursor outside 1-99 goes back to 1.
  // rx.fixBad is only set here, not cleared, so a caller can step through several fields and test
  // once.
  if (rx.fieldPos >= 1 && rx.fieldPos <= 99) {
    int c = Find(rx.fieldPos, line, ",");
    if (c > 0) rx.fieldPos = c + 1;
    else rx.fixBad = true;
    if (Mid(line, rx.fieldPos, 1) == ",") rx.fixBad = true;
  } else {
    rx.fixBad = true;
    Print(st, " Can't find comma ");
    rx.fieldPos = 1;
  }
}

void FixTime(Station& st, const std::string& line) {
  ReceiveState& rx = st.rx;
  int c = Find(rx.fieldPos, line, ",");
  if (c == 0) {
    rx.fixTimeTag = "*******";
    return;
  }
  rx.fieldPos = c + 1;
  std::string time = Mid(line, rx.fieldPos, 6);
  // Seconds are not kept, so only HHMM is checked. Seven asterisks are as wide as "z" plus DDHHMM,
  // which keeps the later row columns in place.
  if (!Digits(time, 0, 4)) {
    rx.fixTimeTag = "*******";
    return;
  }
  int day = RoundToInt(ParseNumber(Left(st.Dtg, 2)));
  int hour = RoundToInt(ParseNumber(Left(time, 2)));
  std::string date = DateText(st);
  int month = RoundToInt(ParseNumber(Left(date, 2))), year = RoundToInt(ParseNumber(Mid(date, 7, 4)));
  // The fix carries the UTC date; the clock keeps the local one.
  if (st.utcOffset != 0 && hour + st.utcOffset < 0) {
    // With an offset of -5, 03 hours UTC is 22 hours local on the day before, so local day 14
    // becomes 15.
    if (++day > DaysInMonth(month, year)) day = 1;
  } else if (st.utcOffset != 0 && hour + st.utcOffset >= 24) {
    // With an offset of +10, 20 hours UTC is 06 hours local on the next day, so the day steps
    // back, from the 1st to the end of the previous month.
    if (--day < 1) day = DaysInMonth(month == 1 ? 12 : month - 1, year);
  }
  char d[8];
  std::snprintf(d, sizeof d, "%02d", day % 100);
  rx.fixTimeTag = "z" + std::string(d) + Left(time, 4);
}

void FixLatLon(Station& st, const std::string& line) {
  ReceiveState& rx = st.rx;
  NextField(st, line);
  // Further decimals are cut, not rounded: 4807.038 is read as 4807.03.
  std::string lat = Mid(line, rx.fieldPos, 7);
  NextField(st, line);
  std::string ns = Mid(line, rx.fieldPos, 1);
  NextField(st, line);
  std::string lon = Mid(line, rx.fieldPos, 8);
  NextField(st, line);
  std::string ew = Mid(line, rx.fieldPos, 1);
  if (!LatitudeText(lat) || !LongitudeText(lon) || (ns != "N" && ns != "S") || (ew != "E" && ew != "W")) rx.fixBad = true;
  // Built for a bad fix too, since the warning below shows it. A valid text is 19 characters long
  // and fills row columns 25-43.
  rx.fixPosText = "/" + lat + ns + "/" + lon + ew;
  if (rx.fixBad) {
    PrintAt(st, 1, 17, " BAD NMEA L/L: " + FitWidth(rx.fixPosText, 19));
    DrawBox(st, 132, 0, 402, RowHeight(st), FrameColour::Warning);
  }
}

bool VtgStep(Station& st, const std::string& line) {
  ReceiveState& rx = st.rx;
  if (FindPosit(st, rx.stationKey) < 0) return false;
  // A VTG completes the held-back fix only within 3 seconds and for the same row.
  if (st.fixPending == 0 || SecondsSinceMidnight(st) - st.fixPending > 3) return false;
  if (st.positIndex != rx.pendingIndex) return false;
  NextField(st, line);
  std::string course = FitWidth(Mid(line, rx.fieldPos, 3), 3);
  // Passes the T, the magnetic course and its M to reach the speed in knots:
  // "054.7,T,034.4,M,005.5,N" gives "054/005".
  for (int i = 0; i < 4; ++i) NextField(st, line);
  std::string speed = FitWidth(Mid(line, rx.fieldPos, 3), 3);
  rx.pendingRow.PutAt(45, 7, course + "/" + speed);
  CommitPendingFix(st);
  return true;
}

void CommitPendingFix(Station& st) {
  ReceiveState& rx = st.rx;
  if (st.fixPending == 0) return;
  // The rows may have moved since the fix was held back.
  std::string key = rx.pendingRow.Cols(1, 10);
  int index = rx.pendingIndex;
  // The saved row number is used only while it is in range and still holds the same call;
  // otherwise the station is looked up again, or added if it is gone.
  if (index < 0 || index > st.positCount || st.PositList[static_cast<std::size_t>(index)].Cols(1, 9) != Left(key, 9)) {
    if (FindPosit(st, key) < 0) AddPosit(st, key);
    index = st.positIndex;
  }
  st.positIndex = index;
  rx.decodedPosit = rx.pendingRow;
  StorePosit(st);
}

std::string SymbolForFix(Station& st, const std::string& stationKey) {
  std::string call = TrimRight(Left(stationKey, 9));
  std::string symbol = "/";
  switch (Code(Right(call, 1))) {
    case '5': symbol = "Y"; break;
    case '6': symbol = "o"; break;
    case '7': symbol = "'"; break;  // aircraft
    case '8': symbol = "s"; break;
    case '9': symbol = ">"; break;
    default: break;
  }
  // A station picks its symbol by starting its beacon text with "{s}"; only
  // its own beacon counts, not the last one heard from anybody.
  if (st.latestIndex > 0 && st.latestIndex <= st.latestCount) {
    const LatestRow& row = st.LatestList[static_cast<std::size_t>(st.latestIndex)];
    if (row.Cols(1, 9) == FitWidth(call, 9) && row.At(18) == '{' && row.At(20) == '}') symbol = std::string(1, row.At(19));
  }
  if (symbol != "'") st.rx.fixExtra.clear();
  return symbol;
}

void DecodeNmeaSentence(Station& st, const std::string& line, NmeaSource source) {
  ReceiveState& rx = st.rx;
  // rx.nmeaBase counts the characters before the dollar sign. In "$GPGGA," the type is at 4-6 and
  // the cursor starts on the comma at 7, so the first search finds the first field.
  std::string type = Mid(line, rx.nmeaBase + 4, 3);
  rx.fieldPos = rx.nmeaBase + 7;
  if (type == "GGA") {
    GgaStep(st, line);
    rx.fixSeen = true;
    Delay(st, 0.2);
  } else if (type == "GLL") {
    GllStep(st, line);
    rx.fixSeen = true;
    Delay(st, 0.2);
  } else if (type == "RMC") {
    RmcStep(st, line);
    rx.fixSeen = rx.fixComplete = true;
  } else if (type == "VTG") {
    // On the shared port every sentence is a burst of its own: a VTG that
    // completed the held-back fix completes the burst as well.
    if (VtgStep(st, line) || rx.fixSeen) rx.fixComplete = true;
  }
  // Another station's sentences say nothing about the own receiver.
  if (source == NmeaSource::Packet) return;
  if (rx.fixSeen) {
    st.firstRun = false;
    st.lastFixTime = SecondsSinceMidnight(st);
  }
  if (rx.fixComplete && source == NmeaSource::TncPort) {
    // Give the shared port back to the TNC.
    SetModemControl(st, st.modemControlPort, ModemControl(st, st.modemControlPort) | 3);
    // The wait lies between switching and flushing, so receiver text still arriving is discarded
    // too and not read as monitor lines.
    TncDelay(st, 0.01);
    FlushTncInput(st);
  }
}

void DecodeNmeaPacket(Station& st) {
  st.rx.nmeaBase = st.rx.headerEnd;
  DecodeNmeaSentence(st, st.rx.monitorLine, NmeaSource::Packet);
}

void HandleSinglePortLine(Station& st) {
  ReceiveState& rx = st.rx;
  rx.nmeaBase = 0;
  // The shared port only carries the own receiver.
  rx.stationKey = OwnKey(st);
  // Cleared for each line, so a GGA alone does not finish a burst here; a later VTG does, through
  // the fix kept in rx.pendingRow.
  rx.fixComplete = rx.fixSeen = false;
  DecodeNmeaSentence(st, rx.monitorLine, NmeaSource::TncPort);
  rx.rxStatus = "SPM:";
  Housekeeping(st);
}

void ReadGpsPort(Station& st) {
  ReceiveState& rx = st.rx;
  ShowTopNotice(st, " Getting NMEA fix... ", FrameColour::Confirm);
  while (BytesWaiting(st, AUX) > 500) ReadBytes(st, AUX, 250);
  // Cleared once before the loop, not per line: a VTG after a GGA must still find rx.fixSeen set
  // to end the reading.
  rx.fixComplete = rx.fixSeen = false;
  float start = SecondsSinceMidnight(st);
  // The absolute difference also ends the loop when the clock falls back to 0 at midnight.
  while (!rx.fixComplete && std::fabs(SecondsSinceMidnight(st) - start) < 3 && BytesWaiting(st, AUX) >= 40) {
    std::string line = ReadPortLine(st, AUX, 1.0);
    // Lines after the first begin with the line feed of the one before.
    rx.nmeaBase = Left(line, 1) == "$" ? 0 : 1;
    rx.stationKey = OwnKey(st);
    DecodeNmeaSentence(st, line, NmeaSource::SecondPort);
  }
  Housekeeping(st);
}

void ReadSatnav(Station& st, std::string line) {
  ReceiveState& rx = st.rx;
  std::size_t lead = 0;
  while (lead < line.size() && line[lead] == '\n') ++lead;
  line.erase(0, lead);
  // The receiver gives no hemisphere: north and west.
  auto minutes = [&](int from) { std::string m = Mid(line, from, 5); return Digits(m, 0, 2) && m[2] == '.' && Digits(m, 3, 2); };
  // Degrees stand in columns 12-13 and minutes in 15-19: 41 and 23.45 become "/4123.45N". The text
  // waits in rx until a SPEED line writes the row.
  if (Mid(line, 5, 3) == "LAT" && Digits(Mid(line, 12, 2), 0, 2) && minutes(15))
    rx.satLatText = "/" + Mid(line, 12, 2) + Mid(line, 15, 5) + "N";
  if (Mid(line, 5, 3) == "LON") {
    std::string hundreds = Mid(line, 11, 1);
    if (hundreds == " ") hundreds = "0";
    if (Digits(hundreds + Mid(line, 12, 2), 0, 3) && minutes(15))
      rx.satLonText = "/" + hundreds + Mid(line, 12, 2) + Mid(line, 15, 5) + "W";
  }
  if (Mid(line, 3, 5) != "SPEED") return;
  std::string speed = Mid(line, 8, 5);
  std::string course = Mid(line, 16, 3) == "HDG" ? Mid(line, 20, 3) : "000";
  // Cuts the speed to three characters: "12.34" gives "12." and "  5.4" gives "5.4".
  speed = ParseNumber(speed) > 9.9 ? Left(speed, 3) : Right(speed, 3);
  StationRow& own = st.PositList[0];
  // A half of the position not yet received comes from the own row, and is copied out before that
  // row is rebuilt below.
  std::string lat = rx.satLatText.empty() ? own.Cols(25, 9) : rx.satLatText;
  std::string lon = rx.satLonText.empty() ? own.Cols(34, 10) : rx.satLonText;
  own = own.Cols(1, 10) + st.dtgField + st.timeTag + lat + lon;
  own = own.Cols(1, 43) + "/" + FitWidth(course, 3) + "/" + FitWidth(speed, 3) + "/SATNAV Fix";
  PrintAt(st, 25, 1, Left("SATNAV POSIT: " + own.Trimmed(), TEXT_COLS));
}

bool SatnavStep(Station& st) {
  if (BytesWaiting(st, AUX) <= 32) return false;
  ReadSatnav(st, ReadPortLine(st, AUX, 1.0));
  st.positIndex = 0;
  // The map redraws the own station here (LoadPlotItem(0), PlotStation()).
  return true;
}

bool GpsStep(Station& st) {
  if (BytesWaiting(st, AUX) <= 40) return false;
  // The absolute value keeps polling alive after midnight, when the clock is smaller than the last
  // fix time.
  if (std::fabs(SecondsSinceMidnight(st) - st.lastFixTime) <= st.auxRefreshPeriod) return false;
  ReadGpsPort(st);
  return true;
}

bool HspStep(Station& st) {
  // Without an open TNC port there are no lines to switch: retrying on
  // every turn would only keep the loop from idling.
  if (!HasModemControl(st, st.modemControlPort)) return false;
  float now = SecondsSinceMidnight(st);
  int m = ModemControl(st, st.modemControlPort);
  if ((m & MODEM_DTR) && std::fabs(now - st.lastFixTime) > st.auxRefreshPeriod) {
    ShowTopNotice(st, " Toggling for NMEA...", FrameColour::Confirm);
    SetModemControl(st, st.modemControlPort, m & 254);
    st.lastGpsSwitch = now;
  } else if (!(m & MODEM_DTR) && std::fabs(now - st.lastGpsSwitch) > 2) {
    // After 2 seconds without a complete fix the TNC gets the port back. Setting lastFixTime makes
    // the next attempt wait a full refresh period.
    SetModemControl(st, st.modemControlPort, m | 3);
    st.lastFixTime = now;
  } else {
    return false;
  }
  // A device that keeps its lines as they were has changed nothing: the
  // switch is tried again after an idle wait instead of in a busy loop.
  return ModemControl(st, st.modemControlPort) != m;
}

}  // namespace zolt
