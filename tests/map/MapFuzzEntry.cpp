#include "MapFuzzEntry.h"

#include <cmath>
#include <string>
#include <vector>

#include "core/Facade.h"
#include "map/MapDraw.h"
#include "map/MapFiles.h"
#include "map/MapView.h"
#include "map/Plot.h"
#include "platform/Headless.h"

namespace zolt {

namespace {

// What ShowMap does before every DrawMap.
void HoldRange(Station& st) {
  float& r = st.mapView.range;
  if (!(r <= 8192)) r = 8192;
  if (r < 0.125f) r = 0.125f;
}

}  // namespace

void RunMapReaderCase(const char* data, std::size_t size) {
  if (size == 0) return;
  static HeadlessPlatform hp;
  static Station st(hp);
  unsigned char mode = static_cast<unsigned char>(data[0]);
  bool twoHundred = mode & 2;
  hp.screen.SetMode(twoHundred ? ScreenMode::Cga200x16 : ScreenMode::Ega350x16);
  SetDisplayConstants(st, twoHundred);
  std::vector<std::string> lines = SplitLines(std::string_view(data + 1, size - 1));
  if (mode & 1) {
    MapState& m = st.map;
    MapReadReport r = ParseMapList(lines, m, st.mapView);
    (void)MapReadNoticeText("MAPLIST.zol", r);
    // Choose among what was read, draw crosses and borders over nothing.
    m.currentSlot = -1;
    ChooseMap(st);
    HoldRange(st);
    DrawMap(st);
    ShowMapBorders(st);
    return;
  }
  MapSlot& slot = st.map.slots[0];
  MapReadReport r = ParseMapFile(lines, st.mapView.yScale, slot);
  (void)MapReadNoticeText("MAPS\\FUZZ.MAP", r);
  st.map.currentSlot = 0;
  st.map.mapCount = 0;
  // View the map at its origin, at a range from the mode byte.
  MapView& v = st.mapView;
  v.centreLat = slot.originLat - 1;
  v.centreLon = slot.originLon - 1;
  v.range = static_cast<float>(1 << ((mode >> 2) & 15)) / 8;
  v.cosCentreLat = std::cos(v.centreLat / 57.296f);
  HoldRange(st);
  DrawMap(st);
  ShowGridSquares(st);
  ShowRangeRings(st);
}

}  // namespace zolt
