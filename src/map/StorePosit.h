#pragma once
// Storing a decoded position: reception, object entry and the instruments on
// the second port all hand their row over here.
#include "core/Station.h"

namespace zolt {

// Merges rx.decodedPosit into PositList row positIndex, deciding whether the
// station moved (which also trips the alarm on the alarm row).
void StorePosit(Station& st);

}  // namespace zolt
