#include "core/Tables.h"


#include "core/Facade.h"
#include "core/StationFiles.h"

namespace zolt {

std::string StationKey(std::string_view call) { return FitWidth(Left(call, 9), 9) + " "; }

namespace {

// A search runs for every line heard: the table's index finds the row by
// the key of its first 9 columns, without a text built for it.
template <class Table>
int FindIn(Table& rows, int count, std::string_view key) {
  return rows.Find(RowKey::Of(key), count);
}

// Drops LatestList row `first`: rows first+1 .. last+1 move down one with
// their paths and the counts of the hours kept, columns 1 .. hourSlot; row
// last+1 keeps what it held. The counts of column 0 (the hour after the
// tables were cleared) and of the columns not yet opened stay in their
// places, as the O key's sort is the only move that carries column 0.
void ShiftLatestRows(Station& st, int first, int last) {
  if (last < first) return;
  auto& rows = st.LatestList;
  auto staying = [&st](std::size_t c) { return c < 1 || static_cast<int>(c) > st.hourSlot; };
  // The staying counts are first copied one row up, so that the drop brings
  // each back to its own place; row last+1's own are put back after.
  const auto lastOwn = rows[static_cast<std::size_t>(last + 1)].heard;
  for (int i = last; i >= first; --i)
    for (std::size_t c = 0; c < HOUR_COLUMNS; ++c)
      if (staying(c)) rows[static_cast<std::size_t>(i + 1)].heard[c] = rows[static_cast<std::size_t>(i)].heard[c];
  DropRow(rows, first, last);
  for (std::size_t c = 0; c < HOUR_COLUMNS; ++c)
    if (staying(c)) rows[static_cast<std::size_t>(last + 1)].heard[c] = lastOwn[c];
}

void ClearCounts(Station& st, int row) { st.LatestList[static_cast<std::size_t>(row)].heard.fill(0); }

// The rows above `gone` moved down one: the alarm, the tracking and the
// hook stay with their stations, and leave with the one that went.
void FollowRowsDown(Station& st, int gone) {
  if (st.alarmRow == gone) st.alarmTriggered = false;
  if (st.hookedRow == gone) st.hooked = false;
  for (int* row : {&st.alarmRow, &st.trackedRow, &st.hookedRow}) {
    if (*row == gone) *row = -1;
    else if (*row > gone) --*row;
  }
}

}  // namespace

int FindPosit(Station& st, std::string_view stationKey) {
  st.positIndex = FindIn(st.PositList, st.positCount, stationKey);
  return st.positIndex;
}

int FindLatest(Station& st, std::string_view stationKey) {
  st.latestIndex = FindIn(st.LatestList, st.latestCount, stationKey);
  return st.latestIndex;
}

void AddPosit(Station& st, std::string_view stationKey) {
  ++st.positCount;
  if (st.positCount >= st.sizes.posits) {
    st.positCount = st.sizes.posits - 1;
    st.PositList.DropOldest();
    FollowRowsDown(st, 1);
  }
  st.positIndex = st.positCount;
  auto i = static_cast<std::size_t>(st.positIndex);
  st.PositList.Write(i, std::string_view(RowText<POSIT_WIDTH>().Fitted(stationKey, 10) << st.dtgField << NEW_POSIT_TAIL));
  st.PositList[i].nextTx = 0;
  st.PositList[i].txPeriod = 8;
  st.PositList[i].marked = false;
  st.PositList[i].ambiguity = 0;
  st.rx.rxStatus = "Add:";
}

void AddLatest(Station& st, std::string_view stationKey) {
  ++st.latestCount;
  if (st.latestCount >= st.sizes.latest) {
    st.latestCount = st.sizes.latest - 1;
    // Without counts in column 0 every row moves whole: the oldest leaves
    // by where row 1 starts.
    if (st.firstColumnCounted) ShiftLatestRows(st, 1, st.sizes.latest - 1);
    else st.LatestList.DropOldest();
  }
  st.latestIndex = st.latestCount;
  st.LatestList.Write(static_cast<std::size_t>(st.latestIndex),
                     std::string_view(RowText<LATEST_WIDTH>().Fitted(stationKey, 10) << st.dtgField << "NEW"));
  // A new station has not been heard before: the row it takes may still
  // hold the counts of the station that moved down out of it.
  ClearCounts(st, st.latestIndex);
  st.rx.rxStatus = "Add:";
}

void DeletePosit(Station& st) {
  if (st.positIndex < 1 || st.positIndex > st.positCount) return;
  --st.positCount;
  DropRow(st.PositList, st.positIndex, st.positCount);
  st.PositList[static_cast<std::size_t>(st.positCount + 1)].Clear();
  st.PositList[static_cast<std::size_t>(st.positCount + 1)].marked = false;
  st.PositList[static_cast<std::size_t>(st.positCount + 1)].ambiguity = 0;
  // The alarm and the tracking mark stay with their stations: a mark on the
  // deleted row goes with it, marks above it move down with their rows.
  FollowRowsDown(st, st.positIndex);
  st.hooked = false;
  st.hookedRow = -1;  // Ins must not move whatever row slid into the deleted one's place
  if (st.positLast > st.positCount) st.positLast = st.positCount;
}

void DeleteLatest(Station& st) {
  if (st.latestIndex < 1 || st.latestIndex > st.latestCount) return;
  --st.latestCount;
  ShiftLatestRows(st, st.latestIndex, st.latestCount);
  st.LatestList[static_cast<std::size_t>(st.latestCount + 1)].Clear();
  st.LatestList[static_cast<std::size_t>(st.latestCount + 1)].digi.Clear();
  ClearCounts(st, st.latestCount + 1);
  if (st.latestLast > st.latestCount) st.latestLast = st.latestCount;
}

void SizeStationTables(Station& st, int stations) {
  st.sizes.posits = std::clamp(stations, MAX_POSITS, MAX_STATIONS);
  st.sizes.latest = std::clamp(stations, MAX_LATEST, MAX_STATIONS);
  // One or two rows beyond those in use, as a shift reads one row past the last.
  st.PositList.resize(static_cast<std::size_t>(st.sizes.posits + 2));
  st.LatestList.resize(static_cast<std::size_t>(st.sizes.latest + 2));
  st.map.plotRows.clear();  // the plot memos follow the rows
}

void ClearStations(Station& st) {
  for (int i = 1; i <= st.latestCount; ++i) {
    st.LatestList[static_cast<std::size_t>(i)].Clear();
    st.LatestList[static_cast<std::size_t>(i)].digi.Clear();
    for (int c = 1; c <= st.hourSlot && c < HOUR_COLUMNS; ++c) st.LatestList[static_cast<std::size_t>(i)].heard[static_cast<std::size_t>(c)] = 0;
  }
  for (int i = 1; i <= st.positCount; ++i) {
    st.PositList[static_cast<std::size_t>(i)].Clear();
    st.PositList[static_cast<std::size_t>(i)].marked = false;
    st.PositList[static_cast<std::size_t>(i)].ambiguity = 0;
  }
  st.latestCount = st.positCount = st.allIndex = st.allLogged = st.hourSlot = 0;
  st.firstColumnCounted = false;
  st.alarmRow = st.trackedRow = -1;
  st.alarmTriggered = false;  // its station is gone with the rest
  st.lastCommand = "L";
}

void UpdateDtg(Station& st) {
  std::string date = DateText(st), time = TimeText(st);
  st.day = static_cast<int>(ParseNumber(Mid(date, 4, 2)));
  st.hour = static_cast<int>(ParseNumber(Mid(time, 1, 2)));
  st.minute = static_cast<int>(ParseNumber(Mid(time, 4, 2)));
  st.Dtg = Mid(date, 4, 2) + Mid(time, 1, 2) + Mid(time, 4, 2);
  st.dtgField = st.Dtg + " ";
  st.timeTag = (st.utcOffset == 0 ? "z" : "@") + st.Dtg;
}

void AdvanceHour(Station& st) {
  ++st.hourSlot;
  if (st.hourSlot >= HOUR_COLUMNS) st.hourSlot = HOUR_COLUMNS - 1;
  st.LatestList[0].heard[static_cast<std::size_t>(st.hourSlot)] = static_cast<int16_t>(ParseNumber(Mid(st.Dtg, 3, 2)));
  if (st.hourSlot > 23) {
    for (int c = 1; c <= st.hourSlot; ++c)
      for (int r = 0; r <= st.latestCount; ++r) {
        int16_t next = c + 1 < HOUR_COLUMNS ? st.LatestList[static_cast<std::size_t>(r)].heard[static_cast<std::size_t>(c + 1)] : 0;
        st.LatestList[static_cast<std::size_t>(r)].heard[static_cast<std::size_t>(c)] = next;
      }
    --st.hourSlot;
  }
}

namespace {

// The ALL list is full: the log takes it, or the oldest row gives way.
void MakeRoomInAllList(Station& st) {
  // The row about to be written may still hold an old text; it goes to the
  // log blank rather than twice.
  st.AllList[static_cast<std::size_t>(MAX_ALL - 1)].Clear();
  FlushBeaconLog(st);
  if (st.allIndex < MAX_ALL) return;
  // The log could not be written (no LOGS folder, a full disk): the list
  // stays full, and the oldest row gives way to the new one.
  for (int i = 1; i < MAX_ALL - 1; ++i) st.AllList[static_cast<std::size_t>(i)] = st.AllList[static_cast<std::size_t>(i + 1)];
  st.AllList[static_cast<std::size_t>(MAX_ALL - 1)].Clear();
  st.allIndex = MAX_ALL - 1;
  st.allLogged = std::max(0, st.allLogged - 1);
}

}  // namespace

void AdvanceAllList(Station& st) {
  ++st.allIndex;
  if (st.allIndex >= MAX_ALL - 1) MakeRoomInAllList(st);
  // The caller writes row allIndex now: whatever the log has of it is gone.
  st.allLogged = std::min(st.allLogged, st.allIndex - 1);
}

}  // namespace zolt
