/*
 * Runs the map maker as a background job about the station's own position and takes its maps into
 * use when it ends. BuildLocalMaps checks what the job needs, starts it and sets
 * localMapsBuilding; LocalMapsStep polls for the end while that flag is set, then reloads the list
 * and redraws, or reports the failure. OfferLocalMaps asks first and leads into BuildLocalMaps.
 */
#include "map/LocalMaps.h"

#include <cmath>
#include <cstdio>
#include <fstream>

#include "core/Facade.h"
#include "core/LatLon.h"
#include "core/TextRows.h"
#include "map/MapFiles.h"
#include "map/MapView.h"

namespace zolt {

namespace {

// The prefix the map maker names the own maps with; a new run replaces the
// list entries of an earlier one.
constexpr const char* LOCAL_PREFIX = "LOC";

// Four decimals are about 11 m of latitude: 48.5 becomes "48.5000". A longer number is cut to the
// buffer by snprintf.
std::string Degrees(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.4f", static_cast<double>(v));
  return buf;
}

// Reads row 0 of the list. A result of 0/0 counts as no position, while 0 in one coordinate alone
// passes. A value that is no number fails the fabs tests.
bool OwnPosition(const Station& st, float& lat, float& lon) {
  lat = 0, lon = 0;
  RowLatLon(st.PositList[0], lat, lon);
  return (lat != 0 || lon != 0) && std::fabs(lat) <= 85 && std::fabs(lon) <= 180;
}

// The last line the map maker wrote: its word on what went wrong.
std::string LastLogLine(const std::string& path) {
  // A log that cannot be opened yields no lines, so the result is empty.
  std::ifstream in(path);
  std::string line, last;
  while (std::getline(in, line))
    if (line.find_first_not_of(" \t\r") != std::string::npos) last = line;
  for (char& c : last)
    if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) > 126) c = ' ';
  return last;
}

// Reads the new list's entries; the view stays where it is.
void TakeNewMapList(Station& st) {
  // ReadMapList also writes the start-up view, so the whole view is saved and put back. The list's
  // own default view is the one part taken over, for GoListDefault.
  MapView keep = st.mapView;
  ReadMapList(st);
  MapView& v = st.mapView;
  float listLat = v.listLat, listLon = v.listLon, listRange = v.listRange;
  v = keep;
  v.listLat = listLat, v.listLon = listLon, v.listRange = listRange;
  // A map of an earlier run may be held under the same name: every slot
  // is loaded afresh.
  for (MapSlot& s : st.map.slots) s.loadedName.clear();
  st.map.nextSlot = 0;
  // Makes PutBackDrawnMap refuse the kept picture, so the next DrawMap draws in full.
  st.map.drawn.held = false;
}

}  // namespace

std::vector<std::string> LocalMapsCommand(const std::string& tool, float lat, float lon, const std::string& stationDir,
                                          const std::string& baseList) {
  return {tool, "--around", Degrees(lat), Degrees(lon), stationDir, "--prefix", LOCAL_PREFIX, "--base", baseList};
}

void BuildLocalMaps(Station& st) {
  Platform& io = st.io();
  if (st.map.localMapsBuilding) {
    ShowNotice(st, " The maps around your position are still being made (MAPBUILD.LOG tells how far).", FrameColour::Info);
    return;
  }
  std::string tool = io.MapMaker();
  if (tool.empty()) {
    ShowNotice(st, " Own maps need the map maker and GMT: run tools/install-deps.sh as root.", FrameColour::Warning);
    return;
  }
  float lat = 0, lon = 0;
  if (!OwnPosition(st, lat, lon)) {
    ShowNotice(st, " Place your own station first (Ins on the map, or a GPS fix).", FrameColour::Warning);
    return;
  }
  std::string dir = io.files.Root();
  std::string base = io.files.HostPath(MAP_LIST_FILE);
  if (dir.empty() || base.empty()) {
    ShowNotice(st, " No map list to build on.", FrameColour::Warning);
    return;
  }
  // LocalMapsStep reads the same log path when the job fails. The flag below is set after a
  // successful start, so a failed start can be tried again.
  if (!io.StartJob(LocalMapsCommand(tool, lat, lon, dir, base), dir + "/" + MAP_BUILD_LOG)) {
    ShowNotice(st, " The map maker could not be started: see MAPBUILD.LOG.", FrameColour::Warning);
    return;
  }
  st.map.localMapsBuilding = true;
  ShowNotice(st, " Making maps of 8 to 1024 miles around your position; the station goes on meanwhile.",
             FrameColour::Info);
}

void OfferLocalMaps(Station& st) {
  if (!st.rx.modern || st.io().MapMaker().empty() || st.map.localMapsBuilding) return;
  OpenPrompt(st);
  Print(st, "Make full-resolution maps around your position now (Y/N)? ", PrintEnd::Semicolon);
  std::string answer = ReadKeyAnswer(st);
  ClosePrompt(st);
  if (answer == "Y") BuildLocalMaps(st);
}

bool LocalMapsStep(Station& st) {
  if (!st.map.localMapsBuilding) return false;
  std::optional<int> status = st.io().JobEnded();
  // No status yet means the job is still running.
  if (!status) return false;
  // Cleared before the status is looked at, so that a new run can be started after a failure too.
  st.map.localMapsBuilding = false;
  if (*status != 0) {
    std::string why = LastLogLine(st.io().files.Root() + "/" + MAP_BUILD_LOG);
    ShowNotice(st, Left(" Own maps not made: " + why, 79), FrameColour::Warning);
    return true;
  }
  TakeNewMapList(st);
  // The new list may number its entries differently, so the map is chosen again. SelectMap
  // switches to the map screen, hence the test: an operator on another screen stays there.
  if (st.CurrentScreen == ScreenId::Map) SelectMap(st);
  ShowNotice(st, " The maps around your position are ready: " + std::to_string(st.map.mapCount) + " maps in the list.",
             FrameColour::Confirm);
  return true;
}

}  // namespace zolt
