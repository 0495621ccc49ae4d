#include "ui/Backup.h"

#include <algorithm>
#include <cmath>

#include "core/Facade.h"
#include "core/Recovery.h"
#include "core/StationFiles.h"
#include "ui/BackupCompanion.h"
#include "ui/ListScreens.h"
#include "core/TextRows.h"
#include "platform/Errors.h"

namespace zolt {

namespace {

constexpr int INPUT_CHANNEL = 3;
constexpr int PRINT_ZONE = 14;
constexpr char CTRL_L = 12;
// More lines than any backup holds (its count block may be spread over
// lines by hand): the rest of a longer file is not read.
// A table count beyond this is no count at all.
constexpr double MAX_FILE_COUNT = 1e6;
constexpr long COUNTS_PER_LINE = 1000;
// Twice the largest good backup of the largest tables.
constexpr std::size_t MAX_READ_BYTES = std::size_t{128} << 20;

// For indices known to be zero or more; a negative one would turn into a huge position.
std::size_t U(int i) { return static_cast<std::size_t>(i); }

// A text line cannot carry line ends, and ctrl-Z ends a DOS text file, so
// control characters in a row are written as blanks.
bool IsControl(char c) {
  // Where char is signed, bytes above 127 are negative and would pass for control characters
  // without this cast.
  auto u = static_cast<unsigned char>(c);
  return u < 32 || u == 127;
}

void AppendFileRow(std::string& out, std::string_view row) {
  // The cleaning is done on a copy, so saving never alters the table row itself.
  std::string clean(row);
  for (char& c : clean)
    if (IsControl(c)) c = ' ';
  AppendRowLine(out, clean);
}

void AppendZoned(std::string& out, std::size_t lineStart, float x, bool last) {
  out += NumberText(x) + " ";
  if (last) return;
  std::size_t used = out.size() - lineStart;
  std::size_t next = (used / PRINT_ZONE + 1) * PRINT_ZONE;
  if (used % PRINT_ZONE == 0) next = used;
  out.append(next - used, ' ');
}

struct Token {
  std::string text;
  int line;  // 1-based
};

std::vector<std::string> SplitNumbers(std::string_view line) { return SplitFields(line); }

// `value` may be overwritten even when the answer is false, as with 12.5 or a number out of range,
// so a caller must go by the result and not by `value`.
bool WholeNumber(const std::string& text, double low, double high, double& value) {
  if (!IsNumberText(text)) return false;
  value = ParseNumber(text);
  return std::isfinite(value) && value == std::floor(value) && value >= low && value <= high;
}

// Walks the lines of one file from table to table. It holds references only, so the lines and the
// report must outlive it. `next` counts from 0, while the line numbers given to Note count from 1.
struct Reader {
  const std::vector<std::string>& lines;
  BackupReadReport& report;
  std::size_t next = 0;

  void Note(int line, const std::string& problem) {
    // Only the first problem keeps its line and text; later ones just raise the count.
    if (report.badLines++ == 0) {
      report.firstBadLine = line;
      report.firstProblem = problem;
    }
  }

  // The next row line at its table's width; false at the end of the file.
  bool Row(int width, std::string& row) {
    if (next >= lines.size()) {
      report.truncated = true;
      return false;
    }
    int line = static_cast<int>(next) + 1;
    // A copy is cleaned and cut; the lines themselves must stay as read, because LoadBackupFile
    // later passes them on for the companion's digest.
    row = lines[next++];
    bool binary = false;
    for (char& c : row)
      if (IsControl(c)) {
        c = ' ';
        binary = true;
      }
    if (binary) Note(line, "control characters blanked");
    // Measured without trailing blanks, so a line merely padded beyond the width is not reported
    // as cut.
    if (static_cast<int>(TrimRight(row).size()) > width) Note(line, "row wider than " + std::to_string(width) + " columns cut");
    row = FitWidth(row, width).substr(0, static_cast<std::size_t>(width));
    row = TrimRight(row);
    return true;
  }

  // Rows beyond `capacity` are still read and counted as dropped, because `next` must end on the
  // first line of the following table. With 5 announced and room for 3, three are kept, two
  // dropped, and `next` moves on by 5.
  void Rows(int announced, int width, int capacity, std::vector<std::string>& out) {
    std::string row;
    for (int i = 0; i < announced && Row(width, row); ++i) {
      if (static_cast<int>(out.size()) < capacity) out.push_back(row);
      else ++report.droppedRows;
    }
  }
};

}  // namespace

std::string BackupText(const Station& st) {
  std::string out;
  out.reserve(24000);
  AppendZoned(out, 0, static_cast<float>(st.latestCount), false);
  AppendZoned(out, 0, static_cast<float>(st.positCount), false);
  AppendZoned(out, 0, static_cast<float>(st.allIndex), false);
  AppendZoned(out, 0, static_cast<float>(st.hourSlot), true);
  out += "\r\n";
  out += NumberText(st.mapView.centreLat) + " " + NumberText(st.mapView.centreLon) + " " + NumberText(st.mapView.range) + " \r\n";
  for (int i = 1; i <= st.latestCount && i <= st.sizes.latest + 1; ++i) AppendFileRow(out, st.LatestList[U(i)].str());
  for (int i = 1; i <= st.positCount && i <= st.sizes.posits + 1; ++i) AppendFileRow(out, st.PositList[U(i)].str());
  for (int i = 1; i < MAX_ALL && i <= st.allIndex; ++i) AppendFileRow(out, st.AllList[U(i)].str());
  // The counts run on one line; past the specified table size a line ends
  // after every COUNTS_PER_LINE numbers, as a line is read at most 64 KiB long
  // (a file of the specified size, at most 23 x 60 numbers, keeps its one line).
  const bool breakLines = st.latestCount >= MAX_LATEST;
  long written = 0;
  for (int k = 1; k <= st.hourSlot && k < HOUR_COLUMNS; ++k)
    for (int i = 0; i <= st.latestCount && i <= st.sizes.latest + 1; ++i) {
      out += NumberText(st.LatestList[U(i)].heard[U(k)]) + " ";
      if (breakLines && ++written % COUNTS_PER_LINE == 0) out += "\r\n";
    }
  return out;
}

BackupReadReport ParseBackup(const std::vector<std::string>& lines, BackupContent& c, const TableSizes& sizes) {
  BackupReadReport report;
  c = BackupContent();
  Reader r{lines, report};
  std::vector<std::string> head = lines.empty() ? std::vector<std::string>() : SplitNumbers(lines[0]);
  double n[4] = {0, 0, 0, 0};
  bool good = head.size() >= 4;
  for (int i = 0; good && i < 4; ++i) good = WholeNumber(head[U(i)], 0, MAX_FILE_COUNT, n[i]);
  if (!good) {
    report.noCounts = true;
    r.Note(1, "no table counts");
    return report;
  }
  c.fileLatest = static_cast<int>(n[0]);
  c.filePosit = static_cast<int>(n[1]);
  c.fileAll = static_cast<int>(n[2]);
  c.fileHours = static_cast<int>(n[3]);
  if (c.fileHours > BACKUP_HOURS) r.Note(1, "more hour columns than the table holds");
  r.next = 1;

  std::vector<std::string> view = lines.size() > 1 ? SplitNumbers(lines[1]) : std::vector<std::string>();
  if (lines.size() < 2) report.truncated = true;
  else r.next = 2;
  if (view.size() >= 3 && IsNumberText(view[0]) && IsNumberText(view[1]) && IsNumberText(view[2])) {
    double lat = ParseNumber(view[0]), lon = ParseNumber(view[1]), range = ParseNumber(view[2]);
    if (std::fabs(lat) <= 90 && std::fabs(lon) <= 180 && range > 0 && range <= 1e6) {
      c.viewRead = true;
      c.centreLat = static_cast<float>(lat);
      c.centreLon = static_cast<float>(lon);
      c.range = static_cast<float>(range);
    }
  }
  if (!c.viewRead && lines.size() >= 2) r.Note(2, "no map view");

  // One row more than a list holds is kept, so that placing them knows the
  // file went past the list.
  r.Rows(c.fileLatest, LATEST_WIDTH, BackupLatestRows(sizes) + 1, c.latestRows);
  r.Rows(c.filePosit, POSIT_WIDTH, BackupPositRows(sizes) + 1, c.positRows);
  r.Rows(c.fileAll, ALL_WIDTH, BACKUP_ALL_ROWS, c.allRows);

  // The hourly counts: fileHours columns of fileLatest + 1 numbers, blank
  // separated, wherever the line ends fall.
  int keptHours = std::min(c.fileHours, BACKUP_HOURS);
  // Counts are kept for the rows present only (a count announces no rows).
  int keptRows = std::min({c.fileLatest, BackupLatestRows(sizes), static_cast<int>(c.latestRows.size())});
  c.counts.assign(U(keptHours), std::vector<int16_t>(U(keptRows + 1), 0));
  double expected = static_cast<double>(c.fileHours) * (c.fileLatest + 1.0);
  double taken = 0;
  for (std::size_t ln = r.next; ln < lines.size() && taken < expected; ++ln) {
    for (const std::string& t : SplitNumbers(lines[ln])) {
      if (taken >= expected) break;
      auto k = static_cast<long long>(taken / (c.fileLatest + 1.0));
      auto i = static_cast<long long>(taken - static_cast<double>(k) * (c.fileLatest + 1.0));
      taken += 1;
      double v = 0;
      if (!WholeNumber(t, -32768, 32767, v)) {
        r.Note(static_cast<int>(ln) + 1, "hourly count that is no number");
        v = 0;
      }
      if (k < keptHours && i <= keptRows) c.counts[U(static_cast<int>(k))][U(static_cast<int>(i))] = static_cast<int16_t>(v);
    }
  }
  if (taken < expected) report.truncated = true;
  return report;
}

namespace {

void PutLatestRow(Station& st, int row, const std::string& text) {
  st.LatestList[U(row)] = text;
  st.LatestList[U(row)].digi.Clear();
  st.LatestList[U(row)].heard.fill(0);
}

void PutPositRow(Station& st, int row, const std::string& text) {
  st.PositList[U(row)] = text;
  // A reloaded object of this station is shown but not sent until it is
  // uplinked again.
  if (st.PositList[U(row)].At(18) == '+') st.PositList[U(row)].PutAt(18, 1, "*");
  st.PositList[U(row)].nextTx = 0;
  st.PositList[U(row)].txPeriod = 8;
  st.PositList[U(row)].marked = false;
  st.PositList[U(row)].ambiguity = 0;
}

}  // namespace

namespace {

// The count of a list after `rows` rows went in behind row start - 1: past
// the rows the list holds it is one fewer than that.
int CountAfter(int start, int rows, int most) {
  int count = start - 1 + rows;
  return count > most ? most - 1 : count;
}

}  // namespace

BackupPlacement ApplyBackup(Station& st, const BackupContent& c, bool load, BackupReadReport& report) {
  BackupPlacement placed;
  if (report.noCounts) return placed;
  if (c.viewRead) {
    st.mapView.centreLat = c.centreLat;
    st.mapView.centreLon = c.centreLon;
    st.mapView.range = c.range;
  }
  int latestStart = load ? 1 : st.latestCount + 1;
  int positStart = load ? 1 : st.positCount + 1;
  int latestCount = CountAfter(latestStart, static_cast<int>(c.latestRows.size()), BackupLatestRows(st.sizes));
  int positCount = CountAfter(positStart, static_cast<int>(c.positRows.size()), BackupPositRows(st.sizes));
  int latestRows = std::max(0, latestCount - latestStart + 1);
  int positRows = std::max(0, positCount - positStart + 1);
  const int latestLeft = static_cast<int>(c.latestRows.size()) - latestRows;
  const int positLeft = static_cast<int>(c.positRows.size()) - positRows;
  report.droppedRows += latestLeft + positLeft;
  // A file's rows run from the oldest station to the newest. Today's station
  // keeps the newest of a file too long for its tables, as a full table
  // gives way to a new station; the older rule keeps the first rows.
  const bool newest = st.rx.modern;
  const int latestSkip = newest ? latestLeft : 0, positSkip = newest ? positLeft : 0;
  if (newest && latestLeft + positLeft > 0) report.droppedOldest = true;
  if (load) {
    // The rows now mean other stations: the old selection goes.
    st.hooked = false;
    st.hookedRow = -1;
    st.alarmRow = -1;
    st.alarmTriggered = false;
    st.trackedRow = -1;
    for (int i = 1; i <= st.sizes.latest + 1; ++i) PutLatestRow(st, i, "");
    for (int i = 1; i <= st.sizes.posits + 1; ++i) PutPositRow(st, i, "");
    for (int i = 1; i < MAX_ALL; ++i) st.AllList[U(i)].Clear();
    for (LatestRow& row : st.LatestList) row.heard.fill(0);
    st.firstColumnCounted = false;
  }
  for (int i = 0; i < latestRows; ++i) PutLatestRow(st, latestStart + i, c.latestRows[U(latestSkip + i)]);
  for (int i = 0; i < positRows; ++i) PutPositRow(st, positStart + i, c.positRows[U(positSkip + i)]);
  st.latestCount = latestCount;
  st.positCount = positCount;
  placed = {load, latestStart, latestRows, positStart, positRows, latestSkip, positSkip};
  if (!load) return placed;
  st.allIndex = static_cast<int>(c.allRows.size());
  st.allLogged = 0;  // whether the log has them or not, they are written again rather than lost
  for (int i = 0; i < st.allIndex; ++i) st.AllList[U(i + 1)] = c.allRows[U(i)];
  st.hourSlot = static_cast<int>(c.counts.size());
  // Each station's counts go where its row went; row 0, the own station, stays.
  for (int k = 1; k <= st.hourSlot; ++k) {
    const std::vector<int16_t>& column = c.counts[U(k - 1)];
    if (!column.empty()) st.LatestList[0].heard[U(k)] = column[0];
    for (int i = 1; i <= st.latestCount && i + latestSkip < static_cast<int>(column.size()); ++i)
      st.LatestList[U(i)].heard[U(k)] = column[U(i + latestSkip)];
  }
  st.positIndex = 0;
  st.latestIndex = 0;
  return placed;
}

std::string BackupNoticeText(const std::string& fileName, const BackupReadReport& r) {
  if (r.clean()) return {};
  if (r.noCounts) return " " + fileName + " line 1: no table counts - nothing loaded ";
  if (r.foreign) return " " + fileName + " line 1: not the companion of this backup - not used ";
  std::string t = " " + fileName;
  if (r.badLines > 0) {
    t += " line " + std::to_string(r.firstBadLine) + ": " + r.firstProblem;
    if (r.badLines > 1) t += " (+" + std::to_string(r.badLines - 1) + " lines)";
    t += ";";
  }
  if (r.truncated) t += " file ends early;";
  if (r.droppedRows > 0 && r.droppedOldest) t += " newest kept, " + std::to_string(r.droppedRows) + " older rows left out;";
  else if (r.droppedRows > 0) t += " " + std::to_string(r.droppedRows) + " rows did not fit;";
  t.back() = ' ';
  return t;
}

// --- Saving.

namespace {

// This station has one drive, its directory: a name that gives another
// ("A:B", meant for a floppy) would quietly land in the station's root,
// where no backup list shows it. It is refused with the bad-name notice.
bool RefusedDrive(Station& st, const std::string& name) {
  if (name.size() < 2 || name[1] != ':') return false;
  st.fileContext = name;
  return !Attempt(st, [] { return err::BAD_FILE_NAME; });
}

}  // namespace

void SaveBackupKey(Station& st) {
  // LoadBackupFile remembers a name starting with FREQ or HF, so the next save offers that same
  // file; otherwise the name is built from the date and time field.
  std::string proposed = st.ui.frequencyName.empty() ? "BK" + st.Dtg + ".BK" : st.ui.frequencyName;
  SaveBackup(st, proposed);
}

bool SaveBackup(Station& st, const std::string& proposed) {
  float h = RowHeight(st);
  ClearStatusLine(st);
  Locate(st, 24, 2);
  DrawBox(st, 0, 23 * h, 639, 24 * h, 11);
  Print(st, "Consider using the format FREQxxxx or HFxxxxx for saving stations on this freq", PrintEnd::Semicolon);
  OpenPrompt(st);
  std::string answer = ReadAnswer(st, "Enter file if other than (" + proposed + ")");
  std::string name = TrimRight(answer).empty() ? proposed : TrimRight(answer);
  if (Find(3, name, ".") == 0) name += ".BK";
  return WriteBackup(st, name);
}

bool WriteBackup(Station& st, const std::string& name) {
  float h = RowHeight(st);
  st.ui.backupName = name;
  PrintAt(st, 24, 1, Spaces(80));
  PrintAt(st, 24, 1, "SAVING BACKUP=" + name);
  if (RefusedDrive(st, name)) return false;
  // The companion holds what the backup format has no place for; the two
  // are replaced together or not at all.
  std::string text = BackupText(st);
  st.bulletins.clock.Advance(SecondsSinceMidnight(st));  // the board's ages as of this save
  if (!WriteFilePair(st, QualifyPath(name, BACKUP_FOLDER), text, QualifyPath(CompanionName(name), BACKUP_FOLDER),
                     CompanionText(st, text)))
    return false;
  Beep(st);  // the confirmation sounds whatever the beeps switch says
  DrawBox(st, 0, 22 * h, 639, 24 * h, 14);
  if (UpperCase(Right(name, 9)) != QUIT_BACKUP) {
    st.ui.forceLogSave = true;
    SaveTrackHistory(st);
    st.ui.forceLogSave = true;
    FlushBeaconLog(st);
    st.ui.forceLogSave = false;
  }
  return true;
}

// --- Reloading.

namespace {

// A character counts as a digit when it is "0" or reads as a number other than 0.
bool AllDigits(const std::string& name) {
  if (name.empty()) return false;
  for (char c : name)
    if (c != '0' && ParseNumber(std::string(1, c)) == 0) return false;
  return true;
}

}  // namespace

void ReloadBackup(Station& st, BackupMode mode) {
  ClearScreen(st);
  st.CurrentScreen = ScreenId::Other;
  Print(st, "");
  Print(st, "The following backup files are available.  Typically you save files for special");
  Print(st, "events and for each frequency you monitor.  To facilitate reloading frequency ");
  Print(st, "files, you only need to type the numeric digits (for the band you are on).");
  Print(st, "");
  st.fileContext = BACKUP_FOLDER;
  ListDirectory(st, std::string(BACKUP_FOLDER) + "\\*.BK");
  Print(st, "");
  std::string answer = TrimRight(ReadAnswer(st, "Enter file for reload (or CR for none):"));
  if (answer.empty()) {
    ClearScreen(st);
    Print(st, "ZOLT HAS RESUMED PROCESSING...");
    PrintAt(st, 23, 1, "Enter next ZOLT command...");
    Print(st, "");
    Print(st, "load aborted... ", PrintEnd::Semicolon);
    return;
  }
  std::string name = UpperCase(answer);
  bool digits = AllDigits(name);
  if (digits && name.size() <= 4 && !st.hfMode) name = "FREQ" + name;
  if (digits && name.size() <= 6 && st.hfMode) name = "HF" + name;
  if (Find(2, name, ".") == 0) name += ".BK";
  st.ui.backupName = name;
  LoadBackupFile(st, mode);
}

namespace {

// The lines of the file open on the input channel, at most `most` of them
// and MAX_READ_BYTES in all (a file that is no backup stays bounded), and
// closes it. Returns the error of a failed read (already reported), 0 when
// the lines were read.
int ReadOpenLines(Station& st, std::size_t most, std::vector<std::string>& lines) {
  std::size_t bytes = 0;
  while (!AtEnd(st, INPUT_CHANNEL) && lines.size() < most && bytes < MAX_READ_BYTES) {
    std::string line = ReadFileLine(st, INPUT_CHANNEL);
    if (st.lastError != 0) break;
    bytes += line.size();
    lines.push_back(std::move(line));
  }
  int readError = st.lastError;
  if (st.io().files.IsOpen(INPUT_CHANNEL)) CloseFile(st, INPUT_CHANNEL);
  return readError;
}

// Reads the companion beside a backup just read into the tables. None there
// is an older backup, loaded as it stands. The notice for what it lacked, or
// empty.
std::string LoadCompanion(Station& st, const std::string& name, const std::vector<std::string>& backupLines,
                          const BackupContent& backup, const BackupPlacement& placed, bool nothingLoaded) {
  std::string file = QualifyPath(name, BACKUP_FOLDER);
  if (nothingLoaded || !st.io().files.Exists(file)) return {};
  st.fileContext = file;
  st.lastError = 0;
  // The list screen the load ends on covers the recovery routine's notice,
  // so a companion that cannot be read (a FIFO, a refused file) is named
  // again beside the backup's own notice.
  const std::string unread = " " + file + ": could not be read - not used ";
  if (!OpenFile(st, INPUT_CHANNEL, file, FileMode::Input)) return unread;
  std::vector<std::string> lines;
  if (ReadOpenLines(st, MAX_BACKUP_LINES + 1, lines) != 0) return unread;  // the backup's rows stand alone
  CompanionContent content;
  // Its rows are numbered as the backup's: any row the backup holds may be
  // one that was placed (the newest of a longer file).
  const TableSizes fileRows{std::max(st.sizes.posits, static_cast<int>(backup.positRows.size())),
                            std::max(st.sizes.latest, static_cast<int>(backup.latestRows.size()))};
  BackupReadReport report = ParseCompanion(lines, BackupDigest(backupLines), content, fileRows);
  ApplyCompanion(st, content, placed, report);
  return BackupNoticeText(file, report);
}

}  // namespace

void LoadBackupFile(Station& st, BackupMode mode) {
  std::string upper = UpperCase(st.ui.backupName);
  if (Left(upper, 4) == "FREQ" || Left(upper, 2) == "HF") st.ui.frequencyName = st.ui.backupName;
  std::string file = QualifyPath(st.ui.backupName, BACKUP_FOLDER);
  st.lastError = 0;
  if (RefusedDrive(st, file)) return;
  st.fileContext = file;
  if (!OpenFile(st, INPUT_CHANNEL, file, FileMode::Input)) return;
  std::vector<std::string> lines;
  if (ReadOpenLines(st, MAX_BACKUP_LINES, lines) != 0) return;  // reported; the tables stay as they were

  BackupContent content;
  BackupReadReport report = ParseBackup(lines, content);
  // An append needs rows to go behind; into tables holding only the own rows
  // a file is loaded whole, its ALL list and counts included.
  bool load = mode == BackupMode::Load || st.positCount < 1 || st.latestCount < 1;
  BackupPlacement placed = ApplyBackup(st, content, load, report);
  std::string companionNotice = LoadCompanion(st, CompanionName(st.ui.backupName), lines, content, placed, report.noCounts);
  st.lastCommand = "L";
  st.ui.latestFirst = st.latestCount - LIST_PAGE;
  ShowLatestScreen(st);
  std::string notice = BackupNoticeText(file, report);
  if (!notice.empty()) ShowNotice(st, notice, 12);
  if (!companionNotice.empty()) {
    // Both notices stay in view: the companion's goes above the backup's.
    if (notice.empty()) ShowNotice(st, companionNotice, 12);
    else {
      PrintAt(st, 24, 1, FitWidth(companionNotice, 80));
      FrameTextRow(st, 24, 12);
    }
  }
}

void LoadQuitBackup(Station& st) {
  st.ui.backupName = QUIT_BACKUP;
  st.lastCommand = std::string(1, CTRL_L);  // what the key reads as, until the load ends
  LoadBackupFile(st, BackupMode::Load);
}

}  // namespace zolt
