#include "app/MainLoop.h"

#include <gtest/gtest.h>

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
  EXPECT_EQ(st.HeardCounts[static_cast<std::size_t>(st.hourSlot)][0], 0);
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
