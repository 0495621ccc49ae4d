#pragma once
// An internet feed as the station's TNC: a network link to a server that
// carries packets as text lines ("SRC>DEST,PATH:info"), with "#" lines of
// its own. The station talks to it as to any TNC: command-mode excursions
// are answered by a local TNC emulator, converse lines become packets. The
// device logs in with the own call and passcode and asks for the traffic
// around the map centre; packets go out only after the server has verified
// the login, and general queries never (they are for the radio). The
// emulator takes the station's settings even while the link is down.
#include <memory>
#include <string>
#include <string_view>

#include "links/LinkControl.h"
#include "links/NetLink.h"
#include "platform/Serial.h"

namespace zolt {

constexpr const char* APRSIS_DEFAULT_PORT = "14580";
// The code that logs in for reception only.
constexpr const char* RECEIVE_ONLY_PASSCODE = "-1";
// Servers send a comment at least every 20 s; two minutes of nothing means
// the link is dead even if the socket does not know it yet.
constexpr NetTiming APRSIS_TIMING{5, 300, 15, 120};
// Longest line the servers carry; longer ones are refused.
constexpr std::size_t APRSIS_MAX_LINE = 512;

// "user CALL pass CODE vers SOFTWARE[ filter FILTER]" and CR LF.
std::string LoginLine(std::string_view call, std::string_view passcode, std::string_view software,
                      std::string_view filter);
// The range filter around a centre (degrees, north and west positive) of
// a radius in miles: "r/39.00/-77.00/81" (the server wants east positive and
// kilometres).
std::string RangeFilter(double lat, double lonWest, double rangeMiles);
// A passcode setting as the login carries it: up to five digits (or -1);
// anything else logs in for reception only.
std::string LoginPasscode(std::string_view setting);

// `address` is "HOST[:PORT]". Nothing when it is malformed or the host is
// unknown. The login and the area go to the port's Control.
std::unique_ptr<SerialPort> OpenAprsIs(std::string_view address, NetClock clock = SteadyNetClock(),
                                       NetTiming timing = APRSIS_TIMING);

}  // namespace zolt
