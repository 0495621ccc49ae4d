#pragma once
// The track history (the track memory, or the lines of a track-history file)
// as GPX and KML: one track per station, its points in order of arrival.
#include <string>
#include <string_view>
#include <vector>

#include "core/Station.h"
#include "export/StationRecords.h"

namespace zolt {

struct TrackPoint {
  double lat = 0, lon = 0;  // degrees, north and east positive
  std::string time;         // ISO 8601 UTC, empty when unknown
};

struct StationTrack {
  std::string call;
  std::string symbol;
  std::vector<TrackPoint> points;
};

// Rows with a position, grouped by station in order of first appearance.
std::vector<StationTrack> GroupTracks(const std::vector<StationRecord>& rows, const LocalTime& now, float utcOffset);
// The lines of a track-history file ("TK....HST") as rows.
std::vector<StationRecord> ReadTrackLines(std::string_view text);

std::string TracksGpx(const std::vector<StationTrack>& tracks);
std::string TracksKml(const std::vector<StationTrack>& tracks);

// The station's own track memory.
std::vector<StationTrack> StationTracks(Station& st);

}  // namespace zolt
