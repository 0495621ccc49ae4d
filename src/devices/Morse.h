#pragma once
// Morse readout of new traffic through the tone generator.
#include <string_view>

#include "core/Station.h"

namespace zolt {

// The newest AllList row, on the status line and in Morse, while CW is on.
void CwReadout(Station& st);
// Sounds `text`; one unit lasts speed / 15 clock ticks. Silence is a tone
// above hearing so that it queues in order with the tones.
void SendMorse(Station& st, std::string_view text, float speed);
// The sound pattern of a character: "-" one unit of tone, " " one unit of
// silence; empty for a character without one.
std::string_view MorsePattern(char c);

}  // namespace zolt
