#include "core/StationFiles.h"

#include "core/Facade.h"
#include "core/Recovery.h"

namespace zolt {

namespace {

constexpr int OUTPUT_CHANNEL = 4;
constexpr int SECOND_OUTPUT_CHANNEL = 6;

void SavedBeep(Station& st) {
  if (!st.beepsOff) Beep(st);
}

// A write that failed is not repeated at Close: a new file's temporary copy
// is dropped there and the old file stays; a failed addition is taken back.
bool WriteFileAs(Station& st, const std::string& name, std::string_view content, FileMode mode) {
  st.fileContext = name;
  st.lastError = 0;
  if (!OpenFile(st, OUTPUT_CHANNEL, name, mode)) return false;
  WriteFileText(st, OUTPUT_CHANNEL, content);
  int writeError = st.lastError;
  st.lastError = 0;
  CloseFile(st, OUTPUT_CHANNEL);
  return writeError == 0 && st.lastError == 0;
}

// The track history and the beacon log are named after the minute. A busy
// channel fills them more than once a minute; a second write in the same
// minute then adds to what the first one wrote. The file layer holds the
// minute's file open for these additions, so that each costs one write of
// its own rows however busy the minute. An addition is taken back whole if
// it fails, so the earlier file stays as it was.
bool WriteMinuteFile(Station& st, const std::string& name, std::string_view text, MinuteFile& last) {
  Files& files = st.io().files;
  std::string key = DateText(st) + " " + name;
  bool written;
  if (last.key != key) {
    files.Release(last.name);  // the minute before is over
    written = WriteWholeFile(st, name, text);
    if (written) {
      last.key = std::move(key);
      last.name = name;
    }
  } else {
    st.fileContext = name;
    st.lastError = 0;
    written = Attempt(st, [&] { return files.Append(name, text); });
  }
  // A write forced with logging off (a backup save) is not followed by more.
  if (!st.logEnabled) files.Release(name);
  return written;
}

}  // namespace

std::string QualifyPath(std::string_view name, std::string_view dir) {
  if ((name.size() > 1 && name[1] == ':') || Left(name, 1) == "\\" || Left(name, 1) == ".") return std::string(name);
  return std::string(dir) + "\\" + std::string(name);
}

void AppendRowLine(std::string& out, std::string_view row) {
  out.append(TrimRightView(row));  // a beacon fills a third of the ALL list's width
  out += "\r\n";
}

bool WriteWholeFile(Station& st, const std::string& name, std::string_view content) {
  return WriteFileAs(st, name, content, FileMode::Output);
}

namespace {

bool WriteAndSync(Station& st, int channel, const std::string& name, std::string_view content) {
  st.fileContext = name;
  WriteFileText(st, channel, content);
  if (st.lastError != 0) return false;
  return Attempt(st, [&] { return st.io().files.Sync(channel); });
}

}  // namespace

bool WriteFilePair(Station& st, const std::string& name, std::string_view content, const std::string& secondName,
                   std::string_view secondContent) {
  Files& files = st.io().files;
  st.lastError = 0;
  st.fileContext = name;
  if (!OpenFile(st, OUTPUT_CHANNEL, name, FileMode::Output)) return false;
  st.fileContext = secondName;
  if (!OpenFile(st, SECOND_OUTPUT_CHANNEL, secondName, FileMode::Output)) {
    files.Abandon(OUTPUT_CHANNEL);
    return false;
  }
  if (!WriteAndSync(st, OUTPUT_CHANNEL, name, content) || !WriteAndSync(st, SECOND_OUTPUT_CHANNEL, secondName, secondContent)) {
    files.Abandon(OUTPUT_CHANNEL);
    files.Abandon(SECOND_OUTPUT_CHANNEL);
    return false;
  }
  st.fileContext = name;
  return Attempt(st, [&] { return files.CloseTogether(OUTPUT_CHANNEL, SECOND_OUTPUT_CHANNEL); });
}

void MakeFileFolders(Station& st) {
  for (const char* folder : {BACKUP_FOLDER, TRACK_FOLDER, LOG_FOLDER}) {
    st.fileContext = folder;
    Attempt(st, [&] { return st.io().files.MakeDirectory(folder); });
  }
}

void ReleaseMinuteFiles(Station& st) {
  st.io().files.Release(st.ui.trackHistoryFile.name);
  st.io().files.Release(st.ui.beaconLogFile.name);
}

std::string TrackHistoryName(const Station& st) { return "TK" + st.Dtg + ".HST"; }
std::string BeaconLogName(const Station& st) { return "BL" + st.Dtg + ".LOG"; }

void SaveTrackHistory(Station& st) {
  std::string name = TrackHistoryName(st);
  MapState& m = st.map;
  if (m.trackCount < 1) return;
  if (st.logEnabled || st.ui.forceLogSave) {
    Print(st, " | TRACK-HISTORY=" + name, PrintEnd::Semicolon);
    st.ui.forceLogSave = false;
    std::string text;
    text.reserve(static_cast<std::size_t>(m.trackCount) * 60);
    for (int i = 1; i <= m.trackCount && i < TRACK_ROWS; ++i) AppendRowLine(text, m.TrackMemory[static_cast<std::size_t>(i)].str());
    if (!WriteMinuteFile(st, QualifyPath(name, TRACK_FOLDER), text, st.ui.trackHistoryFile)) return;
  }
  // The memory starts again from where everybody is now: at most a full
  // table of the specified size, the newest of larger tables, so that the
  // memory keeps room for the reports to come. (Refilled with 199 rows of a
  // larger table it would be full again at once, and every position heard
  // would write 199 rows.)
  int rows = std::min(st.positCount, MAX_POSITS - 1);
  const int first = st.positCount - rows;
  for (int i = 1; i <= rows; ++i)
    m.TrackMemory[static_cast<std::size_t>(i)] = st.PositList[static_cast<std::size_t>(first + i)].str();
  for (int i = rows + 1; i < TRACK_ROWS; ++i) m.TrackMemory[static_cast<std::size_t>(i)].Clear();
  m.trackCount = rows;
  SavedBeep(st);
}

void FlushBeaconLog(Station& st) {
  std::string name = BeaconLogName(st);
  if (st.allIndex < 1) return;
  int last = std::min(st.allIndex, MAX_ALL - 1);
  // The ten rows a flush keeps go to the log again with the next one; with
  // today's formats read each row goes to the log once.
  const int logged = st.rx.modern ? std::clamp(st.allLogged, 0, last) : 0;
  if (st.logEnabled || st.ui.forceLogSave) {
    Print(st, " | BEACON-LOG=" + name, PrintEnd::Semicolon);
    st.ui.forceLogSave = false;
    std::string text;
    text.reserve(static_cast<std::size_t>(last - logged) * 80);
    for (int i = logged + 1; i <= last; ++i) AppendRowLine(text, st.AllList[static_cast<std::size_t>(i)].str());
    if (logged < last && !WriteMinuteFile(st, QualifyPath(name, LOG_FOLDER), text, st.ui.beaconLogFile)) return;
    st.allLogged = last;
  }
  if (last > 10) {
    for (int i = 0; i < 10; ++i) st.AllList[static_cast<std::size_t>(1 + i)] = st.AllList[static_cast<std::size_t>(last - 9 + i)];
    for (int i = 11; i < MAX_ALL; ++i) st.AllList[static_cast<std::size_t>(i)].Clear();
    st.allIndex = 10;
    st.allLogged = std::max(0, st.allLogged - (last - 10));
  }
  SavedBeep(st);
}

}  // namespace zolt
