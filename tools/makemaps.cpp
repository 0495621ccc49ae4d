// makemaps: builds the station's bundled map files and map list from the
// TopoJSON of Natural Earth (npm package world-atlas) and the US Census
// cartographic boundaries (npm package us-atlas).
//
//   makemaps --build WORLD_ATLAS_DIR US_ATLAS_DIR DATA_DIR
//   makemaps --preview MAPFILE OUT.png [RANGE [LAT LON]]
//
// Build writes DATA_DIR/MAPLIST.zol and DATA_DIR/MAPS/*.MAP. Preview draws
// one map file with the station's own reader and screen (640 by 350, labels
// on the text grid) so that shapes and label placement can be checked by eye.
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "MapCatalog.h"
#include "core/Station.h"
#include "map/MapView.h"
#include "platform/Headless.h"
#include "MapGeometry.h"

namespace makemaps {
namespace {

constexpr int MAX_RECORDS = 1500;
constexpr int MAX_LABELS = 99;
constexpr int WATER = 11;
constexpr int BORDER = 6;
constexpr int COUNTY = 8;
constexpr double PI = 3.14159265358979;

double CosDeg(double deg) { return std::cos(deg * PI / 180); }

// ---------------------------------------------------------------- text

// Folds the accented Latin letters of Natural Earth names to plain ASCII;
// the station's screen font has no use for UTF-8.
std::string ToAscii(const std::string& s) {
  static const std::map<std::string, std::string> folds = {
      {"\xc3\xa1", "a"}, {"\xc3\xa0", "a"}, {"\xc3\xa2", "a"}, {"\xc3\xa3", "a"}, {"\xc3\xa4", "a"}, {"\xc3\xa5", "a"},
      {"\xc3\xa7", "c"}, {"\xc3\xa9", "e"}, {"\xc3\xa8", "e"}, {"\xc3\xaa", "e"}, {"\xc3\xab", "e"}, {"\xc3\xad", "i"},
      {"\xc3\xae", "i"}, {"\xc3\xaf", "i"}, {"\xc3\xb1", "n"}, {"\xc3\xb3", "o"}, {"\xc3\xb4", "o"}, {"\xc3\xb5", "o"},
      {"\xc3\xb6", "o"}, {"\xc3\xba", "u"}, {"\xc3\xbc", "u"}, {"\xc3\x85", "A"}, {"\xc3\x89", "E"}, {"\xc3\x96", "O"},
  };
  std::string out;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      if (c != ',' && c != '"') out += static_cast<char>(c);
      ++i;
      continue;
    }
    size_t len = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
    auto it = folds.find(s.substr(i, len));
    if (it != folds.end()) out += it->second;
    i += len;
  }
  return out;
}

// Numbers as the station's files hold them: shortest decimal form.
std::string Num(double v, int decimals = 4) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  std::string s = buf;
  if (s.find('.') != std::string::npos) {
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
  }
  if (s == "-0") s = "0";
  return s;
}

// ---------------------------------------------------------------- sources

struct Sources {
  std::map<int, Topology> countries;  // by Natural Earth scale
  Topology states, counties;
  std::map<int, std::vector<Line>> neLines;
  std::vector<Line> stateBorders, lakeShores, countyLines;
  std::map<std::string, std::vector<Line>> countyLinesOfState;  // by state FIPS code
};

// Natural Earth cuts polygons along the date line and closes Antarctica
// along the bottom edge; those edges are no coast.
bool ArtificialSegment(const Pt& a, const Pt& b) {
  if (std::fabs(a.lon) > 179.99 && std::fabs(b.lon) > 179.99 && a.lon * b.lon > 0) return true;
  return a.lat < -89.5 && b.lat < -89.5;
}

void AddWithoutArtificialEdges(std::vector<Line>& out, int code, const std::vector<Pt>& pts) {
  Line cur{code, {}};
  for (size_t i = 0; i < pts.size(); ++i) {
    if (i > 0 && ArtificialSegment(pts[i - 1], pts[i])) {
      if (cur.pts.size() >= 2) out.push_back(cur);
      cur.pts.clear();
    }
    cur.pts.push_back(pts[i]);
  }
  if (cur.pts.size() >= 2) out.push_back(cur);
}

// An arc used by one feature only lies on the outline of all of them (coast
// or lake shore); one shared by two different features is a border.
std::vector<Line> ClassifyArcs(const Topology& t, int outlineCode, int sharedCode,
                               bool (*sameGroup)(const Feature&, const Feature&) = nullptr) {
  std::vector<Line> lines;
  for (size_t i = 0; i < t.arcs.size(); ++i) {
    std::set<int> users(t.arcUsers[i].begin(), t.arcUsers[i].end());
    int code = -1;
    if (users.size() == 1 && t.arcUsers[i].size() == 1) code = outlineCode;
    if (users.size() == 2) {
      const Feature& a = t.features[static_cast<size_t>(*users.begin())];
      const Feature& b = t.features[static_cast<size_t>(*users.rbegin())];
      if (!sameGroup || sameGroup(a, b)) code = sharedCode;
    }
    if (code >= 0) AddWithoutArtificialEdges(lines, code, t.arcs[i]);
  }
  return lines;
}

bool SameState(const Feature& a, const Feature& b) { return a.id.substr(0, 2) == b.id.substr(0, 2); }

// A grid of line segments for nearest-line questions.
class SegmentIndex {
 public:
  explicit SegmentIndex(double cell) : cell_(cell) {}
  void Add(const std::vector<Line>& lines) {
    for (const Line& l : lines)
      for (size_t i = 0; i + 1 < l.pts.size(); ++i) {
        segs_.push_back({l.pts[i], l.pts[i + 1]});
        int x0 = Cell(std::min(l.pts[i].lon, l.pts[i + 1].lon)), x1 = Cell(std::max(l.pts[i].lon, l.pts[i + 1].lon));
        int y0 = Cell(std::min(l.pts[i].lat, l.pts[i + 1].lat)), y1 = Cell(std::max(l.pts[i].lat, l.pts[i + 1].lat));
        for (int x = x0; x <= x1; ++x)
          for (int y = y0; y <= y1; ++y) grid_[Key(x, y)].push_back(segs_.size() - 1);
      }
  }
  // True when some line passes within dist degrees of p.
  bool Near(const Pt& p, double dist) const {
    Metric m{CosDeg(p.lat)};
    int cx = Cell(p.lon), cy = Cell(p.lat), reach = static_cast<int>(std::ceil(dist / cell_ / m.cosLat));
    for (int x = cx - reach; x <= cx + reach; ++x)
      for (int y = cy - 1; y <= cy + 1; ++y) {
        auto it = grid_.find(Key(x, y));
        if (it == grid_.end()) continue;
        for (size_t s : it->second)
          if (m.SegDist2(p, segs_[s].first, segs_[s].second) < dist * dist) return true;
      }
    return false;
  }

 private:
  int Cell(double v) const { return static_cast<int>(std::floor(v / cell_)); }
  static long long Key(int x, int y) { return (static_cast<long long>(x) << 32) ^ static_cast<unsigned>(y); }
  double cell_;
  std::vector<std::pair<Pt, Pt>> segs_;
  std::unordered_map<long long, std::vector<size_t>> grid_;
};

// The Census outline follows the Great Lakes shores (and some inland water)
// where Natural Earth's countries run through the water; the parts of the
// US outline that lie well away from every Natural Earth line are those
// shores.
std::vector<Line> FindLakeShores(const Topology& states, const std::vector<Line>& ne10) {
  SegmentIndex index(0.1);
  index.Add(ne10);
  std::vector<Line> outline = ClassifyArcs(states, WATER, -1);
  std::vector<Line> shores;
  const double away = 0.04;  // degrees, about 4 km
  for (const Line& l : outline) {
    if (l.code != WATER) continue;
    Line cur{WATER, {}};
    for (const Pt& p : l.pts) {
      if (!index.Near(p, away)) {
        cur.pts.push_back(p);
        continue;
      }
      if (cur.pts.size() >= 4) shores.push_back(cur);
      cur.pts.clear();
    }
    if (cur.pts.size() >= 4) shores.push_back(cur);
  }
  return shores;
}

Sources LoadSources(const std::string& world, const std::string& us) {
  Sources s;
  for (int level : {110, 50, 10}) {
    s.countries[level] = LoadTopology(world + "/countries-" + std::to_string(level) + "m.json", "countries");
    s.neLines[level] = ClassifyArcs(s.countries[level], WATER, BORDER);
  }
  s.states = LoadTopology(us + "/states-10m.json", "states");
  s.counties = LoadTopology(us + "/counties-10m.json", "counties");
  for (const Line& l : ClassifyArcs(s.states, -1, BORDER))
    if (l.code == BORDER) s.stateBorders.push_back(l);
  s.lakeShores = FindLakeShores(s.states, s.neLines[10]);
  for (size_t i = 0; i < s.counties.arcs.size(); ++i) {
    std::set<int> users(s.counties.arcUsers[i].begin(), s.counties.arcUsers[i].end());
    if (users.size() != 2) continue;
    const Feature& a = s.counties.features[static_cast<size_t>(*users.begin())];
    const Feature& b = s.counties.features[static_cast<size_t>(*users.rbegin())];
    if (!SameState(a, b)) continue;
    AddWithoutArtificialEdges(s.countyLines, COUNTY, s.counties.arcs[i]);
    AddWithoutArtificialEdges(s.countyLinesOfState[a.id.substr(0, 2)], COUNTY, s.counties.arcs[i]);
  }
  return s;
}

// ---------------------------------------------------------------- labels

struct Label {
  std::string text;
  double lat = 0, lon = 0;      // where the label should sit (centre of the feature)
  double anchorLat = 0, anchorLon = 0;  // written point: the text ends there
  double maxRange = 0;          // statute miles
  double area = 0;
  enum Kind { COUNTRY, STATE, COUNTY_NAME } kind = COUNTRY;
};

// Length of the run of a straight line through p that stays inside the
// polygon, along longitude (horizontal) or latitude (vertical), in degrees
// of distance.
double ChordThrough(const std::vector<Ring>& poly, const Pt& p, bool horizontal) {
  std::vector<double> cuts;
  for (const Ring& r : poly)
    for (size_t i = 0; i + 1 < r.size(); ++i) {
      const Pt &a = r[i], &b = r[i + 1];
      if (horizontal) {
        if ((a.lat > p.lat) != (b.lat > p.lat)) cuts.push_back(a.lon + (p.lat - a.lat) / (b.lat - a.lat) * (b.lon - a.lon));
      } else if ((a.lon > p.lon) != (b.lon > p.lon)) {
        cuts.push_back(a.lat + (p.lon - a.lon) / (b.lon - a.lon) * (b.lat - a.lat));
      }
    }
  std::sort(cuts.begin(), cuts.end());
  double v = horizontal ? p.lon : p.lat;
  for (size_t i = 0; i + 1 < cuts.size(); i += 2)
    if (cuts[i] <= v && v <= cuts[i + 1]) return (cuts[i + 1] - cuts[i]) * (horizontal ? CosDeg(p.lat) : 1);
  return 0;
}

// The point of the polygon farthest from its edges, found on a grid that
// is refined around the best cell: labels sit there rather than at a
// centroid that may fall outside (or on the edge of) a curved country.
Pt InteriorPoint(const std::vector<Ring>& poly) {
  double w = 1e9, e = -1e9, so = 1e9, no = -1e9;
  for (const Pt& p : poly[0]) w = std::min(w, p.lon), e = std::max(e, p.lon), so = std::min(so, p.lat), no = std::max(no, p.lat);
  Metric m{CosDeg((so + no) / 2)};
  auto edgeDist = [&](const Pt& p) {
    double best = 1e18;
    for (const Ring& r : poly)
      for (size_t i = 0; i + 1 < r.size(); ++i) best = std::min(best, m.SegDist2(p, r[i], r[i + 1]));
    return best;
  };
  Pt best{(w + e) / 2, (so + no) / 2};
  double bestDist = InsidePolygon(poly, best) ? edgeDist(best) : -1;
  double cx = best.lon, cy = best.lat, hw = (e - w) / 2, hh = (no - so) / 2;
  const int n = 16;
  for (int pass = 0; pass < 4; ++pass) {
    for (int i = 0; i <= n; ++i)
      for (int j = 0; j <= n; ++j) {
        Pt p{cx - hw + 2 * hw * i / n, cy - hh + 2 * hh * j / n};
        if (!InsidePolygon(poly, p)) continue;
        double d = edgeDist(p);
        if (d > bestDist) bestDist = d, best = p;
      }
    cx = best.lon, cy = best.lat, hw /= 4, hh /= 4;
  }
  return best;
}

// A label is shown while the view range is at most its maxRange: while the
// feature is at least about as wide as the text (8 pixels a character) and
// as tall as a text row (14 pixels). At range r a degree of distance is
// 10000 / r pixels high and 13714 / r pixels wide. The result is rounded
// down to a power of two, the steps the view zooms in. Country and state
// names may overhang their outline a little; county names, of which there
// are many, must fit well inside and wait for range 64; state names wait
// for range 1024, where the states stand out from the continent.
double LabelMaxRange(double widthDeg, double heightDeg, size_t chars, double slack, double cap) {
  double byWidth = widthDeg * 13714 / (8.0 * static_cast<double>(chars)) * slack;
  double byHeight = heightDeg * 10000 / 14 * slack;
  double r = std::min({byWidth, byHeight, cap});
  if (r < 1) return 0;
  return std::exp2(std::floor(std::log2(r)));
}

// Moves the written point so that the text, which ends at that point, is
// centred on the feature at half its largest range, where it matters most.
void PlaceAnchor(Label& l) {
  double r = l.maxRange / 2;
  double halfTextDeg = 4.0 * static_cast<double>(l.text.size()) * r / 13714;
  l.anchorLon = l.lon + halfTextDeg / CosDeg(l.lat);
  l.anchorLat = l.lat - 7.0 * r / 10000;  // the text row stands above its point
}

void AddFeatureLabels(const Topology& t, Label::Kind kind, std::vector<Label>& out,
                      std::string (*textOf)(const Feature&)) {
  for (const Feature& f : t.features) {
    std::string text = textOf(f);
    if (text.empty()) continue;
    size_t bestPoly = 0;
    double bestArea = -1;
    for (size_t i = 0; i < f.polygons.size(); ++i) {
      double a = std::fabs(RingArea(f.polygons[i][0], CosDeg(f.polygons[i][0][0].lat)));
      if (a > bestArea) bestArea = a, bestPoly = i;
    }
    if (bestArea <= 0) continue;
    const auto& poly = f.polygons[bestPoly];
    Label l;
    l.text = text;
    l.kind = kind;
    l.area = bestArea;
    Pt p = InteriorPoint(poly);
    l.lat = p.lat, l.lon = p.lon;
    bool county = kind == Label::COUNTY_NAME;
    double cap = county ? 64 : kind == Label::STATE ? 1024 : 8192;
    l.maxRange = LabelMaxRange(ChordThrough(poly, p, true), ChordThrough(poly, p, false), text.size(),
                               county ? 0.8 : 1.25, cap);
    if (l.maxRange <= 0) continue;
    PlaceAnchor(l);
    out.push_back(l);
  }
}

std::string CountryText(const Feature& f) {
  std::string name = ToAscii(f.name);
  if (name.empty() || SkipCountryLabel(name)) return "";
  return ShortCountryName(name);
}

std::string StateText(const Feature& f) {
  for (const StateInfo& s : StateTable())
    if (f.id == s.fips) return s.label;
  return "";
}

std::string CountyText(const Feature& f) {
  std::string name = ToAscii(f.name);
  bool known = false;
  for (const StateInfo& s : StateTable()) known = known || f.id.substr(0, 2) == s.fips;
  if (!known) return "";
  return name.substr(0, 12);
}

// ---------------------------------------------------------------- maps

struct MapSpec {
  std::string file, title;
  double lat = 0, lonWest = 0, range = 0;
  int level = 10;
  bool usDetail = false;
  std::string stateFips;  // for state maps: the state itself
};

// The part of the earth any view that selects this map can show: a view of
// range r centred within (range - r) minutes of the map centre reaches 1.05 r
// minutes up and down and 1.4 r minutes (of distance) left and right of its
// own centre on the 640 by 350 screen.
Box ClipBox(const MapSpec& m) {
  if (m.range >= 5400) return {-180, -90, 180, 90};
  double centreLon = -m.lonWest;
  double halfLat = 1.05 * m.range / 60, halfLon = 1.4 * m.range / 60 / CosDeg(m.lat);
  halfLon = std::min(halfLon, 180.0);
  return {centreLon - halfLon, std::max(-90.0, m.lat - halfLat), centreLon + halfLon, std::min(90.0, m.lat + halfLat)};
}

// Brings longitudes to within half a turn of the map centre, breaking a
// line where it wraps.
std::vector<Line> Unwrap(const std::vector<Line>& lines, double centreLon) {
  std::vector<Line> out;
  for (const Line& l : lines) {
    Line cur{l.code, {}};
    for (const Pt& p0 : l.pts) {
      Pt p = p0;
      while (p.lon - centreLon > 180) p.lon -= 360;
      while (p.lon - centreLon < -180) p.lon += 360;
      if (!cur.pts.empty() && std::fabs(p.lon - cur.pts.back().lon) > 180) {
        if (cur.pts.size() >= 2) out.push_back(cur);
        cur.pts.clear();
      }
      cur.pts.push_back(p);
    }
    if (cur.pts.size() >= 2) out.push_back(cur);
  }
  return out;
}

struct Vectors {
  double tolerance = 0, units = 0;
  double originLat = 0, originLonEast = 0;
  std::vector<std::pair<int, std::vector<std::pair<int, int>>>> chains;  // code, points
  int records = 0;
};

double NiceDown(double v) {
  double p = std::pow(10.0, std::floor(std::log10(v)));
  for (double step : {8.0, 6.0, 5.0, 4.0, 3.0, 2.5, 2.0, 1.5, 1.2, 1.0})
    if (step * p <= v) return step * p;
  return p;
}

// Map units per degree: at least two units per tolerance, so that the
// station stops drawing the map (below view range 320 / units) about where
// its simplified lines would stand some 16 pixels off, and at least one
// unit per half pixel at the map's largest view range. Capped so that every
// coordinate fits a 16-bit integer.
double UnitsFor(const MapSpec& m, const Box& box, double tolerance) {
  double u = std::max(0.5 / std::max(tolerance, 0.001), 20000 / m.range);
  double span = std::max(box.east - box.west, box.north - box.south) + 0.01;
  u = std::min(u, 32000 / span);
  return NiceDown(u);
}

Vectors BuildVectors(const MapSpec& m, const Box& box, const std::vector<Chain>& chains, double tolerance,
                     double units = 0) {
  Vectors v;
  v.tolerance = tolerance;
  v.units = units > 0 ? units : UnitsFor(m, box, tolerance);
  v.originLat = box.north;
  v.originLonEast = box.west - 1 / v.units;  // keeps every x at 1 or more: x = 0 marks a pen record
  Metric metric{CosDeg(m.lat)};
  v.records = 1;  // the closing record
  for (const Chain& l : chains) {
    bool closed = l.pts.front() == l.pts.back();
    std::vector<Pt> s = SimplifyChain(l, tolerance, metric);
    // A piece no longer than the tolerance is below what the map can show.
    if (s.size() == 2 && metric.Dist2(s[0], s[1]) < tolerance * tolerance) continue;
    std::vector<std::pair<int, int>> q;
    for (const Pt& p : s) {
      int x = static_cast<int>(std::lround((p.lon - v.originLonEast) * v.units));
      int y = static_cast<int>(std::lround((v.originLat - p.lat) * v.units));
      x = std::max(x, 1);
      if (q.empty() || q.back() != std::make_pair(x, y)) q.emplace_back(x, y);
    }
    if (q.size() < 2 || (closed && q.size() < 4)) continue;  // an island smaller than the tolerance
    v.records += 1 + static_cast<int>(q.size());
    v.chains.emplace_back(l.code, std::move(q));
  }
  return v;
}

// The smallest tolerance whose simplified lines fit the record limit,
// searched by bisection on its logarithm.
Vectors FitVectors(const MapSpec& m, const Box& box, const std::vector<Chain>& chains, int budget = MAX_RECORDS,
                   double units = 0) {
  double lo = 1e-4, hi = 20;
  Vectors best = BuildVectors(m, box, chains, lo, units);
  if (best.records <= budget) return best;
  best = BuildVectors(m, box, chains, hi, units);
  for (int i = 0; i < 40; ++i) {
    double mid = std::sqrt(lo * hi);
    Vectors v = BuildVectors(m, box, chains, mid, units);
    if (v.records <= budget) {
      hi = mid;
      best = std::move(v);
    } else {
      lo = mid;
    }
  }
  while (best.records > budget && !best.chains.empty()) {  // never more than the limit, whatever the data
    best.records -= 1 + static_cast<int>(best.chains.back().second.size());
    best.chains.pop_back();
  }
  return best;
}

std::vector<Chain> CollectLines(const MapSpec& m, const Box& box, const std::vector<const std::vector<Line>*>& sets) {
  std::vector<Line> pieces;
  for (const auto* set : sets) {
    for (const Line& l : Unwrap(*set, -m.lonWest)) {
      for (auto& piece : ClipLine(l.pts, box)) pieces.push_back({l.code, std::move(piece)});
    }
  }
  std::vector<Chain> merged = MergeLines(pieces);
  // County lines under water lines under borders.
  std::stable_sort(merged.begin(), merged.end(), [](const Chain& a, const Chain& b) {
    auto rank = [](int c) { return c == COUNTY ? 0 : c == WATER ? 1 : 2; };
    return rank(a.code) < rank(b.code);
  });
  return merged;
}

// The largest view range at which two labels' texts stand clear of each
// other (a text ends at its point, is 8 pixels a character wide and a row
// of 14 pixels high; two characters of room between them, as the columns
// are rounded).
double ClearRange(const Label& a, const Label& b) {
  double cosLat = CosDeg((a.anchorLat + b.anchorLat) / 2);
  double dx = (a.anchorLon - b.anchorLon) * cosLat, dy = std::fabs(a.anchorLat - b.anchorLat);
  double byRows = dy * 10000 / 15;
  double chars = static_cast<double>(dx >= 0 ? a.text.size() : b.text.size()) + 2;
  double byColumns = std::fabs(dx) * 13714 / (8 * chars);
  return std::max(byRows, byColumns);
}

// Labels are taken in order of importance; one that would cover a more
// important one is held back until the view is zoomed in far enough for
// the two to stand apart.
void Declutter(std::vector<Label>& labels) {
  for (size_t i = 0; i < labels.size(); ++i)
    for (size_t j = 0; j < i && labels[i].maxRange >= 1; ++j) {
      if (labels[j].maxRange < 1) continue;
      double both = std::min(labels[i].maxRange, labels[j].maxRange);
      double clear = ClearRange(labels[i], labels[j]);
      if (clear < both) labels[i].maxRange = clear >= 1 ? std::exp2(std::floor(std::log2(clear))) : 0;
    }
}

std::vector<Label> ChooseLabels(const std::vector<Label>& all, const MapSpec& m, const Box& box) {
  std::vector<Label> chosen;
  for (const Label& l : all) {
    Pt p{l.lon, l.lat};
    while (p.lon - box.west < 0) p.lon += 360;
    while (p.lon - box.east > 0) p.lon -= 360;
    if (!box.Contains(p)) continue;
    if (l.kind == Label::STATE && m.range > 2400) continue;
    if (l.kind == Label::COUNTY_NAME && m.range > 700) continue;
    // The states speak for the country on the detailed US maps.
    if (l.kind == Label::COUNTRY && l.text == "USA" && m.usDetail && m.range < 1000) continue;
    Label c = l;
    c.anchorLon += p.lon - l.lon;
    chosen.push_back(c);
  }
  std::stable_sort(chosen.begin(), chosen.end(), [](const Label& a, const Label& b) {
    bool ca = a.kind == Label::COUNTY_NAME, cb = b.kind == Label::COUNTY_NAME;
    if (ca != cb) return cb;
    if (a.maxRange != b.maxRange) return a.maxRange > b.maxRange;
    return a.area > b.area;
  });
  Declutter(chosen);
  std::vector<Label> kept;
  for (const Label& l : chosen)
    if (l.maxRange >= 1 && kept.size() < MAX_LABELS) kept.push_back(l);
  return kept;
}

std::string SourceNote(const MapSpec& m) {
  std::string s = "Natural Earth 1:" + std::to_string(m.level) + "m";
  if (m.usDetail) s += ", US Census 2017 cartographic boundaries";
  return s;
}

struct MapResult {
  int records = 0, labels = 0;
  double tolerance = 0, units = 0;
  uintmax_t bytes = 0;
};

MapResult WriteMap(const Sources& src, const std::vector<Label>& labels, const MapSpec& m, const std::string& dir) {
  Box box = ClipBox(m);
  std::vector<const std::vector<Line>*> sets{&src.neLines.at(m.level)};
  if (m.usDetail) sets.push_back(&src.stateBorders), sets.push_back(&src.lakeShores);
  Vectors v = FitVectors(m, box, CollectLines(m, box, sets));
  // County lines fill what room the coasts and borders leave on the US maps
  // of state size and smaller, drawn under everything else: all of them in
  // the map's area, or else those of the map's own state; not at all when
  // that room would only hold a caricature of them.
  if (m.usDetail && m.range <= 700 && v.records < MAX_RECORDS - 50) {
    std::vector<const std::vector<Line>*> tries{&src.countyLines};
    auto own = src.countyLinesOfState.find(m.stateFips);
    if (own != src.countyLinesOfState.end()) tries.push_back(&own->second);
    for (const auto* set : tries) {
      Vectors counties = FitVectors(m, box, CollectLines(m, box, {set}), MAX_RECORDS - v.records + 1, v.units);
      if (counties.tolerance <= std::max(0.01, v.tolerance) && counties.chains.size() > 0) {
        v.records += counties.records - 1;
        counties.chains.insert(counties.chains.end(), v.chains.begin(), v.chains.end());
        v.chains = std::move(counties.chains);
        break;
      }
    }
  }
  std::vector<Label> chosen = ChooseLabels(labels, m, box);
  std::string path = dir + "/" + m.file;
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) throw std::runtime_error("cannot write " + path);
  auto line = [&](const std::string& s) { std::fprintf(f, "%s\r\n", s.c_str()); };
  line(Num(v.originLat) + ", north edge, degrees north");
  line(Num(-v.originLonEast) + ", west edge, degrees west");
  line(Num(v.units) + ", map units per degree");
  line(Num(m.range) + ", map-list range, minutes of arc");
  line(Num(m.lat) + ", centre latitude");
  line(Num(m.lonWest) + ", centre longitude");
  line(std::to_string(v.records) + ", vector records");
  line(m.title + " - " + SourceNote(m));
  for (const auto& [code, pts] : v.chains) {
    line("0,0," + std::to_string(code));
    std::string row;
    for (size_t i = 0; i < pts.size(); ++i) {
      if (!row.empty()) row += ",";
      row += std::to_string(pts[i].first) + "," + std::to_string(pts[i].second);
      if (i % 10 == 9) line(row), row.clear();
    }
    if (!row.empty()) line(row);
  }
  line("0,-1,0");
  for (const Label& l : chosen) {
    double lonWest = -l.anchorLon;
    while (lonWest > 180) lonWest -= 360;
    while (lonWest <= -180) lonWest += 360;
    line(l.text + "," + Num(l.anchorLat) + "," + Num(lonWest) + "," + Num(l.maxRange));
  }
  std::fclose(f);
  return {v.records, static_cast<int>(chosen.size()), v.tolerance, v.units, std::filesystem::file_size(path)};
}

// Sizes a state's map from its outline: the smallest power-of-two view
// range at which the state fills the screen, and a map a quarter larger so
// the view can be panned a little before a coarser map takes over.
MapSpec StateMap(const Topology& states, const StateInfo& info) {
  MapSpec m;
  m.file = std::string(info.postal) + ".MAP";
  m.level = 10;
  m.usDetail = true;
  m.stateFips = info.fips;
  for (const Feature& f : states.features)
    if (f.id == info.fips) m.title = ToAscii(f.name);
  if (std::string(info.postal) == "AK") {  // the Aleutians cross the date line
    m.lat = 61.5, m.lonWest = 152, m.range = 1280;
    return m;
  }
  if (std::string(info.postal) == "HI") {  // the main islands, not the atolls to the north-west
    m.lat = 20.6, m.lonWest = 157.4, m.range = 160;
    return m;
  }
  const Feature* feature = nullptr;
  for (const Feature& f : states.features)
    if (f.id == info.fips) feature = &f;
  if (!feature) throw std::runtime_error(std::string("no outline for ") + info.postal);
  double largest = 0;
  for (const auto& poly : feature->polygons) largest = std::max(largest, std::fabs(RingArea(poly[0], 1)));
  double w = 1e9, e = -1e9, s = 1e9, n = -1e9;
  for (const auto& poly : feature->polygons) {
    if (std::fabs(RingArea(poly[0], 1)) < largest / 100) continue;  // small far islands
    for (const Pt& p : poly[0]) w = std::min(w, p.lon), e = std::max(e, p.lon), s = std::min(s, p.lat), n = std::max(n, p.lat);
  }
  m.lat = (s + n) / 2;
  m.lonWest = -(w + e) / 2;
  double need = std::max((n - s) / 2 * 60 / 1.05, (e - w) / 2 * CosDeg(m.lat) * 60 / 1.4);
  double r0 = std::max(8.0, std::exp2(std::ceil(std::log2(need * 0.95))));
  m.range = r0 * 1.25;
  m.lat = std::round(m.lat * 100) / 100;
  m.lonWest = std::round(m.lonWest * 100) / 100;
  return m;
}

std::vector<MapSpec> Catalogue(const Sources& src) {
  std::vector<MapSpec> maps;
  for (const AreaSpec& a : HandPlacedAreas())
    maps.push_back({a.file, a.title, a.lat, a.lonWest, a.range, a.level, a.usDetail, ""});
  for (const StateInfo& s : StateTable()) maps.push_back(StateMap(src.states, s));
  // The station shows the last listed map that covers the view, so the list
  // runs from the largest map to the smallest.
  std::stable_sort(maps.begin(), maps.end(), [](const MapSpec& a, const MapSpec& b) { return a.range > b.range; });
  std::set<std::string> names;
  for (const MapSpec& m : maps)
    if (!names.insert(m.file).second) throw std::runtime_error("two maps named " + m.file);
  return maps;
}

int Build(const std::string& world, const std::string& us, const std::string& out) {
  std::cerr << "reading sources...\n";
  Sources src = LoadSources(world, us);
  std::cerr << "lake shore pieces: " << src.lakeShores.size() << "\n";
  std::vector<Label> labels;
  AddFeatureLabels(src.countries.at(50), Label::COUNTRY, labels, CountryText);
  AddFeatureLabels(src.states, Label::STATE, labels, StateText);
  AddFeatureLabels(src.counties, Label::COUNTY_NAME, labels, CountyText);
  std::filesystem::create_directories(out + "/MAPS");
  for (const auto& e : std::filesystem::directory_iterator(out + "/MAPS"))
    if (e.path().extension() == ".MAP") std::filesystem::remove(e.path());
  std::vector<MapSpec> maps = Catalogue(src);
  std::string listPath = out + "/MAPLIST.zol";
  std::FILE* list = std::fopen(listPath.c_str(), "wb");
  if (!list) throw std::runtime_error("cannot write " + listPath);
  auto line = [&](const std::string& s) { std::fprintf(list, "%s\r\n", s.c_str()); };
  line("38.5, start-up centre latitude, degrees north");
  line("76.25, start-up centre longitude, degrees west");
  line("64, start-up range, statute miles");
  line("0, ZOLT map list");
  line("Made by tools/make-maps.sh from Natural Earth and US Census boundaries (see README.md).");
  line("Entries: map file in MAPS, centre latitude (north +), centre longitude (west +),");
  line("range (half the side of the map's square, minutes of arc), then a description.");
  line("The station shows the last entry whose square holds the whole view, so the");
  line("list runs from the largest map to the smallest.");
  line("* BEGIN *");
  std::printf("%-13s %7s %8s %6s %5s %4s %9s %7s %7s\n", "file", "lat", "lon", "range", "recs", "labs", "tolerance", "units", "bytes");
  uintmax_t total = 0;
  for (const MapSpec& m : maps) {
    MapResult r = WriteMap(src, labels, m, out + "/MAPS");
    total += r.bytes;
    line(m.file + "," + Num(m.lat) + "," + Num(m.lonWest) + "," + Num(m.range) + ", " + m.title);
    std::printf("%-13s %7s %8s %6s %5d %4d %9.5f %7s %7ju\n", m.file.c_str(), Num(m.lat).c_str(), Num(m.lonWest).c_str(),
                Num(m.range).c_str(), r.records, r.labels, r.tolerance, Num(r.units).c_str(), r.bytes);
  }
  std::fclose(list);
  std::printf("%zu maps, %ju bytes of map files\n", maps.size(), total);
  return 0;
}

// ---------------------------------------------------------------- preview

// Draws one map file with the station's own map reader and drawing on its
// headless screen, so what the preview shows is what the station shows.
int Preview(const std::string& mapPath, const std::string& pngPath, double range, double lat, double lonWest, bool centreGiven) {
  namespace fs = std::filesystem;
  fs::path file = fs::absolute(mapPath);
  std::ifstream in(file);
  if (!in) {
    std::cerr << "cannot open " << mapPath << "\n";
    return 1;
  }
  // The header: origin, units, the map's range in minutes and its centre.
  double header[6] = {};
  std::string line;
  for (double& h : header)
    if (std::getline(in, line)) h = std::atof(line.c_str());
  if (range <= 0) range = header[3] >= 5400 ? 8192 : std::exp2(std::ceil(std::log2(header[3])) - 1);
  if (!centreGiven) lat = header[4], lonWest = header[5];

  zolt::HeadlessPlatform hp;
  hp.files.SetRoot(file.parent_path().parent_path().string());
  zolt::Station st(hp);
  hp.screen.SetMode(zolt::ScreenMode::Ega350x16);
  zolt::SetDisplayConstantsForScreen(st);
  zolt::MapListEntry& entry = st.map.MapList[1];
  entry.name = file.filename().string();
  entry.lat = static_cast<float>(header[4]);
  entry.lon = static_cast<float>(header[5]);
  entry.range = static_cast<float>(header[3]);
  st.map.mapCount = 1;
  st.map.mapListRead = true;
  st.tncType = "TNC";
  zolt::MapView& v = st.mapView;
  v.mapIndex = 1;
  v.centreLat = static_cast<float>(lat);
  v.centreLon = static_cast<float>(lonWest);
  v.range = static_cast<float>(range);
  zolt::ShowMap(st);
  if (!hp.screen.WritePng(pngPath)) {
    std::cerr << "cannot write " << pngPath << "\n";
    return 1;
  }
  return 0;
}

}  // namespace
}  // namespace makemaps

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  try {
    if (args.size() == 4 && args[0] == "--build") return makemaps::Build(args[1], args[2], args[3]);
    if (args.size() >= 3 && args[0] == "--preview") {
      double range = args.size() >= 4 ? std::atof(args[3].c_str()) : 0;
      bool centre = args.size() >= 6;
      return makemaps::Preview(args[1], args[2], range, centre ? std::atof(args[4].c_str()) : 0,
                               centre ? std::atof(args[5].c_str()) : 0, centre);
    }
  } catch (const std::exception& e) {
    std::cerr << "makemaps: " << e.what() << "\n";
    return 1;
  }
  std::cerr << "usage: makemaps --build WORLD_ATLAS_DIR US_ATLAS_DIR DATA_DIR\n"
               "       makemaps --preview MAPFILE OUT.png [RANGE [LAT LON]]\n";
  return 2;
}
