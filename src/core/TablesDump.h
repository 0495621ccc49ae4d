#pragma once
#include <string>

#include "core/Station.h"

namespace zolt {

// Every station table, counter and per-row field as text, for the headless
// script's "tables" command and for tests.
std::string DumpTables(Station& st);

}  // namespace zolt
