#pragma once
// What the station tells its network devices (a feed on the TNC port, gpsd
// on the second port) and what they tell the operator: the own call and
// passcode for a login and the map area the feed is asked for. (What they
// tell the operator goes to the status line with every port's notices.)
#include "core/Station.h"

namespace zolt {

// One turn of the main loop.
void NetDeviceStep(Station& st);

}  // namespace zolt
