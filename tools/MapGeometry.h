#pragma once
// Geometry for the map maker: TopoJSON decoding, clipping, line merging and
// Douglas-Peucker simplification. Longitudes here are degrees east (the
// geodata's convention); the writer turns them west-positive at the end.
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace makemaps {

struct Pt {
  double lon = 0, lat = 0;
  bool operator==(const Pt& o) const { return lon == o.lon && lat == o.lat; }
  bool operator<(const Pt& o) const { return lon < o.lon || (lon == o.lon && lat < o.lat); }
};

using Ring = std::vector<Pt>;

struct Feature {
  std::string id, name;
  std::vector<std::vector<Ring>> polygons;  // outer ring first, then holes
  std::vector<std::vector<int>> ringArcs;   // arc references of every ring, for topology
};

struct Topology {
  std::vector<std::vector<Pt>> arcs;
  std::vector<Feature> features;
  // For every arc, the features whose rings use it (a feature may appear twice).
  std::vector<std::vector<int>> arcUsers;
};

inline std::vector<Pt> ArcPoints(const Topology& t, int ref) {
  if (ref >= 0) return t.arcs[static_cast<size_t>(ref)];
  std::vector<Pt> pts = t.arcs[static_cast<size_t>(~ref)];
  std::reverse(pts.begin(), pts.end());
  return pts;
}

// Reads one geometry collection of a TopoJSON file. Quantized files store
// every arc as integer deltas; the transform turns the running sums into
// degrees.
inline Topology LoadTopology(const std::string& path, const std::string& object) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot open " + path);
  nlohmann::json j = nlohmann::json::parse(in);
  Topology t;
  bool quantized = j.contains("transform");
  double sx = 1, sy = 1, tx = 0, ty = 0;
  if (quantized) {
    sx = j["transform"]["scale"][0].get<double>();
    sy = j["transform"]["scale"][1].get<double>();
    tx = j["transform"]["translate"][0].get<double>();
    ty = j["transform"]["translate"][1].get<double>();
  }
  for (const auto& arc : j["arcs"]) {
    std::vector<Pt> pts;
    double x = 0, y = 0;
    for (const auto& p : arc) {
      double px = p[0].get<double>(), py = p[1].get<double>();
      if (quantized) {
        x += px;
        y += py;
        pts.push_back({x * sx + tx, y * sy + ty});
      } else {
        pts.push_back({px, py});
      }
    }
    t.arcs.push_back(std::move(pts));
  }
  t.arcUsers.resize(t.arcs.size());
  if (!j["objects"].contains(object)) throw std::runtime_error(path + " has no object " + object);
  for (const auto& g : j["objects"][object]["geometries"]) {
    std::string type = g.value("type", "");
    if (type != "Polygon" && type != "MultiPolygon") continue;
    Feature f;
    if (g.contains("id") && g["id"].is_string()) f.id = g["id"].get<std::string>();
    if (g.contains("properties") && g["properties"].contains("name")) f.name = g["properties"]["name"].get<std::string>();
    std::vector<nlohmann::json> polys;
    if (type == "Polygon") polys.push_back(g["arcs"]);
    else
      for (const auto& p : g["arcs"]) polys.push_back(p);
    int index = static_cast<int>(t.features.size());
    for (const auto& poly : polys) {
      std::vector<Ring> rings;
      for (const auto& ringRefs : poly) {
        Ring ring;
        std::vector<int> refs;
        for (const auto& r : ringRefs) {
          int ref = r.get<int>();
          refs.push_back(ref);
          t.arcUsers[static_cast<size_t>(ref >= 0 ? ref : ~ref)].push_back(index);
          std::vector<Pt> pts = ArcPoints(t, ref);
          if (!ring.empty() && !pts.empty()) pts.erase(pts.begin());
          ring.insert(ring.end(), pts.begin(), pts.end());
        }
        rings.push_back(std::move(ring));
        f.ringArcs.push_back(std::move(refs));
      }
      f.polygons.push_back(std::move(rings));
    }
    t.features.push_back(std::move(f));
  }
  return t;
}

// A classified polyline: code is the map colour code it will be drawn with.
struct Line {
  int code = 0;
  std::vector<Pt> pts;
};

// Degrees of latitude and of physical distance are the same; a degree of
// longitude is cos(lat) of that. Simplification and distances work in this
// local metric around one latitude.
struct Metric {
  double cosLat = 1;
  double Dist2(const Pt& a, const Pt& b) const {
    double dx = (a.lon - b.lon) * cosLat, dy = a.lat - b.lat;
    return dx * dx + dy * dy;
  }
  double SegDist2(const Pt& p, const Pt& a, const Pt& b) const {
    double ax = a.lon * cosLat, ay = a.lat, bx = b.lon * cosLat, by = b.lat, px = p.lon * cosLat, py = p.lat;
    double dx = bx - ax, dy = by - ay, len2 = dx * dx + dy * dy;
    double u = len2 > 0 ? ((px - ax) * dx + (py - ay) * dy) / len2 : 0;
    u = std::clamp(u, 0.0, 1.0);
    double qx = ax + u * dx - px, qy = ay + u * dy - py;
    return qx * qx + qy * qy;
  }
};

// Douglas-Peucker: keeps the end points and every point that lies farther
// than the tolerance from the simplified line. A closed ring (first point
// equal to the last) splits first at its farthest point from the start.
inline std::vector<Pt> Simplify(const std::vector<Pt>& pts, double tolerance, const Metric& m) {
  if (pts.size() <= 2) return pts;
  std::vector<char> keep(pts.size(), 0);
  keep.front() = keep.back() = 1;
  double tol2 = tolerance * tolerance;
  std::vector<std::pair<size_t, size_t>> stack{{0, pts.size() - 1}};
  while (!stack.empty()) {
    auto [a, b] = stack.back();
    stack.pop_back();
    if (b <= a + 1) continue;
    double best = -1;
    size_t bestAt = a;
    for (size_t i = a + 1; i < b; ++i) {
      double d = m.SegDist2(pts[i], pts[a], pts[b]);
      if (d > best) best = d, bestAt = i;
    }
    bool closedSpan = pts[a] == pts[b];
    if (best > tol2 || (closedSpan && best > 0 && a == 0 && b == pts.size() - 1)) {
      keep[bestAt] = 1;
      stack.push_back({a, bestAt});
      stack.push_back({bestAt, b});
    }
  }
  std::vector<Pt> out;
  for (size_t i = 0; i < pts.size(); ++i)
    if (keep[i]) out.push_back(pts[i]);
  return out;
}

struct Box {
  double west, south, east, north;  // degrees east / north
  bool Contains(const Pt& p) const { return p.lon >= west && p.lon <= east && p.lat >= south && p.lat <= north; }
};

// Liang-Barsky clipping of one segment; false when nothing of it is inside.
inline bool ClipSegment(Pt& a, Pt& b, const Box& box) {
  double t0 = 0, t1 = 1, dx = b.lon - a.lon, dy = b.lat - a.lat;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a.lon - box.west, box.east - a.lon, a.lat - box.south, box.north - a.lat};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    double r = q[i] / p[i];
    if (p[i] < 0) t0 = std::max(t0, r);
    else t1 = std::min(t1, r);
    if (t0 > t1) return false;
  }
  Pt na{a.lon + t0 * dx, a.lat + t0 * dy}, nb{a.lon + t1 * dx, a.lat + t1 * dy};
  if (t0 > 0) a = na;
  if (t1 < 1) b = nb;
  return true;
}

// Cuts a polyline into the pieces that lie inside the box.
inline std::vector<std::vector<Pt>> ClipLine(const std::vector<Pt>& pts, const Box& box) {
  std::vector<std::vector<Pt>> pieces;
  std::vector<Pt> cur;
  for (size_t i = 0; i + 1 < pts.size(); ++i) {
    Pt a = pts[i], b = pts[i + 1];
    if (!ClipSegment(a, b, box)) {
      if (cur.size() >= 2) pieces.push_back(cur);
      cur.clear();
      continue;
    }
    if (cur.empty() || !(cur.back() == a)) {
      if (cur.size() >= 2) pieces.push_back(cur);
      cur.clear();
      cur.push_back(a);
    }
    cur.push_back(b);
    if (!(b == pts[i + 1])) {  // left the box
      pieces.push_back(cur);
      cur.clear();
    }
  }
  if (cur.size() >= 2) pieces.push_back(cur);
  return pieces;
}

// Joins pieces of one colour into long chains, also through points where
// three or more lines meet, so that each chain costs one pen record instead
// of several. Such junctions are marked fixed: simplification keeps them so
// that borders still meet the coast exactly.
struct Chain {
  int code = 0;
  std::vector<Pt> pts;
  std::vector<char> fixed;  // per point
};

inline std::vector<Chain> MergeLines(const std::vector<Line>& lines) {
  std::map<Pt, std::vector<size_t>> ends;  // end point -> line indices (twice for a loop)
  for (size_t i = 0; i < lines.size(); ++i) {
    ends[lines[i].pts.front()].push_back(i);
    ends[lines[i].pts.back()].push_back(i);
  }
  std::vector<char> used(lines.size(), 0);
  std::vector<Chain> out;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (used[i]) continue;
    used[i] = 1;
    Chain chain{lines[i].code, lines[i].pts, std::vector<char>(lines[i].pts.size(), 0)};
    for (int dir = 0; dir < 2; ++dir) {
      for (;;) {
        Pt tip = chain.pts.back();
        const auto& v = ends[tip];
        if (v.size() != 2) chain.fixed.back() = 1;
        if (tip == chain.pts.front()) break;
        long next = -1;
        for (size_t k : v)
          if (!used[k] && lines[k].code == chain.code) {
            next = static_cast<long>(k);
            break;
          }
        if (next < 0) break;
        used[static_cast<size_t>(next)] = 1;
        std::vector<Pt> pts = lines[static_cast<size_t>(next)].pts;
        if (!(pts.front() == tip)) std::reverse(pts.begin(), pts.end());
        chain.pts.insert(chain.pts.end(), pts.begin() + 1, pts.end());
        chain.fixed.insert(chain.fixed.end(), pts.size() - 1, 0);
      }
      std::reverse(chain.pts.begin(), chain.pts.end());
      std::reverse(chain.fixed.begin(), chain.fixed.end());
    }
    chain.fixed.front() = chain.fixed.back() = 1;
    out.push_back(std::move(chain));
  }
  return out;
}

// Douglas-Peucker between the fixed points of a chain.
inline std::vector<Pt> SimplifyChain(const Chain& c, double tolerance, const Metric& m) {
  std::vector<Pt> out;
  size_t start = 0;
  for (size_t i = 1; i < c.pts.size(); ++i) {
    if (!c.fixed[i] && i + 1 != c.pts.size()) continue;
    std::vector<Pt> part(c.pts.begin() + static_cast<long>(start), c.pts.begin() + static_cast<long>(i) + 1);
    std::vector<Pt> s = Simplify(part, tolerance, m);
    out.insert(out.end(), s.begin() + (out.empty() ? 0 : 1), s.end());
    start = i;
  }
  return out;
}

// Signed area (cos-scaled square degrees) of a ring.
inline double RingArea(const Ring& r, double cosLat) {
  double a = 0;
  for (size_t i = 0; i + 1 < r.size(); ++i) a += r[i].lon * r[i + 1].lat - r[i + 1].lon * r[i].lat;
  return a / 2 * cosLat;
}

inline bool InsidePolygon(const std::vector<Ring>& poly, const Pt& p) {
  bool inside = false;
  for (const Ring& r : poly)
    for (size_t i = 0, j = r.size() - 1; i < r.size(); j = i++) {
      const Pt &a = r[i], &b = r[j];
      if ((a.lat > p.lat) != (b.lat > p.lat) && p.lon < (b.lon - a.lon) * (p.lat - a.lat) / (b.lat - a.lat) + a.lon)
        inside = !inside;
    }
  return inside;
}

}  // namespace makemaps
