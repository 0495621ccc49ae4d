/*
 * Builds the export texts and writes them into the export folder. ExportText maps a name to its
 * text; ExportFiles calls it for the single-file kinds and adds a CSV for each table the station
 * keeps. WriteExports puts that list on disk, and ExportKey runs it and shows the outcome.
 */
#include "export/Exports.h"

#include <cctype>
#include <utility>

#include "core/Recovery.h"
#include "core/StationFiles.h"
#include "core/TextRows.h"
#include "export/TableData.h"
#include "export/Tracks.h"

namespace zolt {

namespace {

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// The exports that are one file each, and their files.
constexpr std::pair<const char*, const char*> WHOLE_EXPORTS[] = {
    {"gpx", "TRACKS.GPX"}, {"kml", "TRACKS.KML"}, {"json", "TABLES.JSON"}};

}  // namespace

bool ExportText(Station& st, std::string_view what, std::string& text) {
  if (what == "gpx") {
    text = TracksGpx(StationTracks(st));
  } else if (what == "kml") {
    text = TracksKml(StationTracks(st));
  } else if (what == "json") {
    text = AllTablesJson(st).dump(1) + "\n";
  } else if (what.substr(0, 4) == "csv:") {
    // "csv:positions" looks up "positions". An unknown table returns false and leaves the caller's
    // text untouched.
    const TableInfo* t = FindTable(what.substr(4));
    if (!t) return false;
    text = TableCsv(st, t->table);
  } else {
    return false;
  }
  return true;
}

std::string ExportNames() {
  std::string names = "gpx, kml, json";
  for (const TableInfo& t : Tables()) names += std::string(", csv:") + t.name;
  return names;
}

std::vector<ExportFile> ExportFiles(Station& st) {
  std::vector<ExportFile> files;
  std::string text;
  for (const auto& [kind, name] : WHOLE_EXPORTS) {
    // The result needs no check, since the kinds in WHOLE_EXPORTS are ones ExportText handles; a
    // kind added there needs a branch there too.
    ExportText(st, kind, text);
    files.push_back({name, text});
  }
  for (const TableInfo& t : Tables())
    if (TableKept(st, t)) files.push_back({Upper(t.name) + ".CSV", TableCsv(st, t.table)});
  return files;
}

bool WriteExports(Station& st) {
  st.fileContext = EXPORT_FOLDER;
  // Without the folder no file could be written, so this failure ends the export, while a single
  // failed file below only turns the result false and the rest are still tried.
  if (!Attempt(st, [&] { return st.io().files.MakeDirectory(EXPORT_FOLDER); })) return false;
  bool all = true;
  for (const ExportFile& f : ExportFiles(st)) {
    std::string name = std::string(EXPORT_FOLDER) + "\\" + f.name;
    st.fileContext = name;
    if (!WriteWholeFile(st, name, f.content)) all = false;
  }
  return all;
}

void ExportKey(Station& st) {
  // Today's addition: with the older behaviour the key does nothing.
  if (!st.rx.modern) return;
  bool written = WriteExports(st);
  ShowNotice(st, written ? " Tracks (GPX, KML) and tables (CSV, JSON) exported to EXPORT " : " EXPORT FAILED ",
             written ? 10 : 12);
}

}  // namespace zolt
