#pragma once
// What the station tells its network devices (a feed on the TNC port, gpsd
// on the second port) and what they tell the operator: the own call and
// passcode for a login, the map area the feed is asked for, and the changes
// of their links on the status line.
#include "core/Station.h"

namespace zolt {

// One turn of the main loop: true when a notice was shown.
bool NetDeviceStep(Station& st);

}  // namespace zolt
