/*
 * Keeps the map's view and cursor and converts positions to screen points. A change of view writes
 * centre and range into mapView and calls SelectMap, where ChooseMap picks the list entry and
 * ShowMap loads, draws and plots. The cursor and the conversions use the scale that DrawMap leaves
 * in mapView, so it must have run for the current range. Station steps and searches share
 * positIndex as the selected row.
 */
#include "map/MapView.h"

#include <cmath>

#include "core/Facade.h"
#include "map/MapDraw.h"
#include "map/MapFiles.h"
#include "map/OnScreenHelp.h"
#include "map/Plot.h"
#include "map/Selection.h"
#include "map/Symbols.h"
#include "core/LatLon.h"
#include "core/TextRows.h"

namespace zolt {

// With 200 lines a text row is 8 lines high instead of 14, hence rowScale 8/14, while map heights
// are halved.
void SetDisplayConstants(Station& st, bool twoHundredLines) {
  MapView& v = st.mapView;
  v.yScale = twoHundredLines ? 0.5f : 1.0f;
  v.rowScale = twoHundredLines ? 0.571429f : 1.0f;
  v.yCentre = twoHundredLines ? 100.0f : 175.0f;
}

void SetDisplayConstantsForScreen(Station& st) { SetDisplayConstants(st, Scr(st).Height() < 350); }

// Longitude is positive to the west, so a larger one lies further left. With range 64 at the
// equator, a point 1 degree west of the centre falls 214 pixels left of 320, at about x 106.
float LonToX(const Station& st, float lon) {
  const MapView& v = st.mapView;
  return (v.centreLon - lon) * v.pixelsPerDegree * v.xFactor + 320;
}

float LatToY(const Station& st, float lat) {
  const MapView& v = st.mapView;
  return (v.centreLat - lat) * v.pixelsPerDegree * v.yScale + v.yCentre;
}

void SelectMap(Station& st) {
  ChooseMap(st);
  ShowMap(st);
}

void ChooseMap(Station& st) {
  MapView& v = st.mapView;
  // Entry 1 is the fallback when no entry holds the whole view.
  v.mapIndex = 1;
  st.CurrentScreen = ScreenId::Map;
  // Needed by the test in the loop and later by DrawMap's xFactor.
  v.cosCentreLat = std::cos(v.centreLat / 57.296f);
  // The list runs from large maps to small: the last entry that holds the
  // whole view is the most detailed one.
  for (int i = 1; i <= st.map.mapCount; ++i) {
    const MapListEntry& e = st.map.MapList[static_cast<std::size_t>(i)];
    // An entry fits when the offset in sixtieths of a degree plus the view's range stays below its
    // range. Half a degree north at range 64 gives 30 + 64 = 94, which fits an entry of 128.
    if (std::fabs(v.centreLon - e.lon) * 60 * v.cosCentreLat + v.range < e.range &&
        std::fabs(v.centreLat - e.lat) * 60 + v.range < e.range) {
      // Ends as the fitting entry before the chosen one: if 1, 5 and 9 fit, the map is 9 and the
      // previous one 5. SwapToPreviousMap goes there.
      v.previousMapIndex = v.mapIndex;
      v.mapIndex = i;
    }
  }
}

void ShowMap(Station& st) {
  MapView& v = st.mapView;
  EnsureMapLoaded(st, v.mapIndex);
  if (!st.map.anyMapLoaded) {
    Locate(st, 12, 1);
    Print(st, "Can't find MAPS!  Did you use PKUNZIP -d when you installed ZOLT???");
    EndProgram(st);
  }
  // The limits come before DrawMap, which divides by the range.
  if (!(v.range <= 8192)) v.range = 8192;  // also catches a range that is no number
  if (v.range < 0.125f) v.range = 0.125f;
  DrawMap(st);
  if (st.tncType != "TNC") PrintAt(st, 1, 24, "POSITS retrieved at Default Positions");
  // The cursor returns to the centre with each redraw. The search for a hooked station below
  // therefore looks at the centre, and the hook is dropped when no station lies there.
  v.cursorLat = v.centreLat;
  v.cursorLon = v.centreLon;
  UpdateCursor(st);
  PlotAllStations(st);
  if (st.hooked) FindStationAtCursor(st);
  if (st.firstRun) ShowFirstRunHints(st);
  if (st.map.filterOn) ShowSymbolFilterBanner(st, st.map.filterSymbol);
  if (st.map.bordersShown) ShowMapBorders(st);
  ShowMapReadNotice(st);
}

void Zoom(Station& st, float factor) {
  MapView& v = st.mapView;
  v.range *= factor;
  v.centreLat = v.cursorLat;
  v.centreLon = v.cursorLon;
  SelectMap(st);
}

void MoveCursor(Station& st, float dLon, float dLat, float pixels) {
  MapView& v = st.mapView;
  // A step of 0 would divide by zero. At range 64 on 350 lines the step is 156.25, so 5 pixels
  // move the cursor 0.032 degrees.
  float step = v.cursorStep != 0 ? v.cursorStep : 1;
  v.cursorLon += dLon * pixels / step;
  v.cursorLat += dLat * pixels / step;
  UpdateCursor(st);
}

void CursorUpDown(Station& st, int direction) {
  MapView& v = st.mapView;
  // While help is shown the keys page through it by three lines instead of moving the cursor.
  if (v.helpLine != 0) {
    v.helpLine += direction > 0 ? -3 : 3;
    ShowHelpLines(st);
    return;
  }
  MoveCursor(st, 0, direction > 0 ? 1.0f : -1.0f, 5);
}

namespace {

void FrameCorner(Station& st) { DrawBox(st, 0, 0, 126, 3 * RowHeight(st), FrameColour::Warning); }

}  // namespace

void UpdateCursor(Station& st) {
  MapView& v = st.mapView;
  // Paints out the circle where it was last drawn, so cursorX and cursorY must not change before
  // this.
  DrawCircle(st, v.cursorX, v.cursorY, 4, 0);
  v.cursorX = (v.centreLon - v.cursorLon) * v.pixelsPerDegree * v.xFactor + 320;
  v.cursorY = v.pixelsPerDegree * (v.centreLat - v.cursorLat) * v.yScale + v.yCentre;
  DrawCircle(st, v.cursorX, v.cursorY, 4, 14);
  LatLonText t = FormatLatLon(v.cursorLat, v.cursorLon);
  v.cursorText = "/" + t.lat + "/" + t.lon;
  // While a key is held the circle follows at key-repeat speed; the text
  // waits until the keys stop.
  if (std::fabs(SecondsSinceMidnight(st) - v.lastKeyTime) > 0.1f) {
    // Each line fills the corner box, so no map label shows through it.
    PrintAt(st, 1, 1, PadTo(" Rng" + Right("  " + NumberText(v.range), 4) + " Miles", CORNER_COLUMNS));
    PrintAt(st, 2, 1, PadTo(" Lat  " + Left(t.lat, 2) + " " + Right(t.lat, 6), CORNER_COLUMNS));
    PrintAt(st, 3, 1, PadTo(" Lon " + Left(t.lon, 3) + " " + Right(t.lon, 6), CORNER_COLUMNS));
    FrameCorner(st);
    v.readoutPending = false;
  } else {
    v.readoutPending = true;
  }
}

namespace {

// Jumps to a stored view.
void GoToView(Station& st, float lat, float lon, float range) {
  MapView& v = st.mapView;
  v.centreLat = lat;
  v.centreLon = lon;
  v.range = range;
  SelectMap(st);
}

}  // namespace

void GoHome(Station& st) { GoToView(st, st.mapView.homeLat, st.mapView.homeLon, st.mapView.homeRange); }

void GoListDefault(Station& st) { GoToView(st, st.mapView.listLat, st.mapView.listLon, st.mapView.listRange); }

void SwapToPreviousMap(Station& st) {
  MapView& v = st.mapView;
  st.map.filterOn = false;
  // Centre and range stay as they are and a second call swaps back. ShowMap is called directly,
  // because ChooseMap would replace the swapped index.
  std::swap(v.mapIndex, v.previousMapIndex);
  ShowMap(st);
}

void ShowHelpLines(Station& st) {
  MapView& v = st.mapView;
  if (v.helpLine == 0) {
    UpdateCursor(st);
    return;
  }
  // Wraps at both ends: 1 - 3 = -2 goes to 76, and 76 + 3 = 79 goes to 1.
  if (v.helpLine < 0) v.helpLine = 76;
  if (v.helpLine > 78) v.helpLine = 1;
  if (v.helpLine >= 1 && v.helpLine <= 76) {
    for (int i = 0; i < 3; ++i) PrintAt(st, 1 + i, 1, HelpLineText(v.helpLine + i));
    FrameCorner(st);
  }
}

namespace {

struct Position {
  float lat = 0, lon = 0;
};

Position RowPosition(const Station& st, int row) {
  Position p;
  RowLatLon(st.PositList[static_cast<std::size_t>(row)].str(), p.lat, p.lon);
  return p;
}

}  // namespace

void StepToNextStation(Station& st, int delta) {
  MapView& v = st.mapView;
  v.nextStationIndex += delta;
  // Rows run from 0 to positCount inclusive, and stepping past either end goes on at the other.
  if (v.nextStationIndex > st.positCount) v.nextStationIndex = 0;
  if (v.nextStationIndex < 0) v.nextStationIndex = st.positCount;
  st.positIndex = v.nextStationIndex;
  Position p = RowPosition(st, st.positIndex);
  std::string call = st.PositList[static_cast<std::size_t>(st.positIndex)].Cols(1, 9);
  if (p.lat == 0 || p.lon == 0) {
    PrintAt(st, 25, 1, " *** Next station, " + call + "has invalid position report.   *** ");
    return;
  }
  ShowSelected(st);
  // Near enough to the centre to be on the screen: at range 64, within 1.68 degrees of longitude
  // and 1.16 of latitude.
  if (std::fabs(v.centreLon - p.lon) <= v.range / 38 && std::fabs(v.centreLat - p.lat) <= v.range / 55) return;
  PrintAt(st, 25, 1, "*****|  THIS STATION " + call + "IS OFF SCREEN.  REDRAW MAP (CR=N or Y)?  |*****");
  FrameRows(st, 25, 25, FrameColour::Prompt);
  std::string answer = UpperCase(TrimLeft(ReadLine(st, "")));
  if (Left(answer, 1) == "Y") CentreOnSelected(st);
  else ClearStatusLine(st);
}

void FindStationAtCursor(Station& st) {
  MapView& v = st.mapView;
  st.positIndex = -1;
  float near = 0.0008f * v.range;  // about 8 vertical pixels
  for (int i = 0; i <= st.positCount; ++i) {
    Position p = RowPosition(st, i);
    if (p.lat == 0 && p.lon == 0) continue;  // no position yet
    // The first row within reach wins, even if a later one is nearer.
    if (std::fabs(p.lat - v.cursorLat) < near && std::fabs(p.lon - v.cursorLon) < near) {
      st.positIndex = i;
      HookSelected(st);
      return;
    }
  }
  // Back from -1 to a row that can be used as an index.
  st.positIndex = 0;
  PrintAt(st, 22, 1, "Nothing found...");
  Unhook(st);
}

// Takes the offset in dLat and dLon and returns the shift in them, 0 when none is due or the
// tracked row is not the selected one. At range 75 on the equator the limits are 1 degree of
// longitude and 0.7 of latitude: an offset of 1.5 in longitude returns 0.8. Longitude goes first,
// and latitude is looked at when longitude needs no shift.
void FollowTrackedStation(Station& st, float& dLat, float& dLon) {
  const MapView& v = st.mapView;
  float inLat = dLat, inLon = dLon;
  dLat = 0;
  dLon = 0;
  if (st.trackedRow < 0 || st.trackedRow != st.positIndex) return;
  auto sign = [](float x) { return x > 0 ? 1.0f : x < 0 ? -1.0f : 0.0f; };
  // Keeps the division below from reaching zero near the poles.
  float cosLat = std::fabs(v.cosCentreLat) < 1e-4f ? 1e-4f : v.cosCentreLat;
  float b = v.range / (cosLat * 75);
  if (std::fabs(inLon) > b) {
    dLon = 0.8f * b * sign(inLon);
    return;
  }
  float c = v.range * 0.7f / 75;
  if (std::fabs(inLat) > c) dLat = 0.8f * c * sign(inLat);
}

}  // namespace zolt
