#pragma once
// Backup files: the LATEST, POSITS and ALL lists, the hourly counts and the
// map view written to a text file in BAKS and read back, either replacing
// the tables (load) or adding to them (append).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/Station.h"

namespace zolt {

constexpr const char* QUIT_BACKUP = "BACKUP.BK";
// Rows a backup can bring into each list besides the own row 0: as many as
// the list holds (alt-A's object takes the last one). A load or an append
// that would take a list past them leaves one row fewer, as an addition to a
// full list does.
constexpr int BACKUP_LATEST_ROWS = MAX_LATEST;
constexpr int BACKUP_POSIT_ROWS = MAX_POSITS;
// The same for a station whose tables the stations setting made larger.
inline int BackupLatestRows(const TableSizes& sizes) { return sizes.latest; }
inline int BackupPositRows(const TableSizes& sizes) { return sizes.posits; }
// The most lines read from a backup or its companion, whatever the running
// station holds (a smaller station takes what fits of a larger one's file):
// room for two lines a row of the largest tables the stations setting gives.
constexpr std::size_t MAX_BACKUP_LINES = 5000 + 4 * static_cast<std::size_t>(MAX_STATIONS);
constexpr TableSizes LARGEST_TABLES{MAX_STATIONS, MAX_STATIONS};
// AllList keeps one row free for the row the next advance writes.
constexpr int BACKUP_ALL_ROWS = MAX_ALL - 2;
constexpr int BACKUP_HOURS = 23;

// What a backup file holds, as read from it.
struct BackupContent {
  int fileLatest = 0, filePosit = 0, fileAll = 0, fileHours = 0;  // as line 1 announces them
  bool viewRead = false;
  float centreLat = 0, centreLon = 0, range = 0;
  std::vector<std::string> latestRows, positRows, allRows;  // the rows present, each at most its width
  // counts[k - 1][i]: hour column k (1..fileHours), station row i (0..fileLatest);
  // only the cells that fit the tables are kept.
  std::vector<std::vector<int16_t>> counts;
};

// What reading a backup met besides good rows.
struct BackupReadReport {
  bool noCounts = false;     // line 1 gives no table counts: nothing is loaded
  int firstBadLine = 0;      // the first line changed or ignored (1-based)
  std::string firstProblem;  // what was wrong there
  int badLines = 0;          // lines changed or ignored in all
  int droppedRows = 0;       // rows beyond what the tables hold
  bool droppedOldest = false;  // the rows left out were the file's oldest (its first)
  bool truncated = false;    // the file ends before what line 1 announces
  bool foreign = false;      // a companion file that does not belong to its backup: not used
  bool clean() const { return !noCounts && !foreign && badLines == 0 && droppedRows == 0 && !truncated; }
};

// Where the rows of a backup went: a load starts at row 1, an append behind
// the rows held. The companion's row fields follow their rows there. Of a
// file longer than the tables take, the first rows that fit are placed, or,
// with today's formats, the newest: the file's first `skip` rows stay out.
struct BackupPlacement {
  bool load = false;
  int latestStart = 1, latestRows = 0;
  int positStart = 1, positRows = 0;
  int latestSkip = 0, positSkip = 0;
  // The table row of the file's row `row` (1 = its first), -1 when it was not placed.
  int LatestRowOf(int row) const { return Placed(row - latestSkip, latestStart, latestRows); }
  int PositRowOf(int row) const { return Placed(row - positSkip, positStart, positRows); }

 private:
  static int Placed(int taken, int start, int rows) { return taken >= 1 && taken <= rows ? start + taken - 1 : -1; }
};

// The whole backup file of the station's tables, byte for byte.
std::string BackupText(const Station& st);
// Reads the lines of a backup file (without their line ends).
// Rows beyond what tables of `sizes` hold are counted as dropped; the
// station reads every row the largest tables hold and places what fits.
BackupReadReport ParseBackup(const std::vector<std::string>& lines, BackupContent& content,
                             const TableSizes& sizes = LARGEST_TABLES);
// Puts what was read into the tables: replacing them (load) or behind the
// rows they hold (append). Rows that do not fit are counted in the report.
BackupPlacement ApplyBackup(Station& st, const BackupContent& content, bool load, BackupReadReport& report);
// The one-line notice telling the operator what the file lacked or what
// was dropped from it; empty for a clean file.
std::string BackupNoticeText(const std::string& fileName, const BackupReadReport& report);

// ctrl-S: proposes frequencyName or "BK" + Dtg + ".BK".
void SaveBackupKey(Station& st);
// Asks for the name (proposing `proposed`), writes the backup and, unless
// it is BACKUP.BK, the track history and beacon log. True when the backup
// file was written.
bool SaveBackup(Station& st, const std::string& proposed);
// Writes the backup as `name` (with its extension) and, unless it is
// BACKUP.BK, the track history and beacon log; asks nothing. True when the
// backup file was written.
bool WriteBackup(Station& st, const std::string& name);
// Whether a reload replaces the tables (ctrl-L, alt-L) or puts the file's
// rows behind those held (ctrl-A). Tables holding only the own rows are
// loaded whole either way.
enum class BackupMode { Load, Append };
// ctrl-A (append) and ctrl-L (load): lists BAKS, asks for the file.
void ReloadBackup(Station& st, BackupMode mode);
// The load proper of the file backupName.
void LoadBackupFile(Station& st, BackupMode mode);
// alt-L: loads BACKUP.BK without asking.
void LoadQuitBackup(Station& st);

}  // namespace zolt
