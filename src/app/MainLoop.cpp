#include "app/MainLoop.h"

#include <algorithm>
#include <cmath>

#include "core/Facade.h"
#include "map/Plot.h"
#include "core/TextRows.h"
#include "receive/MonitorLines.h"
#include "receive/Nmea.h"
#include "transmit/Housekeeping.h"
#include "ui/HandleKey.h"

namespace zolt {

bool MainLoopTurn(Station& st) {
  bool busy = false;
  st.lastError = 0;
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
  // One key, and at most one command.
  if (HandleKey(st)) busy = true;
  // The second port's device; weather station and direction finder come
  // with their own steps.
  if (st.satnavEnabled) {
    // A satellite-navigation line moves the own station: it is drawn again
    // where it now stands, while the map is the screen on display.
    if (SatnavStep(st)) {
      busy = true;
      if (st.CurrentScreen == "MAP") {
        LoadPlotItem(st, 0);
        PlotStation(st);
      }
    }
  } else if (st.gpsEnabled) busy |= GpsStep(st);
  else if (st.hspMode) busy |= HspStep(st);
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
