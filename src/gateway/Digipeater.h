#pragma once
// A fill-in digipeater: it repeats what asks for the first hop ("WIDE1-1",
// or the own call as the next hop) so that a station the wide-area
// digipeaters cannot hear is heard, marking the hop with the own call as
// used. It never repeats its own packets nor one it has repeated already
// (its call used in the path), nor the same packet twice within 30 s. In
// the fallback mode it repeats only while the internet link is down: a
// gateway that can reach the network passes traffic that way instead.
#include <optional>

#include "gateway/GatewayState.h"
#include "links/TncEmulator.h"

namespace zolt {

enum class DigiVerdict { Repeat, Off, FeedUp, Own, AlreadyRepeated, NotForUs, Duplicate };
const char* DigiVerdictName(DigiVerdict v);

struct DigiResult {
  DigiVerdict verdict = DigiVerdict::NotForUs;
  TncFrame frame;  // what to send when verdict is Repeat
};

DigiResult Digipeat(GatewayState& gw, DigiMode mode, const TncFrame& heard, const std::string& myCall,
                    bool feedUp, double now);

}  // namespace zolt
