#pragma once
#include <string>

#include "core/Station.h"

namespace zolt {

// How much of the station a tables dump shows.
enum class TablesDetail {
  Observable,  // the tables, counters, switches and timers an operator or peer sees the effect of
  All,         // and the working fields of the moment: the line being decoded, the fix being
               // assembled, the message window's scroll, the row being processed
};

// The station's tables, counters and per-row fields as text, for the
// headless script's "tables" command and for tests.
std::string DumpTables(Station& st, TablesDetail detail = TablesDetail::Observable);

}  // namespace zolt
