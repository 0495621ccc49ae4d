#pragma once
// Painting the map screen: vectors in their feature colours, place names,
// map-centre crosses, the scale line, the bottom-row texts, and the grid and
// range-ring overlays.
#include <string>

#include "core/Station.h"

namespace zolt {

void DrawMap(Station& st);        // the full redraw of the map in currentSlot
void DrawMapLabels(Station& st);  // place names of the map in currentSlot
// The place names of the map a put-back picture shows, noted so that
// station labels keep clear of them (they are not printed again).
void NotePlaceLabels(Station& st);
void ApplyPen(Station& st, int code);
void ShowFeaturesOff(Station& st);
void ShowTrackMemory(Station& st);
void ShowFirstRunHints(Station& st);
void ShowGridSquares(Station& st);  // G key
void ShowRangeRings(Station& st);   // ctrl-R
// Six-character Maidenhead locator (north and west positive degrees).
std::string GridLocator(float lat, float lon);

}  // namespace zolt
