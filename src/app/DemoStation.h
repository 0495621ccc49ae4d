#pragma once
#include <string>

#include "core/Station.h"

namespace zolt {

// Builds the own rows for a call with a TNC on COM1, as the headless
// "station" command and the window's demo do until a configuration exists.
void BuildOwnStation(Station& st, const std::string& call);

}  // namespace zolt
