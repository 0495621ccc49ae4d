// A corpus of packets in today's formats (aprs/corpus.txt), decoded by the
// station and compared with the stored decodes (aprs/expected.txt). Where
// Debian's direwolf is installed its decode_aprs decodes the same corpus,
// and the two must agree: positions within 0.01 minute, object names, and
// symbols; every line direwolf places, the station places too, except the
// lines the station refuses on purpose (out of range, outside the code).
// A position whose symbol or time cannot be read is placed all the same,
// under the tag of what could not be read.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "receive/AprsDecode.h"

namespace zolt {
namespace {

const std::string DIR = std::string(ZOLT_TEST_DIR) + "/receive/aprs/";

struct Packet {
  std::string line, dest, info;
};

std::vector<Packet> Corpus() {
  std::vector<Packet> out;
  std::ifstream in(DIR + "corpus.txt");
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    std::size_t gt = line.find('>'), colon = line.find(':');
    std::string header = line.substr(gt + 1, colon - gt - 1);
    out.push_back({line, header.substr(0, header.find(',')), line.substr(colon + 1)});
  }
  return out;
}

const char* KindName(AprsKind k) {
  switch (k) {
    case AprsKind::NotAprs: return "none";
    case AprsKind::Refused: return "refused";
    case AprsKind::Position: return "position";
    case AprsKind::Object: return "object";
    case AprsKind::Status: return "status";
    case AprsKind::Weather: return "weather";
    case AprsKind::Message: return "message";
    case AprsKind::ThirdParty: return "thirdparty";
    case AprsKind::Telemetry: return "telemetry";
    case AprsKind::Capabilities: return "capabilities";
  }
  return "?";
}

bool Placed(const AprsReport& r) { return r.kind == AprsKind::Position || r.kind == AprsKind::Object; }

// One line of expectations: kind, tag, latitude and longitude texts, table
// and symbol, object name, course/speed and comment.
std::string Describe(const AprsReport& r) {
  std::ostringstream o;
  o << KindName(r.kind) << '\t' << r.tag;
  if (Placed(r))
    o << '\t' << r.latText << '\t' << r.lonText << '\t' << r.table << r.symbol << '\t' << r.name << (r.killed ? "(killed)" : "")
      << '\t' << r.courseSpeed << '\t' << r.comment;
  if (r.kind == AprsKind::Message) o << '\t' << r.addressee << '\t' << r.text << '\t' << r.messageId << '\t' << r.ackWord;
  return o.str();
}

AprsReport Decode(const Packet& p) { return DecodeAprs(p.info, p.dest, "15"); }

TEST(AprsCorpus, DecodesAsStored) {
  std::vector<Packet> corpus = Corpus();
  ASSERT_GT(corpus.size(), 40u);
  std::vector<std::string> actual;
  for (const Packet& p : corpus) actual.push_back(Describe(Decode(p)));
  if (std::getenv("ZOLT_WRITE_APRS_EXPECTED")) {
    std::ofstream out(DIR + "expected.txt");
    for (const std::string& a : actual) out << a << '\n';
  }
  std::ifstream in(DIR + "expected.txt");
  std::string line;
  for (std::size_t i = 0; i < corpus.size(); ++i) {
    ASSERT_TRUE(std::getline(in, line)) << "no expectation for " << corpus[i].line;
    EXPECT_EQ(line, actual[i]) << corpus[i].line;
  }
}

// --- direwolf's decode_aprs as the second opinion.

struct Opinion {
  bool placed = false;
  double lat = 0, lon = 0;  // north and east positive
  std::string name;         // object or item name, when it names one
  std::string description;  // the line naming the kind and the symbol
};

std::string RunDecodeAprs(const std::string& file) {
  std::string out;
  FILE* f = popen(("decode_aprs < '" + file + "' 2>&1").c_str(), "r");
  if (!f) return out;
  char buf[4096];
  std::size_t n;
  while ((n = fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
  pclose(f);
  // Without its colours.
  return std::regex_replace(out, std::regex("\x1b\\[[0-9;]*[A-Za-z]"), "");
}

std::map<std::string, Opinion> Opinions(const std::string& text, const std::vector<Packet>& corpus) {
  std::map<std::string, Opinion> out;
  std::istringstream in(text);
  std::string line, current;
  static const std::regex position(R"(^([NS]) (\d+) ([\d.]+), ([EW]) (\d+) ([\d.]+))");
  static const std::regex name("\"([^\"]*)\"");
  for (const Packet& p : corpus) out[p.line];
  while (std::getline(in, line)) {
    if (out.count(line)) {
      current = line;
      continue;
    }
    if (current.empty() || line.empty()) continue;
    Opinion& o = out[current];
    std::smatch m;
    if (std::regex_search(line, m, position)) {
      o.placed = true;
      o.lat = (std::stod(m[2]) + std::stod(m[3]) / 60) * (m[1] == "S" ? -1 : 1);
      o.lon = (std::stod(m[5]) + std::stod(m[6]) / 60) * (m[4] == "W" ? -1 : 1);
    } else if (o.description.empty() && line.rfind("Warning", 0) != 0 && line.rfind("Invalid", 0) != 0 &&
               line.find(", ") != std::string::npos) {
      o.description = line;
      if (std::regex_search(line, m, name)) o.name = m[1];
    }
  }
  return out;
}

// The words direwolf uses for the symbols of the corpus (from the protocol's
// symbol tables: table and symbol character, then its name).
const std::map<std::string, std::string>& SymbolNames() {
  static const std::map<std::string, std::string> t = {
      {"/-", "House"},         {"/>", "normal car"}, {"\\#", "OVERLAY DIGI"}, {"/k", "truck"},
      {"D&", "IGate"},         {"/.", "X"},          {"//", "Red Dot"},       {"/_", "WEATHER Station"},
      {"\\k", "SUV"},          {"/O", "Balloon"},    {"0#", "OVERLAY DIGI"},  {"/j", "JEEP"},
      {"/[", "Human"},         {"/v", "VAN"},        {"2u", "OVERLAYED TRUCK"}, {"\\@", "HURICANE"},
      {"/L", "PC user"},       {"/A", "Aid station"},
  };
  return t;
}

TEST(AprsCorpus, AgreesWithDirewolf) {
  std::vector<Packet> corpus = Corpus();
  std::string text = RunDecodeAprs(DIR + "corpus.txt");
  if (text.find("K1ABC>APRS") == std::string::npos) {
    GTEST_SKIP() << "decode_aprs (Debian's direwolf) is not installed: only the stored decodes were checked";
  }
  std::map<std::string, Opinion> opinions = Opinions(text, corpus);
  int compared = 0;
  for (const Packet& p : corpus) {
    SCOPED_TRACE(p.line);
    AprsReport r = Decode(p);
    const Opinion& o = opinions[p.line];
    if (!o.placed) {
      continue;
    }
    if (r.kind == AprsKind::Refused) {
      // direwolf warns and places it anyway; the station refuses it.
      continue;
    }
    ASSERT_TRUE(Placed(r)) << "direwolf places it, the station does not";
    ++compared;
    // A vague position is placed at the middle of its box, direwolf places
    // its corner: half the box apart.
    static constexpr double HALF_BOX[5] = {0, 0.05, 0.5, 5, 30};
    double half = HALF_BOX[r.ambiguity] / 60;
    double dLat = std::fabs(std::fabs(r.lat) - (std::fabs(o.lat) + half)) * 60;
    double dLon = std::fabs(std::fabs(r.lon) - (std::fabs(o.lon) + half)) * 60;
    EXPECT_LE(dLat, 0.01);
    EXPECT_LE(dLon, 0.01);
    EXPECT_EQ(r.lat < 0, o.lat < 0);
    EXPECT_EQ(r.lon < 0, o.lon < 0);
    if (r.kind == AprsKind::Object) {
      std::string name = r.name;
      while (!name.empty() && name.back() == ' ') name.pop_back();
      EXPECT_EQ(name, o.name);
    }
    // A position placed without its symbol carries the station's default.
    if (r.tag == "Pos?") continue;
    std::string symbol = std::string(1, r.table) + r.symbol;
    auto it = SymbolNames().find(symbol);
    ASSERT_NE(it, SymbolNames().end()) << "no name for symbol " << symbol;
    EXPECT_NE(o.description.find(it->second), std::string::npos) << o.description;
    bool overlay = r.table != '/' && r.table != '\\';
    if (overlay) {
      EXPECT_NE(o.description.find(std::string("overlay ") + r.table), std::string::npos) << o.description;
    }
  }
  EXPECT_GT(compared, 30);
}

}  // namespace
}  // namespace zolt
