#pragma once
// The alerts an operator asks for: a station coming within a ring around
// the own position, a watched call appearing (or moving), and a weather
// service bulletin for the own area. Each sounds its own tone and shows on
// the status line; each can be switched off.
#include <string>
#include <vector>

#include "core/RunClock.h"

namespace zolt {

enum class AlertKind { Ring, Watch, Nws };

// A station the alerts follow: a watched call, or one inside the ring.
struct AlertTrack {
  std::string call;         // as heard, blank-trimmed
  double lastHeard = 0;     // run clock
  bool watchAlerted = false;  // the watch alert went off in this appearance
  bool inRing = false;        // the ring alert went off and it has not left the ring since
  bool hasPosition = false;
  float lat = 0, lon = 0;     // its latest report, degrees north and west
};

// The most stations followed; a new one pushes out the one heard longest ago.
constexpr std::size_t MAX_ALERT_TRACKS = 500;

struct AlertState {
  std::vector<AlertTrack> tracks;
  RunClock clock;
  // Switched off with ctrl-K (kept in ZOLT.SET as alert.off; the alert
  // settings stay as they are).
  bool ringOff = false, watchOff = false, nwsOff = false;
  int sounded = 0;  // alerts raised since the start
};

}  // namespace zolt
