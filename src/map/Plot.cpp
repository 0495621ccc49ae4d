#include "map/Plot.h"

#include <cmath>

#include "core/Facade.h"
#include "core/StationFiles.h"
#include "core/Tables.h"
#include "map/MapView.h"
#include "map/Selection.h"
#include "map/Symbols.h"
#include "core/LatLon.h"
#include "core/TextRows.h"

namespace zolt {

namespace {

float FieldNumber(std::string_view text) {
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

float SafeCos(float c) { return std::fabs(c) < 1e-4f ? (c < 0 ? -1e-4f : 1e-4f) : c; }

}  // namespace

namespace {

RowStamp ReadStamp(std::string_view stamp) {
  auto part = [&](int start) { return static_cast<float>(ParseNumber(MidView(stamp, start, 2))); };
  return {part(2) * 24 + part(4) + part(6) / 60, stamp.empty() ? ' ' : stamp[0]};
}

// A tag and the six digits of day, hour and minute, read as one stamp.
RowStamp ReadStamp(char tag, std::string_view digits) {
  auto part = [&](int start) { return static_cast<float>(ParseNumber(MidView(digits, start, 2))); };
  return {part(1) * 24 + part(3) + part(5) / 60, tag};
}

float AgeFrom(const Station& st, RowStamp stamp) {
  float now = st.day * 24.0f + st.hour + st.minute / 60.0f;
  float t = stamp.hours;
  if (stamp.tag == 'z' || stamp.tag == 'Z') t += st.utcOffset;
  float age = now - t;
  if (age < -0.1f) age += 744;  // a stamp from last month
  if (age > -0.1f && age < 0) age = -age;
  if (age > 48) age = 48;
  return age;
}

RowStamp HeardStamp(const StationRow& row) { return ReadStamp('@', MidView(row.str(), 11, 6)); }

// A report without a time of its own ("******", as most of today's mobiles
// send) is as old as its hearing; read as day 0 it would be dead-reckoned
// two days ahead, far off the map.
RowStamp ReportStamp(const StationRow& row) {
  const std::string_view text = row.str();
  if (MidView(text, 19, 6) == "******") return HeardStamp(row);
  return ReadStamp(row.At(18), MidView(text, 19, 6));
}

// The colour by kind, for a station heard within two hours or longer ago.
int KindColour(const StationRow& row, bool heardLongAgo) {
  char type = row.At(18);
  int colour = 12;
  if (type == '@' || type == '!' || type == 'z') colour = 15;
  if (type == '*') colour = 13;
  if (heardLongAgo) colour = 7;
  if (type == '+') colour = 14;
  if (SameInCapitals(MidView(row.str(), 45, 4), "WIDE")) colour = 10;
  if (row.At(44) == '_') colour = 9;
  return colour;
}

// Everything of the plot item that follows from the row's text alone.
// (The fields are read in place and assigned into the item's own texts,
// which keep their storage from one row to the next.)
void ReadRowValues(const StationRow& r, PlotItem& p) {
  const std::string_view text = r.str();
  p.call.assign(MidView(text, 1, 9));
  p.reportType = r.At(18);
  p.symbol = r.At(18) == '-' ? ' ' : r.At(44);
  p.table = r.At(34);
  p.lat = 0;
  p.lon = 0;
  RowLatLon(text, p.lat, p.lon);
  const std::string_view courseText = MidView(text, 45, 3), speedText = MidView(text, 49, 3);
  p.extraField1.assign(MidView(text, 53, 3));
  p.extraField2.assign(MidView(text, 57, 3));
  p.course = FieldNumber(courseText);
  p.speed = FieldNumber(speedText);
  p.commentStart = (p.course != 0 || p.speed != 0 || (courseText == "000" && speedText == "000")) ? 53 : 45;
  p.comment.assign(MidView(text, p.commentStart));
}

}  // namespace

float AgeHours(const Station& st, std::string_view stamp) { return AgeFrom(st, ReadStamp(stamp)); }

void CourseOffset(const Station& st, float course, float distance, float& dLat, float& dLon) {
  distance = std::min(distance, 4 * st.mapView.range);
  float a = (90 - course) / 57.3f;
  dLat = std::sin(a) * distance / 60;
  dLon = std::cos(a) / (SafeCos(st.mapView.cosCentreLat) * 60) * distance;
}

void ApplyColourRule(Station& st, const StationRow& row) {
  PlotItem& p = st.map.plot;
  p.colour = KindColour(row, AgeFrom(st, HeardStamp(row)) > 2);
  if (row.At(18) == '-') p.symbol = ' ';
  p.reportAge = AgeFrom(st, ReportStamp(row));
}

void LoadPlotItem(Station& st, int row) {
  if (row < 0 || row > st.positCount) row = 0;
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
  PlotItem& p = st.map.plot;
  p = memo.item;
  p.marked = st.PositList[i].marked;
  p.colour = AgeFrom(st, memo.heard) > 2 ? memo.oldColour : memo.freshColour;
  p.reportAge = AgeFrom(st, memo.report);
  p.row = row;
}

void LoadPlotRow(Station& st, const StationRow& r, bool marked) {
  PlotItem& p = st.map.plot;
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
  return static_cast<uint16_t>((1u << (2 * q)) - 1);
}

namespace {

void DrawBearingLine(Station& st, const PlotItem& p, float x, float y) {
  float course = static_cast<float>(ParseNumber(p.extraField1));
  float quality = static_cast<float>(ParseNumber(p.extraField2));
  if (!(course > 0) || !(quality >= 1) || !st.dfDisplay) return;
  int q = static_cast<int>(quality - 100 * std::floor(quality / 100));
  float dLat = 0, dLon = 0;
  CourseOffset(st, course, 4 * st.mapView.range, dLat, dLon);
  DrawLine(st, x, y, LonToX(st, p.lon - dLon), LatToY(st, p.lat + dLat), 14, BearingStyle(q));
}

void DrawLabel(Station& st, const PlotItem& p, float x, float y) {
  const MapView& v = st.mapView;
  if (!st.map.call || !(14 * v.yScale < y && y < 349 * v.yScale && 8 < x && x < 616)) return;
  if (p.symbol == '?' && v.range < 8) return;
  if (p.symbol == 'G' && v.range < 128) return;
  if (p.symbol == ' ') return;
  if (st.lastCommand == "J" && p.reportAge > 2) return;
  if (st.lastCommand == "*" && !p.marked) return;
  std::string call = TrimRight(p.call);
  PrintAt(st, RoundToInt(y / (14 * v.yScale)), RoundToInt(x / 8 + 3), Left(call, RoundToInt((616 - x) / 8)));
}

}  // namespace

void PlotStation(Station& st) {
  PlotItem& p = st.map.plot;
  const MapView& v = st.mapView;
  if (p.lat == 0 && p.lon == 0) return;
  const MapState& m = st.map;
  if (m.filterOn && !p.marked && p.symbol != m.filterSymbol && st.lastCommand != "*") return;
  float x = LonToX(st, p.lon), y = LatToY(st, p.lat);
  int colour = p.colour;
  if (p.speed != 0 && p.course != 0 && st.deadReckoning && p.symbol != '_') {
    float dLat = 0, dLon = 0;
    CourseOffset(st, p.course, p.speed * p.reportAge, dLat, dLon);
    float dx = LonToX(st, p.lon - dLon), dy = LatToY(st, p.lat + dLat);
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
  for (int i = 0; i <= st.positCount; ++i) {
    LoadPlotItem(st, i);
    PlotStation(st);
  }
}

namespace {

void AppendTrackRow(Station& st) {
  MapState& m = st.map;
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
  st.PositList[static_cast<std::size_t>(st.positIndex)] = st.rx.decodedPosit;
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
  DrawBox(st, 0, 21 * h, 128, 22 * h, colour);
  PrintAt(st, 23, 1, "Pos:" + row.Cols(18, 76));
  FindLatest(st, row.Cols(1, 10));
  if (st.latestIndex >= 0)
    PrintAt(st, 24, 1, "Bcn:" + st.LatestList[static_cast<std::size_t>(st.latestIndex)].Cols(18, 75));
  FrameRows(st, 23, 24, colour);
  if (st.hooked) {
    PrintAt(st, 25, 1, "***|  Move cursor then INS to re-position  |  D to delete  |  U to UNHOOK  |***");
    FrameRows(st, 25, 25, FrameColour::Info);
  }
}

}  // namespace zolt
