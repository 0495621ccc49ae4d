#pragma once
// NMEA-0183 sentences (GGA, GLL, RMC, VTG) from a GPS or LORAN receiver on
// the second port, on the TNC port, or inside packets; and the lines of a
// satellite-navigation receiver. Each fix becomes a StationRow.
#include <string>

#include "core/Station.h"

namespace zolt {

// Where a sentence came from: only the own receiver on the TNC port hands
// the port back to the TNC and empties its input after a complete fix.
enum class NmeaSource { SecondPort, TncPort, Packet };

// The main loop's read of a GPS on the second port.
void ReadGpsPort(Station& st);
// A "$" line on the TNC port while the GPS shares it.
void HandleSinglePortLine(Station& st);
// A packet whose text is an NMEA sentence, for the sending station.
void DecodeNmeaPacket(Station& st);
// One sentence in `line` for rx.stationKey, with rx.nmeaBase set.
void DecodeNmeaSentence(Station& st, const std::string& line, NmeaSource source);
// Steps rx.fieldPos past the next comma; a missing or empty field sets rx.fixBad.
void NextField(Station& st, const std::string& line);
// rx.fixTimeTag from the time field: "z", the day (of the UTC date), HHMM.
void FixTime(Station& st, const std::string& line);
// rx.fixPosText from the four position fields.
void FixLatLon(Station& st, const std::string& line);
// The course and speed of a VTG sentence complete the pending fix; true
// when they did.
bool VtgStep(Station& st, const std::string& line);
// Stores the fix held back for a VTG sentence.
void CommitPendingFix(Station& st);
// Symbol by the call's last character (or the station's "{s}" beacon
// prefix); clears rx.fixExtra unless the station is an aircraft.
std::string SymbolForFix(Station& st, const std::string& stationKey);
// One line of the satellite-navigation receiver.
void ReadSatnav(Station& st, std::string line);

// The main loop's second-port steps; true when they did work.
bool SatnavStep(Station& st);
bool GpsStep(Station& st);
// hspMode: DTR switches the TNC port between the TNC and the GPS.
bool HspStep(Station& st);

}  // namespace zolt
