#pragma once
#include "core/Station.h"

namespace zolt {

// The five-second tick of the main loop: clock and time base, the hourly
// column of the WHEN HEARD counts, the alarm of a moved station, the screen
// saver and the due transmissions.
void Housekeeping(Station& st);
void HourlyTick(Station& st);
// A pause for the TNC: pauses under 0.1 s grow with slower baud rates.
void TncDelay(Station& st, double seconds);

}  // namespace zolt
