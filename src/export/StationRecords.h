#pragma once
// The station tables read as typed records, for everything that hands them
// to another program: JSON, CSV, GPX, KML and the web view. Nothing here
// changes a table.
#include <string>
#include <string_view>
#include <vector>

#include "core/Station.h"

namespace zolt {

// One PositList (or track memory) row.
struct StationRecord {
  int row = 0;
  std::string call;      // columns 1-9, trailing blanks removed
  std::string heard;     // columns 11-16, "DDHHMM" of the station clock
  char kind = ' ';       // column 18: report type or the operator's mark
  std::string reported;  // columns 19-24, the report's own time, "******" when none
  bool hasPosition = false;
  double lat = 0, lon = 0;  // degrees, north and east positive
  std::string symbol;    // table character (column 34) and symbol (column 44)
  int course = -1, speed = -1;  // when columns 45-51 hold ccc/sss
  std::string comment;
  int bearing = -1, quality = -1;  // a direction-finding report (symbol "\\"): bearing columns 53-55, quality column 59
  bool marked = false;
  bool object() const { return kind == '*' || kind == '+'; }
  bool killed() const { return kind == '-'; }
};

StationRecord ReadStationRow(std::string_view row, int index);
// PositList rows 0 .. positCount, with their marks.
std::vector<StationRecord> StationRecords(const Station& st);
// Track memory rows 1 .. trackCount, oldest first.
std::vector<StationRecord> TrackRecords(const Station& st);

// "DDHHMM" of the station clock as ISO 8601 UTC, with the year and month of
// `now` (a day after today's falls in the month before) and the station's
// UTC offset; empty for a time that is none.
std::string HeardTimeUtc(std::string_view ddhhmm, const LocalTime& now, float utcOffset);

// Received text may hold any byte; other programs want UTF-8: each byte of
// 128 and above is read as the Latin-1 character it is.
std::string Utf8FromLatin1(std::string_view text);

}  // namespace zolt
