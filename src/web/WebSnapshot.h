#pragma once
// What the web view serves, taken on the main loop's turn: texts and
// pixels copied out of the station, never the station itself, so the
// server's threads read only what no one changes any more.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/Station.h"
#include "export/Tracks.h"

namespace zolt {

struct WebSnapshot {
  std::uint64_t version = 0;  // raised whenever anything below changed
  std::string stations;       // JSON, as /api/stations
  std::string messages;       // JSON, as /api/messages
  std::string tables;         // JSON of every table, by name
  std::string view;           // JSON: the own call, the station clock, the map view
  std::vector<StationTrack> tracks;
  // The screen: 640 x height palette indices and the palette.
  std::vector<std::uint8_t> pixels;
  int height = 0, colours = 16;
  std::array<Rgb, 16> palette{};
  std::uint64_t screenGeneration = 0;
};

// The maps of the map list as GeoJSON, read once when the server starts.
struct WebMaps {
  std::string list;                  // JSON: index, name, lat, lon, range
  std::vector<std::string> geojson;  // by list index (0 unused)
};

// A snapshot of the station now; `previous` lends what has not changed (the
// screen's pixels when it drew nothing), and its version is kept when
// nothing changed at all.
std::shared_ptr<const WebSnapshot> TakeSnapshot(Station& st, const std::shared_ptr<const WebSnapshot>& previous);
// Reads every map of the map list (station directory first, then the
// bundled maps) into GeoJSON; a map that cannot be read is an empty
// collection.
WebMaps ReadWebMaps(Station& st);
// One map slot's vectors and labels as a GeoJSON FeatureCollection.
std::string MapSlotGeoJson(const MapSlot& slot);
// The tracks as a GeoJSON FeatureCollection of LineStrings.
std::string TracksGeoJson(const std::vector<StationTrack>& tracks);

}  // namespace zolt
