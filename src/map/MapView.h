#pragma once
// The map view: projection, choosing and redrawing the map, zoom, pan, the
// cursor with its corner read-out, stored views and stepping through stations.
#include "core/Station.h"

namespace zolt {

// Text columns of the read-out box in the map's top-left corner (pixels
// 0-126): range, cursor position, grid square or bearing and distance.
constexpr int CORNER_COLUMNS = 16;

// The 350-line constants (yScale 1, rowScale 1, yCentre 175) or, on a
// 200-line screen, yScale 0.5, rowScale 0.571429 and yCentre 100.
void SetDisplayConstants(Station& st, bool twoHundredLines);
// The same, chosen by the height of the screen mode in force.
void SetDisplayConstantsForScreen(Station& st);

// Projection with the pixelsPerDegree and xFactor of the last redraw.
float LonToX(const Station& st, float lon);
float LatToY(const Station& st, float lat);

void SelectMap(Station& st);  // choose the most detailed covering map and redraw
// The choosing half of SelectMap: sets mapIndex and previousMapIndex only.
void ChooseMap(Station& st);
void ShowMap(Station& st);    // redraw the map entry in mapIndex
void Zoom(Station& st, float factor);
void MoveCursor(Station& st, float dLon, float dLat, float pixels);
// Up and down arrow on the map: scroll the corner help while it is shown,
// otherwise move the cursor 5 pixels (direction +1 up, -1 down).
void CursorUpDown(Station& st, int direction);
void UpdateCursor(Station& st);
void GoHome(Station& st);
void GoListDefault(Station& st);
void SwapToPreviousMap(Station& st);
void ShowHelpLines(Station& st);
void StepToNextStation(Station& st, int delta);
void FindStationAtCursor(Station& st);
// dLat, dLon are centre minus the new position of row positIndex on entry;
// on return the offsets to re-centre with, or both 0 when the view stays.
void FollowTrackedStation(Station& st, float& dLat, float& dLon);

}  // namespace zolt
