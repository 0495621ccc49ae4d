#include "map/Plot.h"
#include "core/Tables.h"

#include <cmath>
#include <tuple>

#include "map/Selection.h"
#include "core/LatLon.h"
#include "MapFixture.h"

using namespace zolt;
using namespace zolt::maptest;

namespace {

// A row at 39N 78W: call, last heard, type, report time, symbol, rest.
std::string StationAt(const std::string& call, const std::string& heard, char type, const std::string& time, char symbol,
                      const std::string& rest = "", const std::string& lat = "3900.00N", const std::string& lon = "07800.00W") {
  // The columns are fixed, counted from 1: call 1 to 9, last heard 11 to 16, type 18, report time
  // 19 to 24, latitude 26 to 33, longitude 35 to 43, symbol 44, and the rest from 45. A field of
  // another length would shift all that follow it.
  return FitWidth(call, 9) + " " + heard + " " + std::string(1, type) + time + "/" + lat + "/" + lon +
         std::string(1, symbol) + rest;
}

struct PlotTest : MapFixture {
  void SetUp() override {
    // The base set-up comes first, because it sets the clock and the display constants that the
    // maps and the view depend on.
    MapFixture::SetUp();
    PutAllFixtureMaps();
    st.map.all = false;  // the stations alone
    View(39, 78, 64);
  }
  int Xs(float lon) { return RoundToInt(LonToX(st, lon)); }
  int Ys(float lat) { return RoundToInt(LatToY(st, lat)); }
};

}  // namespace

// Stamps are day, hour and minute without a month. A day later than today is therefore taken from
// the month before and ends at the 48-hour limit, while a time slightly ahead on the same day
// gives its distance from now: 12:03 reads as 0.05 hours.
TEST_F(PlotTest, AgeOfATimeStamp) {
  struct Case { const char* stamp; float hours; };
  const Case cases[] = {
      {"@151100", 1},
      {"z151600", 1},     // UTC: five hours ahead of the clock
      {"Z151700", 0},
      {"@140000", 36},
      {"@******", 48},    // no time: held at two days
      {"@151203", 0.05f}, // a few minutes ahead reads as that much old
      {"@161200", 48},    // tomorrow is last month's date
      {"@301200", 48},
  };
  for (const Case& c : cases) EXPECT_NEAR(AgeHours(st, c.stamp), c.hours, 1e-3) << c.stamp;
}

TEST_F(PlotTest, CourseOffsetIsHeldToFourTimesTheRange) {
  st.mapView.cosCentreLat = 0.5f;
  float dLat = 0, dLon = 0;
  // 30 nautical miles are half a degree, and dividing by the cosine 0.5 makes one degree of
  // longitude. East comes out positive here, against the west-positive longitudes, so it has to be
  // subtracted from one.
  CourseOffset(st, 90, 30, dLat, dLon);
  EXPECT_NEAR(dLat, 0, 1e-3);
  EXPECT_NEAR(dLon, 1, 1e-3);  // 30 nm east at half the longitude spacing
  // The limit is 4 x 64 = 256 miles, so the 1000 asked for end at 256 / 60, about 4.27 degrees
  // south.
  CourseOffset(st, 180, 1000, dLat, dLon);
  EXPECT_NEAR(dLat, -4 * 64 / 60.0, 1e-2);
}

// Fading to grey goes by the last-heard field: the report time is 12:00 in each row, yet those
// heard at 09:00 turn grey. Own uplink and weather rows keep their colour at that age.
TEST_F(PlotTest, ColoursByKindAndAge) {
  struct Case { char type; const char* heard; char symbol; const char* rest; int colour; };
  const Case cases[] = {
      {'@', "151200", '>', "", 15},
      {'!', "151200", '>', "", 15},
      {'z', "151200", '>', "", 15},
      {'/', "151200", '>', "", 12},
      {'*', "151200", '>', "", 13},        // an object
      {'*', "150900", '>', "", 7},         // not heard for three hours
      {'@', "150900", '>', "", 7},
      {'+', "150900", '>', "", 14},        // own uplink stays yellow
      {'@', "150900", '_', "", 9},         // weather stays blue
      {'@', "151200", '#', "WIDE digi", 10},
      {'@', "151200", '#', "wide", 10},
  };
  for (const Case& c : cases) {
    // The same row is overwritten for each case, so LoadPlotItem must notice changed text and not
    // return values kept from the row's earlier content.
    st.PositList[1] = StationAt("W3AAA", c.heard, c.type, "151200", c.symbol, c.rest);
    st.positCount = 1;
    LoadPlotItem(st, 1);
    EXPECT_EQ(st.map.plot.colour, c.colour) << c.type << c.heard << c.symbol;
  }
  st.PositList[1] = StationAt("OBJ", "151200", '-', "151200", '>');
  LoadPlotItem(st, 1);
  EXPECT_EQ(st.map.plot.symbol, ' ');  // killed: nothing but the rules of the label
}

// AgeHours alone gives 48 for a stamp of asterisks. LoadPlotItem puts the age of the last-heard
// field in its place, because dead reckoning multiplies the age by the speed and would throw the
// symbol two days ahead.
TEST_F(PlotTest, AReportWithoutTimeIsAsOldAsItsHearing) {
  struct Case { const char* heard; const char* time; float hours; };
  const Case cases[] = {
      {"151100", "******", 1},   // untimed, heard an hour ago
      {"151200", "******", 0},   // untimed, just heard: no dead-reckoned jump
      {"151200", "151000", 2},   // a time of its own still counts
  };
  st.positCount = 1;
  for (const Case& c : cases) {
    st.PositList[1] = StationAt("W3AAA", c.heard, '!', c.time, '>', "090/040");
    LoadPlotItem(st, 1);
    EXPECT_NEAR(st.map.plot.reportAge, c.hours, 1e-3) << c.heard << " " << c.time;
  }
}

// A course and speed field fills columns 45 to 51, so the comment after it starts at 53; without
// one it starts at 45. Zeros and an unreadable course still count as the field and are not shown
// as comment text.
TEST_F(PlotTest, CourseSpeedAndCommentFields) {
  struct Case { const char* rest; float course, speed; int commentStart; };
  const Case cases[] = {
      {"090/010 moving", 90, 10, 53},
      {"000/000 parked", 0, 0, 53},
      {"%%%/010 x", 0, 10, 53},
      {"Just a comment", 0, 0, 45},
  };
  st.positCount = 1;
  for (const Case& c : cases) {
    st.PositList[1] = StationAt("W3AAA", "151200", '@', "151200", '>', c.rest);
    LoadPlotItem(st, 1);
    EXPECT_FLOAT_EQ(st.map.plot.course, c.course) << c.rest;
    EXPECT_FLOAT_EQ(st.map.plot.speed, c.speed) << c.rest;
    EXPECT_EQ(st.map.plot.commentStart, c.commentStart) << c.rest;
  }
}

TEST_F(PlotTest, NoPositionIsNeverDrawn) {
  AddStation(StationAt("W3AAA", "151200", '@', "151200", '>', "", "0000.00N", "00000.00W"));
  // The view is centred on the zero position, so a symbol drawn by mistake would land in the
  // middle of the screen, where the two checks look.
  View(0, 0, 64);
  EXPECT_EQ(RowText(Ys(0) / 14).find("W3AAA"), std::string::npos);
  EXPECT_EQ(Pixel(320 + 1, 175), 0);
}

TEST_F(PlotTest, SymbolAndLabelAtThePoint) {
  AddStation(StationAt("W3AAA", "151200", '@', "151200", '>'));
  View(39, 78, 64);
  EXPECT_EQ(Pixel(320, 176), 15);  // the vehicle body
  // Column 320 / 8 + 3 = 43 counts from 1, which is index 42 in the string.
  EXPECT_EQ(RowText(12).substr(42, 6), "W3AAA ");  // row 175/14 rounded to even, column 320/8 + 3
}

TEST_F(PlotTest, DeadReckoningMovesTheSymbolAlongItsCourse) {
  // Course 90 at 10 knots, reported two hours ago: 20 nautical miles east.
  AddStation(StationAt("W3AAA", "151200", '@', "151000", '>', "090/010"));
  View(39, 78, 64);
  // Dividing by the cosine here cancels the cosine inside xFactor, so the shift is 20 / 60 x
  // 156.25 x 1.37143, about 71 pixels, and x is near 391.
  float dLon = 20.0f / 60 / st.mapView.cosCentreLat;
  int x = Xs(78 - dLon);
  EXPECT_NEAR(x - 320, 20.0 / 60 / st.mapView.cosCentreLat * st.mapView.pixelsPerDegree * st.mapView.xFactor, 1);
  EXPECT_EQ(Pixel(x - 5, 176), 11);  // the symbol in light cyan
  EXPECT_EQ(Pixel(320, 173), 15);    // small white circle at the report
  EXPECT_EQ(Pixel((320 + x) / 2, 175), 7);  // grey line between
  EXPECT_EQ(Pixel(x + 20, 175), 15); // the course vector runs on east
  // With dead reckoning off the symbol goes back to the reported point in its normal white, and
  // the moved place stays empty.
  st.deadReckoning = false;
  View(39, 78, 64);
  EXPECT_EQ(Pixel(320, 176), 15);
  EXPECT_EQ(Pixel(x, 176), 0);
}

TEST_F(PlotTest, CourseVectorLengthGrowsWithSpeed) {
  st.deadReckoning = false;
  // Course 0 stands for no course; due north has to be written as 360, as in the next row.
  AddStation(StationAt("W3AAA", "151200", '@', "151200", '>', "000/010"));  // course 0: no vector
  View(39, 78, 64);
  EXPECT_EQ(Pixel(320, 175 - 15), 0);
  st.PositList[1] = StationAt("W3AAA", "151200", '@', "151200", '>', "360/010");
  View(39, 78, 64);
  // 9 x ln 12 is 22.4, rounded to 22. The vector therefore still lights the pixel 21 above the
  // centre and has ended by 24 above.
  int length = RoundToInt(9 * std::log(12.0));
  EXPECT_EQ(Pixel(320, 175 - length + 1), 15);
  EXPECT_NE(Pixel(320, 175 - length - 2), 15);
  st.map.heading = false;
  View(39, 78, 64);
  EXPECT_EQ(Pixel(320, 175 - length + 1), 0);
}

// Quality q sets the lowest 2q bits of a 16-bit dash pattern. It is held between 1 and 8, so 0
// looks like 1, and 9 gives the solid line of 8.
TEST_F(PlotTest, BearingLinesShowQualityInTheirDashes) {
  EXPECT_EQ(BearingStyle(3), 0x003F);  // six lowest bits
  EXPECT_EQ(BearingStyle(1), 0x0003);
  EXPECT_EQ(BearingStyle(7), 0x3FFF);
  EXPECT_EQ(BearingStyle(8), 0xFFFF);
  EXPECT_EQ(BearingStyle(9), 0xFFFF);
  EXPECT_EQ(BearingStyle(0), 0x0003);  // unknown quality still shows
  struct Case { const char* quality; int lit; };
  const Case cases[] = {{"003", 6}, {"008", 16}, {"101", 2}};
  for (const Case& c : cases) {
    st.PositList[1] = StationAt("DF1", "151200", '@', "151200", '\\', std::string("000/000/090/") + c.quality);
    st.positCount = 1;
    View(39, 78, 64);
    int n = 0;
    // The count starts 20 pixels right of the station, clear of the symbol and the yellow cursor
    // circle. 160 pixels hold the pattern ten times: quality 3 lights about 60. In "101" the last
    // digit is the quality, so about 20 are lit.
    for (int x = 340; x < 340 + 160; ++x) n += Pixel(x, 175) == 14;
    EXPECT_NEAR(n, c.lit * 10, 4) << c.quality;
  }
  st.dfDisplay = false;
  View(39, 78, 64);
  EXPECT_EQ(CountColour(14, 340, 170, 600, 180), 0);
}

TEST_F(PlotTest, LabelsAreCutAtTheRightEdgeAndSkippedWhereTheySayNothing) {
  // This turns LonToX round: 280 pixels right of the centre, converted to degrees and taken off
  // the centre longitude because east is lower.
  float lonAt600 = st.mapView.centreLon - (600 - 320) / (st.mapView.pixelsPerDegree * st.mapView.xFactor);
  LatLonText t = FormatLatLon(39, lonAt600);
  AddStation(StationAt("W3XYZ", "151200", '@', "151200", '>', "", "3900.00N", t.lon));
  LoadPlotItem(st, 1);
  // The position is read back from the loaded row, since writing it as text rounds it and x may
  // differ slightly from 600. Two characters then fit, as (616 - 600) / 8 = 2.
  float x = LonToX(st, st.map.plot.lon);
  // Draws from the values LoadPlotItem has just put in st.map.plot, so the two calls must stay in
  // this order.
  PlotStation(st);
  int cut = RoundToInt((616 - x) / 8);
  EXPECT_EQ(RowText(12).substr(static_cast<std::size_t>(RoundToInt(x / 8 + 3) - 1), 3), Left("W3XYZ", cut) + Spaces(3 - cut));
  EXPECT_LE(cut, 3);

  struct Case { char symbol; float range; const char* command; const char* time; bool label; };
  const Case cases[] = {
      {'?', 4, "", "151200", false}, {'?', 8, "", "151200", true},
      {'G', 64, "", "151200", false}, {'G', 128, "", "151200", true},
      {'>', 64, "J", "151100", true},   // J hides the calls of reports older than two hours
      {'>', 64, "J", "150900", false},
      {'>', 64, "*", "151200", false},  // * shows only marked rows' calls
  };
  for (const Case& c : cases) {
    st.PositList[1] = StationAt("W3ABC", "151200", '@', c.time, c.symbol);
    st.lastCommand = c.command;
    View(39, 78, c.range);
    EXPECT_EQ(RowText(12).find("W3ABC") != std::string::npos, c.label) << c.symbol << " " << c.range << " " << c.command;
  }
  // The command is cleared so that the missing call can be put down to the call switch alone.
  st.lastCommand.clear();
  st.map.call = false;
  st.PositList[1] = StationAt("W3ABC", "151200", '@', "151200", '>');
  View(39, 78, 64);
  EXPECT_EQ(RowText(12).find("W3ABC"), std::string::npos);
}

TEST_F(PlotTest, OneTypeFilterShowsOnlyThatSymbolAndMarkedRows) {
  AddStation(StationAt("CAR", "151200", '@', "151200", '>', "", "3900.00N", "07800.00W"));
  AddStation(StationAt("HOUSE", "151200", '@', "151200", '-', "", "3910.00N", "07800.00W"));
  AddStation(StationAt("MARKED", "151200", '@', "151200", '-', "", "3920.00N", "07800.00W"));
  st.PositList[3].marked = true;
  st.map.filterOn = true;
  st.map.filterSymbol = '>';
  View(39, 78, 64);
  std::string dump = st.io().screen.TextDump();
  EXPECT_NE(dump.find("CAR"), std::string::npos);
  EXPECT_EQ(dump.find("HOUSE"), std::string::npos);
  EXPECT_NE(dump.find("MARKED"), std::string::npos);
  EXPECT_EQ(RowText(1).substr(17, 15), "Displaying Just");
  st.lastCommand = "*";
  View(39, 78, 64);
  EXPECT_EQ(st.io().screen.TextDump().find("HOUSE"), std::string::npos);  // drawn, but its call is not marked
  EXPECT_GT(CountColour(15, 310, Ys(39 + 10 / 60.0f) - 9, 330, Ys(39 + 10 / 60.0f) + 5), 5);  // the house
}

TEST_F(PlotTest, StoringAPositionFillsTheTrackMemoryAndPlots) {
  AddStation(StationAt("W3AAA", "151200", '@', "151200", '>'));
  st.positIndex = 1;
  st.rx.decodedPosit = StationAt("W3AAA", "151200", '@', "151200", '>', "", "3910.00N");
  StorePosition(st, true);
  EXPECT_EQ(st.PositList[1], st.rx.decodedPosit);
  EXPECT_EQ(st.map.trackCount, 1);
  EXPECT_EQ(st.map.TrackMemory[1], st.rx.decodedPosit);
  EXPECT_GT(CountColour(15, 305, Ys(39 + 10 / 60.0f) - 5, 335, Ys(39 + 10 / 60.0f) + 5), 10);
  StorePosition(st, false);
  EXPECT_EQ(st.map.trackCount, 1);

  st.map.trackCount = 198;
  for (int i = 1; i <= 198; ++i) st.map.TrackMemory[static_cast<std::size_t>(i)] = "ROW" + std::to_string(i);
  st.logEnabled = false;  // a full memory starts again from the stations' positions, unwritten
  StorePosition(st, true);
  EXPECT_EQ(st.map.trackCount, 2);
  EXPECT_EQ(st.map.TrackMemory[1], st.PositList[1]);
  EXPECT_EQ(st.map.TrackMemory[2], st.rx.decodedPosit);
  EXPECT_EQ(st.map.TrackMemory[3].Trimmed(), "");

  st.CurrentScreen = ScreenId::Posits;
  ClearScreen(st);
  StorePosition(st, true);
  EXPECT_EQ(CountColour(15), 0);  // no plotting off the map
}

TEST_F(PlotTest, ATrackedStationDrawsTheViewAfterIt) {
  AddStation(StationAt("W3AAA", "151200", '@', "151200", '>'));
  st.trackedRow = 1;
  st.positIndex = 1;
  // At 39N this is about 1.1 degrees: half a degree stays inside it and two degrees do not. The
  // new centre lies 0.8 x b, about 0.88 degrees, beyond the station on the side it moved to.
  float b = 64 / (st.mapView.cosCentreLat * 75);
  st.rx.decodedPosit = StationAt("W3AAA", "151200", '@', "151200", '>', "", "3900.00N", "07730.00W");
  StorePosition(st, true);  // half a degree east: within range / (cos x 75), the view stays
  EXPECT_FLOAT_EQ(st.mapView.centreLon, 78);
  st.rx.decodedPosit = StationAt("W3AAA", "151200", '@', "151200", '>', "", "3900.00N", "07600.00W");
  StorePosition(st, true);  // two degrees east: redrawn with the station west of the centre
  EXPECT_NEAR(st.mapView.centreLon, 76 - 0.8f * b, 1e-3);
  EXPECT_EQ(RowText(22).substr(0, 12), "Cursr@ W3AAA");
}

TEST_F(PlotTest, AJumpForATrackedStationSelectsItEvenWithAnotherHooked) {
  AddStation(StationAt("W3AAA", "151200", '@', "151200", '>'));
  AddStation(StationAt("W3BBB", "151200", '@', "151200", '-', "", "3910.00N", "07810.00W"));
  st.positIndex = 2;
  // Row 2 is hooked here, while row 1 is the tracked one. The jump must show row 1 as selected and
  // not bring the hooked row back to the status line.
  HookSelected(st);
  st.trackedRow = 1;
  st.positIndex = 1;
  st.rx.decodedPosit = StationAt("W3AAA", "151200", '@', "151200", '>', "", "3900.00N", "07600.00W");
  StorePosition(st, true);  // the view jumps east after W3AAA
  EXPECT_EQ(st.positIndex, 1);
  EXPECT_EQ(RowText(22).substr(0, 12), "Cursr@ W3AAA");
}

TEST_F(PlotTest, HookedStationRows) {
  AddStation(StationAt("W3AAA", "151200", '@', "151200", '>', "Mobile on I-95"));
  st.LatestList[1] = "W3AAA     151200 Hello from the road";
  st.latestCount = 1;
  st.positIndex = 1;
  HookSelected(st);
  EXPECT_EQ(RowText(22).substr(0, 16), "Hooked W3AAA    ");
  // The text after the prefix is the row from column 18 on. The beacon line below is cut from
  // LatestList at the same column, after finding the row for the same call.
  EXPECT_EQ(TrimRight(RowText(23)), "Pos:@151200/3900.00N/07800.00W>Mobile on I-95");
  EXPECT_EQ(TrimRight(RowText(24)), "Bcn:Hello from the road");
  EXPECT_EQ(Pixel(320 + 20, 175), 14);  // the hook circle
  Unhook(st);
  EXPECT_EQ(Pixel(320 + 20, 175), 0);
  EXPECT_EQ(RowText(25), Spaces(80));
  // ShowSelected works on positIndex, so it is set again after Unhook. The circle has the same
  // radius of 20 pixels as the hook circle but is green.
  st.positIndex = 1;
  ShowSelected(st);
  EXPECT_EQ(RowText(22).substr(0, 7), "Cursr@ ");
  EXPECT_EQ(Pixel(320 + 20, 175), 10);
}

namespace {

// A station label as the screen shows it: where it goes and what it says.
struct ShownLabel {
  int row, col;
  std::string text;
  bool intact = false;  // every cell on the screen holds its glyphs
};

// Reads the labels of `spots` off the screen's pixels: a label is intact when
// each of its cells shows exactly the glyphs a label printed alone there
// shows (pixels of the hook circle, colour 14, are passed over). Returns the
// lit label pixels (colour 15) in text rows 4 to 20 (below the view's
// read-out) that no intact label explains: what is left of a label partly
// overwritten by another.
int ReadLabels(const Screen& screen, std::vector<ShownLabel>& spots) {
  std::vector<bool> explained(static_cast<std::size_t>(640 * 350), false);
  for (ShownLabel& s : spots) {
    HeadlessPlatform alone;
    alone.screen.Locate(s.row, s.col);
    alone.screen.Print(s.text, PrintEnd::Semicolon);
    s.intact = true;
    for (int c = s.col; c < s.col + static_cast<int>(s.text.size()) && s.intact; ++c)
      for (int y = (s.row - 1) * 14; y < s.row * 14 && s.intact; ++y)
        for (int x = (c - 1) * 8; x < c * 8; ++x) {
          int shown = screen.Pixel(x, y);
          if (shown != 14 && shown != alone.screen.Pixel(x, y)) {
            s.intact = false;
            break;
          }
        }
    if (!s.intact) continue;
    for (int y = (s.row - 1) * 14; y < s.row * 14; ++y)
      for (int x = (s.col - 1) * 8; x < (s.col - 1 + static_cast<int>(s.text.size())) * 8; ++x)
        explained[static_cast<std::size_t>(y * 640 + x)] = true;
  }
  int residue = 0;
  for (int y = 3 * 14; y < 20 * 14; ++y)
    for (int x = 0; x < 640; ++x) residue += screen.Pixel(x, y) == 15 && !explained[static_cast<std::size_t>(y * 640 + x)];
  return residue;
}

}  // namespace

// A crowd of stations whose labels would run over each other: with today's
// formats a label that would overlap one placed before it is left out, the
// hooked station's first, then the newest; by the older rules every label is
// printed where it falls. Read off the pixels, not the text grid. The
// stations' symbol ("?" at range 8 or more) draws nothing, so every lit
// pixel is a label's.
TEST_F(PlotTest, CrowdedLabelsNeverOverlapAndTheHookedOneIsAlwaysDrawn) {
  st.map.label = false;
  st.PositList[0] = "N0CALL    151200 @151200/0000.00N/00000.00W-";  // the own station off the picture
  const float lat0 = 39.0f, lon0 = 78.0f;
  const float dLat = 14 / (st.mapView.pixelsPerDegree * st.mapView.yScale);  // one text row
  const float dLon = 0.8f * 16 / st.mapView.pixelsPerDegree / st.mapView.xFactor;  // under two columns
  auto place = [&](int i) {
    // Row 1 (the hooked station) at the centre, where the redraw finds it again.
    if (i == 1) return std::pair<float, float>{lat0, lon0};
    return std::pair<float, float>{lat0 + dLat * static_cast<float>(i % 7 - 3), lon0 + dLon * static_cast<float>(i / 7 - 5)};
  };
  // Kept apart only on a crowded map: today's formats with tables set
  // larger than the standard 80; a standard station draws as it always did.
  struct Mode {
    const char* name;
    bool modern;
    int stations;
    bool apart;
  } modes[] = {{"today's rules, larger tables", true, 1000, true},
               {"today's rules, standard tables", true, 80, false},
               {"older rules", false, 1000, false}};
  for (const Mode& mode : modes) {
    SCOPED_TRACE(mode.name);
    st.rx.modern = mode.modern;
    SizeStationTables(st, mode.stations);
    st.positCount = 0;
    std::vector<std::string> calls;
    for (int i = 1; i <= 70; ++i) {
      auto [lat, lon] = place(i);
      LatLonText t = FormatLatLon(lat, lon);
      // Heard minutes ago, the hooked station longest ago of all.
      std::string heard = i == 1 ? "150600" : "1511" + std::to_string(10 + i % 50);
      calls.push_back(i == 1 ? "HOOKED" : "W" + std::to_string(100 + i));
      AddStation(StationAt(calls.back(), heard, '!', "******", '?', "", t.lat, t.lon));
    }
    st.hooked = true;
    st.hookedRow = 1;
    View(lat0, lon0, 64);
    ASSERT_TRUE(st.hooked);
    ASSERT_EQ(st.hookedRow, 1);
    std::vector<ShownLabel> spots;
    for (int i = 1; i <= 70; ++i) {
      LoadPlotItem(st, i);
      float x = LonToX(st, st.map.plot.lon), y = LatToY(st, st.map.plot.lat);
      spots.push_back({RoundToInt(y / 14), RoundToInt(x / 8 + 3), calls[static_cast<std::size_t>(i - 1)]});
    }
    int residue = ReadLabels(st.io().screen, spots);
    int intact = 0;
    for (const ShownLabel& s : spots) intact += s.intact;
    if (!mode.apart) {
      // Printed where they fall, the labels run over each other.
      EXPECT_GT(residue, 0);
      continue;
    }
    EXPECT_EQ(residue, 0) << "a label drawn over another";

    EXPECT_TRUE(spots[0].intact) << "the hooked station's label";
    EXPECT_LT(intact, 70);  // the crowd did not fit
    EXPECT_GT(intact, 15);
    for (std::size_t a = 0; a < spots.size(); ++a)
      for (std::size_t b = a + 1; b < spots.size(); ++b) {
        if (!spots[a].intact || !spots[b].intact || spots[a].row != spots[b].row) continue;
        // One free column at least between two labels on a row.
        bool apart = spots[a].col + static_cast<int>(spots[a].text.size()) < spots[b].col ||
                     spots[b].col + static_cast<int>(spots[b].text.size()) < spots[a].col;
        EXPECT_TRUE(apart) << spots[a].text << " and " << spots[b].text;
      }
    // Of the others, the newest get their labels first: a station heard
    // later than every other whose label would overlap its own is drawn.
    auto minute = [](std::size_t spot) { return (spot + 1) % 50; };  // spots[k] is row k + 1
    for (std::size_t a = 1; a < spots.size(); ++a) {
      bool newestOfRow = true;
      for (std::size_t b = 1; b < spots.size(); ++b)
        if (spots[b].row == spots[a].row && b != a && spots[b].col <= spots[a].col + static_cast<int>(spots[a].text.size()) &&
            spots[a].col <= spots[b].col + static_cast<int>(spots[b].text.size()) &&
            (minute(b) > minute(a) || (minute(b) == minute(a) && b > a)))
          newestOfRow = false;
      if (newestOfRow && spots[a].row != spots[0].row) EXPECT_TRUE(spots[a].intact) << spots[a].text;
    }
  }
}

// A position sent with blanked digits is drawn with today's formats, on a
// map of larger tables, as the box its digits leave open, around the symbol,
// in the station's colour: ten minutes of arc for three blanked digits, a
// degree for four. By the older rules, and on standard tables, it is a
// point, drawn as a row without blanked digits is.
TEST_F(PlotTest, APositionWithBlankedDigitsIsDrawnAsItsBox) {
  auto draw = [this](int ambiguity) {
    st.positCount = 0;
    AddStation(StationAt("W3AAA", "151200", '!', "******", '-', "", "3900.00N", "07800.00W"));
    st.PositList[1].ambiguity = static_cast<std::uint8_t>(ambiguity);
    View(39, 78, 64);
    return st.io().screen.Pixels();
  };
  struct Case {
    int ambiguity;
    float minutes;  // the side of the box
  } cases[] = {{3, 10}, {4, 60}};
  SizeStationTables(st, 1000);  // the box belongs to a crowded map
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ambiguity);
    st.rx.modern = true;
    const std::vector<uint8_t> point = draw(0);
    draw(c.ambiguity);
    const float half = c.minutes / 120;
    const int x = Xs(78), y = Ys(39);
    const int left = RoundToInt(LonToX(st, 78 + half)), right = RoundToInt(LonToX(st, 78 - half));
    const int top = RoundToInt(LatToY(st, 39 + half)), bottom = RoundToInt(LatToY(st, 39 - half));
    ASSERT_GT(std::abs(left - x), 12);  // clear of the symbol
    // Its four sides at mid-side (the right one below the label's row), in
    // the colour of a station heard within the hour (15).
    EXPECT_EQ(Pixel(left, y), 15);
    EXPECT_EQ(Pixel(right, y + 9), 15);
    EXPECT_EQ(Pixel(x - 3, top), 15);
    EXPECT_EQ(Pixel(x - 3, bottom), 15);
    EXPECT_NE(st.io().screen.Pixels(), point);
    st.rx.modern = false;
    EXPECT_EQ(draw(c.ambiguity), draw(0));
    // Standard tables: a point, as by the older rules.
    st.rx.modern = true;
    SizeStationTables(st, 80);
    EXPECT_EQ(draw(c.ambiguity), draw(0));
    SizeStationTables(st, 1000);
  }
}

// A row just stored is read straight from its text, a redraw reads it from
// what it kept of the row: both give every field of the item alike, for
// rows of every kind, marked or not, with blanked digits kept beside the row
// or in its text.
TEST_F(PlotTest, AStoredRowReadsAsARedrawKeptIt) {
  struct Case {
    std::string row;
    bool marked;
    int ambiguity;
  };
  const Case cases[] = {
      {StationAt("W3CAR", "151150", 'z', "151130", '>', "045/030/Mobile"), false, 0},
      {StationAt("W3DF", "151130", '@', "151100", '\\', "000/000/090/005 DF"), true, 0},
      {StationAt("W3WX", "150800", '@', "150800", '_', "180/005g010t050"), false, 0},
      {StationAt("OBJECT", "151100", '*', "151100", 'o', "Big circle"), false, 2},
      {StationAt("KILLED", "151100", '-', "151100", 'o', "gone"), false, 0},
      {StationAt("W3UNT", "151200", '!', "******", '>', "%%%/010 x"), true, 0},
      {StationAt("W3AMB", "151200", '!', "151200", '-', "", "39  .  N", "078  .  W"), false, 0},
      {StationAt("W3UTC", "141900", 'Z', "142300", '#', "WIDE digi"), false, 3},
      {StationAt("W3NOPOS", "151200", '>', "151200", ' ', "status only", "        ", "         "), false, 0},
  };
  auto fields = [](const PlotItem& p) {
    return std::make_tuple(p.row, p.call, p.reportType, p.symbol, p.table, p.colour, p.reportAge, p.lat, p.lon,
                           p.course, p.speed, p.extraField1, p.extraField2, p.commentStart, p.comment, p.marked,
                           p.ambiguity, p.ambiguityAtCorner);
  };
  st.positCount = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    st.PositList[1] = c.row;
    st.PositList[1].marked = c.marked;
    st.PositList[1].ambiguity = static_cast<std::uint8_t>(c.ambiguity);
    st.map.plotRows.clear();
    LoadPlotItem(st, 1);
    const auto stored = fields(st.map.plot);
    EXPECT_TRUE(st.map.plotRows.empty() || !st.map.plotRows[1].read) << "a stored row is read without a memo";
    SelectMap(st);  // the redraw keeps what it read of every row
    ASSERT_TRUE(st.map.plotRows.size() > 1 && st.map.plotRows[1].read);
    LoadPlotItem(st, 0);
    LoadPlotItem(st, 1);
    EXPECT_EQ(fields(st.map.plot), stored);
  }
}
