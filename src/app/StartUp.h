#pragma once
// Start-up from program start to the first screen.
#include <string>
#include <vector>

#include "core/Station.h"

namespace zolt {

// Brings the station up to the first screen; the caller then enters the
// main loop. `args` is the program's command line ("/GPS" selects
// CFIG403.GPS).
void StartUp(Station& st, const std::vector<std::string>& args);

}  // namespace zolt
