#pragma once
// The kinds of device COM1 and COM2 can stand for, one row each in the
// platform's table of openers: the machine's own (a terminal device, a TCP
// serial server, a pseudo-terminal), the protocol links (a KISS TNC, an
// internet feed, gpsd) and the simulated devices (a TNC on a simulated
// channel, a weather station, a direction finder). docs/devices.md
// describes each for the operator.
#include <memory>

#include "core/Station.h"
#include "links/KissPort.h"

namespace zolt {

class SimChannel;

// Fills the table of `st`'s platform. A KISS TNC is sent `kiss`, with the
// station's call as the source of its frames until a MYCALL reaches it.
// The "sim" devices join the channel held in `simAir`, made there when the
// first one opens (stations holding the same channel hear each other); with
// no holder, each open makes a channel of its own.
void AddDeviceKinds(Station& st, const KissParameters& kiss = {}, std::shared_ptr<SimChannel>* simAir = nullptr);

}  // namespace zolt
