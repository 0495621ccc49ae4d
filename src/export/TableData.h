#pragma once
// The station tables as JSON and CSV: one array of records per table, the
// same records the web view serves and the exports write.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/Station.h"

namespace zolt {

using Json = nlohmann::ordered_json;

enum class TableName { Positions, Latest, All, Digipeaters, Heard, Messages, Mail, Bulletins };

struct TableInfo {
  TableName table;
  const char* name;   // "positions", as files and addresses name it
  const char* title;  // as the list screen heads it
  Json (*records)(Station&);
  bool today = false;  // kept only with today's formats read: no table, no file otherwise
};
// Whether the station keeps the table (and its exports carry it).
bool TableKept(const Station& st, const TableInfo& t);
// Every table, in the order the list screens come.
const std::vector<TableInfo>& Tables();
const TableInfo* FindTable(std::string_view name);

// PositList rows 0 .. positCount: call, lat, lon (null without a position),
// symbol, comment, heard (UTC), and the rest of the row's fields.
Json StationsJson(Station& st);
// The message window's lines: outgoing, then incoming.
Json MessagesJson(Station& st);
Json TableJson(Station& st, TableName table);
// The bulletin board (heard, newest first) and the own bulletins being sent.
Json BulletinsJson(Station& st);
// Every table at once, by name.
Json AllTablesJson(Station& st);
// A table as CSV: a header line of the record fields, then one line per
// record (RFC 4180 quoting, CR LF line ends).
std::string TableCsv(Station& st, TableName table);
// Any array of flat records as CSV.
std::string RecordsCsv(const Json& records);

}  // namespace zolt
