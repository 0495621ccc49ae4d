#pragma once
// gpsd as the second port's GPS: a network link to the daemon that asks it
// for the receiver's NMEA sentences and hands them on exactly as a GPS on a
// serial line would send them. gpsd's own JSON reports are not passed on.
#include <memory>
#include <string_view>

#include "links/NetLink.h"
#include "platform/Serial.h"

namespace zolt {

constexpr const char* GPSD_DEFAULT_PORT = "2947";
// Sent on every connection: report the receivers' sentences as NMEA text.
constexpr std::string_view GPSD_WATCH = "?WATCH={\"enable\":true,\"nmea\":true};";

// gpsd sends a sentence a second while a receiver is attached; a minute of
// nothing means the daemon or its host has gone.
constexpr NetTiming GPSD_TIMING{5, 300, 10, 60};

// `address` is "HOST[:PORT]". Nothing when it is malformed or the host is
// unknown.
std::unique_ptr<SerialPort> OpenGpsd(std::string_view address, NetClock clock = SteadyNetClock(),
                                     NetTiming timing = GPSD_TIMING);

}  // namespace zolt
