#pragma once
// The keyboard dispatcher: once per turn of the main loop one key is polled
// and matched against the table of one-character keys or the table of
// extended keys; the matching command runs to completion.
#include <string>

#include "core/Station.h"

namespace zolt {

// True when a key was handled (the turn was busy).
bool HandleKey(Station& st);

// The paging step every extended key passes first; returns the zoom factor
// it acted on (0 when the key is no paging key).
double PagingStep(Station& st, int ext);

}  // namespace zolt
