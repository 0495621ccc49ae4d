#pragma once
// A headless station with hand-made maps put straight into the list and the
// slots, so the drawing can be tested without files.
#include <gtest/gtest.h>

#include <cmath>

#include <string>
#include <vector>

#include "core/Facade.h"
#include "core/Tables.h"
#include "map/MapDraw.h"
#include "map/MapFiles.h"
#include "map/MapView.h"
#include "platform/Headless.h"

namespace zolt::maptest {

// A world map, a country map and a small state map, largest first.
inline const char* FIXTURE_LIST =
    "38.5\n76.25\n100\n0 rest\nignored line\n* BEGIN *\n"
    "WORLD.MAP, 0, 0, 10800\n"
    "USA.MAP, 39, 97, 1800\n"
    "*OFF.MAP, 39, 76, 60\n"
    "MD.MAP, 38.5, 76.5, 120\n";

// Origin 40N 80W, 100 units per degree: unit (100, 100) is 39N 79W.
inline const char* FIXTURE_MAP =
    "40\n80\n100\n0\n0\n0\n0\nhead line\n"
    "0 0 11\n100 100 200 100\n"   // water: a line east from 39N 79W
    "0 0 6\n100 100 100 200\n"    // border: a line south
    "0 0 12\n150 150 160 150\n"   // road: a short line at 38.5N 78.5W
    "0 -1 0\n"
    "Baltimore, 39.29, 76.61, 256\n"
    "\"Far, Away\", 39.0, 79.5, 8\n";

struct MapFixture : ::testing::Test {
  HeadlessPlatform hp;
  Station st{hp};

  void SetUp() override {
    hp.SetClock(6, 15, 2024, 12, 0, 0);
    UpdateDtg(st);
    SetDisplayConstantsForScreen(st);
    st.PositList[0] = "N0CALL    151200 @151200/3830.00N/07615.00W-Own station";
    st.LatestList[0] = "N0CALL    151200 @151200/ZOLT 4.03 on line.";
    st.tncType = "TNC";
    st.mapView.lastKeyTime = -100;
  }

  void LoadList(const char* text = FIXTURE_LIST) {
    MapReadReport r = ParseMapList(SplitLines(text), st.map, st.mapView);
    ASSERT_TRUE(r.clean()) << MapReadNoticeText("list", r);
    st.map.mapListRead = true;
  }
  // Puts a map into the next slot as if it had been read from its file.
  void PutMap(const std::string& name, const char* text = FIXTURE_MAP) {
    MapSlot& slot = st.map.slots[static_cast<std::size_t>(st.map.nextSlot)];
    MapReadReport r = ParseMapFile(SplitLines(text), st.mapView.yScale, slot);
    ASSERT_TRUE(r.clean()) << MapReadNoticeText(name, r);
    slot.loadedName = name;
    st.map.currentSlot = st.map.nextSlot++;
    st.map.anyMapLoaded = true;
  }
  void PutAllFixtureMaps() {
    LoadList();
    for (const char* n : {"WORLD.MAP", "USA.MAP", "MD.MAP"}) PutMap(n);
  }
  void View(float lat, float lon, float range) {
    st.mapView.centreLat = st.mapView.cursorLat = lat;
    st.mapView.centreLon = st.mapView.cursorLon = lon;
    st.mapView.range = range;
    SelectMap(st);
  }
  std::string RowText(int row) { return st.io().screen.TextRow(row); }
  int Pixel(int x, int y) { return st.io().screen.Pixel(x, y); }
  int CountColour(int colour, int x1 = 0, int y1 = 0, int x2 = 639, int y2 = 349) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) n += Pixel(x, y) == colour;
    return n;
  }
  void AddStation(const std::string& row) {
    ++st.positCount;
    st.PositList[static_cast<std::size_t>(st.positCount)] = row;
  }
};

}  // namespace zolt::maptest
