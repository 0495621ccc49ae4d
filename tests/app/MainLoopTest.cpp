#include "app/MainLoop.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <memory>

#include "app/DemoStation.h"
#include "core/Facade.h"
#include "core/TextRows.h"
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

namespace {

// A TNC line whose device has notices to tell, as a KISS or network link does.
class NoticePort : public MemorySerialPort {
 public:
  std::deque<std::string> notices;
  std::string TakeNotice() override {
    if (notices.empty()) return {};
    std::string n = notices.front();
    notices.pop_front();
    return n;
  }
};

}  // namespace

// A link's notice stays on the status line for a while although heard
// lines keep coming, and one that follows waits its turn: on the screen
// dump, under the virtual clock, each is there to be read before the next
// line of traffic or notice takes the row.
TEST(MainLoop, LinkNoticesStayOnTheStatusLineToBeRead) {
  HeadlessPlatform hp;
  Station st(hp);
  hp.SetClock(12, 22, 2026, 10, 0, 0);
  BuildOwnStation(st, "N0ZLT");
  st.transmitEnabled = false;  // no command-mode excursion moves the clock
  auto owned = std::make_unique<NoticePort>();
  NoticePort& port = *owned;
  hp.AttachPort(1, std::move(owned));
  auto row25 = [&] {
    std::string dump = hp.screen.TextDump();
    std::size_t at = 0;
    for (int row = 1; row < 25 && at != std::string::npos; ++row) at = dump.find('\n', at) + 1;
    return dump.substr(at, dump.find('\n', at) - at);
  };
  auto hear = [&](const std::string& text) {
    port.Deliver("W1ABC>APRS,WIDE2-1:>" + text + "\r");
    MainLoopTurn(st);
  };
  auto wait = [&](double seconds) {
    for (double end = hp.Epoch() + seconds; hp.Epoch() < end;) {
      hp.Advance(std::min(IdleTimeout(st), end - hp.Epoch()));
      MainLoopTurn(st);
    }
  };
  wait(6);  // past the first tick
  hear("first");
  EXPECT_NE(row25().find("W1ABC>APRS,WIDE2-1:>first"), std::string::npos) << row25();
  port.notices = {"KISS frame dropped: bad checksum", "KISS link lost: /dev/ttyUSB0 - trying again"};
  hear("second");
  EXPECT_EQ(row25(), "KISS frame dropped: bad checksum");
  hp.Advance(1);
  hear("third");
  hp.Advance(2);
  hear("fourth");
  EXPECT_EQ(row25(), "KISS frame dropped: bad checksum");
  // After the hold the waiting notice comes on its own, without traffic.
  wait(1.2);
  EXPECT_EQ(row25(), "KISS link lost: /dev/ttyUSB0 - trying again");
  hp.Advance(LINK_NOTICE_HOLD + 0.1);
  hear("fifth");
  EXPECT_NE(row25().find("W1ABC>APRS,WIDE2-1:>fifth"), std::string::npos) << row25();
}

// The bulletin board on screen takes a new bulletin as it is heard, and
// the own bulletin's count of copies sent as each goes, without a key.
TEST(MainLoop, TheBulletinBoardOnScreenFollowsWhatIsHeardAndSent) {
  HeadlessPlatform hp;
  Station st(hp);
  hp.SetClock(12, 22, 2026, 10, 0, 0);
  BuildOwnStation(st, "N0ZLT");
  auto owned = std::make_unique<MemorySerialPort>();
  MemorySerialPort& port = *owned;
  hp.AttachPort(1, std::move(owned));
  auto row = [&](int r) {
    std::string dump = hp.screen.TextDump();
    std::size_t at = 0;
    for (int i = 1; i < r && at != std::string::npos; ++i) at = dump.find('\n', at) + 1;
    std::string text = dump.substr(at, dump.find('\n', at) - at);
    return text.substr(0, text.find_last_not_of(' ') + 1);
  };
  hp.PressKey("Y");
  MainLoopTurn(st);
  EXPECT_EQ(row(4), " (none heard)");
  port.Deliver("W1ABC>APRS,WIDE2-1::BLN1     :Net tonight at 8\r");
  MainLoopTurn(st);
  EXPECT_EQ(row(4), "221000 B W1ABC     BLN1     :Net tonight at 8");
  EXPECT_NE(row(24).find("Bln:W1ABC>BLN1: Net tonight at 8"), std::string::npos) << row(24);
  port.Deliver("W2DEF>APRS::BLNA     :Swapfest Saturday\r");
  MainLoopTurn(st);
  EXPECT_EQ(row(4), "221000 A W2DEF     BLNA     :Swapfest Saturday");
  EXPECT_EQ(row(5), "221000 B W1ABC     BLN1     :Net tonight at 8");
  // Another screen is left alone.
  hp.PressKey("L");
  MainLoopTurn(st);
  std::string listRow = row(4);
  port.Deliver("W3GHI>APRS::BLN2     :Another\r");
  MainLoopTurn(st);
  EXPECT_EQ(row(4), listRow);
  EXPECT_EQ(st.CurrentScreen, ScreenId::Latest);
}
