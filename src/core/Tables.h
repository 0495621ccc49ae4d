#pragma once
// Find, add, delete and clear rows of the station tables, and the time base.
#include <algorithm>
#include <string_view>

#include "core/Station.h"

namespace zolt {

// Row i takes row i+1, with everything the row holds, for i = first .. last;
// row last+1 keeps what it held. The one way every table drops a row.
template <class Table>
void DropRow(Table& rows, int first, int last) {
  if (last < first) return;
  auto from = rows.begin() + first, to = rows.begin() + last + 1;
  std::rotate(from, from + 1, to + 1);
  *to = *(to - 1);
}

// Compare the first 9 characters of the key with columns 1-9 of each row
// from row 0 up; the first equal row (or -1) goes to positIndex / latestIndex.
int FindPosit(Station& st, std::string_view stationKey);
int FindLatest(Station& st, std::string_view stationKey);
// Append a row for the key (call padded to 9 plus a blank). A full table
// drops row 1, the earliest added; row 0 never moves.
void AddPosit(Station& st, std::string_view stationKey);
void AddLatest(Station& st, std::string_view stationKey);
void DeletePosit(Station& st);   // removes row positIndex
void DeleteLatest(Station& st);  // removes row latestIndex
void ClearStations(Station& st);
// The tables of a station holding `stations` rows each (at least the
// specified 80 and 60, at most MAX_STATIONS); rows already held stay.
void SizeStationTables(Station& st, int stations);
void UpdateDtg(Station& st);
void AdvanceHour(Station& st);
// Raises allIndex for a new AllList row; a full list is handed to the beacon
// log, which keeps its newest 10 rows.
void AdvanceAllList(Station& st);

// Pads a call to the 10-character station key.
std::string StationKey(std::string_view call);

}  // namespace zolt
