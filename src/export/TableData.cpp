/*
 * Renders the station's tables as arrays of JSON records, and such arrays as CSV. Tables() pairs
 * each table with the function that builds its records; the lookups, the combined JSON and the CSV
 * path work from that list, so a new table needs its entry there. Records are built afresh from
 * the station at each call. Json keeps keys in insertion order, so the order of the assignments in
 * a builder also sets the order of the CSV columns.
 */
#include "export/TableData.h"

#include <cctype>

#include "export/StationRecords.h"
#include "transmit/Bulletins.h"
#include "transmit/Messages.h"

namespace zolt {

namespace {

std::size_t U(int i) { return static_cast<std::size_t>(i); }
std::string Text(std::string_view s) { return Utf8FromLatin1(TrimRight(s)); }

// True when six digits and then a blank stand at the column. A row that ends too early fails the
// length test or the blank test.
bool DtgAt(const std::string& row, int col) {
  std::string d = Mid(row, col, 6);
  if (d.size() != 6 || Mid(row, col + 6, 1) != " ") return false;
  for (char c : d)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

Json StationJson(const StationRecord& r, const LocalTime& now, float utcOffset) {
  Json j;
  j["row"] = r.row;
  j["call"] = Utf8FromLatin1(r.call);
  // Unknown values become null rather than 0 or -1, so a reader cannot take them for real ones.
  // The keys are still written, which keeps the CSV columns the same for each station.
  j["lat"] = r.hasPosition ? Json(r.lat) : Json(nullptr);
  j["lon"] = r.hasPosition ? Json(r.lon) : Json(nullptr);
  j["symbol"] = Utf8FromLatin1(r.symbol);
  j["comment"] = Utf8FromLatin1(r.comment);
  // Empty when the row's digits are no valid time; heardDtg beside it keeps what the row holds.
  j["heard"] = HeardTimeUtc(r.heard, now, utcOffset);
  j["heardDtg"] = Utf8FromLatin1(r.heard);
  j["type"] = Utf8FromLatin1(std::string(1, r.kind));
  j["reported"] = Utf8FromLatin1(r.reported);
  j["course"] = r.course >= 0 ? Json(r.course) : Json(nullptr);
  j["speed"] = r.speed >= 0 ? Json(r.speed) : Json(nullptr);
  j["bearing"] = r.bearing >= 0 ? Json(r.bearing) : Json(nullptr);
  j["quality"] = r.quality >= 0 ? Json(r.quality) : Json(nullptr);
  j["object"] = r.object();
  j["killed"] = r.killed();
  j["marked"] = r.marked;
  return j;
}

Json LatestJson(Station& st) {
  Json a = Json::array();
  LocalTime now = st.io().Now();
  for (int i = 0; i <= st.latestCount && i < static_cast<int>(st.LatestList.size()); ++i) {
    const std::string& row = st.LatestList[U(i)].str();
    Json j;
    j["row"] = i;
    j["call"] = Text(Mid(row, 1, 9));
    j["heard"] = HeardTimeUtc(Mid(row, 11, 6), now, st.utcOffset);
    j["heardDtg"] = Text(Mid(row, 11, 6));
    j["text"] = Text(Mid(row, 18));
    a.push_back(std::move(j));
  }
  return a;
}

Json DigiJson(Station& st) {
  Json a = Json::array();
  for (int i = 0; i <= st.latestCount && i < static_cast<int>(st.LatestList.size()); ++i) {
    Json j;
    j["row"] = i;
    j["call"] = Text(st.LatestList[U(i)].Cols(1, 9));
    j["header"] = Text(st.LatestList[U(i)].digi.str());
    a.push_back(std::move(j));
  }
  return a;
}

// The hour columns in use, newest first, as the WHEN HEARD screen shows them.
Json HeardJson(Station& st) {
  Json a = Json::array();
  // At most 23 columns are shown, and column 0 is left out. An hourSlot of 30, if the table is
  // that wide, gives 30 down to 8; an hourSlot of 5 gives 5 down to 1; an hourSlot of 0 gives
  // none.
  int newest = std::min(st.hourSlot, HOUR_COLUMNS - 1), oldest = std::max(newest - 22, 1);
  // Row 0 supplies the hour labels through its heard array, so the stations start at row 1 here,
  // while LatestJson and DigiJson start at row 0.
  for (int i = 1; i <= st.latestCount && i < static_cast<int>(st.LatestList.size()); ++i) {
    Json j;
    j["row"] = i;
    j["call"] = Text(st.LatestList[U(i)].Cols(1, 9));
    for (int k = newest; k >= oldest; --k) {
      char name[16];
      std::snprintf(name, sizeof name, "hour%02d", st.LatestList[0].heard[U(k)] % 100);
      // Two columns may carry the same hour of day a day apart: the newer wins.
      if (!j.contains(name)) j[name] = st.LatestList[U(i)].heard[U(k)];
    }
    a.push_back(std::move(j));
  }
  return a;
}

Json AllJson(Station& st) {
  Json a = Json::array();
  LocalTime now = st.io().Now();
  for (int i = 1; i <= st.allIndex && i < MAX_ALL; ++i) {
    const std::string& row = st.AllList[U(i)].str();
    Json j;
    j["row"] = i;
    j["call"] = Text(Mid(row, 1, 9));
    // Rows come in two shapes. With a time stamp at column 11 the text starts at column 18;
    // without one the text itself starts at column 11 and heard stays empty.
    bool timed = DtgAt(row, 11);
    j["heard"] = timed ? HeardTimeUtc(Mid(row, 11, 6), now, st.utcOffset) : "";
    j["text"] = Text(Mid(row, timed ? 18 : 11));
    a.push_back(std::move(j));
  }
  return a;
}

Json MailJson(Station& st) {
  Json a = Json::array();
  // The whole log is scanned and blank rows are skipped, so the row numbers in the result can have
  // gaps.
  for (int i = 1; i < MAIL_ROWS; ++i) {
    const MailRow& row = st.tx.MailLog[U(i)];
    if (row.Blank()) continue;
    Json j;
    j["row"] = i;
    j["text"] = Text(row.str());
    a.push_back(std::move(j));
  }
  return a;
}

Json PositionsJson(Station& st) { return StationsJson(st); }

std::string CsvField(const Json& v) {
  if (v.is_null()) return "";
  // Numbers and booleans leave before the formula guard, so a longitude of -76.485 is written
  // without an apostrophe.
  if (!v.is_string()) return v.dump();
  // The guard turns "=A1" into "'=A1". A single character is exempt, so a type of "-" or "+" comes
  // out unchanged.
  std::string s = v.get<std::string>();
  // A text a spreadsheet would take for a formula is kept as text.
  if (s.size() > 1 && (s[0] == '=' || s[0] == '+' || s[0] == '-' || s[0] == '@' || s[0] == '\t' || s[0] == '\r'))
    s = "'" + s;
  // Quotes are added only where a comma, quote or line end needs them; inner quotes are doubled,
  // so a"b becomes "a""b".
  if (s.find_first_of(",\"\r\n") == std::string::npos) return s;
  std::string q = "\"";
  for (char c : s) q += c == '"' ? std::string("\"\"") : std::string(1, c);
  return q + "\"";
}

}  // namespace

Json StationsJson(Station& st) {
  Json a = Json::array();
  LocalTime now = st.io().Now();
  // Rows with a blank call are left out. The others keep their PositList index as row, so the
  // numbers may skip.
  for (const StationRecord& r : StationRecords(st))
    if (!r.call.empty()) a.push_back(StationJson(r, now, st.utcOffset));
  return a;
}

Json MessagesJson(Station& st) {
  Json a = Json::array();
  for (int i = 1; i <= st.outCount && i < MAX_OUT_MESSAGES; ++i) {
    const OutMessage& m = st.OutMessages[U(i)];
    const std::string line = m.Shown();
    Json j;
    j["direction"] = "out";
    j["row"] = i;
    j["call"] = Text(Mid(line, 1, 9));
    j["window"] = Text(WindowLine("To ", line));
    j["answered"] = m.Answered();
    // The line keeps its trailing blanks, unlike the fields that pass through Text.
    j["line"] = Utf8FromLatin1(line);
    a.push_back(std::move(j));
  }
  for (int i = 1; i <= st.inCount && i < MAX_IN_MESSAGES; ++i) {
    const std::string& line = st.InMessages[U(i)].line;
    Json j;
    j["direction"] = "in";
    j["row"] = i;
    j["call"] = Text(Mid(line, 1, 9));
    j["window"] = Text(WindowLine("Fm ", line));
    // Only incoming records have copies and only outgoing ones have answered; RecordsCsv gives
    // both a column and leaves the field empty where a record lacks it.
    j["copies"] = static_cast<int>(st.InMessages[U(i)].copies);
    j["line"] = Utf8FromLatin1(line);
    a.push_back(std::move(j));
  }
  return a;
}

Json BulletinsJson(Station& st) {
  // Indexed by the enum's value, so the names must stand in the order of BulletinKind, and a new
  // kind needs a name here.
  static constexpr const char* KIND_NAMES[] = {"bulletin", "announcement", "weather"};
  auto kind = [](BulletinKind k) { return KIND_NAMES[static_cast<int>(k)]; };
  Json a = Json::array();
  for (const Bulletin& b : st.bulletins.board) {
    Json j;
    j["direction"] = "in";
    j["kind"] = kind(b.kind);
    j["from"] = Utf8FromLatin1(b.from);
    j["to"] = Utf8FromLatin1(b.addressee);
    j["text"] = Utf8FromLatin1(b.text);
    j["heardDtg"] = Utf8FromLatin1(b.heardDtg);
    j["copies"] = b.copies;
    a.push_back(std::move(j));
  }
  for (const OwnBulletin& o : st.bulletins.own) {
    Json j;
    j["direction"] = "out";
    j["kind"] = kind(BulletinKindOf(o.addressee));
    j["from"] = Utf8FromLatin1(st.myCall);
    j["to"] = Utf8FromLatin1(o.addressee);
    j["text"] = Utf8FromLatin1(o.text);
    j["sent"] = o.sent;
    j["toGo"] = o.sendsLeft;
    a.push_back(std::move(j));
  }
  return a;
}

const std::vector<TableInfo>& Tables() {
  // Built once, on the first call, and never changed after, so the pointers FindTable returns stay
  // valid. The order here is also the order of the CSV files and of the keys in the combined JSON.
  static const std::vector<TableInfo> tables = {
      {TableName::Positions, "positions", "Positions", PositionsJson},
      {TableName::Latest, "latest", "Latest beacons", LatestJson},
      {TableName::All, "all", "All beacons", AllJson},
      {TableName::Heard, "heard", "When heard", HeardJson},
      {TableName::Digipeaters, "digipeaters", "Digipeaters used", DigiJson},
      {TableName::Messages, "messages", "Messages", MessagesJson},
      {TableName::Mail, "mail", "Mail heard", MailJson},
      {TableName::Bulletins, "bulletins", "Bulletins", BulletinsJson, true},
  };
  return tables;
}

const TableInfo* FindTable(std::string_view name) {
  for (const TableInfo& t : Tables())
    if (name == t.name) return &t;
  return nullptr;
}

Json TableJson(Station& st, TableName table) {
  for (const TableInfo& t : Tables())
    if (t.table == table) return t.records(st);
  // Reached only for a value that has no entry in Tables().
  return Json::array();
}

bool TableKept(const Station& st, const TableInfo& t) { return !t.today || st.rx.modern; }

Json AllTablesJson(Station& st) {
  Json j;
  for (const TableInfo& t : Tables())
    if (TableKept(st, t)) j[t.name] = t.records(st);
  return j;
}

std::string RecordsCsv(const Json& records) {
  std::vector<std::string> keys;
  for (const Json& r : records)
    for (const auto& [k, v] : r.items())
      if (std::find(keys.begin(), keys.end(), k) == keys.end()) keys.push_back(k);
  std::string out;
  // Keys go out unquoted, so they must hold no comma, quote or line end.
  for (std::size_t i = 0; i < keys.size(); ++i) out += (i ? "," : "") + keys[i];
  out += "\r\n";
  for (const Json& r : records) {
    for (std::size_t i = 0; i < keys.size(); ++i) {
      if (i) out += ",";
      // The test is required: on a const Json, reading a missing key with [] is undefined
      // behaviour.
      if (r.contains(keys[i])) out += CsvField(r[keys[i]]);
    }
    out += "\r\n";
  }
  return out;
}

std::string TableCsv(Station& st, TableName table) { return RecordsCsv(TableJson(st, table)); }

}  // namespace zolt
