/*
 * Paints the map for the view in mapView and keeps a copy of the finished picture, so that an
 * unchanged map is put back instead of drawn again. DrawMap first derives the scale from the
 * range, then gathers what the drawing depends on and compares it with the kept copy. Either way
 * the label cells are cleared and the place names noted anew. LonToX and LatToY use the scale
 * DrawMap sets, so the overlays for grid and range rings need a DrawMap before them.
 */
#include "map/MapDraw.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdio>

#include "core/Facade.h"
#include "core/Tables.h"
#include "map/LabelCells.h"
#include "map/MapView.h"
#include "core/TextRows.h"

namespace zolt {

namespace {

const MapSlot* CurrentSlot(const Station& st) {
  int s = st.map.currentSlot;
  if (s < 0 || s >= MAP_SLOTS) return nullptr;
  return &st.map.slots[static_cast<std::size_t>(s)];
}

// Joins each record to the next. A record with x 0 is a pen record whose y is the colour code, so
// a point cannot have x 0. With records P0, P1, pen, P2, P3 the loop joins P0 to P1, sets the pen
// at k = 1, skips to k = 3 and joins P2 to P3. The last pass reads record pointCount, which the
// tables must hold.
void DrawVectors(Station& st, MapSlot& slot, float kx, float ky, float x0, float y0) {
  MapState& m = st.map;
  for (int k = 0; k < slot.pointCount; ++k) {
    auto a = static_cast<std::size_t>(k), b = a + 1;
    if (slot.xs[b] == 0) {
      ApplyPen(st, slot.ys[b]);
      ++k;  // the next line starts at the record after the pen record
      continue;
    }
    if (m.penVisible)
      DrawLine(st, slot.xs[a] * kx + x0, slot.ys[a] * ky + y0, slot.xs[b] * kx + x0, slot.ys[b] * ky + y0, m.penColour);
  }
}

void ShowScaleLine(Station& st) {
  MapView& v = st.mapView;
  // Column 16 starts at x 120, so the text opens where the 200-pixel bar does. The bar fits the
  // scale: 200 pixels are 200 * range / 13714 degrees of longitude at the equator, and at about 69
  // miles a degree that is close to `range` miles.
  PrintAt(st, 25, 16, "|<--" + NumberText(v.range) + " Statute Mi -->");
  Tab(st, 40);
  Print(st, "|", PrintEnd::Semicolon);
  DrawBox(st, 120, 348 * v.rowScale, 320, 349 * v.rowScale, 14);
}

// Small crosses at the centres of listed maps about as large as the view.
void ShowMapCentres(Station& st) {
  MapView& v = st.mapView;
  for (int i = 1; i <= st.map.mapCount; ++i) {
    const MapListEntry& e = st.map.MapList[static_cast<std::size_t>(i)];
    // Entries between half and double the view's range, both ends excluded: at range 64, one of
    // 100 gets a cross, one of 32 or 128 does not.
    if (!(e.range * 2 > v.range && e.range / 2 < v.range)) continue;
    float x = LonToX(st, e.lon), y = LatToY(st, e.lat);
    int c = e.range >= v.range ? 14 : 15;
    DrawLine(st, x - 3, y, x + 3, y, c);
    DrawLine(st, x, y - 3, x, y + 3, c);
  }
}

uint32_t Bits(float v) { return std::bit_cast<uint32_t>(v); }

// Everything the drawing of the map reads besides the map list and the map
// itself, as numbers compared bit for bit (a NaN only ever matches itself).
std::array<uint32_t, 40> DrawnMapInputs(Station& st) {
  const MapView& v = st.mapView;
  const MapState& m = st.map;
  const Screen& screen = Scr(st);
  // Nine floats, six integers and twelve switches fill 27 of the 40 places; the rest stay 0.
  // Whatever else comes to affect the drawing must be added here, or an outdated picture is put
  // back.
  std::array<uint32_t, 40> in{};
  std::size_t n = 0;
  for (float f : {v.centreLat, v.centreLon, v.range, v.cosCentreLat, v.yScale, v.rowScale, v.yCentre,
                  v.pixelsPerDegree, v.xFactor})
    in[n++] = Bits(f);
  for (int i : {v.mapIndex, m.currentSlot, m.penColour, static_cast<int>(screen.Mode()), screen.Foreground(),
                screen.Background()})
    in[n++] = static_cast<uint32_t>(i);
  for (bool b : {m.all, m.boarder, m.call, m.dim, m.heading, m.label, m.msgTrc, m.road, m.water, m.tint,
                 m.bordersShown, m.penVisible})
    in[n++] = b;
  return in;
}

// Compares the contents, since a slot can be loaded with another map under the same index.
// useCount is left out because it rises with each DrawMap.
bool SameMap(const MapSlot& a, const MapSlot& b) {
  return Bits(a.originLat) == Bits(b.originLat) && Bits(a.originLon) == Bits(b.originLon) &&
         Bits(a.unitsPerDegree) == Bits(b.unitsPerDegree) && a.pointCount == b.pointCount && a.xs == b.xs &&
         a.ys == b.ys && a.labelCount == b.labelCount && a.labelName == b.labelName && a.labelLat == b.labelLat &&
         a.labelLon == b.labelLon && a.labelMaxRange == b.labelMaxRange;
}

// The list matters because ShowMapCentres draws its crosses from it. Entries count from 1.
bool SameList(const DrawnMapMemo& memo, const MapState& m) {
  if (memo.mapCount != m.mapCount) return false;
  for (int i = 1; i <= m.mapCount && i <= MAX_MAPS; ++i) {
    const MapListEntry &a = memo.list[static_cast<std::size_t>(i)], &b = m.MapList[static_cast<std::size_t>(i)];
    if (a.name != b.name || Bits(a.lat) != Bits(b.lat) || Bits(a.lon) != Bits(b.lon) || Bits(a.range) != Bits(b.range))
      return false;
  }
  return true;
}

// Puts the map drawn last back on the screen when nothing it was drawn from
// has changed since.
bool PutBackDrawnMap(Station& st, const std::array<uint32_t, 40>& inputs, const std::string& name, const MapSlot* slot) {
  DrawnMapMemo& memo = st.map.drawn;
  if (!memo.held || memo.inputs != inputs || memo.mapName != name || (slot != nullptr) != (memo.slotIndex >= 0) ||
      (slot && !SameMap(memo.slot, *slot)) || !SameList(memo, st.map))
    return false;
  // When the screen cannot take the picture back, DrawMap falls through to the full drawing.
  if (!PutBackScreen(st, memo.layer)) return false;
  // Leaves the pen as the full drawing left it. The pen is itself an input, since lines before a
  // map's first pen record are drawn with it.
  st.map.penColour = memo.penColour;
  st.map.penVisible = memo.penVisible;
  return true;
}

// The inputs come from before the drawing, the pen and the picture from after it. Without a slot,
// slotIndex is -1 and the old memo.slot is not compared.
void KeepDrawnMap(Station& st, const std::array<uint32_t, 40>& inputs, const std::string& name, const MapSlot* slot) {
  DrawnMapMemo& memo = st.map.drawn;
  memo.inputs = inputs;
  memo.mapName = name;
  memo.slotIndex = slot ? st.map.currentSlot : -1;
  if (slot) memo.slot = *slot;
  memo.mapCount = st.map.mapCount;
  memo.list = st.map.MapList;
  memo.penColour = st.map.penColour;
  memo.penVisible = st.map.penVisible;
  Scr(st).Keep(memo.layer);
  memo.held = true;
}

}  // namespace

void DrawMap(Station& st) {
  MapView& v = st.mapView;
  // Range 64 gives 156.25 pixels per degree of latitude, so 350 lines show 2.24 degrees. The range
  // must not be 0; ShowMap sees to its limits. These values are set before the inputs are
  // gathered, being among them or used by the drawing.
  v.pixelsPerDegree = 10000 / v.range;
  v.xFactor = 1.37143f * v.cosCentreLat;
  v.cursorStep = v.pixelsPerDegree * v.yScale;
  int s = st.map.currentSlot;
  MapSlot* slot = s >= 0 && s < MAP_SLOTS ? &st.map.slots[static_cast<std::size_t>(s)] : nullptr;
  std::string name = st.mapView.mapIndex >= 1 && st.mapView.mapIndex <= st.map.mapCount
                         ? st.map.MapList[static_cast<std::size_t>(st.mapView.mapIndex)].name
                         : std::string();
  const std::array<uint32_t, 40> inputs = DrawnMapInputs(st);
  ClearLabelCells(st.map);
  if (PutBackDrawnMap(st, inputs, name, slot)) {
    NotePlaceLabels(st);  // put back with the picture
    // The kept picture holds what this call wrote at the time, so it is written again.
    UpdateDtg(st);
    // A put-back counts as a use as well, since the least used slot is the one given up for
    // another map.
    if (slot) slot->useCount += 1;
  } else {
    ClearScreen(st);
    Locate(st, 1, 1);
    Print(st, " ReDrawing ");
    Print(st, " " + FitWidth(name, 12), PrintEnd::Semicolon);
    DrawMapLabels(st);
    UpdateDtg(st);
    if (slot) {
      // Pixels per map unit: at range 64 and 100 units per degree, 1.5625. yScale is absent
      // because y values are already scaled when a map is stored.
      float ky = v.pixelsPerDegree / slot->unitsPerDegree;
      float kx = ky * v.xFactor;
      // The origin's place on the screen is added to each scaled point. The limit below leaves the
      // lines out once a unit would exceed 31.25 pixels: with 100 units per degree, at ranges
      // under 3.2.
      float x0 = LonToX(st, slot->originLon), y0 = LatToY(st, slot->originLat);
      // Zoomed in beyond what the map's resolution carries, its lines are left out.
      if (st.map.all && v.range >= 320 / slot->unitsPerDegree) DrawVectors(st, *slot, kx, ky, x0, y0);
      slot->useCount += 1;
    }
    ShowScaleLine(st);
    ShowFeaturesOff(st);
    ShowMapCentres(st);
    KeepDrawnMap(st, inputs, name, slot);
  }
  // Comes after the picture is kept, because the track count changes while the map does not.
  ShowTrackMemory(st);
}

namespace {

// Calls `shown(row, col, name)` for every place name of the map that is
// printed at the view: the text ends at its point.
template <class Shown>
void EachPlaceLabel(Station& st, Shown shown) {
  // Printing and noting share this walk, so the cells noted are those the text takes.
  const MapSlot* slot = CurrentSlot(st);
  if (!slot || !st.map.label) return;
  const MapView& v = st.mapView;
  for (int k = 1; k <= slot->labelCount && k <= MAX_MAP_LABELS; ++k) {
    auto i = static_cast<std::size_t>(k);
    float x = LonToX(st, slot->labelLon[i]), y = LatToY(st, slot->labelLat[i]);
    std::string name = TrimRight(slot->labelName[i]);
    int n = Length(name);
    // Cells are 8 pixels wide and 14 high before scaling. Six characters at x 400, y 168 go to row
    // 12, column 44, and end at pixel 391, just left of the point. The limits keep the row within
    // 1 to 25 and the column at 1 or more; a name also drops out above its own labelMaxRange.
    if (v.range <= slot->labelMaxRange[i] && 14 * v.yScale < y && y < 350 * v.yScale && x < 632 && x > 8 * n + 8)
      shown(RoundToInt(y / (14 * v.yScale)), RoundToInt(x / 8 - n), name);
  }
}

// Station labels keep clear of the place names printed (today's formats).
void NotePlaceLabel(Station& st, int row, int col, const std::string& name) {
  // Place names are printed even where they overlap, so a cell held by another name must not
  // refuse the claim.
  if (LabelsKeptApart(st)) ClaimLabelCells(st.map, row, col, Length(name), PLACE_LABEL, true);
}

}  // namespace

void NotePlaceLabels(Station& st) {
  EachPlaceLabel(st, [&st](int row, int col, const std::string& name) { NotePlaceLabel(st, row, col, name); });
}

void DrawMapLabels(Station& st) {
  EachPlaceLabel(st, [&st](int row, int col, const std::string& name) {
    PrintAt(st, row, col, name);
    NotePlaceLabel(st, row, col, name);
  });
}

// The code is both colour and feature: 12, 4 and 7 go with the road switch, 11 with water, 6 with
// boarder, and other codes stay visible. The switches are tested on the code as given, before it
// is darkened: 12 turns into 4.
void ApplyPen(Station& st, int code) {
  MapState& m = st.map;
  m.penColour = code;
  m.penVisible = true;
  if ((code == 12 || code == 4 || code == 7) && !m.road) m.penVisible = false;
  if (code == 11 && !m.water) m.penVisible = false;
  if (code == 6 && !m.boarder) m.penVisible = false;
  // Under the border display, and with Dim, bright colours give way to their dark forms.
  if (code > 8 && (m.bordersShown || m.dim)) m.penColour = code - 8;
}

void ShowFeaturesOff(Station& st) {
  const MapState& m = st.map;
  std::string t;
  if (!m.all) t += "A ";
  if (!m.boarder) t += "B ";
  if (!m.call) t += "C ";
  if (!m.heading) t += "H ";
  if (!m.label) t += "L ";
  if (!m.road) t += "R ";
  if (!m.water) t += "W ";
  if (t.empty()) return;
  Locate(st, 1, 18);
  Print(st, " Features OFF = " + t);
  // With all seven letters the text is 30 characters, from column 18 to 47 or pixels 136 to 375,
  // which the box just holds.
  DrawBox(st, 136, 0, 384, 14 * st.mapView.rowScale - 1, 14);
}

void ShowTrackMemory(Station& st) {
  PrintAt(st, 25, 54, "Track Memory is");
  // A trackCount of 200 is 100%; 151 shows as 75.
  PrintNumber(st, std::floor(st.map.trackCount / 2.0));
  Print(st, "% full.", PrintEnd::Semicolon);
}

void ShowFirstRunHints(Station& st) {
  float h = RowHeight(st);
  PrintAt(st, 3, 51, "Move cursor to your  QTH with");
  PrintAt(st, 4, 51, "(shift)arrows, NumLok off and");
  PrintAt(st, 5, 51, "(ctrl) PgDn.  Then press INS.");
  DrawBox(st, 396, 2 * h, 639, 5 * h, FrameColour::Confirm);
  PrintAt(st, 20, 67, "ALT-M to show");
  PrintAt(st, 21, 67, st.rx.modern ? " map borders " : "map  boarders");
  DrawBox(st, 524, 19 * h, 639, 21 * h, 15);
  PrintAt(st, 25, 1, "*****  Hit H for Help...                    ");
  FrameRows(st, 25, 25, FrameColour::Info, 200);
}

// Longitude is turned to east positive and both axes are shifted to start at 0. For 41.7 north,
// 72.7 west: east 107.3 and north 131.7 give the field FN, the remainders 7.3 and 1.7 give the
// square 31, and 1.3 * 12 and 0.7 * 24 give pq, so FN31pq.
std::string GridLocator(float lat, float lon) {
  double east = -static_cast<double>(lon) + 180, north = static_cast<double>(lat) + 90;
  auto wrap = [](double x, double span) {
    if (!std::isfinite(x)) return 0.0;
    x = std::fmod(x, span);
    if (x < 0) x += span;
    return x;
  };
  east = wrap(east, 360);
  // The clamp keeps the pole in the last row of fields, as 180 would start an eighteenth index. A
  // latitude that is no number is taken as the equator.
  north = std::isfinite(north) ? std::clamp(north, 0.0, 179.999999) : 90.0;
  int fe = static_cast<int>(east / 20), fn = static_cast<int>(north / 10);
  double re = east - fe * 20, rn = north - fn * 10;
  int se = static_cast<int>(re / 2), sn = static_cast<int>(rn);
  // The limit of 23 keeps a value rounded up at a square's edge from passing the letter x.
  int ue = std::min(23, static_cast<int>((re - se * 2) * 12)), un = std::min(23, static_cast<int>((rn - sn) * 24));
  std::string g;
  g += static_cast<char>('A' + std::min(fe, 17));
  g += static_cast<char>('A' + std::min(fn, 17));
  g += static_cast<char>('0' + se);
  g += static_cast<char>('0' + sn);
  g += static_cast<char>('a' + ue);
  g += static_cast<char>('a' + un);
  return g;
}

namespace {

// Lines stop far beyond the screen edge, and in any case after this many
// steps, so a view of the whole world still ends.
constexpr int MAX_GRID_STEPS = 2000;

}  // namespace

void ShowGridSquares(Station& st) {
  MapView& v = st.mapView;
  // Fields of 20 by 10 degrees from range 600 up, squares of 2 by 1 below it.
  bool fields = v.range >= 600;
  float cellLat = fields ? 10.0f : 1.0f, cellLon = fields ? 20.0f : 2.0f;
  float bottom = 350 * v.yScale;
  // West is positive: larger longitudes lie to the left.
  float westLon = std::ceil(v.centreLon / cellLon) * cellLon;
  // Works outwards from the centre on both sides. With the centre at 73 west and cells of 2
  // degrees, westLon is 74: the left lines are 74, 76 and on, the right ones 72, 70 and on.
  for (int k = 0; k < MAX_GRID_STEPS; ++k) {
    float left = LonToX(st, westLon + k * cellLon), right = LonToX(st, westLon - (k + 1) * cellLon);
    DrawLine(st, left, 0, left, bottom, 1);
    DrawLine(st, right, 0, right, bottom, 1);
    // Written as a negation so that a coordinate that is no number ends the loop too.
    if (!(right <= 9999)) break;
  }
  float northLat = std::ceil(v.centreLat / cellLat) * cellLat;
  for (int k = 0; k < MAX_GRID_STEPS; ++k) {
    float above = LatToY(st, northLat + k * cellLat), below = LatToY(st, northLat - (k + 1) * cellLat);
    DrawLine(st, 0, above, 640, above, 1);
    DrawLine(st, 0, below, 640, below, 1);
    if (!(below <= 9999 * v.yScale)) break;
  }
  Locate(st, 4, 1);
  // The grid square and the bearing share row 4 of the corner box: each
  // fills it, so neither leaves the end of the other behind.
  Print(st, PadTo(" Grid-SQ " + GridLocator(v.cursorLat, v.cursorLon), CORNER_COLUMNS));
  DrawBox(st, 0, 0, 126, 56 * v.rowScale, 10);
}

void ShowRangeRings(Station& st) {
  MapView& v = st.mapView;
  // After DrawMap, pixelsPerDegree times range is 10000, so the rings have radii of about 196 and
  // 98 pixels at any range. Across the screen that is nearly the scale line's length and half of
  // it.
  DrawCircle(st, 320, v.yCentre, v.pixelsPerDegree * v.range / 51, 7);
  DrawCircle(st, 320, v.yCentre, v.pixelsPerDegree * v.range / 102, 7);
  // West is positive, so dx above 0 means the cursor lies west of the centre. The cosine shrinks
  // longitude to the length of latitude degrees.
  double dx = (static_cast<double>(v.cursorLon) - v.centreLon) * v.cosCentreLat;
  double dy = static_cast<double>(v.cursorLat) - v.centreLat;
  double distance = std::floor(std::sqrt(dx * dx + dy * dy) * 73);
  int bearing = 0;
  // Due north or south is handled apart, since the slope below divides by dx.
  if (dx == 0) {
    bearing = dy >= 0 ? 0 : 180;
  } else {
    // atan covers half a circle, and the side of the centre picks the base: due west is 270, due
    // east 90, and equal dx and dy to the north-west give 45 + 270 = 315. Just west of north the
    // sum can reach 360, which the remainder turns into 0.
    bearing = static_cast<int>(std::floor(std::atan(dy / dx) * 57.3)) + (dx > 0 ? 270 : 90);
    bearing %= 360;
  }
  char b[8];
  std::snprintf(b, sizeof b, "%03d", bearing);
  Locate(st, 4, 1);
  Print(st, PadTo(std::string(" B/R ") + b + NumberText(static_cast<float>(distance)) + " mi", CORNER_COLUMNS));
  DrawBox(st, 0, 0, 126, 56 * v.rowScale, 9);
}

}  // namespace zolt
