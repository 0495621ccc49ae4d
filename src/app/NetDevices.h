#pragma once
// What the station tells its network devices (a feed on the TNC port, gpsd
// on the second port) and what they tell the operator: the own call and
// passcode for a login and the map area the feed is asked for. (What they
// tell the operator goes to the status line with every port's notices.)
#include "core/Station.h"

namespace zolt {

// One turn of the main loop.
void NetDeviceStep(Station& st);

// The internet feed beside the TNC ("feed = aprsis:HOST[:PORT]") and the
// gateway's settings ("igate", "igate.path", "igate.rate", "feed.own",
// "digi"), at start-up. None of it runs with today's formats off; a setting
// that cannot be followed is reported on standard error and left off.
void OpenGateway(Station& st);

}  // namespace zolt
