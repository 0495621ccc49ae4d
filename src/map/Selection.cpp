/*
 * Marks one station on the map with a circle and its information rows, hooked or merely selected.
 * Selecting, hooking and centring set the hook fields and end in the same drawing routine, which
 * works on row positIndex. hookX and hookY in the map state remember where the last circle was
 * drawn, so that the next selection or a release can erase it.
 */
#include "map/Selection.h"

#include "core/Facade.h"
#include "map/MapView.h"
#include "map/Plot.h"
#include "core/LatLon.h"
#include "core/TextRows.h"

namespace zolt {

namespace {

bool ValidRow(const Station& st) { return st.positIndex >= 0 && st.positIndex <= st.positCount; }

}  // namespace

void ShowSelected(Station& st) {
  st.hooked = false;
  st.hookedRow = -1;
  ShowStation(st);
}

void HookSelected(Station& st) {
  st.hooked = true;
  st.hookedRow = st.positIndex;
  ShowStation(st);
}

void CentreOnSelected(Station& st) {
  if (ValidRow(st)) {
    float lat = 0, lon = 0;
    RowLatLon(st.PositList[static_cast<std::size_t>(st.positIndex)].str(), lat, lon);
    if (lat != 0 && lon != 0) {
      st.mapView.centreLat = lat;
      st.mapView.centreLon = lon;
    }
  }
  int selected = st.positIndex;
  SelectMap(st);
  st.positIndex = selected;  // the redraw may look for a hooked station
  // Going through ShowSelected means that centring also releases a hook.
  ShowSelected(st);
}

void Unhook(Station& st) {
  MapState& m = st.map;
  float h = RowHeight(st);
  DrawBox(st, 0, 21 * h, 128, 22 * h, FrameColour::Confirm);
  st.hooked = false;
  DrawCircle(st, m.hookX, m.hookY, 20, 0);
  ClearStatusLine(st);
}

void ShowStation(Station& st) {
  if (!ValidRow(st)) return;
  MapView& v = st.mapView;
  MapState& m = st.map;
  const StationRow& row = st.PositList[static_cast<std::size_t>(st.positIndex)];
  float lat = 0, lon = 0;
  RowLatLon(row.str(), lat, lon);
  if (lat != 0 || lon != 0) {
    v.cursorLat = lat;
    v.cursorLon = lon;
  } else {
    v.cursorLat = v.centreLat;
    v.cursorLon = v.centreLon;
  }
  UpdateCursor(st);
  int colour = row.At(44) == '_' ? 9 : 10;
  if (st.hooked) colour = 14;
  // Colour 0 wipes the circle at the old hookX, hookY. This must come before those fields take the
  // new point, or the old circle stays on the map.
  DrawCircle(st, m.hookX, m.hookY, 20, 0);
  DrawCircle(st, v.cursorX, v.cursorY, 20, colour);
  m.hookX = v.cursorX;
  m.hookY = v.cursorY;
  ShowHookedStation(st, colour);
}

}  // namespace zolt
