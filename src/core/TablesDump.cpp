/*
 * Writes a station's state as plain text, section by section, each under a line starting with "#
 * ". DumpTables opens one string stream, prints counters, switches and table rows itself, then
 * passes the same stream through the section helpers in a fixed order. The detail level adds
 * working fields between the others or whole sections, without reordering what both levels share.
 * How many rows of a table appear follows the station's own counters, not the table's capacity.
 * Most fields begin with their own line break, so a section ends its last line explicitly.
 */
#include "core/TablesDump.h"

#include <cmath>
#include <cstdio>
#include <sstream>

#include "core/Facade.h"

namespace zolt {

namespace {

// Every value follows its name after one blank, negative or not.
std::string Num(float x) { return " " + TrimLeft(NumberText(x)); }
// True prints as -1, not 1. Like Num, the result brings its own leading blank, so a caller appends
// the field name without one.
std::string Truth(bool b) { return b ? " -1" : " 0"; }

// Received text may hold any byte: control and 8-bit characters are shown
// as \xHH so the dump stays one line per field.
std::string Shown(std::string_view s) {
  std::string o;
  // Taken as unsigned char so that bytes from 128 up count as 128 to 255. As negative values they
  // would be widened with leading ones, and %02X would give eight digits instead of two.
  for (unsigned char c : s) {
    if (c < 32 || c > 126) {
      char b[8];
      // A carriage return, 13, becomes the four characters \x0D; with the closing null that is
      // five of the eight bytes in b.
      std::snprintf(b, sizeof b, "\\x%02X", c);
      o += b;
    } else {
      o += static_cast<char>(c);
    }
  }
  return o;
}

void DumpReception(const Station& st, std::ostringstream& o) {
  const ReceiveState& rx = st.rx;
  // Texts whose blanks at either end matter stand between bars. Of rxBuffer only the part from
  // rxTaken on is printed; rxTaken may equal the buffer's size, which gives an empty text, but
  // must not exceed it, or substr throws.
  o << "# reception\nmonitorLine |" << Shown(rx.monitorLine) << "|\nlineLength" << Num(rx.lineLength) << "\nfromCall "
    << Shown(rx.fromCall) << "\nfromLength" << Num(rx.fromLength) << "\ndestPrefix " << Shown(rx.destPrefix)
    << "\nheaderEnd" << Num(rx.headerEnd) << "\naccepted" << Truth(rx.accepted) << "\nstationKey |"
    << Shown(rx.stationKey) << "|\ninfoType " << Shown(rx.infoType) << "\ninfoText |" << Shown(rx.infoText)
    << "|\nsameText" << Truth(rx.sameText) << "\ncommentStart" << Num(rx.commentStart) << "\ncommentPrefix |"
    << Shown(rx.commentPrefix) << "|\npositComment |" << Shown(rx.positComment) << "|\ndecodedPosit |"
    << Shown(rx.decodedPosit.Trimmed()) << "|\nrxBuffer |" << Shown(rx.rxBuffer.substr(rx.rxTaken)) << "|\ndgps" << Truth(rx.dgpsShown)
    << "\n";
}

// What the GPS port's modem-control lines read is what the devices on them
// see (the TNC port switched to the GPS); the rest is the fix being put
// together and its timers.
void DumpFix(Station& st, std::ostringstream& o, bool all) {
  const ReceiveState& rx = st.rx;
  o << "# fix";
  if (all) o << "\nfixPending" << Num(st.fixPending) << "\nlastFixTime" << Num(st.lastFixTime) << "\nlastGpsSwitch"
             << Num(st.lastGpsSwitch);
  // Printed at both detail levels. The value is asked of ModemControl for the port selected now,
  // not read from a stored field.
  o << "\nmodemControl" << Num(static_cast<float>(ModemControl(st, st.modemControlPort)));
  // The group ends with positNextTx, which the transmit section prints too, so a full dump holds
  // that time twice, under different labels.
  if (all)
    o << "\npendingIndex" << Num(rx.pendingIndex) << "\npendingRow |" << Shown(rx.pendingRow.Trimmed()) << "|\nfixTimeTag "
      << Shown(rx.fixTimeTag) << "\nfixPosText " << Shown(rx.fixPosText) << "\nfixCourse " << Shown(rx.fixCourse)
      << "\nfixExtra |" << Shown(rx.fixExtra) << "|\nfixComment " << Shown(rx.fixComment) << "\nfixBad"
      << Truth(rx.fixBad) << " fixSeen" << Truth(rx.fixSeen) << " fixComplete" << Truth(rx.fixComplete)
      << "\nsatLatText " << rx.satLatText << "\nsatLonText " << rx.satLonText << "\nfirstRun" << Truth(st.firstRun)
      << "\npositNextTx" << Num(st.tx.positNextTx);
  // Ends the line of whichever field came last, as the fields above write their line break before
  // the name and not after the value.
  o << "\n";
}

void DumpMessageWindow(const Station& st, std::ostringstream& o) {
  o << "# message window\nmessagesShown" << Truth(st.tx.messagesShown) << "\nwindowTop" << Num(st.tx.windowTop)
    << "\ncwSpeed" << Num(st.dev.cwSpeed) << "\n";
}

void DumpMailLog(const Station& st, std::ostringstream& o) {
  o << "# MailLog: mailIndex" << Num(st.tx.mailIndex) << "\n";
  // Rows come in slot order, not by age: once the ring has wrapped, with mailIndex at 5, row 5 is
  // the newest and row 6 the oldest. Blank rows are skipped, but the others keep their slot
  // number, so gaps in the numbering are normal.
  for (int i = 1; i < MAIL_ROWS; ++i) {
    std::string row = st.tx.MailLog[static_cast<std::size_t>(i)].Trimmed();
    if (!row.empty()) o << i << " |" << Shown(row) << "|\n";
  }
}

void DumpDevices(const Station& st, std::ostringstream& o, bool all) {
  const DeviceState& d = st.dev;
  // A temporary own heading ends at the first hourly tick after this time.
  float expiry = d.beamHeadingTime == 0 ? 0 : std::fmod(d.beamHeadingTime + 10800, 86400.0f);
  o << "# devices\nwx" << Truth(st.wxEnabled) << " df" << Truth(st.dfEnabled) << " gps" << Truth(st.gpsEnabled)
    << " satnav" << Truth(st.satnavEnabled) << " raingauge" << Truth(st.rainGauge) << "\nauxRefreshPeriod"
    << Num(st.auxRefreshPeriod) << " auxTxPeriod" << Num(st.auxTxPeriod);
  if (all) o << " lastAuxRead" << Num(st.lastAuxRead);
  o << "\nweatherRecord |" << Shown(d.weatherRecord) << "|\nrainReference" << Num(d.rainReference) << " rainCounter"
    << Num(d.rainCounter);
  if (all) o << "\nweatherRow" << Num(static_cast<float>(st.ui.weatherRow));
  // The expiry wraps at midnight: a heading time of 80000 gives 90800 three hours later, printed
  // as 4400 seconds of the next day. A heading time of 0 prints an expiry of 0 and not 10800.
  o << "\nbeamHeadingTime" << Num(d.beamHeadingTime) << " expires" << Num(expiry) << "\ndopplerSamples"
    << Num(static_cast<float>(d.dopplerSamples)) << " dopplerBearing |" << Shown(d.dopplerBearing) << "|\n";
}

// Only a station that has heard or sent a bulletin has these sections, so
// the dump of one that has not reads as it always has.
void DumpBulletins(const Station& st, std::ostringstream& o) {
  const BulletinState& b = st.bulletins;
  // One entry in either list is enough for both headings to appear, the other one then with no
  // rows below it.
  if (b.board.empty() && b.own.empty()) return;
  o << "# Bulletins: from | to | text | heard copies\n";
  for (const Bulletin& r : b.board)
    o << r.from << " |" << Shown(r.addressee) << "|" << Shown(r.text) << "| " << r.heardDtg << " " << r.copies << "\n";
  o << "# OwnBulletins: to | text | sent left period\n";
  for (const OwnBulletin& r : b.own)
    o << Shown(r.addressee) << " |" << Shown(r.text) << "| " << r.sent << " " << r.sendsLeft << " " << r.period << "\n";
}

// Only a station running the gateway has this section, so the dump of one
// that does not reads as it always has.
void DumpGateway(const Station& st, std::ostringstream& o) {
  const FeedState& f = st.feed;
  // Digipeating alone is enough: with the feed closed and digi on, the section still appears and
  // shows feed as 0.
  if (!f.open && f.digi == DigiMode::Off) return;
  // Both name lists are indexed by the enum's numeric value, so their order must follow the
  // enumerators. A new mode needs its name here as well, or the index runs past the end of the
  // array.
  static const char* const IGATE[] = {"off", "rx", "full"};
  static const char* const DIGI[] = {"off", "fillin", "fallback"};
  const GatewayCounts& c = f.gw.counts;
  o << "# gateway\nfeed" << Truth(f.open) << " igate " << IGATE[static_cast<int>(f.igate)] << " digi "
    << DIGI[static_cast<int>(f.digi)] << " own" << Truth(f.sendOwn) << "\ntoFeed " << c.toFeed << " toRadio " << c.toRadio
    << " refused " << c.refused << " digipeated " << c.digipeated << "\n";
  o << "# HeardWhere: P(ositList) or L(atestList) row | station | radio, feed or both\n";
  // Serves both tables: row returns the text of row i, and its first 9 characters without trailing
  // blanks are the key looked up in heardWhere. That map must therefore be keyed by the trimmed
  // call, not the padded one. A station without an entry prints nothing, and row 0 is left out.
  auto rows = [&](char list, int count, auto row) {
    for (int i = 1; i <= count; ++i) {
      std::string call = TrimRight(row(static_cast<std::size_t>(i)).substr(0, 9));
      auto it = f.heardWhere.find(call);
      if (it != f.heardWhere.end()) o << list << " " << i << " " << Shown(call) << " " << HeardViaName(it->second) << "\n";
    }
  };
  // A station held in both tables gets one line under P and another under L, each with its row
  // number in that table.
  rows('P', st.positCount, [&](std::size_t i) { return st.PositList[i].str(); });
  rows('L', st.latestCount, [&](std::size_t i) { return st.LatestList[i].str(); });
}

}  // namespace

std::string DumpTables(Station& st, TablesDetail detail) {
  const bool all = detail == TablesDetail::All;
  std::ostringstream o;
  o << "# counters\n";
  o << "positCount" << Num(st.positCount) << "\nlatestCount" << Num(st.latestCount) << "\nallIndex" << Num(st.allIndex);
  // The rows the last step worked on.
  if (all) o << "\npositIndex" << Num(st.positIndex) << "\nlatestIndex" << Num(st.latestIndex);
  // The line break comes first so that the text is right whether or not the two optional row
  // numbers were written before it.
  o << "\nhourSlot" << Num(st.hourSlot)
    << "\ninCount" << Num(st.inCount) << "\noutCount" << Num(st.outCount) << "\n";
  o << "# time\nDtg " << st.Dtg << "\ntimeTag " << st.timeTag << "\nutcOffset" << Num(st.utcOffset) << "\n";
  o << "# own\nmyCall " << st.myCall << "\nCurrentScreen " << ScreenName(st.CurrentScreen);
  if (all) o << "\nlastCommand " << st.lastCommand << "\nlastError" << Num(static_cast<float>(st.lastError));
  o << "\nerrorCount" << Num(static_cast<float>(st.errorCount))
    << "\nrxStatus " << st.rx.rxStatus << "\n";
  o << "# selection\nhooked" << Truth(st.hooked) << "\nhookedRow" << Num(st.hookedRow) << "\nalarmRow" << Num(st.alarmRow)
    << "\nalarmTriggered" << Truth(st.alarmTriggered) << "\ntrackedRow" << Num(st.trackedRow) << "\n";
  o << "# switches\ntransmit" << Truth(st.transmitEnabled) << " uplink" << Truth(st.uplinkEnabled) << " dr"
    << Truth(st.deadReckoning) << " log" << Truth(st.logEnabled) << " df" << Truth(st.dfDisplay) << " bcns"
    << Truth(st.beaconsOnly) << " cw" << Truth(st.cwEnabled) << " hf" << Truth(st.hfMode) << " netcon"
    << Truth(st.netconEnabled) << " spm" << Truth(st.singlePortMode) << " hsp" << Truth(st.hspMode) << "\n";
  o << "# PositList: row | text | nextTx txPeriod marked\n";
  // Row 0 is included, so a positCount of 2 gives three lines, and a table without added stations
  // still gives one.
  for (int i = 0; i <= st.positCount; ++i) {
    auto r = static_cast<std::size_t>(i);
    // Num adds its own blank after the one behind the bar, so two blanks stand before nextTx here;
    // the message tables below have one.
    o << i << " |" << Shown(st.PositList[r].Trimmed()) << "| " << Num(st.PositList[r].nextTx) << Num(st.PositList[r].txPeriod)
      << Truth(st.PositList[r].marked) << "\n";
  }
  o << "# LatestList: row | text | DigiList\n";
  for (int i = 0; i <= st.latestCount; ++i) {
    auto r = static_cast<std::size_t>(i);
    o << i << " |" << Shown(st.LatestList[r].Trimmed()) << "| " << Shown(st.LatestList[r].digi.Trimmed()) << "\n";
  }
  o << "# HeardCounts: column: hour | counts of rows 1..latestCount\n";
  // The table is printed turned round: one line for each hour column, not for each station. Row 0
  // holds the column's hour, and the counts after the bar follow the row order of LatestList
  // above, so the third count belongs to row 3. The second limit keeps the index inside the heard
  // array whatever hourSlot holds.
  for (int c = 0; c <= st.hourSlot && c < HOUR_COLUMNS; ++c) {
    auto col = static_cast<std::size_t>(c);
    o << c << ":" << st.LatestList[0].heard[col] << " |";
    for (int i = 1; i <= st.latestCount; ++i) o << " " << st.LatestList[static_cast<std::size_t>(i)].heard[col];
    o << "\n";
  }
  // This list and the two message tables start at row 1 and check the array size besides the
  // counter, so a counter that has reached the size does not lead to a read past the end.
  o << "# AllList\n";
  for (int i = 1; i <= st.allIndex && i < MAX_ALL; ++i) o << i << " |" << Shown(st.AllList[static_cast<std::size_t>(i)].Trimmed()) << "|\n";
  o << "# InMessages: row | text | copies\n";
  for (int i = 1; i <= st.inCount && i < MAX_IN_MESSAGES; ++i)
    o << i << " |" << Shown(st.InMessages[static_cast<std::size_t>(i)].line) << "|" << Num(st.InMessages[static_cast<std::size_t>(i)].copies) << "\n";
  o << "# OutMessages: row | text | nextTx txPeriod\n";
  for (int i = 1; i <= st.outCount && i < MAX_OUT_MESSAGES; ++i) {
    const OutMessage& m = st.OutMessages[static_cast<std::size_t>(i)];
    // The inner Shown is the message's own method giving its text; the outer one is the escaping
    // function above.
    o << i << " |" << Shown(m.Shown()) << "|" << Num(m.nextTx) << Num(m.txPeriod) << "\n";
  }
  const TransmitState& tx = st.tx;
  // The beacon and posit lines each hold two numbers, the due time and then the current period.
  // The object and message lines have a due time and a pending flag instead.
  o << "# transmit\nbeacon" << Num(tx.beaconNextTx) << Num(tx.beaconTxPeriod) << "\nposit" << Num(tx.positNextTx)
    << Num(tx.positTxPeriod) << "\nobjectsNextTx" << Num(tx.objectsNextTx) << " pending" << Truth(tx.objectsPending)
    << "\nmessagesNextTx" << Num(tx.messagesNextTx) << " pending" << Truth(tx.messagesPending) << "\npendingQueries"
    << Num(static_cast<float>(tx.pendingQueries)) << "\nhfFactor" << Num(tx.hfFactor) << "\nmessageNumber"
    << Num(static_cast<float>(tx.messageNumber)) << "\nlastPositSent |" << Shown(tx.lastPositSent)
    << "|\npendingTncBeacon |" << Shown(tx.pendingTncBeacon) << "|\nunprotoPath |" << Shown(st.unprotoPath) << "|\n";
  // These two write nothing, not even a heading, for a station that does not use them. The fix,
  // mail log and device sections below appear in every dump.
  DumpBulletins(st, o);
  DumpGateway(st, o);
  if (all) DumpReception(st, o);
  DumpFix(st, o, all);
  if (all) DumpMessageWindow(st, o);
  DumpMailLog(st, o);
  DumpDevices(st, o, all);
  return o.str();
}

}  // namespace zolt
