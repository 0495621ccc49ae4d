/*
 * Groups position rows into one track per station and prints the tracks as GPX or KML. The rows
 * come from the station's track memory through StationTracks, or from text through ReadTrackLines.
 * GroupTracks turns rows into tracks, and both writers take its result and return a complete
 * document, even for no tracks at all.
 */
#include "export/Tracks.h"

#include <cstdio>
#include <map>

namespace zolt {

namespace {

// Text for XML: the five special characters as entities, and characters
// XML 1.0 cannot hold at all (controls) as "?".
std::string Xml(std::string_view text) {
  std::string out;
  for (char c : Utf8FromLatin1(text)) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      // The cast matters where char is signed: the bytes of a UTF-8 sequence would be negative,
      // fall below 0x20 and turn into "?". Tabs and line ends do become "?".
      default: out += static_cast<unsigned char>(c) < 0x20 ? '?' : c;
    }
  }
  return out;
}

std::string Degrees(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.6f", v);
  return b;
}

}  // namespace

std::vector<StationTrack> GroupTracks(const std::vector<StationRecord>& rows, const LocalTime& now, float utcOffset) {
  std::vector<StationTrack> tracks;
  std::map<std::string, std::size_t> index;
  for (const StationRecord& r : rows) {
    if (!r.hasPosition || r.call.empty()) continue;
    // The map holds places in the vector, not pointers, because push_back may move the tracks.
    // Rows of A, B, A give A two points and B one; the symbol is that of the station's first row.
    auto [it, added] = index.try_emplace(r.call, tracks.size());
    if (added) tracks.push_back({r.call, r.symbol, {}});
    tracks[it->second].points.push_back({r.lat, r.lon, HeardTimeUtc(r.heard, now, utcOffset)});
  }
  return tracks;
}

std::vector<StationRecord> ReadTrackLines(std::string_view text) {
  std::vector<StationRecord> rows;
  std::size_t at = 0;
  int n = 0;
  while (at < text.size()) {
    // A CR LF pair yields an empty piece between its two characters, which the blank test drops.
    // Only lines that are kept get a number, starting at 1.
    std::size_t end = text.find_first_of("\r\n", at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(at, end - at);
    if (!TrimRightView(line).empty()) rows.push_back(ReadStationRow(line, ++n));
    // For a last line without a line end this passes the text's size and ends the loop.
    at = end + 1;
  }
  return rows;
}

std::string TracksGpx(const std::vector<StationTrack>& tracks) {
  std::string o = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                  "<gpx version=\"1.1\" creator=\"ZOLT " + std::string(VERSION_TEXT) +
                  "\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n";
  for (const StationTrack& t : tracks) {
    o += " <trk>\n  <name>" + Xml(t.call) + "</name>\n  <type>" + Xml(t.symbol) + "</type>\n  <trkseg>\n";
    for (const TrackPoint& p : t.points) {
      o += "   <trkpt lat=\"" + Degrees(p.lat) + "\" lon=\"" + Degrees(p.lon) + "\">";
      if (!p.time.empty()) o += "<time>" + p.time + "</time>";
      o += "</trkpt>\n";
    }
    o += "  </trkseg>\n </trk>\n";
  }
  return o + "</gpx>\n";
}

// gx:Track keeps each point's time beside it; a point without a time gets
// an empty <when>, which readers accept as unknown.
std::string TracksKml(const std::vector<StationTrack>& tracks) {
  std::string o = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                  "<kml xmlns=\"http://www.opengis.net/kml/2.2\" xmlns:gx=\"http://www.google.com/kml/ext/2.2\">\n"
                  "<Document>\n <name>ZOLT track history</name>\n";
  for (const StationTrack& t : tracks) {
    o += " <Placemark>\n  <name>" + Xml(t.call) + "</name>\n  <gx:Track>\n";
    // The nth <when> belongs to the nth <gx:coord>, so both loops must run over the same points in
    // the same order.
    for (const TrackPoint& p : t.points) o += "   <when>" + p.time + "</when>\n";
    // KML wants longitude first, then latitude and altitude.
    for (const TrackPoint& p : t.points) o += "   <gx:coord>" + Degrees(p.lon) + " " + Degrees(p.lat) + " 0</gx:coord>\n";
    o += "  </gx:Track>\n </Placemark>\n";
  }
  return o + "</Document>\n</kml>\n";
}

std::vector<StationTrack> StationTracks(Station& st) {
  return GroupTracks(TrackRecords(st), st.io().Now(), st.utcOffset);
}

}  // namespace zolt
