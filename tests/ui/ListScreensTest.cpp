/*
 * Drives the operator's list screens on a headless station. Tests fill the station tables
 * directly, then either queue keys and read back screen rows, or call the list functions
 * themselves and check the tables. Row 0 of the LATEST and POSITS tables is the station's own
 * N0CALL row, set by UiStation, so added stations begin at row 1 and the counts leave row 0 out. A
 * list's first row is drawn on screen row 6, which puts row n of an unscrolled list on screen row
 * n + 6.
 */
#include "ui/ListScreens.h"

#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "ui/KeyCommands.h"

using namespace zolt;
using zolt::test::UiStation;

// Pages step by 16 but show 17 rows, so the last row of one page opens the next: 40 stations give
// 0-16, 16-32 and 32-40. PageBounds also corrects the first row it is given: 48 falls back to 32
// and -16 rises to 0. With a count of 16, rows 0 to 16 just fill one page.
TEST(PageBounds, PagesOf17RowsSharingOneRow) {
  struct Case { int count, first, wantFirst, wantLast; const char* page; };
  const Case cases[] = {
      {10, 0, 0, 10, ""},
      {40, 0, 0, 16, "Pg 1 of 3 "},
      {40, 16, 16, 32, "Pg 2 of 3 "},
      {40, 32, 32, 40, "Pg 3 of 3 "},
      {40, 48, 32, 40, "Pg 3 of 3 "},
      {40, -16, 0, 16, "Pg 1 of 3 "},
      {16, 0, 0, 16, ""},
  };
  for (const Case& c : cases) {
    int first = c.first, last = -1;
    PageBounds(first, last, c.count);
    EXPECT_EQ(first, c.wantFirst) << c.count << " " << c.first;
    EXPECT_EQ(last, c.wantLast) << c.count << " " << c.first;
    // The choice of no page number for a single page is made here, so PageNumberText is not called
    // for those cases.
    EXPECT_EQ(c.count > 16 ? PageNumberText(first, c.count) : "", c.page);
  }
}

TEST(LatestScreen, PagesWithPgDnAndPgUp) {
  UiStation u;
  for (int i = 1; i <= 40; ++i) u.AddHeard("K" + std::to_string(i), "141000");
  u.Keys({"L"});
  EXPECT_EQ(ScreenName(u.st.CurrentScreen), "LSL");
  EXPECT_EQ(u.Row(5).substr(68, 9), "Pg 1 of 3");
  EXPECT_EQ(u.Row(6).substr(0, 6), "N0CALL");
  u.Keys({"PgDn"});
  EXPECT_EQ(u.st.ui.latestFirst, 16);
  EXPECT_EQ(u.Row(6).substr(0, 3), "K16");
  // Screen row 22 is the 17th list row, 16 + 16 = K32, which is also the row the next page begins
  // with.
  EXPECT_EQ(u.Row(22).substr(0, 3), "K32");
  // The first of these reaches row 32; the second has no further page and must stay there.
  u.Keys({"PgDn", "PgDn"});
  EXPECT_EQ(u.st.ui.latestFirst, 32);
  EXPECT_EQ(u.Row(5).substr(68, 9), "Pg 3 of 3");
  // One press more than needed: 32, 16, 0, and then 0 again.
  u.Keys({"PgUp", "PgUp", "PgUp"});
  EXPECT_EQ(u.st.ui.latestFirst, 0);
  // Paging a list never zooms the map.
  EXPECT_EQ(u.st.mapView.range, 64);
}

TEST(LatestScreen, FewRowsHaveNoPageNumberAndABlankLineAfter) {
  UiStation u;
  for (int i = 1; i <= 10; ++i) u.AddHeard("K" + std::to_string(i), "141000", "text " + std::to_string(i));
  u.Keys({"l"});  // lower case acts as upper case
  EXPECT_EQ(ScreenName(u.st.CurrentScreen), "LSL");
  // The dashes fill all 80 columns: 8 for the call, 6 for the time and 63 for the text, with three
  // blanks between.
  EXPECT_EQ(u.Row(5), "--------  ------ " + std::string(63, '-'));
  EXPECT_EQ(u.Row(16), "K10       141000 text 10");
  EXPECT_EQ(u.Row(17), "");
}

TEST(PositsScreen, MarksAndPagingDoNotZoom) {
  UiStation u;
  for (int i = 1; i <= 20; ++i) u.AddPositRow("P" + std::to_string(i), "141000");
  u.st.PositList[2].marked = true;
  u.st.alarmRow = 3;
  u.st.trackedRow = 4;
  // P4 is both tracked and marked; the T expected below shows that tracking wins over the # of a
  // mark.
  u.st.PositList[4].marked = true;
  u.Keys({"P"});
  EXPECT_EQ(ScreenName(u.st.CurrentScreen), "POSITS");
  EXPECT_EQ(u.Row(8).substr(0, 10), "P2       #");
  EXPECT_EQ(u.Row(9).substr(0, 10), "P3       A");
  EXPECT_EQ(u.Row(10).substr(0, 10), "P4       T");
  // A full page ends on screen row 22, so the legend starts right under it.
  EXPECT_EQ(u.Row(23).substr(0, 14), " ! fixed site,");
  u.Keys({"PgDn"});
  EXPECT_EQ(u.st.ui.positFirst, 16);
  EXPECT_EQ(u.st.mapView.range, 64);
}

TEST(WhenHeard, GridShowsTwoDigitsNewestHourFirst) {
  UiStation u;
  u.AddHeard("K1", "141000");
  u.AddHeard("K2", "141000");
  // Slot 3 is the newest, so the columns run through slots 3, 2 and 1.
  u.st.hourSlot = 3;
  // In the own row these cells hold the hour each slot stands for, and they become the heading 10,
  // 9, 8.
  u.st.LatestList[0].heard[1] = 8;
  u.st.LatestList[0].heard[2] = 9;
  u.st.LatestList[0].heard[3] = 10;
  // Only the last two digits fit a column, so 123 shows as 23. A slot with nothing heard shows a
  // dot.
  u.st.LatestList[1].heard[3] = 123;
  u.st.LatestList[1].heard[1] = 5;
  u.st.LatestList[2].heard[2] = 7;
  u.Keys({"W"});
  EXPECT_EQ(ScreenName(u.st.CurrentScreen), "LSW");
  EXPECT_EQ(u.Row(4), "Time(Hrs) 10  9  8");
  EXPECT_EQ(u.Row(7), "K1        23  .  5");
  EXPECT_EQ(u.Row(8), "K2         .  7  .");
}

// Receipt times are compared as text, day first, so 010001 goes before 302359 even where day 30
// belongs to the month before. Marks, heard counts and the tracked and alarm row numbers must
// follow their stations when the rows change places.
TEST(OrderLists, SortsByReceiptTextAcrossAMonthEnd) {
  UiStation u;
  u.AddHeard("LATE", "302359");
  u.AddHeard("EARLY", "010001");
  u.AddPositRow("LATE", "302359");
  u.AddPositRow("EARLY", "010001");
  u.st.PositList[1].marked = true;
  u.st.trackedRow = 1;
  u.st.alarmRow = 2;
  u.st.LatestList[1].heard[1] = 4;
  OrderLists(u.st);
  EXPECT_EQ(u.st.LatestList[1].Cols(1, 5), "EARLY");
  EXPECT_EQ(u.st.LatestList[2].heard[1], 4);
  EXPECT_EQ(u.st.PositList[1].Cols(1, 5), "EARLY");
  EXPECT_TRUE(u.st.PositList[2].marked);
  EXPECT_EQ(u.st.trackedRow, 2);
  EXPECT_EQ(u.st.alarmRow, 1);
  EXPECT_EQ(u.st.PositList[0].Cols(1, 6), "N0CALL");
}

// The day numbers are compared as they stand: on day 14, days 13 and 14 stay while 12 and 10 go,
// and on day 01 a row of day 30 goes too. The last case shows that the rows left are also put in
// time order.
TEST(KillOldBeacons, RemovesRowsMoreThanOneDayApart) {
  struct Case { const char* today; std::vector<std::string> days; std::vector<std::string> kept; };
  const Case cases[] = {
      {"141030", {"131000", "141000", "121000", "100500"}, {"131000", "141000"}},
      {"011030", {"302359", "010001"}, {"010001"}},
      {"141030", {"141000", "131000"}, {"131000", "141000"}},
  };
  for (const Case& c : cases) {
    UiStation u;
    u.st.Dtg = c.today;
    for (std::size_t i = 0; i < c.days.size(); ++i) u.AddHeard("K" + std::to_string(i), c.days[i]);
    KillOldBeacons(u.st);
    ASSERT_EQ(u.st.latestCount, static_cast<int>(c.kept.size())) << c.today;
    // Columns 11 to 16 of a row hold its receipt time; i + 1 steps over the own row.
    for (std::size_t i = 0; i < c.kept.size(); ++i) EXPECT_EQ(u.st.LatestList[i + 1].Cols(11, 6), c.kept[i]);
    EXPECT_EQ(u.st.lastCommand, "L");
  }
}

TEST(RowMarker, StartsOnTheDashesAndEnterDoesNothingThere) {
  UiStation u;
  u.AddHeard("K1", "141000");
  u.Keys({"L"});
  // A row of -2 means the marker is on the dashes above the list, where there is no station to
  // choose.
  EXPECT_EQ(MarkedRow(u.st, u.st.ui.latestFirst).row, -2);
  u.Keys({"Enter"});
  EXPECT_EQ(u.Row(25), "");
  u.Keys({"Down"});
  auto m = MarkedRow(u.st, u.st.ui.latestFirst);
  EXPECT_EQ(m.row, 0);
  EXPECT_EQ(m.screenRow, 6);
}

TEST(ListCommands, CreatePositAddsARowForAStationWithout) {
  UiStation u;
  u.AddHeard("K1", "141000");
  // The first Down moves from the dashes to the own row, the second to K1; Enter chooses it and C
  // acts on the choice.
  u.Keys({"L", "Down", "Down", "Enter", "C"});
  EXPECT_EQ(u.st.positCount, 1);
  EXPECT_EQ(u.st.PositList[1].Cols(1, 2), "K1");
  EXPECT_EQ(u.st.PositList[1].Cols(18, 10), "@******/00");
}

TEST(ListCommands, DeleteRemovesTheRowButNeverRowZero) {
  UiStation u;
  u.AddHeard("K1", "141000");
  u.AddHeard("K2", "141000");
  // This Down lands on the own row, so D must leave both stations in place.
  u.Keys({"L", "Down", "Enter", "D"});
  EXPECT_EQ(u.st.latestCount, 2);
  // The marker keeps its place between calls of Keys, so one more Down reaches K1. Once K1 is
  // deleted, K2 moves up to its screen row.
  u.Keys({"Down", "Enter", "D"});
  EXPECT_EQ(u.st.latestCount, 1);
  EXPECT_EQ(u.Row(7).substr(0, 2), "K2");
}

// Just one of the 20 rows belongs to the hooked station, so a pause counted on rows shown would
// not come up; it is counted on rows examined.
TEST(AllScreen, PausesEvery18RowsExaminedWhileHooked) {
  UiStation u;
  for (int i = 1; i <= 20; ++i) {
    AdvanceAllList(u.st);
    u.st.AllList[static_cast<std::size_t>(u.st.allIndex)] = (i == 20 ? "HOOKED    " : "OTHER     ") + std::string("141000 x");
  }
  u.AddPositRow("HOOKED", "141000");
  u.st.hooked = true;
  u.st.positIndex = 1;
  u.hp.PressKey("A");
  HandleKey(u.st);  // no key for the pause: it gives up by itself after 15 s
  EXPECT_EQ(ScreenName(u.st.CurrentScreen), "ALL");
  EXPECT_EQ(u.Row(5).substr(0, 6), "HOOKED");
}

TEST(DeletePosit, AlarmAndTrackingMarksStayWithTheirStations) {
  UiStation u;
  for (const char* c : {"P1", "P2", "P3", "P4"}) u.AddPositRow(c, "141000");
  u.st.alarmRow = 2;
  u.st.trackedRow = 4;
  u.st.alarmTriggered = true;
  // Deleting P2 ends its alarm, while P4 moves from row 4 to row 3 and its tracking goes with it.
  u.st.positIndex = 2;
  DeletePosit(u.st);
  EXPECT_EQ(u.st.alarmRow, -1);
  EXPECT_FALSE(u.st.alarmTriggered);
  EXPECT_EQ(u.st.trackedRow, 3);
  EXPECT_EQ(u.st.PositList[3].Cols(1, 2), "P4");
}

// The information screen says how full tables of the stations setting are;
// tables of the specified sizes leave its empty line as it was.
TEST(InfoScreen, ShowsHowFullLargerTablesAre) {
  UiStation u;
  u.Keys({"I"});
  EXPECT_EQ(u.Row(12), "");
  UiStation large;
  // One of the 2000 rows is the own row, which leaves 1999 for stations.
  SizeStationTables(large.st, 2000);
  for (int i = 1; i <= 30; ++i) large.AddHeard("K" + std::to_string(i), "141000");
  large.Keys({"I"});
  EXPECT_EQ(large.Row(12), " Tables: POSITS 0 of 1999 stations, LATEST 30 of 1999 (stations = 2000).");
}

// With today's formats on, "/" and a call's first letters show the page
// that begins with that station, under the row marker, on the LATEST and
// POSITS screens; with modern = off the key does nothing, as before.
TEST(ListScreens, SlashJumpsToACall) {
  struct Case {
    const char* screen;
    const char* letters;
    bool modern;
    const char* row6;   // the first row shown after the jump
    const char* row25;  // the status line
  };
  const Case cases[] = {
      {"L", "k25", true, "K25", ""},
      {"P", "K31", true, "K31", ""},
      {"L", "Q", true, "N0CALL", "No call on this list begins with Q"},
      {"L", "", false, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.screen) + " " + c.letters);
    UiStation u;
    u.st.rx.modern = c.modern;
    // Both tables get the same calls, so one loop serves the cases of either screen.
    for (int i = 1; i <= 40; ++i) {
      u.AddHeard("K" + std::to_string(i), "141000");
      u.AddPositRow("K" + std::to_string(i), "141000");
    }
    u.Keys({c.screen});
    if (!c.modern) {
      std::string before = u.st.io().screen.TextDump();
      u.Keys({"/"});
      EXPECT_EQ(u.st.io().screen.TextDump(), before);
      continue;
    }
    u.hp.PressKey("/");  // the answer is typed ahead of the key's handling
    u.Type(c.letters);
    u.hp.PressKey("\r");
    while (u.hp.KeysPending()) HandleKey(u.st);
    // Only as many characters as the case names are compared, so an empty row25 accepts any status
    // line.
    EXPECT_EQ(u.Row(6).substr(0, std::string(c.row6).size()), c.row6);
    EXPECT_EQ(u.Row(25).substr(0, std::string(c.row25).size()), c.row25);
  }
}
