/*
 * Sends one input down two routes: the bare decoder, whose report is checked field by field, and a
 * full station, whose tables are checked after it has handled the same text as a monitor line. The
 * checks look at ranges and sizes, since arbitrary bytes have no expected meaning. Both station
 * passes start from a new station, so rows from the first cannot affect the second.
 */
#include "AprsFuzzEntry.h"

#include <string>
#include <string_view>

#include "app/DemoStation.h"
#include "platform/Headless.h"
#include "receive/AprsDecode.h"
#include "receive/MonitorLines.h"
#include "../FuzzSupport.h"

namespace zolt {

namespace {

using fuzzing::Check;

void CheckReport(const AprsReport& r) {
  if (r.kind != AprsKind::Position && r.kind != AprsKind::Object) return;
  Check(r.lat >= -90 && r.lat <= 90 && r.lon >= -180 && r.lon <= 180);
  Check(r.latText.size() == 8 && r.lonText.size() == 9);
  Check(r.courseSpeed.empty() || r.courseSpeed.size() == 7);
  Check(r.ambiguity >= 0 && r.ambiguity <= 4);
}

void CheckTables(const Station& st) {
  Check(st.positCount >= 0 && st.positCount < MAX_POSITS);
  Check(st.latestCount >= 0 && st.latestCount < MAX_LATEST);
  // Received and outgoing messages share one limit of 22, besides the limit on received ones.
  Check(st.inCount >= 0 && st.inCount < MAX_IN_MESSAGES && st.inCount + st.outCount <= 22);
  for (const StationRow& r : st.PositList) Check(r.str().size() == 80);
  for (const LatestRow& r : st.LatestList) Check(r.str().size() == LATEST_WIDTH);
}

}  // namespace

void RunAprsFuzzInput(const uint8_t* data, std::size_t size) {
  std::string_view all(reinterpret_cast<const char*>(data), size);
  std::size_t nl = all.find('\n');
  // Input without a line feed is all packet text: "abc" is decoded as abc sent to APRS.
  std::string_view dest = nl == std::string_view::npos ? std::string_view("APRS") : all.substr(0, nl);
  std::string_view info = nl == std::string_view::npos ? all : all.substr(nl + 1);
  CheckReport(DecodeAprs(info, dest, "31"));

  for (bool beaconsOnly : {true, false}) {
    HeadlessPlatform hp;
    hp.SetClock(6, 30, 2024, 12, 0, 0);
    Station st(hp);
    BuildOwnStation(st, "N0ZLT");
    st.rx.modern = true;
    st.beaconsOnly = beaconsOnly;
    // Carriage returns would cut the line; the station never sees one inside.
    std::string line = "K1ABC>" + std::string(dest.substr(0, 9)) + ",WIDE1-1:" + std::string(info);
    for (char& c : line)
      if (c == '\r') c = ' ';
    st.rx.rxStatus = "Hrd:";
    st.rx.monitorLine = line;
    ProcessMonitorLine(st);
    CheckTables(st);
  }
}

}  // namespace zolt
