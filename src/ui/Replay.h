#pragma once
// alt-R: replays the movements of the stations on the map, from a track
// history file or from the track memory, one row at a time.
#include <string>

#include "core/Station.h"

namespace zolt {

void Replay(Station& st);
// One replayed row: on the status line and plotted on the map with a circle
// around it, the course vector of the row before erased.
void ShowReplayLine(Station& st, const std::string& line);

}  // namespace zolt
