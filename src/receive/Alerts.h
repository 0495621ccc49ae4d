#pragma once
// Alerts, with today's formats read: a station coming within the
// "alert.ring" miles of the own position, a call of the "alert.watch" list
// appearing (or, with "alert.watch.when = moving", moving), and a weather
// service bulletin for one of the "alert.nws" areas. Each sounds a tone of
// its own (unless beeps are off) and shows on the status line, once per
// appearance of the station, not on each packet.
#include <string>
#include <string_view>
#include <vector>

#include "core/Station.h"
#include "core/BulletinRows.h"

namespace zolt {

// The tones of the three alerts, each a short run of notes.
struct AlertNote {
  double frequency;
  double ticks;
};
const std::vector<AlertNote>& AlertTone(AlertKind kind);

// Every packet heard: the sender, if watched, begins or continues an
// appearance (one that was not heard for "alert.gone" minutes begins anew).
void AlertOnHeard(Station& st);
// A position just stored in PositList row `row`: the ring and a watched
// call's moves, when it is the sender's own.
void AlertOnPosition(Station& st, int row);
// A bulletin new on the board.
void AlertOnBulletin(Station& st, const Bulletin& b);
// ctrl-K: shows the alerts and switches one off or on again.
void AlertsKey(Station& st);

// --- The rules, for the tests.

// Great-circle distance in statute miles; degrees north and west.
double StatuteMiles(float lat1, float lon1, float lat2, float lon2);
// "W1AB" is that call only; "W1AB-*" the call with any SSID or none.
bool WatchedCall(const std::vector<std::string>& patterns, std::string_view call);
// The areas a weather service bulletin names: after its first field (the
// expiry time), each field of the form "ST_Z123", "STZ123", "ST_C045" or
// "ST_NAME" (a state, zone or county), "Z124" or "124" continuing the
// state and kind of the one before, and "Z123>127" a run of them; a field
// is read up to its first blank, where a text may follow.
// Given as "ST_Z123" or "ST_NAME".
std::vector<std::string> NwsAreas(std::string_view text);
// Whether one of the own areas ("MO_Z050", "MOZ050", "MO_C095", "AR_ASHLEY",
// "MO" for the whole state, "*" for any bulletin) is among those named.
bool NwsForOwnArea(const std::vector<std::string>& ownAreas, std::string_view text);

}  // namespace zolt
