#pragma once
// The event stream for scripts ("events = FILE", or "-" for standard
// output): one JSON object a line for every packet heard, every message in
// and out, every transmission and every change of a link.
#include <string>

#include "core/Events.h"
#include "export/TableData.h"

namespace zolt {

const char* EventKindName(EventKind kind);
Json EventJson(const StationEvent& e);

// Starts the stream the settings ask for; false (with `error`) when the file
// cannot be opened. Without the setting nothing is started.
bool StartEventStream(Station& st, std::string& error);

}  // namespace zolt
