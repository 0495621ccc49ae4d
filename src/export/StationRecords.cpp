/*
 * Cuts the fixed-width table rows into typed records and converts their times and characters for
 * other programs. ReadStationRow does the cutting, and StationRecords and TrackRecords apply it to
 * their tables. Columns given to Mid count from 1 but text[n] counts from 0, so column 18 is
 * text[17].
 */
#include "export/StationRecords.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "core/LatLon.h"

namespace zolt {

namespace {

bool Digits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

std::string Trimmed(std::string_view s) { return TrimRight(std::string(s)); }

}  // namespace

StationRecord ReadStationRow(std::string_view row, int index) {
  StationRecord r;
  r.row = index;
  // The width is settled first because the code below indexes fixed places, up to text[43],
  // without a length check.
  std::string text = FitWidth(row, POSIT_WIDTH);
  r.call = Trimmed(Mid(text, 1, 9));
  r.heard = Mid(text, 11, 6);
  r.kind = text[17];
  r.reported = Mid(text, 19, 6);
  float lat = 0, lon = 0;
  RowLatLon(text, lat, lon);
  // A row never given a position keeps 0000.00N/00000.00W.
  r.hasPosition = lat != 0 || lon != 0;
  if (r.hasPosition) {
    // The same fields in double precision, rounded to six decimals, which
    // keep every hundredth of a minute the row can hold.
    double la = ParseNumber(Mid(text, 26, 2)) + ParseNumber(Mid(text, 28, 5)) / 60;
    // The digits carry no sign, so the floats supply it afterwards. Degrees 076 and minutes 29.10
    // give 76 + 0.485 = 76.485, which becomes -76.485 for a west position.
    double lo = ParseNumber(Mid(text, 35, 3)) + ParseNumber(Mid(text, 38, 5)) / 60;
    if (lat < 0) la = -la;
    if (lon > 0) lo = -lo;  // rows hold west positive
    r.lat = std::round(la * 1e6) / 1e6;
    r.lon = std::round(lo * 1e6) / 1e6;
  }
  r.symbol = std::string(1, text[33]) + text[43];
  std::string cs = Mid(text, 45, 7);
  // "088/036" gives course 88 and speed 36, and the comment starts after it at column 52. With
  // anything else both stay -1 and the comment starts at column 45, so no text is lost.
  if (cs[3] == '/' && Digits(cs.substr(0, 3)) && Digits(cs.substr(4, 3))) {
    r.course = std::stoi(cs.substr(0, 3));
    r.speed = std::stoi(cs.substr(4, 3));
    r.comment = Trimmed(Mid(text, 52));
  } else {
    r.comment = Trimmed(Mid(text, 45));
  }
  // With "/270/729" from column 52 on, the bearing is 270 and the quality 9. The same text also
  // stays in the comment.
  if (text[43] == '\\' && Digits(Mid(text, 53, 3))) {
    r.bearing = std::stoi(Mid(text, 53, 3));
    if (Digits(Mid(text, 59, 1))) r.quality = std::stoi(Mid(text, 59, 1));
  }
  return r;
}

std::vector<StationRecord> StationRecords(const Station& st) {
  std::vector<StationRecord> out;
  // positCount is the last row's index, not a count of rows, hence the <=; the size test guards
  // the end of the list.
  for (int i = 0; i <= st.positCount && i < static_cast<int>(st.PositList.size()); ++i) {
    StationRecord r = ReadStationRow(st.PositList[static_cast<std::size_t>(i)].str(), i);
    r.marked = st.PositList[static_cast<std::size_t>(i)].marked;
    out.push_back(std::move(r));
  }
  return out;
}

std::vector<StationRecord> TrackRecords(const Station& st) {
  std::vector<StationRecord> out;
  for (int i = 1; i <= st.map.trackCount && i < TRACK_ROWS; ++i)
    out.push_back(ReadStationRow(st.map.TrackMemory[static_cast<std::size_t>(i)].str(), i));
  return out;
}

std::string HeardTimeUtc(std::string_view ddhhmm, const LocalTime& now, float utcOffset) {
  if (ddhhmm.size() != 6 || !Digits(ddhhmm)) return {};
  int day = std::stoi(std::string(ddhhmm.substr(0, 2))), hour = std::stoi(std::string(ddhhmm.substr(2, 2))),
      minute = std::stoi(std::string(ddhhmm.substr(4, 2)));
  if (day < 1 || day > 31 || hour > 23 || minute > 59) return {};
  int year = now.year, month = now.month;
  // On 3 March a day of 28 means 28 February; in January the step back lands in December of the
  // year before.
  if (day > now.day) {
    if (--month < 1) {
      month = 12;
      --year;
    }
  }
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  // The station clock runs utcOffset hours from UTC.
  t.tm_min = minute - static_cast<int>(std::lround(utcOffset * 60));
  // timegm applies no host time zone and carries minutes outside 0-59: 23:30 at offset -5 is
  // minute 330 of hour 23, which becomes 04:30 the next day.
  std::time_t utc = timegm(&t);
  std::tm u{};
  gmtime_r(&utc, &u);
  char b[32];
  std::snprintf(b, sizeof b, "%04d-%02d-%02dT%02d:%02d:00Z", u.tm_year + 1900, u.tm_mon + 1, u.tm_mday, u.tm_hour,
                u.tm_min);
  return b;
}

std::string Utf8FromLatin1(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (unsigned char c : text) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else {
      // 0xE9 becomes 0xC3 0xA9. Text must pass through here only once, as a second pass would
      // encode those two bytes again.
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

}  // namespace zolt
