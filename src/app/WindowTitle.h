#pragma once
// The window's title: who is on the air and whether the TNC is there, so an
// operator with several windows sees the station's state at a glance.
#include <string>

#include "core/Station.h"

namespace zolt {

// "ZOLT N0DEMO — TNC sim: ok"; "ZOLT N0DEMO — TNC kiss: down";
// "ZOLT — TNC: not open" before the own call is known and the port opened.
std::string WindowTitle(Station& st);

}  // namespace zolt
