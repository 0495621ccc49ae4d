#pragma once
// The thread screen (V): the messages in and out with one call, each own
// line with its state.
#include "core/Station.h"

namespace zolt {

void ShowThreadScreen(Station& st);

}  // namespace zolt
