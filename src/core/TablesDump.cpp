#include "core/TablesDump.h"

#include <sstream>

namespace zolt {

namespace {

// Every value follows its name after one blank, negative or not.
std::string Num(float x) { return " " + TrimLeft(NumberText(x)); }
std::string Truth(bool b) { return b ? " -1" : " 0"; }

}  // namespace

std::string DumpTables(Station& st) {
  std::ostringstream o;
  o << "# counters\n";
  o << "positCount" << Num(st.positCount) << "\nlatestCount" << Num(st.latestCount) << "\nallIndex" << Num(st.allIndex)
    << "\npositIndex" << Num(st.positIndex) << "\nlatestIndex" << Num(st.latestIndex) << "\nhourSlot" << Num(st.hourSlot)
    << "\ninCount" << Num(st.inCount) << "\noutCount" << Num(st.outCount) << "\n";
  o << "# time\nDtg " << st.Dtg << "\ntimeTag " << st.timeTag << "\nutcOffset" << Num(st.utcOffset) << "\n";
  o << "# own\nmyCall " << st.myCall << "\nCurrentScreen " << st.CurrentScreen << "\nlastCommand " << st.lastCommand
    << "\nlastError" << Num(static_cast<float>(st.lastError)) << "\nerrorCount" << Num(static_cast<float>(st.errorCount))
    << "\nrxStatus " << st.rx.rxStatus << "\n";
  o << "# selection\nhooked" << Truth(st.hooked) << "\nhookedRow" << Num(st.hookedRow) << "\nalarmRow" << Num(st.alarmRow)
    << "\nalarmTriggered" << Truth(st.alarmTriggered) << "\ntrackedRow" << Num(st.trackedRow) << "\n";
  o << "# switches\ntransmit" << Truth(st.transmitEnabled) << " uplink" << Truth(st.uplinkEnabled) << " dr"
    << Truth(st.deadReckoning) << " log" << Truth(st.logEnabled) << " df" << Truth(st.dfDisplay) << " bcns"
    << Truth(st.beaconsOnly) << " cw" << Truth(st.cwEnabled) << " hf" << Truth(st.hfMode) << " netcon"
    << Truth(st.netconEnabled) << " spm" << Truth(st.singlePortMode) << " hsp" << Truth(st.hspMode) << "\n";
  o << "# PositList: row | text | nextTx txPeriod marked\n";
  for (int i = 0; i <= st.positCount; ++i) {
    auto r = static_cast<std::size_t>(i);
    o << i << " |" << st.PositList[r].Trimmed() << "| " << Num(st.rowNextTx[r]) << Num(st.rowTxPeriod[r])
      << Truth(st.marked[r]) << "\n";
  }
  o << "# LatestList: row | text | DigiList\n";
  for (int i = 0; i <= st.latestCount; ++i) {
    auto r = static_cast<std::size_t>(i);
    o << i << " |" << st.LatestList[r].Trimmed() << "| " << st.DigiList[r].Trimmed() << "\n";
  }
  o << "# HeardCounts: column: hour | counts of rows 1..latestCount\n";
  for (int c = 0; c <= st.hourSlot && c < HOUR_COLUMNS; ++c) {
    auto col = static_cast<std::size_t>(c);
    o << c << ":" << st.HeardCounts[col][0] << " |";
    for (int i = 1; i <= st.latestCount; ++i) o << " " << st.HeardCounts[col][static_cast<std::size_t>(i)];
    o << "\n";
  }
  o << "# AllList\n";
  for (int i = 1; i <= st.allIndex && i < MAX_ALL; ++i) o << i << " |" << st.AllList[static_cast<std::size_t>(i)].Trimmed() << "|\n";
  o << "# InMessages: row | text | copies\n";
  for (int i = 1; i <= st.inCount && i < MAX_IN_MESSAGES; ++i)
    o << i << " |" << st.InMessages[static_cast<std::size_t>(i)] << "|" << Num(st.inCopies[static_cast<std::size_t>(i)]) << "\n";
  o << "# OutMessages: row | text | nextTx txPeriod\n";
  for (int i = 1; i <= st.outCount && i < MAX_OUT_MESSAGES; ++i)
    o << i << " |" << st.OutMessages[static_cast<std::size_t>(i)] << "|" << Num(st.outNextTx[static_cast<std::size_t>(i)])
      << Num(st.outTxPeriod[static_cast<std::size_t>(i)]) << "\n";
  return o.str();
}

}  // namespace zolt
