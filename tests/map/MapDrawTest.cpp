/*
 * Draws small fixture maps on a headless screen and checks the picture by the colour numbers of
 * single pixels and by the text of its rows. A test puts the maps in place, sets the switches and
 * calls View, which draws; a switch changed later shows only after another View. Grid squares,
 * range rings and map borders are then laid over that view. Longitudes count positive to the west,
 * so a larger one lies further left. On the 350-line screen the centre is pixel 320,175 and a text
 * cell is 8 by 14 pixels.
 */
#include "map/MapDraw.h"

#include <cstring>

#include "MapFixture.h"

using namespace zolt;
using namespace zolt::maptest;

namespace {
using MapDrawTest = MapFixture;

// X and Y use the station's current projection, so call them after View; results from an earlier
// view point to the wrong pixels.
int X(Station& st, float lon) { return RoundToInt(LonToX(st, lon)); }
int Y(Station& st, float lat) { return RoundToInt(LatToY(st, lat)); }
}  // namespace

TEST_F(MapDrawTest, LinesTakeTheColourOfTheirFeature) {
  PutAllFixtureMaps();
  View(39, 79, 64);
  EXPECT_EQ(Pixel(400, 175), 11);                       // water east of the centre
  EXPECT_EQ(Pixel(320, 250), 6);                        // border south of it
  EXPECT_EQ(Pixel(X(st, 78.45f), Y(st, 38.5f)), 12);    // road
  EXPECT_EQ(Pixel(X(st, 79.5f), 175), 0);               // nothing west of the start
}

// The row lists the letters of the features that are off. With the switch for all of them off it
// shows A alone, and the border line goes too although its own switch was not touched.
TEST_F(MapDrawTest, FeatureSwitchesHideTheirLinesAndAreListed) {
  PutAllFixtureMaps();
  st.map.road = false;
  st.map.water = false;
  View(39, 79, 64);
  EXPECT_EQ(Pixel(400, 175), 0);
  EXPECT_EQ(Pixel(X(st, 78.45f), Y(st, 38.5f)), 0);
  EXPECT_EQ(Pixel(320, 250), 6);
  EXPECT_EQ(RowText(1).substr(17, 22), " Features OFF = R W   ");
  EXPECT_EQ(Pixel(384, 5), 14);
  st.map.road = st.map.water = true;
  st.map.all = false;
  View(39, 79, 64);
  EXPECT_EQ(Pixel(320, 250), 0);  // All off: no map lines at all
  EXPECT_EQ(RowText(1).substr(17, 20), " Features OFF = A   ");
}

TEST_F(MapDrawTest, EveryFeatureOnShowsNoFeaturesLine) {
  PutAllFixtureMaps();
  View(39, 79, 64);
  EXPECT_EQ(RowText(1).find("Features"), std::string::npos);
  EXPECT_NE(Pixel(384, 5), 14);
}

// Bright colours drop by 8: water goes from 11 to 3 and roads from 12 to 4. The border display
// darkens water in the same way with dim off.
TEST_F(MapDrawTest, DimAndTheBorderDisplayDarkenBrightColours) {
  PutAllFixtureMaps();
  st.map.dim = true;
  View(39, 79, 64);
  EXPECT_EQ(Pixel(400, 175), 3);
  EXPECT_EQ(Pixel(X(st, 78.45f), Y(st, 38.5f)), 4);
  EXPECT_EQ(Pixel(320, 250), 6);  // 8 and below keep their colour
  st.map.dim = false;
  st.map.bordersShown = true;
  View(39, 79, 64);
  EXPECT_EQ(Pixel(400, 175), 3);
}

TEST_F(MapDrawTest, ZoomedInBeyondTheMapsResolutionOnlyLabelsRemain) {
  PutAllFixtureMaps();
  // The fixture map has 100 units to a degree, so its lines stop below range 3.2: they are drawn
  // at 4 and gone at 2.
  View(39, 78.9f, 4);  // 4 >= 320 / 100: lines drawn
  EXPECT_EQ(Pixel(320, 175), 11);
  View(39, 78.9f, 2);
  EXPECT_EQ(Pixel(320, 175), 0);
  // The label is nine characters long, hence the 9 in the column formula. At range 2 a degree of
  // longitude is about 5329 pixels here, so the point lies 107 pixels left of centre at x 213. 213
  // / 8 - 9 rounds to column 18, and the text fills columns 18 to 26, just short of the point.
  View(39, 79.48f, 2);
  // "Far, Away" (max range 8) ends at its point, 39N 79.5W.
  int row = RoundToInt(LatToY(st, 39) / 14), col = RoundToInt(LonToX(st, 79.5f) / 8 - 9);
  EXPECT_EQ(RowText(row).substr(static_cast<std::size_t>(col - 1), 9), "Far, Away");
}

TEST_F(MapDrawTest, LabelsObeyTheirRangeAndTheScreenEdges) {
  PutAllFixtureMaps();
  View(39, 77.5f, 64);
  int row = RoundToInt(LatToY(st, 39.29f) / 14), col = RoundToInt(LonToX(st, 76.61f) / 8 - 9);
  EXPECT_EQ(RowText(row).substr(static_cast<std::size_t>(col - 1), 9), "Baltimore");
  EXPECT_EQ(st.io().screen.TextDump().find("Far, Away"), std::string::npos);  // beyond its range
  // About 166.5 pixels to a degree put Baltimore at x 68, and 68 / 8 - 9 rounds to column 0. The
  // label is dropped whole, not cut at the edge.
  View(39, 75.1f, 64);  // Baltimore would start left of column 1
  EXPECT_EQ(st.io().screen.TextDump().find("Baltimore"), std::string::npos);
  View(39, 77.5f, 512);  // beyond 256
  EXPECT_EQ(st.io().screen.TextDump().find("Baltimore"), std::string::npos);
  st.map.label = false;
  View(39, 77.5f, 64);
  EXPECT_EQ(st.io().screen.TextDump().find("Baltimore"), std::string::npos);
}

TEST_F(MapDrawTest, BottomRowCarriesScaleLineAndTrackMemory) {
  PutAllFixtureMaps();
  st.map.trackCount = 41;
  View(39, 77.5f, 64);
  // The blanks after the arrow take up the difference in the number's length, so the closing bar
  // stays in the same column for 64 and for .125.
  EXPECT_EQ(RowText(25).substr(15, 25), "|<-- 64 Statute Mi -->  |");
  EXPECT_EQ(RowText(25).substr(53, 25), "Track Memory is 20 % full");
  EXPECT_EQ(Pixel(200, 348), 14);
  EXPECT_EQ(Pixel(200, 349), 14);
  View(39, 77.5f, 0.125f);
  EXPECT_EQ(RowText(25).substr(15, 25), "|<-- .125 Statute Mi -->|");
}

TEST_F(MapDrawTest, MapsOfSimilarSizeGetACentreCross) {
  PutAllFixtureMaps();
  // The view's 64 doubled is 128, which takes in 120. At range 8 the map is 15 times as large and
  // gets no cross.
  View(38.5f, 77, 64);  // Maryland (120) is within a factor of two
  int x = X(st, 76.5f), y = Y(st, 38.5f);
  EXPECT_EQ(Pixel(x + 3, y), 14);
  EXPECT_EQ(Pixel(x, y - 3), 14);
  View(38.5f, 77, 8);
  // The new range changes the scale, so the cross's place has to be worked out again.
  x = X(st, 76.5f);
  y = Y(st, 38.5f);
  EXPECT_NE(Pixel(x + 3, y), 14);
}

TEST_F(MapDrawTest, FirstRunHintsAndDefaultMapNotice) {
  PutAllFixtureMaps();
  st.firstRun = true;
  st.rx.modern = false;
  View(39, 77.5f, 64);
  EXPECT_EQ(RowText(3).substr(50, 29), "Move cursor to your  QTH with");
  EXPECT_EQ(RowText(21).substr(66, 13), "map  boarders");
  st.rx.modern = true;  // today's spelling
  View(39, 77.5f, 64);
  EXPECT_EQ(RowText(21).substr(66, 13), " map borders ");
  // Nothing is redrawn here: row 25 still comes from the modern view above, and the switch only
  // affects the notice that follows.
  st.rx.modern = false;
  EXPECT_EQ(RowText(25).substr(0, 24), "*****  Hit H for Help...");
  ShowDefaultMapNotice(st);
  EXPECT_EQ(RowText(23).substr(0, 79), "** MAP is defaulted to Lat/Long/Rng given on 1st 3 lines of MAPLIST.zol file **");
  EXPECT_EQ(RowText(24).substr(0, 79), "** Non-US stations should use text editor to center this map on your country **");
}

TEST_F(MapDrawTest, GridSquaresAndTheCursorLocator) {
  PutAllFixtureMaps();
  View(38.5f, 76.25f, 64);
  ShowGridSquares(st);
  // Counted from 180 W, 76.25 W is 103.75: 5 fields of 20 (F), 1 square of 2, and 1.75 x 12 = 21
  // (v). Counted from the south pole, 38.5 N is 128.5: 12 fields of 10 (M), square 8, and 0.5 x 24
  // = 12 (m).
  EXPECT_EQ(RowText(4).substr(0, 15), " Grid-SQ FM18vm");
  EXPECT_EQ(Pixel(X(st, 76), 100), 1);
  EXPECT_EQ(Pixel(X(st, 78), 300), 1);
  EXPECT_EQ(Pixel(500, Y(st, 38)), 1);
  EXPECT_EQ(Pixel(126, 50), 10);
  View(38.5f, 76.25f, 1024);  // fields of 10 by 20 degrees
  ShowGridSquares(st);
  EXPECT_EQ(Pixel(X(st, 80), 100), 1);
  EXPECT_EQ(Pixel(X(st, 78), 100), 0);
}

// 180 W and 180 E are the same meridian, so both give A, 0 and a for longitude. A latitude of 90
// would need a nineteenth field, so it is held in the topmost subsquare, R9x.
TEST_F(MapDrawTest, LocatorCases) {
  struct Case { float lat, lon; const char* grid; };
  const Case cases[] = {
      {38.5f, 76, "FM28am"},     // 76 W exactly: subsquare a; 38.5 N: square 8, field M
      {51.5f, 0.1f, "IO91wm"},   // London
      {-33.9f, -151.2f, "QF56oc"},  // Sydney
      {-90, 180, "AA00aa"},
      {90, -180, "AR09ax"},      // the north pole is held inside the grid
  };
  for (const Case& c : cases) EXPECT_EQ(GridLocator(c.lat, c.lon), c.grid) << c.lat << " " << c.lon;
}

TEST_F(MapDrawTest, RangeRingsWithBearingAndDistance) {
  PutAllFixtureMaps();
  View(38.5f, 76.25f, 64);
  ShowRangeRings(st);
  EXPECT_EQ(RowText(4).substr(0, 14), " B/R 000 0 mi ");
  EXPECT_EQ(Pixel(320 + 196, 175), 7);
  EXPECT_EQ(Pixel(320 + 98, 175), 7);
  struct Case { float dLat, dLon; const char* text; };
  // Dividing a longitude step by the cosine of the centre latitude makes it as long on the ground
  // as the same step in latitude, so one unit reads 73 miles in all four directions. East is the
  // negative step. For the slanted cases atan(0.5) is 26.57 degrees and the readout says 026: the
  // bearing is cut, not rounded.
  float c = st.mapView.cosCentreLat;
  const Case cases[] = {
      {1, 0, " B/R 000 73 mi"},
      {-1, 0, " B/R 180 73 mi"},
      {0, -1 / c, " B/R 090 73 mi"},  // east
      {0, 1 / c, " B/R 270 73 mi"},   // west
      {1, -0.5f / c, " B/R 026 81 mi"},
      {-1, 0.5f / c, " B/R 206 81 mi"},
  };
  for (const Case& k : cases) {
    st.mapView.cursorLat = st.mapView.centreLat + k.dLat;
    st.mapView.cursorLon = st.mapView.centreLon + k.dLon;
    ShowRangeRings(st);
    // The blank added to the expected text makes sure the number ends there.
    EXPECT_EQ(RowText(4).substr(0, std::strlen(k.text) + 1), std::string(k.text) + " ");
  }
}

TEST_F(MapDrawTest, TheTwoHundredLineScreen) {
  ASSERT_TRUE(st.io().screen.SetMode(ScreenMode::Cga200x16));
  // Must come before the maps are put in place, as their y values are scaled when stored.
  SetDisplayConstantsForScreen(st);
  EXPECT_FLOAT_EQ(st.mapView.yScale, 0.5f);
  EXPECT_FLOAT_EQ(st.mapView.rowScale, 0.571429f);
  EXPECT_FLOAT_EQ(st.mapView.yCentre, 100);
  PutAllFixtureMaps();  // stored with y halved
  View(39, 79, 64);
  EXPECT_EQ(Pixel(400, 100), 11);
  EXPECT_EQ(Pixel(320, 150), 6);   // 156 lines south on 350 lines, 78 here
  EXPECT_EQ(Pixel(320, 185), 0);
  EXPECT_EQ(Pixel(200, 199), 14);  // the scale bar at 348 x rowScale
  EXPECT_EQ(RowText(25).substr(15, 25), "|<-- 64 Statute Mi -->  |");
  EXPECT_EQ(RowText(1).substr(0, 16), " Rng  64 Miles  ");
  EXPECT_EQ(Pixel(126, 10), 12);  // corner frame down to 3 rows of 8 lines
}

TEST_F(MapDrawTest, BordersOfListedMapsAboveTheThreshold) {
  PutAllFixtureMaps();
  View(38.5f, 76.5f, 256);
  ToggleMapBorders(st);  // alt-M: threshold falls to half the view range, 128
  EXPECT_TRUE(st.map.bordersShown);
  EXPECT_FLOAT_EQ(st.map.borderThreshold, 128);
  EXPECT_EQ(TrimRight(RowText(24)), " Showing BORDERS of all MAPS in  MAPLIST.MAP file with ranges greater than 128");
  EXPECT_EQ(RowText(25), " Use SPACE BAR to cancel.  Use F3 to see smaller maps and F4 to see larger maps.");
  // A map's range is in sixtieths of a degree, so 120 reaches 2 degrees from its centre. At view
  // range 256 that is about 78 lines up and down and 98 pixels to each side. The view is centred
  // on Maryland's own centre, so its box is symmetrical about 320,175.
  float hy = 120 * st.mapView.pixelsPerDegree / 60, hx = hy / 400 * 640 * st.mapView.cosCentreLat;
  EXPECT_NE(Pixel(RoundToInt(320 + hx), 175), 12);  // Maryland (120) is not above 128
  ShowSmallerBorders(st);  // F3
  EXPECT_FLOAT_EQ(st.map.borderThreshold, 64);
  EXPECT_EQ(Pixel(RoundToInt(320 + hx), 175), 12);  // over 64: light red
  EXPECT_EQ(Pixel(RoundToInt(320 - hx), 175), 12);
  // The name goes by the box's lower right corner: (175 + 78) / 14 gives row 18 and (320 + 98) / 8
  // - 12 gives column 40.
  int row = RoundToInt((175 + hy) / 14), col = RoundToInt((320 + hx) / 8 - 12);
  EXPECT_EQ(RowText(row).substr(static_cast<std::size_t>(col - 1), 6), "MD.MAP");
  EXPECT_EQ(Pixel(0, 23 * 14 + 5), 14);
  // Raising the threshold has to clear Maryland's box from the screen, so the map is drawn afresh
  // and not just overlaid.
  ShowLargerBorders(st);  // F4: redrawn with the borders of maps over 128
  EXPECT_FLOAT_EQ(st.map.borderThreshold, 128);
  EXPECT_NE(Pixel(RoundToInt(320 + hx), 175), 12);
  ToggleMapBorders(st);  // off: the map alone again
  EXPECT_FALSE(st.map.bordersShown);
  EXPECT_EQ(RowText(24).find("BORDERS"), std::string::npos);
}
