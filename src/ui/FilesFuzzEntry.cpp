/*
 * Drives the backup reader and the track replay with raw bytes on a headless station. In both
 * entry points the first byte picks the starting state and the rest is split into lines. The
 * backup case aborts when a row count or the save-and-reread check fails, while the track case
 * just runs the replay. Each keeps a static station between calls, so the starting state is set
 * again every time.
 */
#include "ui/FilesFuzzEntry.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/Facade.h"
#include "core/Tables.h"
#include "map/MapView.h"
#include "platform/Headless.h"
#include "ui/Backup.h"
#include "ui/Replay.h"

namespace zolt {

namespace {

// Lines as the file layer reads them: CR LF, LF or CR end a line, ctrl-Z
// ends the file.
std::vector<std::string> FileLines(const char* data, std::size_t size) {
  std::vector<std::string> lines;
  std::string line;
  // Tells an unfinished last line from none: "A\n" gives one line, "A\nB" gives two, and text
  // right before a ctrl-Z still counts.
  bool open = false;
  for (std::size_t i = 0; i < size; ++i) {
    char c = data[i];
    if (c == 26) break;
    if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < size && data[i + 1] == '\n') ++i;
      lines.push_back(line);
      line.clear();
      open = false;
    } else {
      line += c;
      open = true;
    }
  }
  if (open) lines.push_back(line);
  return lines;
}

void Fill(Station& st, int latest, int posits) {
  ClearStations(st);
  st.hourSlot = 1;
  for (int i = 0; i < latest; ++i) AddLatest(st, StationKey("L" + std::to_string(i)));
  for (int i = 0; i < posits; ++i) AddPosit(st, StationKey("P" + std::to_string(i)));
}

}  // namespace

void RunBackupReaderCase(const char* data, std::size_t size) {
  if (size == 0) return;
  static HeadlessPlatform hp;
  static Station st(hp);
  auto mode = static_cast<unsigned char>(data[0]);
  bool load = mode & 1;
  // Bit 0 is the load flag and bits 1 to 6 set the rows already present: 0x07 loads with 3 latest
  // and 23 posit rows in place.
  Fill(st, (mode >> 1) & 63, ((mode >> 1) & 63) + 20);
  std::vector<std::string> lines = FileLines(data + 1, size - 1);
  BackupContent content;
  BackupReadReport report = ParseBackup(lines, content);
  ApplyBackup(st, content, load, report);
  (void)BackupNoticeText("BAKS\\FUZZ.BK", report);
  if (st.latestCount > BACKUP_LATEST_ROWS || st.positCount > BACKUP_POSIT_ROWS || st.allIndex > BACKUP_ALL_ROWS ||
      st.hourSlot > BACKUP_HOURS || st.latestCount < 0 || st.positCount < 0)
    std::abort();
  // Whatever was loaded saves to a file that reads back clean and the same.
  std::string saved = BackupText(st);
  std::vector<std::string> again = FileLines(saved.data(), saved.size());
  BackupContent reread;
  BackupReadReport second = ParseBackup(again, reread);
  if (!second.clean() || reread.latestRows.size() != static_cast<std::size_t>(st.latestCount) ||
      reread.positRows.size() != static_cast<std::size_t>(st.positCount))
    std::abort();
}

void RunTrackReaderCase(const char* data, std::size_t size) {
  if (size == 0) return;
  static HeadlessPlatform hp;
  static Station st(hp);
  static bool ready = false;
  if (!ready) {
    SetDisplayConstantsForScreen(st);
    ready = true;
  }
  auto mode = static_cast<unsigned char>(data[0]);
  MapView& v = st.mapView;
  // A first byte of 0x4A gives latitude 40.5, longitude 56.25 and range 32. The range runs from 16
  // to 128, so the division by it below never meets zero.
  v.centreLat = 38.5f + (mode & 7);
  v.centreLon = 76.25f - (mode >> 3 & 7) * 20;
  v.range = static_cast<float>(1 << (mode >> 6)) * 16;
  // These three values follow from the centre and range just set and would be stale without this;
  // xFactor needs the new cosine first.
  v.cosCentreLat = std::cos(v.centreLat / 57.296f);
  v.pixelsPerDegree = 10000 / v.range;
  v.xFactor = 1.37143f * v.cosCentreLat;
  st.map.heading = mode & 1;
  st.ui.replayVector = false;
  for (const std::string& line : FileLines(data + 1, size - 1)) ShowReplayLine(st, line);
}

}  // namespace zolt
