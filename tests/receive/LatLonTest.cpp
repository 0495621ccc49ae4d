/*
 * Checks both directions between degrees and the fixed-width text of a position row. West
 * longitudes are positive, so -76.25 is east. FormatLatLon has to fill its 8 and 9 characters even
 * for wild values, since RowLatLon finds the fields by column.
 */
#include "core/LatLon.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace zolt;

TEST(FormatLatLon, CutsTheMinutesToFiveCharacters) {
  struct Case { float lat, lon; const char* latText; const char* lonText; };
  const Case cases[] = {
      {-38.0f, 76.25f, "3800.00S", "07615   W"},
      {38.5f, -0.75f, "3830   N", "00045   E"},
      {0.5f / 60, 1.0f / 60 * 0.5f, "0000.5 N", "00000.5 W"},
      {12.25f, 100.0f + 59.999f / 60, "1215   N", "10059.99W"},
  };
  for (const Case& c : cases) {
    LatLonText t = FormatLatLon(c.lat, c.lon);
    EXPECT_EQ(t.lat, c.latText) << c.lat;
    EXPECT_EQ(t.lon, c.lonText) << c.lon;
  }
  EXPECT_EQ(FormatLatLon(0.05f / 60, 0).lat, "0000.05N");
  // The minutes are cut, not rounded: 30.129 gives 30.12.
  EXPECT_EQ(FormatLatLon(38 + 30.129f / 60, 0).lat.substr(2, 5), "30.12");
  EXPECT_EQ(FormatLatLon(1e9f, -1e9f).lat.size(), 8u);
  EXPECT_EQ(FormatLatLon(NAN, 0).lon.size(), 9u);
}

TEST(RowLatLon, ReadsTheRowColumns) {
  std::string row = "W3XYZ     221530 @221530/3830.00N/07615.00E>";
  float lat = 0, lon = 0;
  RowLatLon(row, lat, lon);
  EXPECT_FLOAT_EQ(lat, 38.5f);
  EXPECT_FLOAT_EQ(lon, -76.25f);
  std::string bad = "W3XYZ     221530 @221530/3830.00X/07615.00W>";
  // A value that is not in the row shows whether lat was left alone; the longitude is still read.
  // A row that is too short gives 0 instead.
  lat = 7;
  RowLatLon(bad, lat, lon);
  EXPECT_FLOAT_EQ(lat, 7);  // no hemisphere: the caller's value stays
  EXPECT_FLOAT_EQ(lon, 76.25f);
  RowLatLon("short", lat, lon);
  EXPECT_FLOAT_EQ(lon, 0);
}

// Number texts with exponents fit the fields but point far off the globe:
// such a row has no position, and formatting a wild value never overflows.
TEST(RowLatLon, AReadingOffTheGlobeIsNoPosition) {
  const char* rows[] = {
      "W3XYZ-9   151200 @151200/3859.11N/07629.e50W>",
      "W3XYZ-9   151200 @151200/3859.11N/0769e10 E>",
      "W3XYZ-9   151200 @151200/381E+30N/07629.50W>",
      "W3XYZ-9   151200 @151200/9100.00S/07629.50W>",
      "W3XYZ-9   151200 @151200/3859.11N/18100.00W>",
  };
  for (const char* row : rows) {
    // Starting at 1 shows that both are set to 0, even where one half is valid, as the latitude in
    // the last row is.
    float lat = 1, lon = 1;
    RowLatLon(row, lat, lon);
    EXPECT_EQ(lat, 0) << row;
    EXPECT_EQ(lon, 0) << row;
  }
  float lat = 0, lon = 0;
  RowLatLon("W3XYZ-9   151200 @151200/9000.00S/18000.00E>", lat, lon);  // the edges are places
  EXPECT_FLOAT_EQ(lat, -90);
  EXPECT_FLOAT_EQ(lon, -180);
  // Degrees are held at 99 and 999 and minutes at 59.99, the most that fits the columns.
  LatLonText wild = FormatLatLon(4.8e9f, -3e38f);
  EXPECT_EQ(wild.lat, "9959.99N");
  EXPECT_EQ(wild.lon, "99959.99E");
}
