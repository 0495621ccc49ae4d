#pragma once
// Direction finding: a bearing typed for the own station or an object, and
// the bearings measured by a Doppler unit on the second port. Both go into
// columns 44 and 52-80 of the row as symbol "\", bearing, quality and text.
#include <string>
#include <string_view>

#include "core/Station.h"

namespace zolt {

// ctrl-B: a typed bearing for the own station.
void EnterOwnBeamHeading(Station& st);
// Asks for a bearing and its quality and writes them into `row`. For the
// own row (`ownRow`) it also asks whether the heading is temporary and
// restarts the own position report.
void EnterBeamHeading(Station& st, StationRow& row, bool ownRow);
// The hourly tick: a temporary own heading ends after three hours.
void ExpireBeamHeading(Station& st);
// Seconds since the temporary own heading was entered.
float BeamHeadingAge(Station& st);

// Main loop: the newest Doppler samples waiting on channel 2 into the own row.
void ReadDirectionFinder(Station& st);
// "bbb/h0q" for a text of samples, or "none" when it holds no sample (or
// the samples cancel out and give no direction). `ownCourse` is added when
// the unit rides on a vehicle whose GPS gives the course.
std::string DopplerBearing(std::string_view samples, float refreshPeriod, bool addCourse, float ownCourse);
std::string DopplerBearing(Station& st, std::string_view samples);

}  // namespace zolt
