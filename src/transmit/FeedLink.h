#pragma once
// The internet feed beside the TNC, from the sending side: the station's own
// packets to the feed as well as the air (when asked for), answers to what
// came from the feed sent back there, and whole frames the gateway puts on
// the air through the TNC.
#include <string>
#include <string_view>

#include "core/Station.h"
#include "gateway/Igate.h"

namespace zolt {

// The feed's port when one runs beside the TNC; null otherwise.
SerialPort* FeedPort(Station& st);
// The feed is up and the server has verified the login.
bool FeedVerified(Station& st);
// Seconds on a clock that runs on over midnight, for the gateway's windows.
double GatewayNow(Station& st);
// The own call and whether the station can answer on the air, as the
// gateway's rules want them.
GateLogin GatewayLogin(Station& st);
// An own packet's information field to the feed, as a packet that entered
// the network here ("CALL>DEST,TCPIP*:info"); false when it did not go.
bool SendOwnToFeed(Station& st, std::string_view info);
// A whole frame on the air through the TNC; false when the TNC cannot send
// frames as given (a TNC in text mode sends only its own converse lines).
bool TransmitFrameOnRadio(Station& st, const std::string& frameText);

}  // namespace zolt
