#pragma once
// What the station hands to watchers outside it, as the settings ask: the
// event stream ("events") and the web view ("http"). Without those settings
// nothing of either runs.
#include "core/Station.h"

namespace zolt {

// Starts them; a problem is told on standard error and in the start-up
// notice, and the station runs on without that outlet.
void StartOutlets(Station& st);

}  // namespace zolt
