#pragma once
// A headless station with the own call N0ZLT, for the reception tests.
#include <string>

#include "app/DemoStation.h"
#include "core/Facade.h"
#include "core/Station.h"
#include "platform/Headless.h"
#include "core/TextRows.h"
#include "receive/MonitorLines.h"

namespace zolt::testing {

struct ReceiveRig {
  HeadlessPlatform hp;
  Station st{hp};
  ReceiveRig(int month = 6, int day = 15, int hour = 12, int minute = 0) {
    hp.SetClock(month, day, 2024, hour, minute, 0);
    BuildOwnStation(st, "N0ZLT");
    // These tests are of the older formats; today's are switched on by the
    // tests that want them.
    st.rx.modern = false;
  }
  // One monitor line through steps 2-9, as if just read from the TNC.
  void Line(const std::string& text) {
    st.rx.rxStatus = "Hrd:";
    st.rx.monitorLine = text;
    ProcessMonitorLine(st);
  }
  std::string Sent() { return hp.Line(1).sent; }
  std::string Posit(int i) { return st.PositList[static_cast<std::size_t>(i)].Trimmed(); }
  std::string Latest(int i) { return st.LatestList[static_cast<std::size_t>(i)].Trimmed(); }
  std::string Status() { return st.rx.rxStatus; }
};

}  // namespace zolt::testing
