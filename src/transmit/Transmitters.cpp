// The four kinds of own packets on their decaying periods.
#include <algorithm>

#include "core/Facade.h"
#include "map/Plot.h"
#include "transmit/Housekeeping.h"
#include "transmit/Bulletins.h"
#include "transmit/Messages.h"
#include "transmit/PacketTexts.h"
#include "transmit/TncLink.h"

namespace zolt {

namespace {

bool Forced(const Station& st) { return st.lastCommand == "T"; }

// A position report less its time, to tell a change of position, symbol or
// comment from a report that is only newer: the older formats' seven
// characters ("@DDHHMM"), today's "@DDHHMMz"; today's "=" report has none.
std::string WithoutTimeTag(const Station& st, const std::string& report) {
  if (!st.tx.modernTx) return Mid(report, 8);
  return Left(report, 1) == "@" ? Mid(report, 9) : report;
}

bool EndsWith(std::string_view s, std::string_view t) { return s.size() >= t.size() && s.substr(s.size() - t.size()) == t; }

// The clock passed midnight: every timer counts its current period again
// from the new day's zero.
void RebaseAtMidnight(Station& st) {
  TransmitState& tx = st.tx;
  tx.beaconNextTx = tx.beaconTxPeriod;
  tx.positNextTx = tx.positTxPeriod;
  for (OutMessage& m : st.OutMessages) m.nextTx = m.txPeriod;
  for (int i = 1; i <= st.positCount && i <= st.sizes.posits; ++i)
    st.PositList[static_cast<std::size_t>(i)].nextTx = st.PositList[static_cast<std::size_t>(i)].txPeriod;
}

void PlotRow(Station& st, int row) {
  if (st.CurrentScreen != ScreenId::Map) return;
  LoadPlotItem(st, row);
  PlotStation(st);
}

// An own uplink, or under NETCON an object heard from others.
bool ObjectToSend(const Station& st, int row) {
  char c = st.PositList[static_cast<std::size_t>(row)].At(18);
  return st.uplinkEnabled && (c == '+' || (c == '*' && st.netconEnabled));
}

}  // namespace

void RunTransmitters(Station& st) {
  TransmitState& tx = st.tx;
  float now = SecondsSinceMidnight(st);
  if (now < tx.lastTransmitCheck) RebaseAtMidnight(st);
  tx.lastTransmitCheck = now;
  BulletinPass(st);
  if (st.transmitEnabled || Forced(st)) {
    SendBeacon(st);
    SendPosition(st);
    SendObjects(st);
    SendMessages(st);
    ShowToGo(st);
  }
  st.lastCommand.clear();
}

void SendBeacon(Station& st) {
  TransmitState& tx = st.tx;
  if (!(tx.beaconNextTx < SecondsSinceMidnight(st) || Forced(st))) return;
  WriteTnc(st, std::string(1, COMMAND_MODE));
  TncDelay(st, 0.02);
  ShowSendingToTnc(st);
  std::string answer = ReadTncAnswer(st);
  if (answer.empty()) {
    WriteTnc(st, "\r");
    TncDelay(st, 0.02);
    answer = ReadTncAnswer(st);
  }
  // Reported, and the round trip goes on: a TNC that is only slow still
  // takes the commands.
  if (!EndsWith(answer, "cmd:")) PrintAt(st, 1, 60, " *TNC not respondng*");
  WriteTncLine(st, "MYCALL " + st.myCall);
  ReadTncAnswer(st);
  TncCommand(st, "D");
  ReadTncAnswer(st);
  if (!tx.pendingTncBeacon.empty()) {
    WriteTncLine(st, tx.pendingTncBeacon);
    tx.pendingTncBeacon.clear();
    ReadTncAnswer(st);
  }
  TncCommand(st, "conv");
  TransmitLine(st, BeaconPacket(st));
  if (!Forced(st)) tx.beaconTxPeriod = std::min(2 * tx.beaconTxPeriod + 2, BEACON_CEILING);
  tx.beaconNextTx = SecondsSinceMidnight(st) + tx.beaconTxPeriod;
}

void SendPosition(Station& st) {
  TransmitState& tx = st.tx;
  if (!(tx.positNextTx < SecondsSinceMidnight(st) || Forced(st))) return;
  StationRow& own = st.PositList[0];
  // A GPS writes the own row itself; a device report and a station at rest
  // get the time of this copy, a typed weather report and a moving station
  // keep the time they were entered.
  if (!st.gpsEnabled && !st.singlePortMode) {
    if (EndsWith(own.Trimmed(), "(auto)")) RefreshOwnTimeTags(st);
    else if (own.At(44) != '_' && ParseNumber(own.Cols(49, 3)) == 0) RefreshOwnTimeTags(st);
    else PlotRow(st, 0);
  }
  std::string report = PositionPacket(st);
  ShowSendingToTnc(st);
  if (own.Cols(26, 7) != "0000.00") TransmitLine(st, report);
  if (WithoutTimeTag(st, report) != WithoutTimeTag(st, tx.lastPositSent)) {
    tx.positTxPeriod = st.satnavEnabled || st.gpsEnabled || st.singlePortMode ? st.auxTxPeriod : 8;
    tx.pendingTncBeacon = TncBeaconCommand(st, report);
  } else if (!Forced(st)) {
    tx.positTxPeriod = std::min(2 * tx.positTxPeriod + 2, POSIT_CEILING);
  }
  if (st.dfEnabled || st.wxEnabled) tx.positTxPeriod = st.auxTxPeriod;
  tx.lastPositSent = report;
  tx.positNextTx = SecondsSinceMidnight(st) + tx.positTxPeriod;
}

void SendObjects(Station& st) {
  TransmitState& tx = st.tx;
  tx.objectsNextTx = SecondsSinceMidnight(st) + 600;
  tx.objectsPending = false;
  for (int i = 1; i <= st.positCount && i <= st.sizes.posits; ++i) {
    if (!ObjectToSend(st, i)) continue;
    auto r = static_cast<std::size_t>(i);
    float now = SecondsSinceMidnight(st);
    tx.objectsPending = true;
    float wait = st.PositList[r].nextTx - now;
    if (wait > 0 && wait < tx.objectsNextTx - now) tx.objectsNextTx = st.PositList[r].nextTx;
    if (!((st.PositList[r].nextTx < now && st.transmitEnabled) || Forced(st))) continue;
    PlotRow(st, i);
    ShowSendingToTnc(st);
    Delay(st, 0.4 * tx.hfFactor);
    TransmitLine(st, ObjectPacket(st, i));
    if (Forced(st)) continue;
    st.PositList[r].txPeriod = std::min(1.5f * st.PositList[r].txPeriod + 2, OBJECT_CEILING);
    st.PositList[r].nextTx = SecondsSinceMidnight(st) + st.PositList[r].txPeriod;
    tx.objectsNextTx = st.PositList[r].nextTx;
  }
}

}  // namespace zolt
