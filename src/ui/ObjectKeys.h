#pragma once
// The keys that place objects and stations, report the weather, load the
// NWS files and enter beam headings.
#include "core/Station.h"

namespace zolt {

void OneTypeFilterKey(Station& st);  // J
void InsKey(Station& st);            // Ins: move the hooked station (or, on a first run, the own one)
void AddAtCursorKey(Station& st);    // alt-A
void AddAtTypedKey(Station& st);     // alt-I
void FixOwnPositionKey(Station& st); // ctrl-F
void WeatherReportKey(Station& st);  // alt-E
void OwnBeamHeadingKey(Station& st); // ctrl-B

}  // namespace zolt
