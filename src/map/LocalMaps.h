#pragma once
// The station's own maps: nested squares about the own position, from 8 to
// 1,024 miles, each at the resolution of its range, made by the map maker
// (tools/makemaps.cpp) from GMT's shorelines and GeoNames places. The map
// maker runs in the background while the station goes on; its maps go to
// the station directory's MAPS and its list, after the entries of the list
// in use, to the station directory's MAPLIST.zol. Where the map maker or
// GMT is not installed the bundled maps stay, and the commands say so.
#include "core/Station.h"

namespace zolt {

// The file the map maker's output goes to, in the station directory.
constexpr const char* MAP_BUILD_LOG = "MAPBUILD.LOG";

// The command (alt-G, with today's formats on): starts the map maker about
// the own position, or says why it cannot.
void BuildLocalMaps(Station& st);
// First run, when the own station has just been placed: offers to build
// them, where the map maker is installed.
void OfferLocalMaps(Station& st);
// Main loop: once the map maker has ended, takes its list (or tells what
// went wrong) and redraws. True when it did something.
bool LocalMapsStep(Station& st);

// The map maker's arguments for a position (degrees north and west).
std::vector<std::string> LocalMapsCommand(const std::string& tool, float lat, float lon, const std::string& stationDir,
                                          const std::string& baseList);

}  // namespace zolt
