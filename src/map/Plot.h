#pragma once
#include "core/Station.h"

namespace zolt {

// Called by the position decoders after rx.decodedPosit holds the new row of
// positIndex; `moved` is true when the position changed.
void StorePosition(Station& st, bool moved);

}  // namespace zolt
