/*
 * Runs one fuzzer input through the backup reader or the track replay and aborts the process when
 * a backup case breaks a rule. Both take their settings from the first byte and their file text
 * from the rest, and an empty input is ignored. The platform and station of each are static and
 * live on from case to case, so whatever a case depends on must be set again at its start. A
 * backup case goes from parsing to applying, then saves the result and parses it once more.
 */
#include "FilesFuzzEntry.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/Facade.h"
#include "core/Tables.h"
#include "map/MapView.h"
#include "platform/Headless.h"
#include "ui/Backup.h"
#include "ui/BackupCompanion.h"
#include "ui/Replay.h"

namespace zolt {

namespace {

// Undoes what the last case left in the shared station and fills both tables with distinct keys,
// so an append starts from a known number of rows.
void Fill(Station& st, int latest, int posits) {
  ClearStations(st);
  st.hourSlot = 1;
  // Each case starts from no messages, so a case replays the same.
  st.inCount = st.outCount = 0;
  st.tx.mailIndex = 0;
  st.tx.messageNumber = 0;
  for (MailRow& row : st.tx.MailLog) row.Clear();
  for (int i = 0; i < latest; ++i) AddLatest(st, StationKey("L" + std::to_string(i)));
  for (int i = 0; i < posits; ++i) AddPosit(st, StationKey("P" + std::to_string(i)));
}

}  // namespace

void RunBackupReaderCase(const char* data, std::size_t size) {
  if (size == 0) return;
  static HeadlessPlatform hp;
  static Station st(hp);
  // Bit 0 picks load or append, bits 1 to 6 the fill, and bit 7 how the companion's digest is
  // checked. For example, 133 is a load into 2 latest and 22 posit rows with bit 7 set.
  auto mode = static_cast<unsigned char>(data[0]);
  bool load = mode & 1;
  Fill(st, (mode >> 1) & 63, ((mode >> 1) & 63) + 20);
  // The backup ends at its ctrl-Z; what follows is its companion.
  std::string_view text(data + 1, size - 1);
  std::size_t stop = text.find('\x1A');
  std::vector<std::string> lines = FileLines(text);
  std::vector<std::string> companion = stop == std::string_view::npos ? std::vector<std::string>() : FileLines(text.substr(stop + 1));
  BackupContent content;
  BackupReadReport report = ParseBackup(lines, content);
  BackupPlacement placed = ApplyBackup(st, content, load, report);
  (void)BackupNoticeText("BAKS\\FUZZ.BK", report);
  if (!companion.empty() && !report.noCounts) {
    // With the top bit the companion is taken as belonging to whatever
    // backup its first line names, so its lines are read, not only its digest.
    std::string digest = BackupDigest(lines);
    std::string head = std::string(COMPANION_HEADER) + " ";
    // The rfind from position 0 is a test for "starts with"; what follows the header and its blank
    // is the digest.
    if ((mode & 128) && companion[0].rfind(head, 0) == 0) digest = companion[0].substr(head.size());
    CompanionContent extras;
    BackupReadReport extrasReport = ParseCompanion(companion, digest, extras);
    // The placement returned by ApplyBackup is needed here, so the backup must be applied before
    // its companion.
    ApplyCompanion(st, extras, placed, extrasReport);
    (void)BackupNoticeText("BAKS\\FUZZ.BKX", extrasReport);
  }
  // A row index may equal positCount, since row 0 is the own row and is not counted. Messages in
  // and out share one limit, so their sum is tested too.
  if (st.latestCount > BACKUP_LATEST_ROWS || st.positCount > BACKUP_POSIT_ROWS || st.allIndex > BACKUP_ALL_ROWS ||
      st.hourSlot > BACKUP_HOURS || st.latestCount < 0 || st.positCount < 0 || st.outCount < 0 || st.inCount < 0 ||
      st.outCount > COMPANION_OUT_ROWS || st.inCount + st.outCount > COMPANION_MESSAGE_ROWS || st.tx.mailIndex < 0 ||
      st.tx.mailIndex > MAIL_RING || st.alarmRow > st.positCount || st.trackedRow > st.positCount ||
      st.tx.messageNumber < 0 || st.tx.messageNumber > 9)
    std::abort();
  // Whatever was loaded saves to a pair of files that read back clean and
  // the same.
  std::string saved = BackupText(st);
  std::vector<std::string> again = FileLines(saved);
  BackupContent reread;
  BackupReadReport second = ParseBackup(again, reread);
  if (!second.clean() || reread.latestRows.size() != static_cast<std::size_t>(st.latestCount) ||
      reread.positRows.size() != static_cast<std::size_t>(st.positCount))
    std::abort();
  std::string extrasSaved = CompanionText(st, saved);
  CompanionContent extrasReread;
  // The companion carries a digest of its backup, so it must be made from the same saved text
  // whose lines are digested here.
  BackupReadReport third = ParseCompanion(FileLines(extrasSaved), BackupDigest(again), extrasReread);
  if (!third.clean() || extrasReread.out.size() != static_cast<std::size_t>(st.outCount) ||
      extrasReread.in.size() != static_cast<std::size_t>(st.inCount))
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
  // Bits 0 to 2 move the latitude, 3 to 5 the longitude and 6 to 7 the range, which runs from 16
  // to 128 and so is never a zero divisor. For example, 74 gives latitude 40.5, longitude 56.25
  // and range 32, hence 312.5 pixels per degree.
  auto mode = static_cast<unsigned char>(data[0]);
  MapView& v = st.mapView;
  v.centreLat = 38.5f + (mode & 7);
  v.centreLon = 76.25f - (mode >> 3 & 7) * 20;
  v.range = static_cast<float>(1 << (mode >> 6)) * 16;
  v.cosCentreLat = std::cos(v.centreLat / 57.296f);
  v.pixelsPerDegree = 10000 / v.range;
  v.xFactor = 1.37143f * v.cosCentreLat;
  st.map.heading = mode & 1;
  // Cleared because an earlier case's replay may have left it set in the static station.
  st.ui.replayVector = false;
  for (const std::string& line : FileLines(std::string_view(data + 1, size - 1))) ShowReplayLine(st, line);
}

}  // namespace zolt
