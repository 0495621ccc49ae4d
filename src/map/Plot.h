#pragma once
// Stations on the map: symbol in the colour of kind and age, label, course
// vector, dead-reckoned position and DF bearing line; storing a new position
// with the track memory; the information rows of a selected station.
#include <string_view>

#include "core/Station.h"

namespace zolt {

void PlotAllStations(Station& st);
void LoadPlotItem(Station& st, int row);
// The same for a row that is no PositList row (a replayed track row).
void LoadPlotRow(Station& st, const StationRow& row, bool marked);
// The colour of the station in st.map.plot by kind and age (and its
// reportAge); LoadPlotItem applies it.
void ApplyColourRule(Station& st, const StationRow& row);
void PlotStation(Station& st);
// Hours since a tag character and "DDHHMM", held between 0 and 48.
float AgeHours(const Station& st, std::string_view stamp);
// Degrees north (dLat) and east (dLon) for a distance in nautical miles
// along a course; the distance is held to four times the view range.
void CourseOffset(const Station& st, float course, float distance, float& dLat, float& dLon);
// The DrawLine style of a DF bearing line of quality digits q.
uint16_t BearingStyle(int q);

// Called by the position decoders after rx.decodedPosit holds the new row of
// positIndex; `moved` is true when the position changed.
void StorePosition(Station& st, bool moved);
void ShowHookedStation(Station& st, int colour);

}  // namespace zolt
