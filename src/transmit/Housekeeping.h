#pragma once
// The five-second tick and the transmit scheduler: beacon, position report,
// objects and messages each on a decaying period, the ToGo box, the network
// queries and their answers.
#include <string>

#include "core/Station.h"

namespace zolt {

// The five-second tick of the main loop: clock and time base, the hourly
// column of the WHEN HEARD counts, the alarm of a moved station, the screen
// saver, the ToGo box, the due transmissions and the pending queries.
void Housekeeping(Station& st);
void HourlyTick(Station& st);
// A pause for the TNC: pauses under 0.1 s grow with slower baud rates.
void TncDelay(Station& st, double seconds);

// The timers' values once start-up has opened the ports: beacon and position
// two seconds in, two queries on the next ticks when a TNC is there.
void StartTransmitTimers(Station& st);

// Every due packet (everything, when lastCommand is "T"); the T key calls
// it directly.
void RunTransmitters(Station& st);
void SendBeacon(Station& st);
void SendPosition(Station& st);
void SendObjects(Station& st);

// Row 1 right: how long each kind still waits.
void ShowToGo(Station& st);
std::string FormatToGo(float seconds);
// The indicator, tone and pause before every transmission, and the warning
// against GATE in a VHF path.
void ShowSendingToTnc(Station& st);

// A query was heard: multiplier 1 for the general query (answer within a
// random window), 0 for one addressed to the own call (answer in 10 s).
void AnswerQuery(Station& st, float multiplier);
// "?WX?": the own position report goes out within 10 s.
void AnswerWeatherQuery(Station& st);
// The own row's time fields set to now.
void RefreshOwnTimeTags(Station& st);

// Uniform in [0, 1) from the station's own generator; SeedRandom makes a run
// repeatable.
double Random(Station& st);
void SeedRandom(Station& st, uint32_t seed);

}  // namespace zolt
