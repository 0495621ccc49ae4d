#include "map/Plot.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "core/Facade.h"
#include "core/StationFiles.h"
#include "core/Tables.h"
#include "map/MapView.h"
#include "map/Selection.h"
#include "map/LabelCells.h"
#include "map/Symbols.h"
#include "core/LatLon.h"
#include "core/TextRows.h"

namespace zolt {

namespace {

// Whether the `count` characters of `text` from `from` are all digits, and
// the whole number they give: the way the station writes its own fields,
// read without the general number reader (which gives the same value).
bool WholeDigits(std::string_view text, std::size_t from, std::size_t count, unsigned& value) {
  if (from + count > text.size()) return false;
  value = 0;
  for (std::size_t i = from; i < from + count; ++i) {
    const unsigned d = static_cast<unsigned char>(text[i]) - static_cast<unsigned>('0');
    if (d > 9) return false;
    value = value * 10 + d;
  }
  return true;
}

float FieldNumber(std::string_view text) {
  if (unsigned v = 0; !text.empty() && WholeDigits(text, 0, text.size(), v)) return static_cast<float>(v);
  if (text.find('%') != std::string_view::npos) return 0;
  double v = ParseNumber(text);
  return std::isfinite(v) ? static_cast<float>(v) : 0.0f;
}

bool SameInCapitals(std::string_view text, std::string_view capitals) {
  if (text.size() != capitals.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i] >= 'a' && text[i] <= 'z' ? static_cast<char>(text[i] - 'a' + 'A') : text[i];
    if (c != capitals[i]) return false;
  }
  return true;
}

// Columns of a row from `start` (counting from 1), read in place: a row is
// always its full width, so none of the plot's columns lies past its end.
std::string_view RowCols(const StationRow& r, int start, std::size_t length = std::string_view::npos) {
  static_assert(StationRow::WIDTH >= 60);
  return std::string_view(r.str()).substr(static_cast<std::size_t>(start - 1), length);
}

// Keeps a divisor away from zero near the poles without changing its sign.
float SafeCos(float c) { return std::fabs(c) < 1e-4f ? (c < 0 ? -1e-4f : 1e-4f) : c; }

}  // namespace

namespace {

// Two characters of a stamp from column `start`, as ParseNumber reads them:
// two digits (as every stamp the station writes has) are read directly.
float StampPart(std::string_view stamp, int start) {
  if (unsigned v = 0; WholeDigits(stamp, static_cast<std::size_t>(start - 1), 2, v)) return static_cast<float>(v);
  return static_cast<float>(ParseNumber(MidView(stamp, start, 2)));
}

RowStamp ReadStamp(std::string_view stamp) {
  return {StampPart(stamp, 2) * 24 + StampPart(stamp, 4) + StampPart(stamp, 6) / 60, stamp.empty() ? ' ' : stamp[0]};
}

// A tag and the six digits of day, hour and minute, read as one stamp.
RowStamp ReadStamp(char tag, std::string_view digits) {
  return {StampPart(digits, 1) * 24 + StampPart(digits, 3) + StampPart(digits, 5) / 60, tag};
}

float AgeFrom(const Station& st, RowStamp stamp) {
  float now = st.day * 24.0f + st.hour + st.minute / 60.0f;
  float t = stamp.hours;
  if (stamp.tag == 'z' || stamp.tag == 'Z') t += st.utcOffset;
  float age = now - t;
  // The 744 hours are 31 days: at 02:00 on day 1 (26) a stamp of day 31, 23:00 (767) gives -741,
  // which becomes 3 hours. Stamps up to six minutes ahead are taken as clock differences and made
  // positive below.
  if (age < -0.1f) age += 744;  // a stamp from last month
  if (age > -0.1f && age < 0) age = -age;
  if (age > 48) age = 48;
  return age;
}

RowStamp HeardStamp(const StationRow& row) { return ReadStamp('@', RowCols(row, 11, 6)); }

// A report without a time of its own ("******", as most of today's mobiles
// send) is as old as its hearing; read as day 0 it would be dead-reckoned
// two days ahead, far off the map.
RowStamp ReportStamp(const StationRow& row) {
  const std::string_view time = RowCols(row, 19, 6);
  if (time == "******") return HeardStamp(row);
  return ReadStamp(row.At(18), time);
}

// The colour by kind, for a station heard within two hours or longer ago.
int KindColour(const StationRow& row, bool heardLongAgo) {
  char type = row.At(18);
  int colour = 12;
  if (type == '@' || type == '!' || type == 'z') colour = 15;
  if (type == '*') colour = 13;
  if (heardLongAgo) colour = 7;
  if (type == '+') colour = 14;
  if (SameInCapitals(RowCols(row, 45, 4), "WIDE")) colour = 10;
  if (row.At(44) == '_') colour = 9;
  return colour;
}

// Digits blanked at the end of a position field of the row's text, from the
// last (the hundredths of the minutes) to the tens of the minutes: the
// columns of the latitude and of the longitude, last first.
constexpr int LAT_BLANK_COLUMNS[MAX_AMBIGUITY] = {32, 31, 29, 28};
constexpr int LON_BLANK_COLUMNS[MAX_AMBIGUITY] = {42, 41, 39, 38};

int BlankedDigits(const StationRow& r, const int* columns) {
  int n = 0;
  while (n < MAX_AMBIGUITY && r.At(columns[n]) == ' ') ++n;
  return n;
}

// A position the older formats stored as it was sent keeps its blanked
// digits in the row's text.
int TextAmbiguity(const StationRow& r) {
  char ns = static_cast<char>(std::toupper(static_cast<unsigned char>(r.At(33))));
  if (ns != 'N' && ns != 'S') return 0;
  return std::max(BlankedDigits(r, LAT_BLANK_COLUMNS), BlankedDigits(r, LON_BLANK_COLUMNS));
}

// Everything of the plot item that follows from the row's text alone.
// (The fields are read in place and assigned into the item's own texts,
// which keep their storage from one row to the next.)
void ReadRowValues(const StationRow& r, PlotItem& p) {
  auto cols = [&r](int start, std::size_t length = std::string_view::npos) { return RowCols(r, start, length); };
  p.call.assign(cols(1, 9));
  p.reportType = r.At(18);
  p.symbol = r.At(18) == '-' ? ' ' : r.At(44);
  p.table = r.At(34);
  p.lat = 0;
  p.lon = 0;
  RowLatLon(r.str(), p.lat, p.lon);
  const std::string_view courseText = cols(45, 3), speedText = cols(49, 3);
  p.extraField1.assign(cols(53, 3));
  p.extraField2.assign(cols(57, 3));
  p.course = FieldNumber(courseText);
  p.speed = FieldNumber(speedText);
  p.commentStart = (p.course != 0 || p.speed != 0 || (courseText == "000" && speedText == "000")) ? 53 : 45;
  p.comment.assign(cols(p.commentStart));
  p.ambiguity = TextAmbiguity(r);
  p.ambiguityAtCorner = p.ambiguity > 0;
}

}  // namespace

float AgeHours(const Station& st, std::string_view stamp) { return AgeFrom(st, ReadStamp(stamp)); }

void CourseOffset(const Station& st, float course, float distance, float& dLat, float& dLon) {
  // The cap keeps a fast or old station's offset within a few screens. Course 90 over 60 miles
  // gives dLat 0 and dLon 1 / cosine; dLon is positive to the east, so callers subtract it from
  // the longitude.
  distance = std::min(distance, 4 * st.mapView.range);
  float a = (90 - course) / 57.3f;
  dLat = std::sin(a) * distance / 60;
  dLon = std::cos(a) / (SafeCos(st.mapView.cosCentreLat) * 60) * distance;
}

// Sets colour, report age and, for type "-", the blank symbol; the other members stay as loaded.
void ApplyColourRule(Station& st, const StationRow& row) {
  PlotItem& p = st.map.plot;
  p.colour = KindColour(row, AgeFrom(st, HeardStamp(row)) > 2);
  if (row.At(18) == '-') p.symbol = ' ';
  p.reportAge = AgeFrom(st, ReportStamp(row));
}

namespace {

// The memo of a PositList row (0 .. positCount), read again when the row's
// text changed.
PlotRowMemo& FreshMemo(Station& st, int row) {
  const auto i = static_cast<std::size_t>(row);
  std::vector<PlotRowMemo>& memos = st.map.plotRows;
  if (memos.size() <= i) memos.resize(st.PositList.size());
  PlotRowMemo& memo = memos[i];
  const StationRow& r = st.PositList[i];
  if (const std::string_view text = r; !memo.read || memo.text != text) {
    ReadRowValues(r, memo.item);
    memo.heard = HeardStamp(r);
    memo.report = ReportStamp(r);
    memo.freshColour = KindColour(r, false);
    memo.oldColour = KindColour(r, true);
    memo.text.assign(text);
    memo.read = true;
  }
  return memo;
}

// The memo of the row when it still holds the row's text, or none.
const PlotRowMemo* HeldMemo(const Station& st, std::size_t row) {
  const std::vector<PlotRowMemo>& memos = st.map.plotRows;
  if (row >= memos.size() || !memos[row].read || memos[row].text != std::string_view(st.PositList[row])) return nullptr;
  return &memos[row];
}

// The plot item of a row, from its memo or, with none held, from the row's
// text read straight into the item.
void LoadPlotItemFrom(Station& st, int row, const PlotRowMemo* memo) {
  const auto i = static_cast<std::size_t>(row);
  const PositRow& r = st.PositList[i];
  PlotItem& p = st.map.plot;
  if (memo) {
    p = memo->item;
    p.colour = AgeFrom(st, memo->heard) > 2 ? memo->oldColour : memo->freshColour;
    p.reportAge = AgeFrom(st, memo->report);
  } else {
    ReadRowValues(r, p);
    ApplyColourRule(st, r);
  }
  p.marked = r.marked;
  if (const int digits = r.ambiguity; digits > 0) {
    p.ambiguity = digits;
    p.ambiguityAtCorner = false;
  }
  p.row = row;
}

}  // namespace

// A row just stored is plotted once, and most likely changed again before
// the next redraw: it is read without making a memo of it.
void LoadPlotItem(Station& st, int row) {
  if (row < 0 || row > st.positCount) row = 0;
  LoadPlotItemFrom(st, row, HeldMemo(st, static_cast<std::size_t>(row)));
}

void LoadPlotRow(Station& st, const StationRow& r, bool marked) {
  PlotItem& p = st.map.plot;
  // Marks a row given directly, with no place in PositList and no memo.
  p.row = -1;
  ReadRowValues(r, p);
  p.marked = marked;
  ApplyColourRule(st, r);
}

uint16_t BearingStyle(int q) {
  // Better quality, longer dashes: the lowest 2q bits set, solid at 8. A
  // quality of 0 (unknown) still shows as the shortest dashes rather than
  // vanishing, and anything above 8 counts as the best.
  if (q <= 0) q = 1;
  if (q >= 8) return 0xFFFF;
  // Quality 3 gives (1 << 6) - 1 = 0x003F, six of sixteen dots lit. The return above also keeps
  // large values from shifting too far.
  return static_cast<uint16_t>((1u << (2 * q)) - 1);
}

namespace {

void DrawBearingLine(Station& st, const PlotItem& p, float x, float y) {
  float course = static_cast<float>(ParseNumber(p.extraField1));
  float quality = static_cast<float>(ParseNumber(p.extraField2));
  if (!(course > 0) || !(quality >= 1) || !st.dfDisplay) return;
  // The last two digits count: 807 gives quality 7.
  int q = static_cast<int>(quality - 100 * std::floor(quality / 100));
  float dLat = 0, dLon = 0;
  CourseOffset(st, course, 4 * st.mapView.range, dLat, dLon);
  DrawLine(st, x, y, LonToX(st, p.lon - dLon), LatToY(st, p.lat + dLat), 14, BearingStyle(q));
}

// The minutes of arc that each count of blanked digits leaves open: the
// hundredths, the tenths, the units and the tens of the minutes.
constexpr float AMBIGUITY_MINUTES[MAX_AMBIGUITY + 1] = {0, 0.1f, 1, 10, 60};

// A position sent with blanked digits is an area, not a point: with today's
// formats on a crowded map (larger tables) its box is drawn with the symbol, in the station's colour. The
// point is the box's middle, or, where the row kept the blanks as sent, the
// corner the blanks read as zeros give: the box then reaches away from the
// equator and the prime meridian.
void DrawAmbiguityBox(Station& st, const PlotItem& p, int colour) {
  if (!CrowdedMap(st) || p.ambiguity <= 0 || p.ambiguity > MAX_AMBIGUITY) return;
  const float side = AMBIGUITY_MINUTES[p.ambiguity] / 60;  // degrees
  float lat0 = p.lat - side / 2, lat1 = p.lat + side / 2, lon0 = p.lon - side / 2, lon1 = p.lon + side / 2;
  if (p.ambiguityAtCorner) {
    lat0 = p.lat;
    lat1 = p.lat + (p.lat < 0 ? -side : side);
    lon0 = p.lon;
    lon1 = p.lon + (p.lon < 0 ? -side : side);
  }
  const float x0 = LonToX(st, lon0), x1 = LonToX(st, lon1), y0 = LatToY(st, lat0), y1 = LatToY(st, lat1);
  if (std::fabs(x1 - x0) < 4 && std::fabs(y1 - y0) < 4) return;  // no larger than the symbol
  DrawBox(st, std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1), colour);
}

// Where a station's label goes on the text grid and what it says.
struct LabelSpot {
  int row = 0, col = 0;
  std::string text;
};

std::optional<LabelSpot> LabelSpotOf(const Station& st, const PlotItem& p, float x, float y) {
  const MapView& v = st.mapView;
  if (!st.map.call || !(14 * v.yScale < y && y < 349 * v.yScale && 8 < x && x < 616)) return std::nullopt;
  if (p.symbol == '?' && v.range < 8) return std::nullopt;
  if (p.symbol == 'G' && v.range < 128) return std::nullopt;
  if (p.symbol == ' ') return std::nullopt;
  if (st.lastCommand == "J" && p.reportAge > 2) return std::nullopt;
  if (st.lastCommand == "*" && !p.marked) return std::nullopt;
  return LabelSpot{RoundToInt(y / (14 * v.yScale)), RoundToInt(x / 8 + 3), Left(TrimRight(p.call), RoundToInt((616 - x) / 8))};
}

// --- Labels kept clear of each other (today's formats on, LabelCells.h): a
// redraw gives the hooked, the tracked, the own and the newest stations their
// places first; the hooked station's label may cover place names.

bool ClaimCells(Station& st, const PlotItem& p, const LabelSpot& spot) {
  const bool hooked = st.hooked && p.row >= 0 && p.row == st.hookedRow;
  return ClaimLabelCells(st.map, spot.row, spot.col, Length(spot.text), STATION_LABEL, hooked);
}

bool LabelPlaced(Station& st, const PlotItem& p, const LabelSpot& spot) {
  MapState& m = st.map;
  if (m.labelsPlanned && p.row >= 0 && static_cast<std::size_t>(p.row) < m.labelPlaced.size())
    return m.labelPlaced[static_cast<std::size_t>(p.row)] != 0;
  return ClaimCells(st, p, spot);
}

void DrawLabel(Station& st, const PlotItem& p, float x, float y) {
  std::optional<LabelSpot> spot = LabelSpotOf(st, p, x, y);
  if (!spot) return;
  // A label cut to nothing takes no place.
  if (LabelsKeptApart(st) && !spot->text.empty() && !LabelPlaced(st, p, *spot)) return;
  PrintAt(st, spot->row, spot->col, spot->text);
}

}  // namespace

namespace {

bool Plotted(const Station& st, const PlotItem& p) {
  if (p.lat == 0 && p.lon == 0) return false;
  const MapState& m = st.map;
  return !(m.filterOn && !p.marked && p.symbol != m.filterSymbol && st.lastCommand != "*");
}

bool Reckoned(const Station& st, const PlotItem& p) {
  return p.speed != 0 && p.course != 0 && st.deadReckoning && p.symbol != '_';
}

// The dead-reckoned point of a moving station.
void ReckonedPoint(const Station& st, const PlotItem& p, float& dx, float& dy) {
  float dLat = 0, dLon = 0;
  CourseOffset(st, p.course, p.speed * p.reportAge, dLat, dLon);
  dx = LonToX(st, p.lon - dLon);
  dy = LatToY(st, p.lat + dLat);
}

// Where the station's symbol and label go.
void PlotPoint(const Station& st, const PlotItem& p, float& x, float& y) {
  x = LonToX(st, p.lon);
  y = LatToY(st, p.lat);
  if (Reckoned(st, p)) ReckonedPoint(st, p, x, y);
}

// The rows in the order their labels are given places: the hooked station,
// the tracked one, the own station, then the others from the last heard back
// (of two heard in the same minute, the later row first).
std::vector<int> LabelOrder(Station& st) {
  std::vector<std::pair<float, int>> heard;
  heard.reserve(static_cast<std::size_t>(st.positCount));
  for (int i = 1; i <= st.positCount; ++i) heard.emplace_back(FreshMemo(st, i).heard.hours, i);
  const float now = st.day * 24.0f + st.hour + st.minute / 60.0f;
  auto age = [now](float hours) {
    float a = now - hours;
    return a < -0.1f ? a + 744 : a;  // a stamp from last month
  };
  std::sort(heard.begin(), heard.end(), [&](const auto& a, const auto& b) {
    float x = age(a.first), y = age(b.first);
    return x != y ? x < y : a.second > b.second;
  });
  std::vector<int> order;
  order.reserve(heard.size() + 3);
  if (st.hooked) order.push_back(st.hookedRow);
  order.push_back(st.trackedRow);
  order.push_back(0);
  for (const auto& h : heard) order.push_back(h.second);
  return order;
}

// Gives labels their places before any is drawn, so that the first in
// LabelOrder keep theirs wherever they come in the drawing.
void PlanLabels(Station& st) {
  MapState& m = st.map;
  ClearStationLabelCells(m);
  m.labelPlaced.assign(static_cast<std::size_t>(st.positCount + 1), 0);
  if (!m.call) return;
  for (int row : LabelOrder(st)) {
    if (row < 0 || row > st.positCount || m.labelPlaced[static_cast<std::size_t>(row)]) continue;
    // The memo's own item, completed as LoadPlotItem completes its copy:
    // planning copies no texts.
    PlotRowMemo& memo = FreshMemo(st, row);
    PlotItem& p = memo.item;
    p.row = row;
    p.marked = st.PositList[static_cast<std::size_t>(row)].marked;
    p.reportAge = AgeFrom(st, memo.report);
    if (!Plotted(st, p)) continue;
    float x = 0, y = 0;
    PlotPoint(st, p, x, y);
    std::optional<LabelSpot> spot = LabelSpotOf(st, p, x, y);
    if (spot && !spot->text.empty() && ClaimCells(st, p, *spot)) m.labelPlaced[static_cast<std::size_t>(row)] = 1;
  }
}

}  // namespace

void PlotStation(Station& st) {
  PlotItem& p = st.map.plot;
  const MapView& v = st.mapView;
  if (!Plotted(st, p)) return;
  const MapState& m = st.map;
  float x = LonToX(st, p.lon), y = LatToY(st, p.lat);
  int colour = p.colour;
  DrawAmbiguityBox(st, p, colour);
  if (Reckoned(st, p)) {
    float dx = 0, dy = 0;
    ReckonedPoint(st, p, dx, dy);
    // The ring where the station was heard, laid from the screen's images.
    static const Figure heardRing({{FigureOp::Circle, 0, 0, 3, 0, 0, 0, 15}});
    Scr(st).DrawFigure(heardRing, x, y, 15, 15);
    DrawLine(st, x, y, dx, dy, 7);
    x = dx;
    y = dy;
    colour = 11;
  }
  DrawTableSymbol(st, p.table, p.symbol, x, y, static_cast<float>(colour));
  if (p.course != 0 && p.speed >= 0 && m.heading && p.symbol != ' ') {
    float length = 9 * std::log(p.speed + 2);
    float a = (90 - p.course) / 57.3f;
    DrawLine(st, x, y, x + std::cos(a) * length / SafeCos(v.cosCentreLat), y - std::sin(a) * length * v.yScale, 15);
  }
  if (p.symbol == '\\') DrawBearingLine(st, p, x, y);
  DrawLabel(st, p, x, y);
}

void PlotAllStations(Station& st) {
  const bool plan = LabelsKeptApart(st);
  if (plan) PlanLabels(st);
  st.map.labelsPlanned = plan;
  // A redraw reads each row once and keeps what it read for the next one.
  for (int i = 0; i <= st.positCount; ++i) {
    LoadPlotItemFrom(st, i, &FreshMemo(st, i));
    PlotStation(st);
  }
  st.map.labelsPlanned = false;
}

namespace {

void AppendTrackRow(Station& st) {
  MapState& m = st.map;
  // A save is tried again at each call while the count stays this high. The next test holds only
  // if it did not bring the count down, and the shift there keeps the new row inside the table.
  if (m.trackCount >= TRACK_ROWS - 2) SaveTrackHistory(st);
  if (m.trackCount >= TRACK_ROWS - 1) {
    // The history could not be written (no HSTS folder, a full disk): the
    // memory stays full and its oldest row gives way to the new report.
    for (int i = 1; i < TRACK_ROWS - 1; ++i) m.TrackMemory[static_cast<std::size_t>(i)] = m.TrackMemory[static_cast<std::size_t>(i + 1)];
    m.trackCount = TRACK_ROWS - 2;
  }
  ++m.trackCount;
  m.TrackMemory[static_cast<std::size_t>(m.trackCount)] = st.rx.decodedPosit;
}

}  // namespace

void StorePosition(Station& st, bool moved) {
  if (st.positIndex < 0 || st.positIndex > st.positCount) return;
  PositRow& stored = st.PositList[static_cast<std::size_t>(st.positIndex)];
  stored = st.rx.decodedPosit;
  stored.ambiguity = static_cast<std::uint8_t>(std::clamp(st.rx.decodedAmbiguity, 0, MAX_AMBIGUITY));
  if (moved) AppendTrackRow(st);
  if (st.CurrentScreen != ScreenId::Map) return;
  LoadPlotItem(st, st.positIndex);
  MapView& v = st.mapView;
  PlotItem& p = st.map.plot;
  float dLat = v.centreLat - p.lat, dLon = v.centreLon - p.lon;
  FollowTrackedStation(st, dLat, dLon);
  if (dLat != 0 || dLon != 0) {
    v.centreLon = p.lon - dLon;
    v.centreLat = p.lat - dLat;
    // With another station hooked the redraw looks for it under the new
    // centre and moves positIndex; the followed station is the one to show.
    int row = st.positIndex;
    SelectMap(st);
    st.positIndex = row;
    ShowSelected(st);
    LoadPlotItem(st, st.positIndex);
  }
  PlotStation(st);
}

void ShowHookedStation(Station& st, int colour) {
  if (st.positIndex < 0 || st.positIndex > st.positCount) return;
  const StationRow& row = st.PositList[static_cast<std::size_t>(st.positIndex)];
  float h = RowHeight(st);
  PrintAt(st, 22, 1, (st.hooked ? "Hooked " : "Cursr@ ") + row.Cols(1, 9));
  // Text row n covers pixels (n - 1) * h to n * h, hence 21 to 22 for row 22.
  DrawBox(st, 0, 21 * h, 128, 22 * h, colour);
  PrintAt(st, 23, 1, "Pos:" + row.Cols(18, 76));
  FindLatest(st, row.Cols(1, 10));
  // FindLatest leaves its result in latestIndex; a negative value means no beacon text to print.
  if (st.latestIndex >= 0)
    PrintAt(st, 24, 1, "Bcn:" + st.LatestList[static_cast<std::size_t>(st.latestIndex)].Cols(18, 75));
  FrameRows(st, 23, 24, colour);
  if (st.hooked) {
    PrintAt(st, 25, 1, "***|  Move cursor then INS to re-position  |  D to delete  |  U to UNHOOK  |***");
    FrameRows(st, 25, 25, FrameColour::Info);
  }
}

}  // namespace zolt
