#include "receive/Alerts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/AlertSwitches.h"
#include "core/Facade.h"
#include "core/LatLon.h"
#include "core/TextRows.h"

namespace zolt {

namespace {

constexpr double EARTH_MILES = 3958.8;  // mean radius, statute miles
constexpr double PI = 3.14159265358979323846;
constexpr double RADIANS = PI / 180;
// A station that alerted inside the ring alerts again only after it was
// seen this far beyond it (a share of the ring), so that one reporting
// from right on the ring does not sound it on every report.
constexpr double RING_MARGIN = 0.1;
// A watched station reporting a position this far from its last one has moved.
constexpr double MOVED_MILES = 0.1;
// The most areas read from one bulletin, and from one run "Z123>456".
constexpr std::size_t MAX_AREAS = 400;
constexpr int MAX_RUN = 100;

struct AlertStyle {
  AlertKind kind;
  const char* word;  // the notice's first word, shown in place of the receive tag
  const char* name;  // the event stream's name of the alert
  std::vector<AlertNote> notes;
};

// Rising for the ring, falling for a watched call, low and long for the
// weather service: none of the station's other tones, and no note opens
// two of them (a tone log tells them apart by their first note).
const std::vector<AlertStyle>& Styles() {
  static const std::vector<AlertStyle> styles = {
      {AlertKind::Ring, "Ring", "ring", {{1800, 2}, {2400, 2}}},
      {AlertKind::Watch, "Watch", "watch", {{2400, 3}, {1800, 3}}},
      {AlertKind::Nws, "NWS!", "nws", {{600, 4}, {900, 4}, {600, 6}}},
  };
  return styles;
}

const AlertStyle& StyleOf(AlertKind kind) {
  for (const AlertStyle& s : Styles())
    if (s.kind == kind) return s;
  return Styles().front();
}

// `call` is the station the alert is about; `what` follows the word on the status line.
void Raise(Station& st, AlertKind kind, const std::string& call, const std::string& what) {
  const AlertStyle& style = StyleOf(kind);
  ++st.alerts.sounded;
  if (!st.beepsOff)
    for (const AlertNote& n : style.notes) Tone(st, n.frequency, n.ticks);
  std::string notice = FitWidth(std::string(style.word) + " " + what, 79);
  ShowLinkNotice(st, notice);
  if (st.events.listening) {
    StationEvent e;
    e.kind = EventKind::Alert;
    e.status = style.name;
    e.call = call;
    e.text = TrimRight(notice);
    NoteEvent(st, std::move(e));
  }
}

double Now(Station& st) { return st.alerts.clock.Advance(SecondsSinceMidnight(st)); }

double GoneAfter(const Station& st) { return 60 * NumberSetting(st, "alert.gone", 30, 1, 7 * 1440); }

AlertTrack* FindTrack(Station& st, std::string_view call) {
  for (AlertTrack& t : st.alerts.tracks)
    if (t.call == call) return &t;
  return nullptr;
}

AlertTrack& AddTrack(Station& st, std::string call, double now) {
  std::vector<AlertTrack>& tracks = st.alerts.tracks;
  if (tracks.size() >= MAX_ALERT_TRACKS) {
    auto oldest = std::min_element(tracks.begin(), tracks.end(),
                                   [](const AlertTrack& a, const AlertTrack& b) { return a.lastHeard < b.lastHeard; });
    tracks.erase(oldest);
  }
  AlertTrack t;
  t.call = std::move(call);
  t.lastHeard = now;
  tracks.push_back(std::move(t));
  return tracks.back();
}

std::string SenderCall(const Station& st) { return TrimRight(st.rx.stationId); }

bool OwnCall(const Station& st, std::string_view call) { return call == UpperCase(TrimRight(st.myCall)); }

bool WatchOnMoving(const Station& st) { return UpperCase(Setting(st, "alert.watch.when", "heard")) == "MOVING"; }

const char* CompassPoint(double degrees) {
  static const char* points[] = {"N", "NE", "E", "SE", "S", "SW", "W", "NW"};
  int i = static_cast<int>(std::floor(std::fmod(degrees + 22.5 + 360, 360) / 45)) % 8;
  return points[i];
}

// Initial course from the first point to the second, degrees from north.
double Course(float lat1, float lon1, float lat2, float lon2) {
  double p1 = lat1 * RADIANS, p2 = lat2 * RADIANS, dl = (lon1 - lon2) * RADIANS;  // west positive
  double y = std::sin(dl) * std::cos(p2);
  double x = std::cos(p1) * std::sin(p2) - std::sin(p1) * std::cos(p2) * std::cos(dl);
  return std::atan2(y, x) / RADIANS;
}

std::string MilesText(double miles) {
  char b[32];
  std::snprintf(b, sizeof b, "%.1f mi", miles);
  return b;
}

std::string RingText(double ring) {
  char b[32];
  std::snprintf(b, sizeof b, "%g", ring);
  return b;
}

// The own position, when the own row holds one.
bool OwnPosition(const Station& st, float& lat, float& lon) {
  const StationRow& own = st.PositList[0];
  if (own.At(33) != 'N' && own.At(33) != 'S') return false;
  RowLatLon(own.str(), lat, lon);
  return !(lat == 0 && lon == 0);
}

void RingStep(Station& st, AlertTrack* track, const std::string& call, float lat, float lon, double now) {
  double ring = NumberSetting(st, "alert.ring", 0, 0, 12500);
  float ownLat = 0, ownLon = 0;
  if (ring <= 0 || !OwnPosition(st, ownLat, ownLon)) return;
  double miles = StatuteMiles(ownLat, ownLon, lat, lon);
  if (miles > ring) {
    if (track && miles > ring * (1 + RING_MARGIN)) track->inRing = false;
    return;
  }
  if (!track) track = &AddTrack(st, call, now);
  if (track->inRing) return;
  track->inRing = true;
  if (!st.alerts.ringOff)
    Raise(st, AlertKind::Ring, call, call + " " + MilesText(miles) + " " + CompassPoint(Course(ownLat, ownLon, lat, lon)) +
                                   " (ring " + RingText(ring) + " mi)");
}

// The state and kind before a continued area ("Z124" after "MO_Z123").
struct AreaContext {
  std::string state;
  char kind = 0;
};

bool Letters(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}
bool Digits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A county by name ("ASHLEY", "ST_LOUIS"), never a broken code ("Z9").
bool NameText(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return (c >= 'A' && c <= 'Z') || c == '_'; });
}

// "123" or "123>127", read after the state and kind.
void AddRun(std::string_view numbers, const AreaContext& c, std::vector<std::string>& out) {
  std::size_t gt = numbers.find('>');
  std::string_view first = numbers.substr(0, gt);
  std::string_view last = gt == std::string_view::npos ? first : numbers.substr(gt + 1);
  if (first.size() != 3 || last.size() != 3 || !Digits(first) || !Digits(last)) return;
  int from = std::stoi(std::string(first)), to = std::stoi(std::string(last));
  for (int n = from; n <= to && n - from < MAX_RUN && out.size() < MAX_AREAS; ++n) {
    char b[8];
    std::snprintf(b, sizeof b, "%03d", n);
    out.push_back(c.state + "_" + c.kind + b);
  }
}

void ReadArea(std::string_view field, AreaContext& c, std::vector<std::string>& out) {
  // "ST_Z123", "STZ123", "ST_NAME": a state first.
  if (field.size() >= 3 && Letters(field.substr(0, 2)) && (field[2] == '_' || field[2] == 'Z' || field[2] == 'C')) {
    std::string_view rest = field.substr(field[2] == '_' ? 3 : 2);
    if (rest.size() >= 4 && (rest[0] == 'Z' || rest[0] == 'C') && Digits(rest.substr(1, 3))) {
      c = {std::string(field.substr(0, 2)), rest[0]};
      AddRun(rest.substr(1), c, out);
    } else if (field[2] == '_' && rest.size() >= 2 && NameText(rest)) {
      c = {};
      if (out.size() < MAX_AREAS) out.emplace_back(field);
    }
    return;
  }
  // "Z124", "124", "124>126": the state and kind of the one before.
  if (c.state.empty()) return;
  if (field[0] == 'Z' || field[0] == 'C') {
    c.kind = field[0];
    field.remove_prefix(1);
  }
  AddRun(field, c, out);
}

std::string OwnAreaForm(const std::string& entry) {
  // "MOZ050" is "MO_Z050".
  if (entry.size() == 6 && Letters(entry.substr(0, 2)) && (entry[2] == 'Z' || entry[2] == 'C') && Digits(entry.substr(3)))
    return entry.substr(0, 2) + "_" + entry.substr(2);
  return entry;
}

}  // namespace

const std::vector<AlertNote>& AlertTone(AlertKind kind) { return StyleOf(kind).notes; }

double StatuteMiles(float lat1, float lon1, float lat2, float lon2) {
  double p1 = lat1 * RADIANS, p2 = lat2 * RADIANS;
  double dp = p2 - p1, dl = (lon2 - lon1) * RADIANS;
  double h = std::sin(dp / 2) * std::sin(dp / 2) + std::cos(p1) * std::cos(p2) * std::sin(dl / 2) * std::sin(dl / 2);
  return 2 * EARTH_MILES * std::asin(std::min(1.0, std::sqrt(h)));
}

bool WatchedCall(const std::vector<std::string>& patterns, std::string_view call) {
  std::string c = UpperCase(call);
  std::string base = c.substr(0, c.find('-'));
  for (const std::string& p : patterns) {
    if (p == c) return true;
    if (p.size() > 2 && p.ends_with("-*") && p.substr(0, p.size() - 2) == base) return true;
  }
  return false;
}

std::vector<std::string> NwsAreas(std::string_view text) {
  std::vector<std::string> fields;
  std::string upper = UpperCase(text);
  std::string_view rest = upper;
  while (true) {
    std::size_t comma = rest.find(',');
    std::string field = TrimRight(TrimLeft(rest.substr(0, comma)));
    fields.push_back(field);
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  // "DDHHMMz,TYPE,areas...": the type may itself look like "ST_NAME".
  const std::string& first = fields[0];
  bool timed = first.size() == 7 && Digits(first.substr(0, 6)) && first[6] == 'Z';
  std::vector<std::string> areas;
  AreaContext c;
  for (std::size_t i = timed ? 2 : 0; i < fields.size() && areas.size() < MAX_AREAS; ++i) {
    // An area holds no blank: "VA_Z025 Severe thunderstorm ..." names VA_Z025.
    std::string_view area = std::string_view(fields[i]).substr(0, fields[i].find(' '));
    if (!area.empty()) ReadArea(area, c, areas);
  }
  return areas;
}

bool NwsForOwnArea(const std::vector<std::string>& ownAreas, std::string_view text) {
  if (ownAreas.empty()) return false;
  std::vector<std::string> named = NwsAreas(text);
  for (const std::string& entry : ownAreas) {
    if (entry == "*") return true;
    std::string own = OwnAreaForm(entry);
    bool state = own.size() == 2 && Letters(own);
    for (const std::string& area : named)
      if (state ? area.starts_with(own + "_") : area == own) return true;
  }
  return false;
}

void AlertOnHeard(Station& st) {
  if (!st.rx.modern) return;
  std::string call = SenderCall(st);
  double now = Now(st);
  AlertTrack* track = FindTrack(st, call);
  // Most stations are neither followed nor watched for: no list is made for them.
  if (!track && Setting(st, "alert.watch").empty()) return;
  std::vector<std::string> watch = ListSetting(st, "alert.watch");
  if (!track && (watch.empty() || !WatchedCall(watch, call))) return;
  if (track && now - track->lastHeard > GoneAfter(st)) {
    // Not heard for a while: this packet begins a new appearance.
    *track = AlertTrack{track->call, now};
  }
  if (!track) track = &AddTrack(st, call, now);
  track->lastHeard = now;
  if (track->watchAlerted || WatchOnMoving(st) || !WatchedCall(watch, call) || OwnCall(st, call)) return;
  track->watchAlerted = true;
  if (!st.alerts.watchOff) Raise(st, AlertKind::Watch, call, call + " heard");
}

void AlertOnPosition(Station& st, int row) {
  ReceiveState& rx = st.rx;
  // Only what a station says of itself: an object is somebody's report.
  const bool ownReport = rx.stationKey.size() == rx.stationId.size() + 1 && rx.stationKey.back() == ' ' &&
                         rx.stationKey.starts_with(rx.stationId);
  if (!rx.modern || !ownReport) return;
  if (row < 1 || row > st.positCount) return;
  std::string call = SenderCall(st);
  if (OwnCall(st, call)) return;
  float lat = 0, lon = 0;
  const StationRow& stored = st.PositList[static_cast<std::size_t>(row)];
  if (stored.At(33) != 'N' && stored.At(33) != 'S') return;
  double now = Now(st);
  AlertTrack* track = FindTrack(st, call);
  // A station neither followed nor inside a ring: nothing to look at.
  if (!track && NumberSetting(st, "alert.ring", 0, 0, 12500) <= 0) return;
  RowLatLon(stored.str(), lat, lon);
  RingStep(st, track, call, lat, lon, now);
  track = FindTrack(st, call);  // the ring may have added it
  if (!track) return;
  bool moved = track->hasPosition && StatuteMiles(track->lat, track->lon, lat, lon) > MOVED_MILES;
  track->hasPosition = true;
  track->lat = lat;
  track->lon = lon;
  if (!moved || track->watchAlerted || !WatchOnMoving(st) || !WatchedCall(ListSetting(st, "alert.watch"), call)) return;
  track->watchAlerted = true;
  if (!st.alerts.watchOff) Raise(st, AlertKind::Watch, call, call + " moving");
}

void AlertOnBulletin(Station& st, const Bulletin& b) {
  if (!st.rx.modern || b.kind != BulletinKind::Weather || !b.addressee.starts_with("NWS")) return;
  if (st.alerts.nwsOff || !NwsForOwnArea(ListSetting(st, "alert.nws"), b.text)) return;
  Raise(st, AlertKind::Nws, b.from, b.addressee + " " + b.from + ": " + b.text);
}

namespace {

std::string SwitchesText(const Station& st) {
  std::string t = "Alerts:";
  for (const AlertSwitch& s : ALERT_SWITCHES) {
    bool asked = !Setting(st, s.setting).empty() && Setting(st, s.setting) != "0";
    t += std::string(" ") + s.key + " " + s.name + (!asked ? " unset" : st.alerts.*s.off ? " OFF" : " on") + ",";
  }
  return t;
}

}  // namespace

void AlertsKey(Station& st) {
  if (!st.rx.modern) return;
  PrintAt(st, 24, 1, Spaces(80));
  Locate(st, 24, 1);
  Print(st, SwitchesText(st) + " key to switch: ", PrintEnd::Semicolon);
  FrameRows(st, 24, 24, FrameColour::Prompt);
  std::string key = ReadKeyAnswer(st);
  for (const AlertSwitch& s : ALERT_SWITCHES)
    if (key == s.key) st.alerts.*s.off = !(st.alerts.*s.off);
  PrintAt(st, 24, 1, Spaces(80));
  ShowLinkNotice(st, FitWidth(SwitchesText(st), 79));
}

}  // namespace zolt
