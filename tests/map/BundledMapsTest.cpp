// The maps bundled in data/: the map list and every map file it names must
// keep to the station's limits and formats, and the list must select the
// intended maps for typical views.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <filesystem>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string DATA = ZOLT_DATA_DIR;

// Reads items the way the station's files are read: a number ends at a
// blank, a comma or the line end; a text ends at a comma or the line end;
// items may continue on the next line.
class ItemReader {
 public:
  explicit ItemReader(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    text_ = ss.str();
    ok_ = static_cast<bool>(in);
  }
  bool Opened() const { return ok_; }
  bool AtEnd() {
    SkipBlanks(true);
    return pos_ >= text_.size();
  }
  // False when the item is not a well-formed number.
  bool Number(double& value) {
    SkipBlanks(true);
    size_t start = pos_;
    while (pos_ < text_.size() && !std::strchr(" ,\r\n", text_[pos_])) ++pos_;
    std::string item = text_.substr(start, pos_ - start);
    EndItem();
    if (item.empty()) return false;
    size_t used = 0;
    try {
      value = std::stod(item, &used);
    } catch (...) {
      return false;
    }
    return used == item.size();
  }
  std::string Text() {
    SkipBlanks(true);
    std::string item;
    if (pos_ < text_.size() && text_[pos_] == '"') {
      size_t close = text_.find('"', pos_ + 1);
      item = text_.substr(pos_ + 1, close - pos_ - 1);
      pos_ = close == std::string::npos ? text_.size() : close + 1;
    } else {
      while (pos_ < text_.size() && !std::strchr(",\r\n", text_[pos_])) item += text_[pos_++];
      while (!item.empty() && item.back() == ' ') item.pop_back();
    }
    EndItem();
    return item;
  }
  std::string RestOfLine() {
    std::string rest;
    while (pos_ < text_.size() && text_[pos_] != '\n') rest += text_[pos_++];
    if (pos_ < text_.size()) ++pos_;
    if (!rest.empty() && rest.back() == '\r') rest.pop_back();
    return rest;
  }
  bool AtLineStart() const { return pos_ == 0 || text_[pos_ - 1] == '\n'; }

 private:
  void SkipBlanks(bool lines) {
    while (pos_ < text_.size() && (text_[pos_] == ' ' || (lines && (text_[pos_] == '\r' || text_[pos_] == '\n')))) ++pos_;
  }
  void EndItem() {
    SkipBlanks(false);
    if (pos_ < text_.size() && text_[pos_] == ',') ++pos_;
  }
  std::string text_;
  size_t pos_ = 0;
  bool ok_ = false;
};

struct Entry {
  std::string name;
  double lat, lon, range;
};

struct MapList {
  double lat = 0, lon = 0, range = 0;
  std::vector<Entry> entries;
};

MapList ReadList() {
  MapList list;
  ItemReader r(DATA + "/MAPLIST.zol");
  EXPECT_TRUE(r.Opened());
  double unused = 0;
  EXPECT_TRUE(r.Number(list.lat));
  r.RestOfLine();
  EXPECT_TRUE(r.Number(list.lon));
  r.RestOfLine();
  EXPECT_TRUE(r.Number(list.range));
  r.RestOfLine();
  EXPECT_TRUE(r.Number(unused));
  r.RestOfLine();
  bool begun = false;
  while (!begun && !r.AtEnd()) begun = r.RestOfLine() == "* BEGIN *";
  EXPECT_TRUE(begun);
  while (!r.AtEnd()) {
    Entry e;
    e.name = r.Text();
    bool numbers = r.Number(e.lat) && r.Number(e.lon) && r.Number(e.range);
    EXPECT_TRUE(numbers) << e.name;
    r.RestOfLine();
    if (!e.name.empty() && e.name[0] != '*') list.entries.push_back(e);
  }
  return list;
}

struct Label {
  std::string name;
  double lat, lon, maxRange;
};

struct MapFile {
  double originLat = 0, originLon = 0, units = 0;
  std::vector<std::pair<int, int>> records;  // for pen records: 0 and the colour code
  bool ended = false;                         // the closing pen record was found
  std::vector<Label> labels;
  bool wellFormed = true;
};

MapFile ReadMap(const std::string& path) {
  MapFile m;
  ItemReader r(path);
  EXPECT_TRUE(r.Opened()) << path;
  double header[7];
  for (double& h : header) {
    m.wellFormed = r.Number(h) && m.wellFormed;
    r.RestOfLine();
  }
  r.RestOfLine();
  m.originLat = header[0], m.originLon = header[1], m.units = header[2];
  while (!r.AtEnd()) {
    double x = 0, y = 0, code = 0;
    m.wellFormed = r.Number(x) && r.Number(y) && m.wellFormed;
    if (x != 0) {
      m.records.emplace_back(static_cast<int>(x), static_cast<int>(y));
      m.wellFormed = m.wellFormed && x == std::floor(x) && y == std::floor(y);
      continue;
    }
    m.wellFormed = r.Number(code) && m.wellFormed;
    m.records.emplace_back(0, static_cast<int>(code));
    r.RestOfLine();
    if (y == -1) {
      m.ended = true;
      break;
    }
  }
  while (!r.AtEnd()) {
    Label l;
    l.name = r.Text();
    m.wellFormed = r.Number(l.lat) && r.Number(l.lon) && r.Number(l.maxRange) && m.wellFormed;
    m.labels.push_back(l);
  }
  return m;
}

// The map the station shows for a view: the last entry whose square holds
// the whole view, or the first entry when none does.
std::string Select(const MapList& list, double lat, double lon, double range) {
  double cosLat = std::cos(lat / 57.296);
  size_t chosen = 0;
  for (size_t i = 0; i < list.entries.size(); ++i) {
    const Entry& e = list.entries[i];
    if (std::fabs(lon - e.lon) * 60 * cosLat + range < e.range && std::fabs(lat - e.lat) * 60 + range < e.range) chosen = i;
  }
  return list.entries[chosen].name;
}

TEST(BundledMaps, ListKeepsToItsLimitsAndOrder) {
  MapList list = ReadList();
  ASSERT_FALSE(list.entries.empty());
  // Below 138 entries the station reads the list without its "too many maps" warning.
  EXPECT_LT(list.entries.size(), 138u);
  EXPECT_EQ(list.entries.front().name, "WORLD.MAP");
  for (size_t i = 0; i < list.entries.size(); ++i) {
    const Entry& e = list.entries[i];
    EXPECT_LE(e.name.size(), 12u) << e.name;
    EXPECT_TRUE(std::filesystem::is_regular_file(DATA + "/MAPS/" + e.name)) << e.name;
    EXPECT_LE(std::fabs(e.lat), 90) << e.name;
    EXPECT_LE(std::fabs(e.lon), 180) << e.name;
    EXPECT_GT(e.range, 0) << e.name;
    // Larger maps first: the last covering entry wins, so a smaller map listed
    // before a larger one over the same place would never be shown.
    if (i > 0) {
      EXPECT_LE(e.range, list.entries[i - 1].range) << e.name;
    }
  }
  EXPECT_GT(list.range, 0);
  std::set<std::string> names;
  for (const Entry& e : list.entries) EXPECT_TRUE(names.insert(e.name).second) << "listed twice: " << e.name;
}

TEST(BundledMaps, EveryMapKeepsToTheFileLimits) {
  MapList list = ReadList();
  for (const Entry& e : list.entries) {
    SCOPED_TRACE(e.name);
    MapFile m = ReadMap(DATA + "/MAPS/" + e.name);
    EXPECT_TRUE(m.wellFormed);
    EXPECT_TRUE(m.ended) << "no closing pen record";
    ASSERT_FALSE(m.records.empty());
    EXPECT_LE(m.records.size(), 1500u);
    EXPECT_LE(m.labels.size(), 99u);
    EXPECT_EQ(m.records.front().first, 0) << "the first record must be a pen";
    EXPECT_GT(m.units, 0);
    // Drawn at the ranges it is selected for: lines are left out below view
    // range 320 / units, which must lie well under the map's own range.
    EXPECT_LE(320 / m.units, e.range / 8);
    double halfLat = 1.1 * e.range / 60, halfLon = std::min(180.0, 1.5 * e.range / 60 / std::cos(e.lat / 57.296));
    for (const auto& [x, y] : m.records) {
      if (x == 0) {
        EXPECT_TRUE(y == 6 || y == 8 || y == 11 || y == 0) << "pen " << y;
        continue;
      }
      ASSERT_GE(x, 1);
      ASSERT_LE(x, 32767);
      ASSERT_GE(y, -32768);
      ASSERT_LE(y, 32767);
      double lat = m.originLat - y / m.units, lon = m.originLon - x / m.units;
      double dLon = std::remainder(lon - e.lon, 360.0);
      if (e.range < 5400) {
        ASSERT_LE(std::fabs(lat - e.lat), halfLat) << x << "," << y;
        ASSERT_LE(std::fabs(dLon), halfLon) << x << "," << y;
      }
    }
    for (const Label& l : m.labels) {
      EXPECT_FALSE(l.name.empty());
      EXPECT_LE(l.name.size(), 12u) << l.name;
      for (char c : l.name) EXPECT_TRUE(std::isprint(static_cast<unsigned char>(c))) << l.name;
      EXPECT_LE(std::fabs(l.lat), 90) << l.name;
      EXPECT_LE(std::fabs(l.lon), 180) << l.name;
      EXPECT_GE(l.maxRange, 1) << l.name;
      EXPECT_LE(l.maxRange, 8192) << l.name;
    }
  }
}

TEST(BundledMaps, ListSelectsTheIntendedMaps) {
  MapList list = ReadList();
  ASSERT_FALSE(list.entries.empty());
  struct Case {
    double lat, lon, range;
    const char* map;
  };
  const Case cases[] = {
      {0, 0, 8192, "WORLD.MAP"},          // nothing covers it: the first entry
      {37.5, 96, 1024, "USA.MAP"},        // the 48 states
      {50, -10, 1024, "EUROPE.MAP"},
      {39.2, 77.8, 128, "MD.MAP"},
      {39, 77, 128, "CB0128.MAP"},        // the nested squares about Annapolis
      {38.975, 76.49, 32, "CB0032.MAP"},
      {38.975, 76.49, 8, "CB0008.MAP"},
      {-33.85, -151.1, 32, "SYDNEY.MAP"},
      {46.3, -9.8, 256, "ALPS.MAP"},
      {31, 99, 512, "TX.MAP"},
      {61.5, 152, 1024, "AK.MAP"},
      {38.5, 76.25, 64, "CHESBAY.MAP"},   // finer than the states around it
      {47.6, 122.5, 32, "PUGET.MAP"},
      {37.7, 122.2, 16, "BAYAREA.MAP"},
  };
  for (const Case& c : cases) EXPECT_EQ(Select(list, c.lat, c.lon, c.range), c.map) << c.lat << " " << c.lon << " " << c.range;
  // The start-up view, its range rounded down to a power of two, has a map of its own.
  double startRange = std::exp2(std::floor(std::log2(list.range)));
  EXPECT_NE(Select(list, list.lat, list.lon, startRange), "WORLD.MAP");
}

TEST(BundledMaps, EveryStateHasAMap) {
  MapList list = ReadList();
  const char* states[] = {"AL", "AK", "AZ", "AR", "CA", "CO", "CT", "DE", "FL", "GA", "HI", "ID", "IL",
                          "IN", "IA", "KS", "KY", "LA", "ME", "MD", "MA", "MI", "MN", "MS", "MO", "MT",
                          "NE", "NV", "NH", "NJ", "NM", "NY", "NC", "ND", "OH", "OK", "OR", "PA", "RI",
                          "SC", "SD", "TN", "TX", "UT", "VT", "VA", "WA", "WV", "WI", "WY", "DC"};
  for (const char* s : states) {
    bool found = false;
    for (const Entry& e : list.entries) found = found || e.name == std::string(s) + ".MAP";
    EXPECT_TRUE(found) << s;
  }
}

}  // namespace
