/*
 * Turns the station's state into ready-made JSON strings, GeoJSON and a copy of the screen, so
 * that serving a page needs no access to the station. ReadWebMaps reads the map files once and
 * passes each parsed slot to MapSlotGeoJson. TakeSnapshot runs repeatedly, each call being given
 * the snapshot before it, and compares the two to decide whether a new version is due. Map and
 * view longitudes are west positive in the station and change sign on the way out, since GeoJSON
 * counts east as positive.
 */
#include "web/WebSnapshot.h"

#include <fstream>
#include <iterator>

#include "core/Facade.h"
#include "core/Screens.h"
#include "export/TableData.h"
#include "map/MapFiles.h"

namespace zolt {

namespace {

Json ViewJson(Station& st) {
  const MapView& v = st.mapView;
  LocalTime t = st.io().Now();
  char clock[40];
  // The remainders bound the width of each field, so the text fits the buffer whatever the clock
  // returns.
  std::snprintf(clock, sizeof clock, "%04d-%02d-%02dT%02d:%02d:%02d", t.year % 10000, t.month % 100, t.day % 100,
                t.hour % 100, t.minute % 100, t.second % 100);
  Json j;
  j["call"] = Utf8FromLatin1(st.myCall);
  j["clock"] = clock;
  j["utcOffset"] = st.utcOffset;
  j["centreLat"] = v.centreLat;
  // Subtracting from zero flips the sign without turning 0 into -0.0, which the JSON would show.
  j["centreLon"] = 0.0f - v.centreLon;
  j["range"] = v.range;
  j["screen"] = std::string(ScreenName(st.CurrentScreen));
  j["title"] = Utf8FromLatin1(st.io().Title());
  return j;
}

// Map units to degrees: x grows eastwards and y southwards from the origin,
// whose longitude is west positive.
Json MapPoint(const MapSlot& s, int x, int y) {
  // With origin 40 north, 78 west and 100 units per degree, x 200 and y 100 give latitude 39 and
  // longitude -76.
  double lat = s.originLat - y / s.unitsPerDegree, lon = -(s.originLon - x / s.unitsPerDegree);
  return Json::array({std::round(lon * 1e5) / 1e5, std::round(lat * 1e5) / 1e5});
}

}  // namespace

// Records count from 1. An x of 0 marks no point: it ends the current line, and its y is the pen
// for the points that follow.
std::string MapSlotGeoJson(const MapSlot& s) {
  Json features = Json::array();
  int pen = 0;
  Json line = Json::array();
  auto flush = [&] {
    // A LineString needs two positions, so a lone point is dropped.
    if (line.size() >= 2)
      features.push_back({{"type", "Feature"},
                          {"properties", {{"pen", pen}}},
                          {"geometry", {{"type", "LineString"}, {"coordinates", line}}}});
    line = Json::array();
  };
  // A zero scale would divide by zero in MapPoint; labels are already in degrees and are still
  // written.
  if (s.unitsPerDegree != 0) {
    for (int k = 1; k <= s.pointCount && k <= MAX_MAP_RECORDS; ++k) {
      auto i = static_cast<std::size_t>(k);
      if (s.xs[i] == 0) {
        flush();
        pen = s.ys[i];
        continue;
      }
      line.push_back(MapPoint(s, s.xs[i], s.ys[i]));
    }
    // The last line has no pen record after it to end it.
    flush();
  }
  for (int k = 1; k <= s.labelCount && k <= MAX_MAP_LABELS; ++k) {
    auto i = static_cast<std::size_t>(k);
    features.push_back({{"type", "Feature"},
                        {"properties", {{"label", Utf8FromLatin1(TrimRight(s.labelName[i]))}, {"maxRange", s.labelMaxRange[i]}}},
                        {"geometry", {{"type", "Point"}, {"coordinates", {-s.labelLon[i], s.labelLat[i]}}}}});
  }
  return Json{{"type", "FeatureCollection"}, {"features", features}}.dump();
}

std::string TracksGeoJson(const std::vector<StationTrack>& tracks) {
  Json features = Json::array();
  for (const StationTrack& t : tracks) {
    Json coords = Json::array();
    // Track points go out with their signs unchanged, unlike map points.
    for (const TrackPoint& p : t.points) coords.push_back({p.lon, p.lat});
    features.push_back({{"type", "Feature"},
                        {"properties", {{"call", Utf8FromLatin1(t.call)}, {"symbol", Utf8FromLatin1(t.symbol)}}},
                        {"geometry", {{"type", "LineString"}, {"coordinates", coords}}}});
  }
  return Json{{"type", "FeatureCollection"}, {"features", features}}.dump();
}

WebMaps ReadWebMaps(Station& st) {
  WebMaps maps;
  Json list = Json::array();
  // One extra element lets the list's numbers, which start at 1, index the vector directly.
  maps.geojson.resize(static_cast<std::size_t>(st.map.mapCount) + 1);
  for (int i = 1; i <= st.map.mapCount && i <= MAX_MAPS; ++i) {
    const MapListEntry& e = st.map.MapList[static_cast<std::size_t>(i)];
    list.push_back({{"index", i}, {"name", Utf8FromLatin1(e.name)}, {"lat", e.lat}, {"lon", 0.0f - e.lon}, {"range", e.range}});
    std::ifstream in(st.io().files.HostPath(MapFilePath(e.name)), std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The y values stay as the file has them: the browser draws its own screen.
    auto slot = std::make_unique<MapSlot>();
    ParseMapFile(SplitLines(text), 1, *slot);
    maps.geojson[static_cast<std::size_t>(i)] = MapSlotGeoJson(*slot);
  }
  maps.list = list.dump();
  return maps;
}

std::shared_ptr<const WebSnapshot> TakeSnapshot(Station& st, const std::shared_ptr<const WebSnapshot>& previous) {
  auto s = std::make_shared<WebSnapshot>();
  s->stations = StationsJson(st).dump();
  s->messages = MessagesJson(st).dump();
  s->tables = AllTablesJson(st).dump();
  s->view = ViewJson(st).dump();
  s->tracks = StationTracks(st);
  const Screen& screen = Scr(st);
  s->screenGeneration = screen.Generation();
  s->height = screen.Height();
  s->colours = screen.Colours();
  s->palette = screen.Palette();
  bool sameScreen = previous && previous->screenGeneration == s->screenGeneration && previous->height == s->height;
  s->pixels = sameScreen ? previous->pixels : screen.Pixels();
  // The view holds the clock to the second, so a new second alone makes a new version.
  bool same = previous && sameScreen && previous->stations == s->stations && previous->messages == s->messages &&
              previous->tables == s->tables && previous->view == s->view;
  // Handing back the same pointer keeps the old version number, and the new copy is discarded.
  if (same) return previous;
  s->version = previous ? previous->version + 1 : 1;
  return s;
}

}  // namespace zolt
