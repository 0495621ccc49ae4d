/*
 * Checks how a map view is chosen, moved, zoomed and read out, by driving the view functions on a
 * headless station and then reading back its state, text rows and pixels. A case usually fills the
 * map slots from the fixture and calls View, which sets centre, cursor and range together and runs
 * SelectMap, so map choice and drawing are done before the step under test. Longitudes count west
 * as positive throughout, so a move east lowers them. Map indexes follow the fixture list: 1 the
 * world, 2 the USA, 3 Maryland.
 */
#include "map/MapView.h"

#include "map/OnScreenHelp.h"
#include "map/Selection.h"
#include "MapFixture.h"

using namespace zolt;
using namespace zolt::maptest;

namespace {
using MapViewTest = MapFixture;
}

// Range 64 gives 10000 / 64 = 156.25 pixels per degree. The x factor shrinks with the cosine of
// the centre latitude, so it has to be worked out anew when the centre moves north or south.
TEST_F(MapViewTest, ProjectionPutsTheCentreInTheMiddleAndEastToTheRight) {
  PutAllFixtureMaps();
  View(39, 79, 64);
  EXPECT_FLOAT_EQ(LonToX(st, 79), 320);
  EXPECT_FLOAT_EQ(LatToY(st, 39), 175);
  EXPECT_GT(LonToX(st, 78), 320);  // west positive: 78W lies east
  EXPECT_LT(LatToY(st, 40), 175);
  EXPECT_FLOAT_EQ(st.mapView.pixelsPerDegree, 10000.0f / 64);
  EXPECT_NEAR(st.mapView.xFactor, 1.37143 * std::cos(39 / 57.296), 1e-5);
}

// A map is chosen only while the view's range is strictly below the map's own: Maryland is listed
// at 120, so 119 selects it and 120 falls back to the USA. The previous index names the next
// larger covering map, or 1 when there is none.
TEST_F(MapViewTest, SelectMapPicksTheMostDetailedCoveringMap) {
  PutAllFixtureMaps();
  struct Case { float lat, lon, range; int map, previous; };
  const Case cases[] = {
      {38.5f, 76.5f, 64, 3, 2},   // Maryland covers it
      {38.5f, 76.5f, 120, 2, 1},  // as large as Maryland: not selected
      {38.5f, 76.5f, 119, 3, 2},
      {39, 97, 1024, 2, 1},       // the USA
      {-30, -140, 512, 1, 1},     // nothing but the world
      {0, 0, 16384, 1, 1},        // nothing covers it: entry 1
  };
  for (const Case& c : cases) {
    // The rows share one station, so this keeps the previous index of one row from leaking into
    // the next.
    st.mapView.previousMapIndex = 1;
    View(c.lat, c.lon, c.range);
    EXPECT_EQ(st.mapView.mapIndex, c.map) << c.lat << " " << c.lon << " " << c.range;
    EXPECT_EQ(st.mapView.previousMapIndex, c.previous) << c.range;
    EXPECT_EQ(ScreenName(st.CurrentScreen), "MAP");
  }
}

// The starred entry takes no index, which makes Maryland 3 although it is the fourth map line. The
// listed range of 100 is lowered to 64 for the first view but kept whole in listRange, which
// GoListDefault returns to.
TEST_F(MapViewTest, TheListSkipsStarredEntriesAndStartsAtAPowerOfTwo) {
  LoadList();
  EXPECT_EQ(st.map.mapCount, 3);
  EXPECT_EQ(st.map.MapList[3].name, "MD.MAP");
  EXPECT_FLOAT_EQ(st.mapView.range, 64);  // 100 on line 3
  EXPECT_FLOAT_EQ(st.mapView.listRange, 100);
  EXPECT_FLOAT_EQ(st.mapView.centreLat, 38.5f);
  EXPECT_FLOAT_EQ(st.mapView.cursorLon, 76.25f);
}

TEST_F(MapViewTest, ZoomIsHeldBetweenAnEighthAnd8192) {
  PutAllFixtureMaps();
  View(38.5f, 76.5f, 8192);
  Zoom(st, 2);
  EXPECT_FLOAT_EQ(st.mapView.range, 8192);
  View(38.5f, 76.5f, 0.125f);
  Zoom(st, 0.5f);
  EXPECT_FLOAT_EQ(st.mapView.range, 0.125f);
  EXPECT_EQ(st.mapView.mapIndex, 3);
}

// Zoom multiplies the range by its factor and takes the cursor as the new centre, so the longitude
// is saved before the call to compare with the centre after it.
TEST_F(MapViewTest, ZoomRecentresOnTheCursor) {
  PutAllFixtureMaps();
  View(38.5f, 76.5f, 64);
  MoveCursor(st, -1, 0, 20);  // 20 pixels east
  float lon = st.mapView.cursorLon;
  EXPECT_NEAR(lon, 76.5f - 20 / st.mapView.cursorStep, 1e-4);
  Zoom(st, 0.5f);
  EXPECT_FLOAT_EQ(st.mapView.centreLon, lon);
  EXPECT_FLOAT_EQ(st.mapView.range, 32);
  Zoom(st, 1);  // Home: re-centre only
  EXPECT_FLOAT_EQ(st.mapView.range, 32);
}

TEST_F(MapViewTest, ReadOutShowsRangeAndCursor) {
  PutAllFixtureMaps();
  View(38.5f, 76.25f, 64);
  EXPECT_EQ(RowText(1).substr(0, 16), " Rng  64 Miles  ");
  EXPECT_EQ(RowText(2).substr(0, 16), " Lat  38 30   N ");
  EXPECT_EQ(RowText(3).substr(0, 16), " Lon 076 15   W ");
  EXPECT_EQ(st.mapView.cursorText, "/3830   N/07615   W");
  EXPECT_EQ(Pixel(126, 20), 12);  // the corner frame
  EXPECT_EQ(Pixel(RoundToInt(st.mapView.cursorX) + 4, RoundToInt(st.mapView.cursorY)), 14);
}

TEST_F(MapViewTest, HeldArrowMovesTheCircleAndDelaysTheText) {
  PutAllFixtureMaps();
  View(38.5f, 76.25f, 64);
  float x = st.mapView.cursorX;
  // The fixture's key time of -100 makes a key press look like a fresh one; setting it to the
  // present makes the next moves count as a held key.
  st.mapView.lastKeyTime = SecondsSinceMidnight(st);
  MoveCursor(st, -1, 0, 5);
  MoveCursor(st, -1, 0, 5);
  EXPECT_NEAR(st.mapView.cursorX, x + 10 * st.mapView.xFactor / st.mapView.yScale, 0.01);
  EXPECT_TRUE(st.mapView.readoutPending);
  EXPECT_EQ(RowText(3).substr(0, 16), " Lon 076 15   W ");
  // The headless clock moves only when told to, so the pending text can't appear before this step.
  hp.Advance(0.2);
  UpdateCursor(st);
  EXPECT_FALSE(st.mapView.readoutPending);
  EXPECT_NE(RowText(3).substr(0, 16), " Lon 076 15   W ");
}

// Home and the list default each choose their map anew: range 512 at 39N 97W needs the USA, range
// 100 at the list's centre still fits Maryland's 120. Swapping then exchanges the current and
// previous indexes.
TEST_F(MapViewTest, StoredViewsAndTheMapUnderneath) {
  PutAllFixtureMaps();
  st.mapView.homeLat = 39;
  st.mapView.homeLon = 97;
  st.mapView.homeRange = 512;
  View(38.5f, 76.5f, 16);
  GoHome(st);
  EXPECT_FLOAT_EQ(st.mapView.centreLon, 97);
  EXPECT_EQ(st.mapView.mapIndex, 2);
  GoListDefault(st);
  EXPECT_FLOAT_EQ(st.mapView.range, 100);
  EXPECT_FLOAT_EQ(st.mapView.centreLat, 38.5f);
  EXPECT_EQ(st.mapView.mapIndex, 3);
  // Set only now, so that the swap alone can be what clears it.
  st.map.filterOn = true;
  SwapToPreviousMap(st);
  EXPECT_EQ(st.mapView.mapIndex, 2);
  EXPECT_EQ(st.mapView.previousMapIndex, 3);
  EXPECT_FALSE(st.map.filterOn);
}

// helpLine is the entry shown in the top row, and 0 means the help is hidden. Paging on from 76
// would give 79, past the last entry, so it wraps to 1; paging back from 1 would give -2, so it
// goes to 76, whose page holds 76 to 78.
TEST_F(MapViewTest, CornerHelpScrollsByThreeAndWraps) {
  PutAllFixtureMaps();
  View(38.5f, 76.5f, 64);
  st.mapView.helpLine = 1;
  ShowHelpLines(st);
  EXPECT_EQ(RowText(1).substr(0, 16), "ON  SCREEN  HELP");
  EXPECT_EQ(RowText(3).substr(0, 16), "to cycle through");
  CursorUpDown(st, -1);
  EXPECT_EQ(st.mapView.helpLine, 4);
  EXPECT_EQ(RowText(1).substr(0, 16), " A All Beacons  ");
  st.mapView.helpLine = 76;
  CursorUpDown(st, -1);  // past 78: back to the first entry
  EXPECT_EQ(st.mapView.helpLine, 1);
  CursorUpDown(st, 1);   // before the first: the last page
  EXPECT_EQ(st.mapView.helpLine, 76);
  EXPECT_EQ(RowText(1).substr(0, 16), "shftF5 ScrnSavr ");
  st.mapView.helpLine = 0;
  float lat = st.mapView.cursorLat;
  CursorUpDown(st, 1);  // help hidden: the cursor moves
  EXPECT_GT(st.mapView.cursorLat, lat);
  EXPECT_EQ(HelpLineText(78), Spaces(16));
  EXPECT_EQ(HelpLineText(22), " G Grid Sq2uare ");
}

// Row 0, the own station, takes part in the cycle, so two added stations make three stops: 0, 1, 2
// and back to 0.
TEST_F(MapViewTest, PlusAndMinusWrapThroughTheStations) {
  PutAllFixtureMaps();
  View(38.5f, 76.25f, 64);
  AddStation("W3AAA     151200 @151100/3831.00N/07616.00W>");
  AddStation("W3BBB     151200 @151100/0000.00N/00000.00W>");
  StepToNextStation(st, 1);
  EXPECT_EQ(st.positIndex, 1);
  EXPECT_FALSE(st.hooked);
  EXPECT_EQ(RowText(22).substr(0, 16), "Cursr@ W3AAA    ");
  EXPECT_NEAR(st.mapView.cursorLat, 38 + 31 / 60.0, 1e-4);
  // An all-zero position gives a message instead of a cursor move, yet the index still advances;
  // otherwise the next step could not wrap to 0.
  StepToNextStation(st, 1);
  EXPECT_EQ(RowText(25).substr(0, 63), " *** Next station, W3BBB    has invalid position report.   *** ");
  StepToNextStation(st, 1);
  EXPECT_EQ(st.positIndex, 0);
  StepToNextStation(st, -1);
  EXPECT_EQ(st.positIndex, 2);
}

TEST_F(MapViewTest, EnterHooksTheStationUnderTheCursorOrFindsNothing) {
  PutAllFixtureMaps();
  View(38.5f, 76.25f, 64);
  AddStation("W3AAA     151200 @151100/3835.00N/07615.00W>");
  // The reach is 0.0512 degrees here. W3AAA lies 0.02 away, the own station at 38.5N about 0.103,
  // so only W3AAA can be found.
  st.mapView.cursorLat = 38.5f + 5.0f / 60 + 0.02f;  // inside 0.0008 x 64 degrees
  FindStationAtCursor(st);
  EXPECT_EQ(st.positIndex, 1);
  EXPECT_TRUE(st.hooked);
  EXPECT_EQ(st.hookedRow, 1);
  EXPECT_EQ(RowText(22).substr(0, 16), "Hooked W3AAA    ");
  EXPECT_EQ(RowText(25).substr(0, 20), "***|  Move cursor th");
  st.mapView.cursorLat = 30;
  FindStationAtCursor(st);
  EXPECT_EQ(st.positIndex, 0);
  EXPECT_FALSE(st.hooked);
  EXPECT_EQ(RowText(22).substr(0, 16), "Nothing found...");
  EXPECT_EQ(RowText(25), Spaces(80));
}

TEST_F(MapViewTest, AFollowedStationPullsTheViewOnlyWhenFarOut) {
  st.mapView.range = 75;
  st.mapView.cosCentreLat = 0.5f;
  st.trackedRow = 3;
  st.positIndex = 3;
  struct Case { float dLat, dLon, outLat, outLon; };
  const Case cases[] = {
      {0, 1.5f, 0, 0},        // within b = 2
      {0, 2.5f, 0, 1.6f},     // beyond b: 80 % of b on the other side
      {0, -2.5f, 0, -1.6f},
      {0.8f, 0, 0.56f, 0},    // beyond c = 0.7
      {-0.8f, 0, -0.56f, 0},
      {0.6f, 1, 0, 0},
  };
  for (const Case& c : cases) {
    float dLat = c.dLat, dLon = c.dLon;
    FollowTrackedStation(st, dLat, dLon);
    EXPECT_NEAR(dLat, c.outLat, 1e-5) << c.dLat << " " << c.dLon;
    EXPECT_NEAR(dLon, c.outLon, 1e-5) << c.dLat << " " << c.dLon;
  }
  // Five degrees is beyond both limits, so only the row mismatch can bring the zeros.
  st.positIndex = 2;  // another row moved: the view stays
  float dLat = 5, dLon = 5;
  FollowTrackedStation(st, dLat, dLon);
  EXPECT_EQ(dLat, 0);
  EXPECT_EQ(dLon, 0);
}

// Only the list is read and no slot is filled. View is avoided because it calls SelectMap itself,
// and the exception has to come from inside the check.
TEST_F(MapViewTest, NoMapEverLoadedEndsTheProgram) {
  LoadList();  // the files are not there
  st.mapView.range = 64;
  EXPECT_THROW(SelectMap(st), ProgramEnd);
  EXPECT_NE(st.io().screen.TextDump().find("Can't find MAPS!"), std::string::npos);
}
