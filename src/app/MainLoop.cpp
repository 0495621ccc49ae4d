#include "app/MainLoop.h"

#include <algorithm>
#include <cmath>

#include "core/Facade.h"
#include "devices/DirectionFinding.h"
#include "devices/Weather.h"
#include "map/Plot.h"
#include "map/StorePosit.h"
#include "core/TextRows.h"
#include "app/NetDevices.h"
#include "receive/MonitorLines.h"
#include "receive/Nmea.h"
#include "transmit/Housekeeping.h"
#include "ui/HandleKey.h"

namespace zolt {

namespace {

// A satellite-navigation line moves the own station: it is drawn again
// where it now stands, while the map is the screen on display.
bool SatnavAndRedraw(Station& st) {
  if (!SatnavStep(st)) return false;
  if (st.CurrentScreen == "MAP") {
    LoadPlotItem(st, 0);
    PlotStation(st);
  }
  return true;
}

// The instruments that can sit on the second port, in the order their
// switches are tested: the first whose switch is on is read each turn.
struct SecondPortDevice {
  const char* name;
  bool (*active)(const Station&);
  bool (*step)(Station&);
};

// A weather station or direction finder is read once per refresh period;
// the reading it wrote into the own row is then stored like any position.
bool InstrumentStep(Station& st, void (*read)(Station&)) {
  if (BytesWaiting(st, 2) <= 1) return false;
  float now = SecondsSinceMidnight(st);
  if (std::fabs(now - st.lastAuxRead) <= st.auxRefreshPeriod) return false;
  st.lastAuxRead = now;
  read(st);
  st.positIndex = 0;
  st.rx.decodedPosit = st.PositList[0].Trimmed();
  StorePosit(st);
  return true;
}

const SecondPortDevice SECOND_PORT_DEVICES[] = {
    {"satellite navigation", [](const Station& st) { return st.satnavEnabled; }, SatnavAndRedraw},
    {"GPS", [](const Station& st) { return st.gpsEnabled; }, GpsStep},
    {"modem-line switching", [](const Station& st) { return st.hspMode; }, HspStep},
    {"weather station", [](const Station& st) { return st.wxEnabled; },
     [](Station& st) { return InstrumentStep(st, ReadWeatherStation); }},
    {"direction finder", [](const Station& st) { return st.dfEnabled; },
     [](Station& st) { return InstrumentStep(st, ReadDirectionFinder); }},
};

}  // namespace

bool ShowPortNotices(Station& st) {
  bool any = false;
  for (int channel = 1; channel <= 2; ++channel) {
    for (std::string notice = TakePortNotice(st, channel); !notice.empty(); notice = TakePortNotice(st, channel)) {
      // The notice takes the whole status line, its first word in place of the tag.
      ShowOnStatusLine(st, 5, "");
      ShowOnStatusLine(st, 1, notice);
      any = true;
    }
  }
  return any;
}

bool SecondPortStep(Station& st) {
  for (const SecondPortDevice& d : SECOND_PORT_DEVICES)
    if (d.active(st)) return d.step(st);
  return false;
}

bool MainLoopTurn(Station& st) {
  bool busy = false;
  st.lastError = 0;
  // Network devices hear the own call and the map area before they are read.
  NetDeviceStep(st);
  float now = SecondsSinceMidnight(st);
  if (std::fabs(now - st.lastTick) > 5) {
    Housekeeping(st);
    busy = true;
  }
  // A fix held back for its VTG sentence is stored after one second.
  if (st.fixPending != 0 && SecondsSinceMidnight(st) - st.fixPending > 1) {
    CommitPendingFix(st);
    busy = true;
  }
  // A line shorter than 10 bytes waits for later traffic.
  if (st.tncPresent && BytesWaiting(st, 1) > 9 && st.tncType == "TNC") busy |= HandleMonitorLines(st);
  busy |= ShowPortNotices(st);
  // One key, and at most one command.
  if (HandleKey(st)) busy = true;
  busy |= SecondPortStep(st);
  ++st.loopCounter;
  return busy;
}

double IdleTimeout(Station& st) {
  float now = SecondsSinceMidnight(st);
  // The housekeeping tick is due once more than 5 s have passed.
  double until = 5.0 - std::fabs(now - st.lastTick) + 0.06;
  if (st.fixPending != 0) until = std::min<double>(until, st.fixPending + 1.06 - now);
  if (st.mapView.readoutPending) until = std::min(until, 0.11);
  return std::clamp(until, 0.055, 0.25);
}

void MainLoop(Station& st) {
  st.fileContext = "COMM";
  for (;;) {
    if (!MainLoopTurn(st)) {
      st.io().Present();
      st.io().IdleWait(IdleTimeout(st));
    }
  }
}

}  // namespace zolt
