// The exports of a station directory, without running the station:
//
//   zolt-export [--dir DIR] [--utc HOURS] gpx|kml [HST FILE ...]
//   zolt-export [--dir DIR] [--utc HOURS] [--backup NAME] json|csv:TABLE
//
// gpx and kml read track-history files (by default every HSTS/*.HST of the
// station directory, in name order, which is the order they were written
// in); json and csv:TABLE read a backup file (by default BAKS/BACKUP.BK).
// The export goes to standard output. HOURS is the station clock's offset
// from UTC (the configuration's, -5 for the eastern US); 0 by default.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "export/Exports.h"
#include "export/Tracks.h"
#include "map/MapFiles.h"
#include "platform/Headless.h"
#include "ui/Backup.h"

using namespace zolt;

namespace {

int Usage() {
  std::cerr << "usage: zolt-export [--dir DIR] [--utc HOURS] gpx|kml [HST FILE ...]\n"
               "       zolt-export [--dir DIR] [--utc HOURS] [--backup NAME] WHAT\n"
               "WHAT: "
            << ExportNames() << "\n";
  return 2;
}

bool ReadFile(const std::filesystem::path& p, std::string& text) {
  std::ifstream in(p, std::ios::binary);
  if (!in) return false;
  text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

LocalTime Today() {
  std::time_t now = std::time(nullptr);
  std::tm t{};
  localtime_r(&now, &t);
  return LocalTime{t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec};
}

}  // namespace

int main(int argc, char** argv) {
  std::string dir = ".", backup = "BACKUP.BK", what;
  float utc = 0;
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if ((a == "--dir" || a == "--backup" || a == "--utc") && i + 1 < argc) {
      std::string v = argv[++i];
      if (a == "--dir") dir = v;
      else if (a == "--backup") backup = v;
      else utc = std::stof(v);
    } else if (a.rfind("--", 0) == 0) {
      return Usage();
    } else if (what.empty()) {
      what = a;
    } else {
      files.push_back(a);
    }
  }
  if (what.empty()) return Usage();
  if (what == "gpx" || what == "kml") {
    if (files.empty()) {
      std::filesystem::path hsts = std::filesystem::path(dir) / "HSTS";
      std::error_code ec;
      for (const auto& e : std::filesystem::directory_iterator(hsts, ec)) {
        std::string ext = e.path().extension().string();
        std::transform(ext.begin(), ext.end(), ext.begin(), ::toupper);
        if (ext == ".HST") files.push_back(e.path().string());
      }
      std::sort(files.begin(), files.end());
    }
    std::string all;
    for (const std::string& f : files) {
      std::string text;
      if (!ReadFile(f, text)) {
        std::cerr << "zolt-export: cannot read " << f << "\n";
        return 1;
      }
      all += text + "\r\n";
    }
    std::vector<StationTrack> tracks = GroupTracks(ReadTrackLines(all), Today(), utc);
    std::cout << (what == "gpx" ? TracksGpx(tracks) : TracksKml(tracks));
    return 0;
  }
  // The tables of a backup, loaded as the station loads them.
  HeadlessPlatform hp;
  LocalTime t = Today();
  hp.SetClock(t.month, t.day, t.year, t.hour, t.minute, t.second);
  hp.files.SetRoot(dir);
  Station st(hp);
  st.utcOffset = utc;
  std::filesystem::path path = std::filesystem::path(dir) / "BAKS" / backup;
  std::string text;
  if (!ReadFile(path, text) && !ReadFile(backup, text)) {
    std::cerr << "zolt-export: cannot read the backup " << path.string() << "\n";
    return 1;
  }
  BackupContent content;
  BackupReadReport report = ParseBackup(SplitLines(text), content);
  ApplyBackup(st, content, true, report);
  if (!report.clean()) std::cerr << "zolt-export: " << report.firstProblem << " (line " << report.firstBadLine << ")\n";
  std::string out;
  if (!ExportText(st, what, out)) return Usage();
  std::cout << out;
  return 0;
}
