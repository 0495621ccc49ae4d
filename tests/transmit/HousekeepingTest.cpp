/*
 * Runs the periodic housekeeping tick on a headless station and checks two of its duties, the
 * alarm for a watched station that moved and the screen saver. The tests set the station's fields
 * directly, call the tick, and read the result from the recorded tones, the screen and the map's
 * centre. One tick has already run before each test begins.
 */
#include "transmit/Housekeeping.h"

#include <gtest/gtest.h>

#include "app/DemoStation.h"
#include "core/Facade.h"
#include "core/Tables.h"
#include "map/MapFiles.h"
#include "map/MapView.h"
#include "platform/Headless.h"

using namespace zolt;

namespace {

struct HousekeepingTest : ::testing::Test {
  HeadlessPlatform hp;
  Station st{hp};
  void SetUp() override {
    // The clock and the file roots are set before the station is built and the map list read, so
    // that both start from known values.
    hp.SetClock(6, 15, 2024, 12, 0, 0);
    hp.files.SetRoot(::testing::TempDir());
    hp.files.SetFallbackRoot(ZOLT_DATA_DIR);
    BuildOwnStation(st, "N0ZLT");
    SetDisplayConstantsForScreen(st);
    ReadMapList(st);
    Housekeeping(st);  // the first tick opens the hour's column
  }
  // Counts the alarm's own tones among all that were recorded. The record is never emptied, so the
  // count adds up over ticks: 10 after the first alarm, 20 after the second.
  int AlarmTones() const {
    int n = 0;
    for (const ToneRecord& t : hp.Tones()) n += t.frequency == 2000 && t.ticks == 1;
    return n;
  }
};

}  // namespace

TEST_F(HousekeepingTest, AMovedAlarmStationSoundsAndIsCentredEveryTick) {
  AddPosit(st, StationKey("W3XYZ"));
  st.PositList[1] = "W3XYZ     151200 @151200/3859.11N/07629.50W>Mobile";
  st.alarmRow = 1;
  // Points away from the alarm row, so that the later value of 1 proves the tick moved it.
  st.positIndex = 0;
  Housekeeping(st);
  EXPECT_EQ(AlarmTones(), 0);  // nothing until the station moves

  st.alarmTriggered = true;
  double before = hp.Epoch();
  Housekeeping(st);
  EXPECT_EQ(AlarmTones(), 10);
  EXPECT_GT(hp.Epoch() - before, 1.0);  // ten pauses of a tenth of a second
  EXPECT_EQ(st.positIndex, 1);
  EXPECT_EQ(ScreenName(st.CurrentScreen), "MAP");
  // Degrees and minutes become decimal degrees: 38 + 59.11/60 = 38.9852 and 76 + 29.50/60 =
  // 76.4917, with west counted as positive.
  EXPECT_NEAR(st.mapView.centreLat, 38.9852, 1e-3);
  EXPECT_NEAR(st.mapView.centreLon, 76.4917, 1e-3);

  Housekeeping(st);  // sounds again until the operator answers
  EXPECT_EQ(AlarmTones(), 20);
}

TEST_F(HousekeepingTest, ClearingTheTablesSilencesTheAlarm) {
  AddPosit(st, StationKey("W3XYZ"));
  st.alarmRow = 1;
  st.alarmTriggered = true;
  // Clearing has to disarm an alarm that has already been triggered, or the next tick would sound
  // for a row that is gone.
  ClearStations(st);
  Housekeeping(st);
  EXPECT_EQ(AlarmTones(), 0);
  EXPECT_EQ(st.positIndex, 1);  // untouched: no row to go to
}

TEST_F(HousekeepingTest, TheScreenSaverBlanksAfterFiveMinutesWithoutAKey) {
  PrintAt(st, 10, 1, "station list");
  st.screenSaver = true;
  // One second short of the five minutes; the two seconds added below pass the limit.
  st.mapView.lastKeyTime = SecondsSinceMidnight(st) - 299;
  Housekeeping(st);
  EXPECT_EQ(hp.screen.TextRow(10).substr(0, 12), "station list");
  hp.Advance(2);
  Housekeeping(st);
  // The ToGo box is drawn on the blank screen afterwards.
  EXPECT_EQ(hp.screen.TextRow(1).substr(0, 14), "ScrnSaved...  ");
  EXPECT_EQ(TrimRight(hp.screen.TextRow(10)), "");

  PrintAt(st, 10, 1, "station list");
  st.screenSaver = false;
  Housekeeping(st);
  EXPECT_EQ(hp.screen.TextRow(10).substr(0, 12), "station list");
}
