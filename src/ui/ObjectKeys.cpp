/*
 * Carries out the keys that place objects and stations, choose one symbol type and enter weather
 * or a beam heading. A position comes from the map cursor or from a typed prompt and is handed on
 * to AddObject, MoveStation or PlaceOwnStation. The row to move travels in st.positIndex, so it is
 * set before MoveStation is called.
 */
#include "ui/ObjectKeys.h"

#include "core/Facade.h"
#include "core/TextRows.h"
#include "devices/DirectionFinding.h"
#include "devices/Weather.h"
#include "map/MapView.h"
#include "map/Plot.h"
#include "transmit/ObjectEntry.h"
#include "ui/HookedCommands.h"
#include "ui/ListScreens.h"

namespace zolt {

void OneTypeFilterKey(Station& st) {
  st.map.filterOn = false;
  std::string symbol;
  ChooseSymbol(st, symbol);
  if (!symbol.empty()) {
    st.map.filterSymbol = symbol[0];
    st.map.filterOn = true;
  }
  if (st.CurrentScreen == ScreenId::Posits) {
    // Before any choice no row matches.
    ShowOneType(st, st.map.filterSymbol == ' ' ? std::string() : std::string(1, st.map.filterSymbol));
    return;
  }
  SelectMap(st);
}

void InsKey(Station& st) {
  if (!st.hooked && !st.firstRun) return;
  // cursorText is used below, so the cursor must be brought up to date first.
  UpdateCursor(st);
  // On a first run nothing is hooked yet: Ins places the own station.
  st.positIndex = st.hooked ? st.hookedRow : 0;
  if (st.firstRun && !st.hooked && st.rx.modern) PlaceOwnStation(st, st.mapView.cursorText);
  else if (st.positIndex >= 0) MoveStation(st, st.mapView.cursorText);
}

void AddAtCursorKey(Station& st) {
  if (st.CurrentScreen != ScreenId::Map) return;
  st.lastCommand = "ADD";
  UpdateCursor(st);
  AddObject(st, st.mapView.cursorText);
}

void AddAtTypedKey(Station& st) {
  std::string position = AskLatLon(st);
  st.lastCommand = "ADD";
  // A complete position is 19 characters long; an answer of another length adds nothing.
  if (Length(position) == 19) AddObject(st, position);
}

void FixOwnPositionKey(Station& st) {
  std::string position = AskLatLon(st);
  if (Length(position) != 19) return;
  st.positIndex = 0;
  st.lastCommand = "FIX";
  MoveStation(st, position);
}

void WeatherReportKey(Station& st) {
  EnterWeatherReport(st);
  RefreshWeatherDisplay(st, 0);
  if (st.CurrentScreen != ScreenId::Map) return;
  // The plot item has to be loaded before PlotStation can draw it.
  LoadPlotItem(st, st.positIndex);
  PlotStation(st);
}

void OwnBeamHeadingKey(Station& st) {
  EnterOwnBeamHeading(st);
  UpdateCursor(st);
}

}  // namespace zolt
