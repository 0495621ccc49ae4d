#include "receive/MonitorLines.h"

#include <utility>
#include <cmath>

#include "core/Facade.h"
#include "receive/AprsDecode.h"
#include "receive/Classify.h"
#include "receive/Gateway.h"
#include "receive/Nmea.h"
#include "transmit/Housekeeping.h"
#include "core/TextRows.h"
#include "transmit/TncControl.h"

namespace zolt {

namespace {

constexpr int TNC = 1;

bool StartsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

// Destinations whose packets are processed while only beacons are wanted.
bool DestinationOfInterest(std::string_view prefix) {
  static constexpr std::string_view wanted[] = {"BE", "MA", "ZO", "ID", "CQ", "DF", "SK", "QS"};
  for (std::string_view w : wanted)
    if (prefix == w) return true;
  return false;
}

// Today's frames carry up to 256 characters of text after a header of at
// most ten calls: such a line is no overlong TNC output.
bool FitsFrame(const std::string& line) {
  int colon = Find(7, line, ":");
  return colon > 0 && colon <= MAX_MONITOR_LINE && Length(line) - colon <= MAX_INFO_FIELD;
}

void ConnectNotice(Station& st) {
  for (int round = 0; round < 3; ++round) {
    Tone(st, 200, 3);
    Tone(st, 700, 3);
    Tone(st, 1500, 3);
  }
  // The operator takes over the connection in the terminal.
  st.tx.terminalBanner = st.rx.monitorLine;
  TalkToTnc(st);
}

}  // namespace


std::string ReadMonitorLine(Station& st) {
  std::string line;
  ReadMonitorLine(st, line);
  return line;
}

void ReadMonitorLine(Station& st, std::string& line) {
  ReceiveState& rx = st.rx;
  // The clock is read only when the line is not complete yet.
  bool timing = false;
  float start = 0;
  for (;;) {
    std::size_t cr = rx.rxBuffer.find('\r', rx.rxTaken);
    if (cr != std::string::npos) {
      line.assign(rx.rxBuffer, rx.rxTaken, cr - rx.rxTaken);
      rx.rxTaken = cr + 1;
      break;
    }
    DropTakenBytes(rx);
    if (!timing) {
      timing = true;
      start = SecondsSinceMidnight(st);
    } else if (std::fabs(SecondsSinceMidnight(st) - start) >= 1) {
      line.swap(rx.rxBuffer);
      rx.rxBuffer.clear();
      break;
    }
    int n = BytesWaiting(st, TNC);
    if (n > 0) rx.rxBuffer += ReadBytes(st, TNC, n);
    else WaitForBytes(st, TNC, 1.06 - std::fabs(SecondsSinceMidnight(st) - start));
  }
  std::size_t lead = 0;
  while (lead < line.size() && static_cast<unsigned char>(line[lead]) < 32) ++lead;
  line.erase(0, lead);
}

bool HandleMonitorLines(Station& st) {
  bool any = false;
  BeginStatusLineBurst(st);
  // Complete lines left in the buffer are worked off as well: otherwise the
  // last packets of a burst would wait for unrelated traffic.
  while (BytesWaiting(st, TNC) > 0 || st.rx.rxBuffer.find('\r', st.rx.rxTaken) != std::string::npos) {
    any = true;
    st.rx.rxStatus = "Hrd:";
    ReadMonitorLine(st, st.rx.monitorLine);  // into the line's own storage, kept from line to line
    ProcessRadioLine(st);
  }
  DropTakenBytes(st.rx);
  EndStatusLineBurst(st);
  if (any && StartsWith(st.rx.monitorLine, "*** CONN")) ConnectNotice(st);
  return any;
}

namespace {

// Tells the watchers of a packet heard: the line, what reception made of it
// and, when it stored a position, that row as it now stands.
void NotePacket(Station& st, const std::string& raw) {
  const ReceiveState& rx = st.rx;
  StationEvent e;
  e.kind = EventKind::Packet;
  e.link = TncLinkName(st);
  e.raw = raw;
  e.status = rx.rxStatus;
  std::size_t gt = raw.find('>');
  if (gt >= 3 && gt <= 9 && gt != std::string::npos) e.call = raw.substr(0, gt);
  int row = st.events.storedRow;
  if (row >= 0 && row <= st.positCount) {
    const StationRow& r = st.PositList[static_cast<std::size_t>(row)];
    e.hasPosition = true;
    e.row = r.str();
    e.comment = rx.positComment;
  }
  NoteEvent(st, std::move(e));
}

}  // namespace

void ProcessMonitorLine(Station& st) {
  ReceiveState& rx = st.rx;
  std::string& line = rx.monitorLine;
  st.events.storedRow = -1;
  // The line as heard: the steps below may cut it.
  std::string heard = st.events.listening ? line : std::string();
  if (st.showRawLines) PrintAt(st, 24, 1, Left(line, TEXT_COLS));
  if (StartsWith(line, "cmd:") || StartsWith(line, "pms:")) line.erase(0, 4);
  rx.lineLength = Length(line);
  if (rx.lineLength > MAX_MONITOR_LINE && !(rx.modern && FitsFrame(line))) {
    rx.rxStatus = "Long";
  } else {
    if (rx.lineLength > 12) ShowOnStatusLine(st, 5, line);
    if (st.singlePortMode && StartsWith(line, "$") && Mid(line, 7, 1) == ",") {
      HandleSinglePortLine(st);
    } else if (StartsWith(line, "$GPVTG")) {
      rx.rxStatus = "LN2:";
      rx.nmeaBase = 0;
      rx.fieldPos = 7;
      VtgStep(st, line);
    } else {
      ParseHeader(st);
      if (rx.accepted) ClassifyPacket(st);
    }
  }
  if (rx.lineLength > 12) ShowOnStatusLine(st, 1, rx.rxStatus);
  if (st.events.listening) NotePacket(st, heard);
}

std::string DestinationCall(const Station& st) {
  const ReceiveState& rx = st.rx;
  int from = rx.fromLength + 2, end = from;
  while (end < rx.headerEnd && rx.monitorLine[static_cast<std::size_t>(end - 1)] != ',') ++end;
  return Mid(rx.monitorLine, from, end - from);
}

void ParseHeader(Station& st) {
  ReceiveState& rx = st.rx;
  const std::string& line = rx.monitorLine;
  rx.accepted = false;
  rx.headerEnd = 0;
  rx.fromLength = Find(4, line, ">") - 1;
  if (rx.fromLength < 3 || rx.fromLength > 9) {
    rx.rxStatus = "No>:";
    return;
  }
  rx.fromCall = Left(line, rx.fromLength);
  if (rx.fromCall.back() == '*') rx.fromCall.pop_back();
  if (rx.fromCall == st.myCall) {
    rx.rxStatus = "My:";
    return;
  }
  rx.headerEnd = Find(7, line, ":");
  // A line without a header colon is no packet (a cut line, a TNC message).
  // A colon before the destination is no header either.
  if (rx.headerEnd == 0 || rx.headerEnd > rx.lineLength - 3 || rx.headerEnd < rx.fromLength + 2) {
    rx.rxStatus = "Hdr?";
    return;
  }
  if (st.aeaTnc) {
    // AEA TNCs print the digipeaters between source and destination, each
    // after a ">": the destination follows the last ">" before the colon.
    int h = rx.fromLength;
    while (h != -1 && h <= rx.headerEnd) {
      rx.fromLength = h;
      h = Find(h + 5, line, ">") - 1;
    }
  }
  rx.destPrefix = Mid(line, rx.fromLength + 2, 2);
  if (MidView(line, rx.fromLength + 2, 4) == "DGPS") {
    ShowTopNotice(st, " DGPS ACTIVE ON FREQ", FrameColour::Prompt);
    rx.dgpsShown = true;
    if (MidView(line, rx.headerEnd + 20, 1) == ".") rx.accepted = true;
  }
  if (DestinationOfInterest(rx.destPrefix) || !st.beaconsOnly) rx.accepted = true;
  if (rx.modern && !rx.accepted) {
    // Today's software names itself in the destination ("AP..."), and Mic-E
    // carries the latitude there.
    std::string dest = DestinationCall(st);
    if (SoftwareDestination(dest) || MicEDestination(dest)) rx.accepted = true;
  }
  if (!rx.accepted) rx.rxStatus = "To?:";
}


void FlushTncInput(Station& st) {
  if (!st.tncPresent) return;
  TncDelay(st, 0.01);
  st.rx.rxBuffer.clear();
  st.rx.rxTaken = 0;
  ReadBytes(st, TNC, BytesWaiting(st, TNC));
}

}  // namespace zolt
