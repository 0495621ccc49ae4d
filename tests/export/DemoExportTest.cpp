// The demo station after twenty minutes of its traffic, through the real
// program: /api/stations' records, written by the script's export verb,
// and the last event line of each station agree with the PositList rows
// of the tables dump written at the same moment, read here column by column.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "export/TableData.h"

using namespace zolt;

namespace {

// A file that cannot be opened yields an empty string, so a missing output shows up later as too
// few rows or a parse error.
std::string ReadAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

struct DumpRow {
  std::string call, symbol;
  double lat = 0, lon = 0;
};

// "DDMM.mmN" and "DDDMM.mmW" as the columns say, east and north positive.
double Degrees(const std::string& text, int degreeDigits) {
  // For "3858.70N" with 2 degree digits this gives 38 + 58.70 / 60 = 38.978333. The hemisphere
  // letter follows the five characters of minutes. Text without a number makes stod throw.
  double d = std::stod(text.substr(0, degreeDigits)), m = std::stod(text.substr(degreeDigits, 5));
  char h = text[static_cast<std::size_t>(degreeDigits) + 5];
  double v = d + m / 60;
  return h == 'S' || h == 'W' ? -v : v;
}

std::map<std::string, DumpRow> PositRows(const std::string& dump) {
  std::map<std::string, DumpRow> rows;
  std::istringstream in(dump);
  bool inTable = false;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("# ", 0) == 0) {
      inTable = line.rfind("# PositList", 0) == 0;
      continue;
    }
    if (!inTable || line.find(" |") == std::string::npos) continue;
    std::string text = line.substr(line.find(" |") + 2);
    // Cutting at the last bar keeps bars that belong to the row's own text. Padding back to 80
    // then makes the fixed offsets below valid for short rows, where substr would otherwise throw.
    text = text.substr(0, text.rfind('|'));
    text.resize(80, ' ');
    DumpRow r;
    r.call = text.substr(0, 9);
    r.call.erase(r.call.find_last_not_of(' ') + 1);
    r.lat = Degrees(text.substr(25, 8), 2);
    r.lon = Degrees(text.substr(34, 9), 3);
    // The symbol's two characters stand apart in the row, one between latitude and longitude and
    // one after the longitude. They are joined in the order the JSON uses.
    r.symbol = text.substr(33, 1) + text.substr(43, 1);
    // A repeated call would overwrite the earlier row, and the size comparison in the test would
    // then fail.
    rows[r.call] = r;
  }
  return rows;
}

}  // namespace

TEST(DemoExport, JsonAndEventsAgreeWithTheTablesDump) {
  std::filesystem::path work = std::filesystem::path(testing::TempDir()) / ("zolt-demo-export-" + std::to_string(::getpid()));
  std::filesystem::remove_all(work);
  std::filesystem::create_directories(work);
  std::filesystem::copy(std::filesystem::path(ZOLT_TEST_DIR) / ".." / "data" / "demo", work / "station",
                        std::filesystem::copy_options::recursive);
  // The temporary stream closes at the end of this statement, so the script is complete on disk
  // before the program starts. The dump and the export follow one another with no wait between
  // them, so both describe the same moment.
  std::ofstream(work / "run.zs") << "clock 12-22-2026 12:00:00\nstart\nwait 1200\ntables tables.txt\nexport json tables.json\n";
  std::string command = "cd " + work.string() + " && " + ZOLT_BINARY + " --headless --script run.zs --dir station" +
                        " --set events=EVENTS.JSONL > out.txt 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << ReadAll(work / "out.txt");
  std::map<std::string, DumpRow> rows = PositRows(ReadAll(work / "tables.txt"));
  ASSERT_GT(rows.size(), 20u);
  Json tables = Json::parse(ReadAll(work / "tables.json"));
  const Json& stations = tables["positions"];
  ASSERT_EQ(stations.size(), rows.size());
  for (const Json& s : stations) {
    SCOPED_TRACE(s.dump());
    auto it = rows.find(s["call"].get<std::string>());
    ASSERT_NE(it, rows.end());
    const DumpRow& r = it->second;
    // A row at 0/0 stands for a station without a position, which the JSON must express as null
    // rather than as a point on the equator.
    if (r.lat == 0 && r.lon == 0) {
      EXPECT_TRUE(s["lat"].is_null());
      continue;
    }
    // The tolerance absorbs rounding to six decimals, while one step of the row's hundredths of a
    // minute, about 0.000167 degrees, would still fail.
    EXPECT_NEAR(s["lat"].get<double>(), r.lat, 1e-6);
    EXPECT_NEAR(s["lon"].get<double>(), r.lon, 1e-6);
    EXPECT_EQ(s["symbol"], r.symbol);
  }
  // The last position event of each station names the row as it stands.
  std::map<std::string, Json> last;
  std::istringstream events(ReadAll(work / "station" / "EVENTS.JSONL"));
  int lines = 0;
  for (std::string line; std::getline(events, line); ++lines) {
    Json e = Json::parse(line);
    // Later lines replace earlier ones, so each name ends with its newest positioned packet.
    // Packets without a position are left out because they say nothing about the row's
    // coordinates.
    if (e["event"] == "packet" && !e["lat"].is_null()) last[e["name"].get<std::string>()] = e;
  }
  EXPECT_GT(lines, 100);
  ASSERT_GT(last.size(), 20u);
  for (const auto& [name, e] : last) {
    SCOPED_TRACE(e.dump());
    auto it = rows.find(name);
    ASSERT_NE(it, rows.end());
    EXPECT_NEAR(e["lat"].get<double>(), it->second.lat, 1e-6);
    EXPECT_NEAR(e["lon"].get<double>(), it->second.lon, 1e-6);
    EXPECT_EQ(e["symbol"], it->second.symbol);
  }
  // A failed ASSERT returns before this point, leaving the folder in place for inspection.
  std::filesystem::remove_all(work);
}
