#pragma once
// A headless station for the operator-screen tests: keys are queued and
// handled one per call of HandleKey, as the main loop does.
#include <string>
#include <vector>

#include "core/Facade.h"
#include "core/Station.h"
#include "core/Tables.h"
#include "map/MapFiles.h"
#include "map/MapView.h"
#include "platform/Headless.h"
#include "platform/Keys.h"
#include "ui/HandleKey.h"

namespace zolt::test {

// One map covering the whole world, with a coast line and one place name.
inline const char* TEST_MAP_LIST = "38.5\n76.25\n64\n0\n* BEGIN *\nWORLD.MAP, 0, 0, 10800\n";
inline const char* TEST_MAP =
    "40\n80\n100\n0\n0\n0\n0\nhead\n0 0 11\n100 100 200 100\n0 -1 0\nBaltimore, 39.29, 76.61, 256\n";

struct UiStation {
  HeadlessPlatform hp;
  Station st{hp};

  UiStation() {
    hp.SetClock(3, 14, 2024, 10, 30, 0);
    UpdateDtg(st);
    st.PositList[0] = "N0CALL    " + st.dtgField + st.timeTag + "/3830.00N/07615.00W/Own";
    st.LatestList[0] = "N0CALL    " + st.dtgField + st.timeTag + "/ZOLT 4.03 on line.";
    st.myCall = "N0CALL";
    st.tncPresent = true;
    SetDisplayConstantsForScreen(st);
    ParseMapList(SplitLines(TEST_MAP_LIST), st.map, st.mapView);
    st.map.mapListRead = true;
    MapSlot& slot = st.map.slots[0];
    ParseMapFile(SplitLines(TEST_MAP), st.mapView.yScale, slot);
    slot.loadedName = "WORLD.MAP";
    st.map.nextSlot = 1;
    st.map.anyMapLoaded = true;
  }
  // Presses the named keys (script key names) and handles all of them.
  void Keys(std::initializer_list<const char*> names) {
    for (const char* n : names) hp.PressKey(*KeyFromName(n));
    while (hp.KeysPending()) HandleKey(st);
  }
  void Type(const std::string& text) {
    for (char c : text) hp.PressKey(std::string(1, c));
  }
  std::string Row(int r) { return TrimRight(st.io().screen.TextRow(r)); }
  // Adds a heard station with a beacon received at `dtg`.
  void AddHeard(const std::string& call, const std::string& dtg, const std::string& text = "beacon") {
    AddLatest(st, StationKey(call));
    st.LatestList[static_cast<std::size_t>(st.latestIndex)] = FitWidth(call, 9) + " " + dtg + " " + text;
  }
  void AddPositRow(const std::string& call, const std::string& dtg, const std::string& tail = "!******/3830.00N/07615.00W-") {
    AddPosit(st, StationKey(call));
    st.PositList[static_cast<std::size_t>(st.positIndex)] = FitWidth(call, 9) + " " + dtg + " " + tail;
  }
};

}  // namespace zolt::test
