#pragma once
// The gateway at work in reception: a line heard on the radio or read from
// the internet feed beside the TNC goes through the same reception, is taken
// once when it came both ways within half a minute, is remembered with where
// it was heard, and is passed on by the gateway's rules (radio to feed, feed
// to radio, the fill-in digipeater).
#include <optional>
#include <string>
#include <string_view>

#include "core/Station.h"
#include "links/TncEmulator.h"

namespace zolt {

// A monitor line as a frame: the TAPR form "SRC>DEST,DIGI*:info" or the AEA
// form "SRC>DIGI*>DEST:info" (after a "cmd:" prompt, if any).
std::optional<TncFrame> MonitorFrame(std::string_view line, bool aea);

// The gateway runs: a feed beside the TNC, or the digipeater.
bool GatewayActive(const Station& st);
// The line in rx.monitorLine, heard on the radio, through reception and the gateway.
void ProcessRadioLine(Station& st);
// Whole lines from the feed beside the TNC, through reception and the
// gateway. True when there were any.
bool HandleFeedLines(Station& st);
// Where the station under this call was last heard; None when not by the gateway.
HeardVia HeardWhere(const Station& st, std::string_view call);
// "Gated 3 to feed, 1 to radio (0 held back), 2 digipeated" for the status line.
std::string GatewayCountsText(const Station& st);

}  // namespace zolt
