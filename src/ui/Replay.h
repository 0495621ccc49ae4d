#pragma once
// alt-R: replays the movements of the stations on the map, from a track
// history file or from the track memory, one row at a time.
#include "core/Station.h"

namespace zolt {

void Replay(Station& st);

}  // namespace zolt
