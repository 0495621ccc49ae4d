#include "app/MainLoop.h"

#include <gtest/gtest.h>

#include <cmath>

#include "app/DemoStation.h"
#include "core/Facade.h"
#include "platform/Headless.h"

using namespace zolt;

// The five-second tick compares |now - lastTick|, so the clock falling back
// at midnight makes it fire at once instead of waiting a day.
TEST(MainLoop, TheTickFiresJustAfterMidnight) {
  HeadlessPlatform hp;
  Station st(hp);
  hp.SetClock(12, 22, 2026, 23, 59, 57);
  BuildOwnStation(st, "N0ZLT");
  MainLoopTurn(st);
  EXPECT_EQ(st.Dtg, "222359");
  int slot = st.hourSlot;
  hp.Advance(2);
  MainLoopTurn(st);
  EXPECT_NEAR(st.lastTick, 86397, 0.1);  // 2 s later: no tick yet
  hp.Advance(2);
  MainLoopTurn(st);
  EXPECT_LT(st.lastTick, 2);
  EXPECT_EQ(st.Dtg, "230000");
  EXPECT_EQ(st.hourSlot, slot + 1);  // the new hour opened its column
  EXPECT_EQ(st.LatestList[0].heard[static_cast<std::size_t>(st.hourSlot)], 0);
}

// Without a script to fail, a loop that never idles is told once on
// standard error (the window build's way); later reports stay quiet.
TEST(MainLoop, ABusyLoopIsLoggedOnce) {
  HeadlessPlatform hp;
  testing::internal::CaptureStderr();
  hp.ReportBusyLoop("the main loop has not idled for 100000 turns (busy: GPS)");
  hp.ReportBusyLoop("the main loop has not idled for 100000 turns (busy: GPS)");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "zolt: the main loop has not idled for 100000 turns (busy: GPS)\n");
}

// A quiet station sleeps until its next timer instead of waking on a fixed
// short period: a minute of turns, each waiting as long as the loop allows,
// takes about one wake-up per housekeeping tick; a pending fix or cursor
// readout shortens the wait to when it is due.
TEST(MainLoop, AQuietStationSleepsUntilItsNextTimer) {
  HeadlessPlatform hp;
  Station st(hp);
  hp.SetClock(12, 22, 2026, 10, 0, 0);
  BuildOwnStation(st, "N0ZLT");
  int wakes = 0;
  for (double start = hp.Epoch(); hp.Epoch() - start < 60; ++wakes) {
    MainLoopTurn(st);
    hp.Advance(IdleTimeout(st));
  }
  EXPECT_LE(wakes, 2 * 60 / 5 + 1);
  EXPECT_GE(wakes, 60 / 6);  // and every tick still comes
  struct Case { const char* what; void (*set)(Station&); double atMost; };
  const Case cases[] = {
      {"nothing pending", [](Station&) {}, 5.06},
      {"a fix waiting for its VTG", [](Station& s) { s.fixPending = SecondsSinceMidnight(s); }, 1.06},
      {"a cursor readout", [](Station& s) { s.mapView.readoutPending = true; }, 0.11},
  };
  for (const Case& c : cases) {
    MainLoopTurn(st);
    while (std::fabs(SecondsSinceMidnight(st) - st.lastTick) > 0.01) {
      hp.Advance(IdleTimeout(st));
      MainLoopTurn(st);
    }
    c.set(st);
    double wait = IdleTimeout(st);
    EXPECT_LE(wait, c.atMost + 1e-6) << c.what;
    EXPECT_GE(wait, c.atMost - 0.06) << c.what;
    st.fixPending = 0;
    st.mapView.readoutPending = false;
  }
}
