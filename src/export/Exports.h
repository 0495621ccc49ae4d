#pragma once
// Exports that outlive the tables: the track history as GPX and KML, every
// table as CSV and all of them as one JSON file. The same texts come from a
// key (alt-X, into EXPORT in the station directory), from the headless
// script's "export" verb and from the zolt-export tool.
#include <string>
#include <string_view>
#include <vector>

#include "core/Station.h"

namespace zolt {

constexpr const char* EXPORT_FOLDER = "EXPORT";

struct ExportFile {
  std::string name;  // e.g. "TRACKS.GPX", "POSITS.CSV"
  std::string content;
};

// What alt-X writes, in that order.
std::vector<ExportFile> ExportFiles(Station& st);
// One export by its name: "gpx", "kml", "json", or "csv:TABLE" with a table
// name ("csv:positions"); false for a name that is none.
bool ExportText(Station& st, std::string_view what, std::string& text);
// The names ExportText takes, for usage texts.
std::string ExportNames();

// Writes every export into EXPORT; true when each file went to the disk.
bool WriteExports(Station& st);
// alt-X: writes them and tells on row 25 where they went.
void ExportKey(Station& st);

}  // namespace zolt
