#include "core/Tables.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/Facade.h"
#include "platform/Headless.h"

using namespace zolt;

namespace {

struct TablesTest : ::testing::Test {
  HeadlessPlatform hp;
  Station st{hp};
  void SetUp() override {
    hp.SetClock(12, 22, 2026, 15, 30, 0);
    UpdateDtg(st);
    st.PositList[0] = "N0CALL    221530 @221530/3830.00N/07615.00W/Default Posit";
    st.LatestList[0] = "N0CALL    221530 @221530/ZOLT 4.03 on line.";
  }
  // Names have equal length, K1001 for 1 up to K1079 for 79, so the first five columns of a row
  // identify its station.
  static std::string Call(int i) { return "K" + std::to_string(1000 + i); }
};

}  // namespace

TEST_F(TablesTest, NewRowsCarryTheKeyTimeAndPlaceholder) {
  AddPosit(st, StationKey("W3XYZ"));
  EXPECT_EQ(st.positIndex, 1);
  EXPECT_EQ(st.PositList[1].str(), FitWidth("W3XYZ     221530 @******/0000.00N/00000.00W/000/000", 80));
  EXPECT_EQ(st.PositList[1].txPeriod, 8);
  EXPECT_EQ(st.rx.rxStatus, "Add:");
  AddLatest(st, StationKey("W3XYZ"));
  EXPECT_EQ(st.LatestList[1].Trimmed(), "W3XYZ     221530 NEW");
  EXPECT_EQ(FindPosit(st, "W3XYZ     "), 1);
  EXPECT_EQ(FindLatest(st, "NOBODY"), -1);
  EXPECT_EQ(st.latestIndex, -1);
}

TEST_F(TablesTest, CallsDifferingAfterTheNinthCharacterShareARow) {
  AddPosit(st, StationKey("ABCDEFGHI"));
  // The tenth character takes no part in the comparison, so the J is ignored. The first nine count
  // in full, so the eight-character name below is not accepted as a prefix.
  EXPECT_EQ(FindPosit(st, "ABCDEFGHIJ"), 1);
  EXPECT_EQ(FindPosit(st, "ABCDEFGH"), -1);
  EXPECT_EQ(FindPosit(st, "W3XYZ-1"), -1);
}

TEST_F(TablesTest, AFullPositListDropsTheEarliestStation) {
  for (int i = 1; i <= 79; ++i) AddPosit(st, StationKey(Call(i)));
  ASSERT_EQ(st.positCount, 79);
  st.PositList[2].txPeriod = 33;
  AddPosit(st, StationKey("NEWCOMER"));
  EXPECT_EQ(st.positCount, 79);
  EXPECT_EQ(st.positIndex, 79);
  EXPECT_EQ(st.PositList[1].Cols(1, 5), Call(2));
  EXPECT_EQ(st.PositList[1].txPeriod, 33);  // timers travel with their rows
  EXPECT_EQ(st.PositList[79].Cols(1, 8), "NEWCOMER");
  EXPECT_EQ(st.PositList[0].Cols(1, 6), "N0CALL");
  EXPECT_EQ(FindPosit(st, Call(1)), -1);
}

TEST_F(TablesTest, AFullLatestListDropsRowOneWithItsPathAndCounts) {
  for (int i = 1; i <= 59; ++i) {
    AddLatest(st, StationKey(Call(i)));
    st.LatestList[static_cast<std::size_t>(i)].digi = Call(i) + ">BEACON:";
    st.LatestList[static_cast<std::size_t>(i)].heard[1] = static_cast<int16_t>(i);
  }
  AddLatest(st, StationKey("NEWCOMER"));
  EXPECT_EQ(st.latestCount, 59);
  EXPECT_EQ(st.latestIndex, 59);
  EXPECT_EQ(st.LatestList[1].Cols(1, 5), Call(2));
  EXPECT_EQ(st.LatestList[1].digi.Trimmed(), Call(2) + ">BEACON:");
  EXPECT_EQ(st.LatestList[1].heard[1], 2);
  EXPECT_EQ(st.LatestList[58].heard[1], 59);
  EXPECT_EQ(st.LatestList[59].Cols(1, 8), "NEWCOMER");
  EXPECT_EQ(st.LatestList[59].heard[1], 0);  // not the counts of the station that moved down
  st.latestIndex = 58;
  DeleteLatest(st);
  EXPECT_EQ(st.LatestList[58].heard[1], 0);  // the newcomer's, moved down
  EXPECT_EQ(st.LatestList[59].heard[1], 0);
}

// Tables the stations setting made larger fill to their size and then drop
// their oldest station, as the specified ones do at 80 and 60: row numbers
// stay the order of arrival, and a search finds every station held.
TEST_F(TablesTest, LargerTablesDropTheirOldestStationWhenFull) {
  SizeStationTables(st, 1000);
  for (int i = 1; i <= 1000; ++i) {
    AddPosit(st, StationKey("P" + std::to_string(i)));
    AddLatest(st, StationKey("P" + std::to_string(i)));
  }
  EXPECT_EQ(st.positCount, 999);
  EXPECT_EQ(st.latestCount, 999);
  EXPECT_EQ(st.PositList[1].Cols(1, 9), FitWidth("P2", 9));  // P1 went
  EXPECT_EQ(st.LatestList[999].Cols(1, 9), FitWidth("P1000", 9));
  EXPECT_EQ(FindPosit(st, StationKey("P1")), -1);
  EXPECT_EQ(FindPosit(st, StationKey("P500")), 499);
  EXPECT_EQ(FindLatest(st, StationKey("P1000")), 999);
}

// A row that drops out carries the counts of the hours kept (columns 1 to
// hourSlot) down with the rows above it; column 0, which counts only the hour
// after the tables were cleared, and the columns not yet opened stay in their
// places. The O key's sort is the move that carries column 0 too.
TEST_F(TablesTest, RowsMoveWithTheCountsOfTheHoursKept) {
  st.hourSlot = 2;
  for (int i = 1; i <= 3; ++i) {
    AddLatest(st, StationKey(Call(i)));
    for (std::size_t c = 0; c <= 3; ++c) st.LatestList[static_cast<std::size_t>(i)].heard[c] = static_cast<int16_t>(10 * i + c);
  }
  st.latestIndex = 1;
  DeleteLatest(st);
  const std::array<int16_t, 4> expected[] = {{10, 21, 22, 13}, {20, 31, 32, 23}};
  for (std::size_t r = 1; r <= 2; ++r)
    for (std::size_t c = 0; c <= 3; ++c) EXPECT_EQ(st.LatestList[r].heard[c], expected[r - 1][c]) << "row " << r << " column " << c;
  EXPECT_EQ(st.LatestList[3].heard[0], 0);  // the row freed is cleared
}

// Marks, the alarm, the tracking and the hook belong to stations: when the
// rows move under them, they move along, and go with a station dropped.
TEST_F(TablesTest, MarksStayWithTheirStationsAsRowsMove) {
  struct Case {
    const char* what;
    int row;        // the row of the station marked, tracked, alarmed and hooked
    bool full;      // a full list drops row 1 for a newcomer; else row `deleted` is deleted
    int deleted;
    int after;      // where that station is afterwards, -1 gone
  } const cases[] = {
      {"full list, station above row 1", 5, true, 0, 4},
      {"full list, row 1 dropped", 1, true, 0, -1},
      {"full list, last row", 79, true, 0, 78},
      {"deleted below it", 5, false, 2, 4},
      {"deleted itself", 5, false, 5, -1},
      {"deleted above it", 5, false, 7, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Station s(hp);
    UpdateDtg(s);
    for (int i = 1; i <= 79; ++i) AddPosit(s, StationKey(Call(i)));
    s.PositList[static_cast<std::size_t>(c.row)].marked = true;
    s.alarmRow = s.trackedRow = s.hookedRow = c.row;
    s.hooked = s.alarmTriggered = true;
    if (c.full) {
      AddPosit(s, StationKey("NEWCOMER"));
    } else {
      s.positIndex = c.deleted;
      DeletePosit(s);
    }
    int marks = 0;
    for (std::size_t i = 0; i < s.PositList.size(); ++i) marks += s.PositList[i].marked;
    EXPECT_EQ(marks, c.after < 0 ? 0 : 1);
    if (c.after >= 0) {
      EXPECT_TRUE(s.PositList[static_cast<std::size_t>(c.after)].marked);
      EXPECT_EQ(s.PositList[static_cast<std::size_t>(c.after)].Cols(1, 5), Call(c.row));
    }
    EXPECT_EQ(s.alarmRow, c.after);
    EXPECT_EQ(s.trackedRow, c.after);
    EXPECT_EQ(s.alarmTriggered, c.after >= 0);
    if (c.full) {
      EXPECT_EQ(s.hookedRow, c.after);
      EXPECT_EQ(s.hooked, c.after >= 0);
    }
  }
}

TEST_F(TablesTest, DeletingShiftsLaterRowsDownAndReleasesTheHook) {
  for (int i = 1; i <= 3; ++i) AddPosit(st, StationKey(Call(i)));
  st.hooked = true;
  st.hookedRow = 2;
  // positLast names row 3. Once row 2 is deleted, that station sits in row 2, so positLast has to
  // follow it.
  st.positLast = 3;
  st.positIndex = 2;
  DeletePosit(st);
  EXPECT_EQ(st.positCount, 2);
  EXPECT_EQ(st.PositList[2].Cols(1, 5), Call(3));
  EXPECT_EQ(st.PositList[3].Trimmed(), "");
  EXPECT_FALSE(st.hooked);
  EXPECT_EQ(st.hookedRow, -1);
  EXPECT_EQ(st.positLast, 2);
  st.positIndex = 0;  // the own row is never deleted
  DeletePosit(st);
  EXPECT_EQ(st.positCount, 2);

  for (int i = 1; i <= 3; ++i) AddLatest(st, StationKey(Call(i)));
  st.latestIndex = 1;
  DeleteLatest(st);
  EXPECT_EQ(st.latestCount, 2);
  EXPECT_EQ(st.LatestList[1].Cols(1, 5), Call(2));
}

TEST_F(TablesTest, ClearingKeepsOnlyTheOwnRows) {
  for (int i = 1; i <= 5; ++i) {
    AddPosit(st, StationKey(Call(i)));
    AddLatest(st, StationKey(Call(i)));
  }
  st.PositList[3].marked = true;
  st.alarmRow = 2;
  st.allIndex = 4;
  ClearStations(st);
  EXPECT_EQ(st.positCount, 0);
  EXPECT_EQ(st.latestCount, 0);
  EXPECT_EQ(st.allIndex, 0);
  EXPECT_EQ(st.hourSlot, 0);
  EXPECT_EQ(st.alarmRow, -1);
  EXPECT_FALSE(st.PositList[3].marked);
  EXPECT_EQ(st.lastCommand, "L");
  EXPECT_EQ(st.PositList[0].Cols(1, 6), "N0CALL");
  EXPECT_EQ(st.PositList[1].Trimmed(), "");
}

TEST_F(TablesTest, TheTimeBaseFollowsTheClock) {
  EXPECT_EQ(st.Dtg, "221530");
  EXPECT_EQ(st.dtgField, "221530 ");
  EXPECT_EQ(st.timeTag, "@221530");
  // With utcOffset at zero the time tag opens with z instead of @. It is set before UpdateDtg
  // because that call rebuilds the tag. The 59 seconds are cut off, not rounded up: 03:04:59 gives
  // 0304.
  st.utcOffset = 0;
  hp.SetClock(1, 2, 2027, 3, 4, 59);
  UpdateDtg(st);
  EXPECT_EQ(st.timeTag, "z020304");
  EXPECT_EQ(st.day, 2);
  EXPECT_EQ(st.hour, 3);
  EXPECT_EQ(st.minute, 4);
}

TEST_F(TablesTest, AfterTheTwentyFourthHourTheOldestColumnIsGone) {
  AddLatest(st, StationKey("W3XYZ"));
  st.LatestList[1].heard[1] = 100;
  for (int h = 1; h <= 22; ++h) {
    hp.SetClock(12, 22, 2026, h, 0, 0);
    UpdateDtg(st);
    AdvanceHour(st);
    st.LatestList[1].heard[static_cast<std::size_t>(st.hourSlot)] = static_cast<int16_t>(100 + h);
  }
  ASSERT_EQ(st.hourSlot, 23);
  EXPECT_EQ(st.LatestList[0].heard[2], 1);  // column 2 was opened at 01h
  hp.SetClock(12, 22, 2026, 23, 0, 0);
  UpdateDtg(st);
  AdvanceHour(st);
  EXPECT_EQ(st.hourSlot, 23);
  EXPECT_EQ(st.LatestList[0].heard[23], 23);  // the newest column with its label
  EXPECT_EQ(st.LatestList[1].heard[23], 0);   // and no counts yet
  EXPECT_EQ(st.LatestList[1].heard[22], 122);
  EXPECT_EQ(st.LatestList[0].heard[1], 1);    // what was column 2 is now the oldest
  EXPECT_EQ(st.LatestList[1].heard[1], 101);
}

TEST_F(TablesTest, AFullAllListKeepsItsNewestTenRows) {
  st.logEnabled = false;  // the trim alone: the log file is the beacon log's own test
  for (int i = 1; i <= 48; ++i) {
    // AdvanceAllList only makes room and sets allIndex; the caller writes the text.
    AdvanceAllList(st);
    st.AllList[static_cast<std::size_t>(st.allIndex)] = "ROW" + std::to_string(i);
  }
  ASSERT_EQ(st.allIndex, 48);
  // The 49th advance finds the list full. ROW40 to ROW48 move to rows 1 to 9 and row 10 is left
  // blank for the new entry, which makes the ten.
  AdvanceAllList(st);
  EXPECT_EQ(st.allIndex, 10);
  EXPECT_EQ(st.AllList[1].Trimmed(), "ROW40");
  EXPECT_EQ(st.AllList[9].Trimmed(), "ROW48");
  EXPECT_EQ(st.AllList[10].Trimmed(), "");
  EXPECT_EQ(st.AllList[11].Trimmed(), "");
}

// A search reads the key columns kept beside each row: every way a row's
// text changes must leave them matching the text.
TEST_F(TablesTest, SearchesFollowEveryChangeToARowsKeyColumns) {
  AddPosit(st, StationKey("W3AAA"));
  AddPosit(st, StationKey("W3BBB"));
  StationRow& row = st.PositList[1];
  struct Step { const char* what; std::function<void()> change; const char* key; };
  // The steps run in order on the same row and build on each other: KD4XABC arises only because
  // KD4XY is still there when ABC is written at column 5. After the copy, rows 1 and 2 both hold
  // W3BBB, and the search must return the lower one.
  const Step steps[] = {
      {"assigned", [&] { row = "W3CCC     221530 text"; }, "W3CCC"},
      {"written into", [&] { row.PutAt(1, 5, "KD4XY"); }, "KD4XY"},
      {"written past the key", [&] { row.PutAt(20, 5, "W3ZZZ"); }, "KD4XY"},
      {"written across the key", [&] { row.PutAt(5, 3, "ABC"); }, "KD4XABC"},
      {"copied", [&] { row = st.PositList[2]; }, "W3BBB"},
      {"cleared", [&] { row.Clear(); }, ""},
      {"swapped", [&] { row = StationRow("N3EEE     221530"); }, "N3EEE"},
  };
  for (const Step& s : steps) {
    s.change();
    EXPECT_EQ(row.str().size(), 80u) << s.what;
    // The cleared row has no key to look for, so only its width is checked.
    if (*s.key) {
      EXPECT_EQ(FindPosit(st, StationKey(s.key)), 1) << s.what;
    }
  }
  // A copy carries its own key; a table's shift moves keys with their texts.
  StationRow copy = row;
  row = "W3FFF";
  EXPECT_EQ(copy.str().substr(0, 5), "N3EEE");
  // This makes 84 adds in all for 79 places, so the table shifts five times. The first five
  // stations drop out and K1006 ends in row 1, which puts every remaining key through several
  // moves.
  for (int i = 3; i < MAX_POSITS + 5; ++i) AddPosit(st, StationKey(Call(i)));
  for (int i = 1; i <= st.positCount; ++i)
    EXPECT_EQ(FindPosit(st, st.PositList[static_cast<std::size_t>(i)].str().substr(0, 10)), i) << i;
}
