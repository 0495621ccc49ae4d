// The tables and the track history as other programs read them: rows read
// into records, CSV and XML that survive any received text, times in UTC,
// and GPX and KML read back by a real consumer (gpsbabel) with every point.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "export/Exports.h"
#include "export/StationRecords.h"
#include "export/TableData.h"
#include "export/Tracks.h"
#include "platform/Headless.h"
#include "../CommandOutput.h"

using namespace zolt;
using zolt::test::Output;

namespace {

std::string TestRow(const std::string& call, const std::string& rest) { return FitWidth(FitWidth(call, 10) + rest, 80); }

bool HaveGpsbabel() { return std::system("command -v gpsbabel >/dev/null 2>&1") == 0; }

}  // namespace

TEST(StationRecords, RowsReadAsTheirColumnsSay) {
  struct Case {
    std::string row;
    bool position;
    double lat, lon;
    const char* symbol;
    int course, speed;
    const char* comment;
    int bearing, quality;
  };
  const Case cases[] = {
      {TestRow("W3ANN", "221200 !******/3858.70N/07629.53W-Annapolis ARC"), true, 38.978333, -76.492167, "/-", -1, -1,
       "Annapolis ARC", -1, -1},
      {TestRow("W3XYZ-9", "221201 @221201/3859.71N/07632.69W>090/045mobile"), true, 38.995167, -76.544833, "/>", 90, 45,
       "mobile", -1, -1},
      // South and east, the far side of the globe.
      {TestRow("VK2XX", "221202 !******/3351.50S/15112.50E#"), true, -33.858333, 151.208333, "/#", -1, -1, "", -1, -1},
      // Heard, no position yet.
      {TestRow("K3NEW", std::string("221203 ") + NEW_POSIT_TAIL), false, 0, 0, "//", 0, 0, "", -1, -1},
      // A direction-finding report: bearing and quality beside the course.
      {TestRow("N3DF", "221204 @221204/3900.00N/07630.00W\\000/000/270/908"), true, 39, -76.5, "/\\", 0, 0, "/270/908",
       270, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    StationRecord r = ReadStationRow(c.row, 3);
    EXPECT_EQ(r.row, 3);
    EXPECT_EQ(r.hasPosition, c.position);
    if (c.position) {
      EXPECT_NEAR(r.lat, c.lat, 1e-6);
      EXPECT_NEAR(r.lon, c.lon, 1e-6);
      EXPECT_EQ(r.symbol, c.symbol);
      EXPECT_EQ(r.course, c.course);
      EXPECT_EQ(r.speed, c.speed);
      EXPECT_EQ(r.comment, c.comment);
      EXPECT_EQ(r.bearing, c.bearing);
      EXPECT_EQ(r.quality, c.quality);
    }
  }
}

TEST(StationRecords, HeardTimesAreUtcInTheRightMonth) {
  LocalTime now{2027, 1, 3, 11, 0, 0};
  struct Case { const char* dtg; float offset; const char* utc; };
  const Case cases[] = {
      {"031055", 0, "2027-01-03T10:55:00Z"},
      {"031055", -5, "2027-01-03T15:55:00Z"},
      {"032300", -5, "2027-01-04T04:00:00Z"},  // later today, local: past midnight UTC
      {"312359", 0, "2026-12-31T23:59:00Z"},   // a later day is last month's (and last year's)
      {"******", 0, ""},
      {"329900", 0, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(HeardTimeUtc(c.dtg, now, c.offset), c.utc) << c.dtg << " " << c.offset;
}

TEST(TableData, CsvQuotesWhatNeedsItAndKeepsFormulasText) {
  Json records = Json::array({
      {{"call", "A,B"}, {"text", "say \"hi\""}, {"n", 3}},
      {{"call", "=HYPERLINK(1)"}, {"text", "line\r\nbreak"}, {"n", nullptr}},
      {{"call", "-"}, {"text", "-5 dB"}},
  });
  EXPECT_EQ(RecordsCsv(records),
            "call,text,n\r\n"
            "\"A,B\",\"say \"\"hi\"\"\",3\r\n"
            "'=HYPERLINK(1),\"line\r\nbreak\",\r\n"
            "-,'-5 dB,\r\n");
}

TEST(Tracks, ReceivedTextCannotBreakTheXml) {
  std::vector<StationTrack> tracks = {{"A&<B>\"'", "/\x01", {{1.5, -2.25, ""}}}, {"\xE9T\x7F", "//", {{0, 0, "t"}}}};
  std::string gpx = TracksGpx(tracks), kml = TracksKml(tracks);
  for (const std::string& x : {gpx, kml}) {
    EXPECT_NE(x.find("A&amp;&lt;B&gt;&quot;&apos;"), std::string::npos) << x;
    EXPECT_EQ(x.find('\x01'), std::string::npos);
    EXPECT_NE(x.find("\xC3\xA9T"), std::string::npos);  // Latin-1 read as such, written as UTF-8
  }
  EXPECT_NE(gpx.find("<trkpt lat=\"1.500000\" lon=\"-2.250000\">"), std::string::npos);
  EXPECT_NE(kml.find("<gx:coord>-2.250000 1.500000 0</gx:coord>"), std::string::npos);
}

// Every point of a track history with several stations, written as GPX and
// KML and read back by gpsbabel, comes back where it was, station by station.
TEST(Tracks, GpsbabelReadsBackEveryPoint) {
  if (!HaveGpsbabel()) GTEST_SKIP() << "gpsbabel is not installed";
  std::string hst;
  std::vector<std::string> expected;  // "CALL lat lon" as the rows give them
  for (int i = 0; i < 60; ++i) {
    std::string call = "K3T" + std::to_string(i % 4);
    char row[96];
    std::snprintf(row, sizeof row, "%-9s 0310%02d @0310%02d/38%02d.%02dN/076%02d.%02dW>045/010moving", call.c_str(), i % 60,
                  i % 60, 50 + i % 9, i, 20 + i % 7, (i * 7) % 100);
    hst += std::string(row) + "\r\n";
  }
  std::vector<StationTrack> tracks = GroupTracks(ReadTrackLines(hst), LocalTime{2027, 1, 3, 12}, 0);
  ASSERT_EQ(tracks.size(), 4u);
  std::size_t points = 0;
  for (const StationTrack& t : tracks) points += t.points.size();
  ASSERT_EQ(points, 60u);
  std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / ("zolt-gpsbabel-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "t.gpx") << TracksGpx(tracks);
  std::ofstream(dir / "t.kml") << TracksKml(tracks);
  // gpsbabel writes what it read as GPX again: every point it took in is a
  // trkpt there, with its position to nine decimals.
  for (const char* format : {"gpx", "kml"}) {
    SCOPED_TRACE(format);
    std::string out = Output(std::string("gpsbabel -t -i ") + format + " -f " + (dir / (std::string("t.") + format)).string() +
                             " -o gpx -F - 2>&1");
    std::vector<std::pair<double, double>> got;
    std::regex point("<trkpt lat=\"([-0-9.]+)\" lon=\"([-0-9.]+)\"");
    for (auto it = std::sregex_iterator(out.begin(), out.end(), point); it != std::sregex_iterator(); ++it)
      got.push_back({std::stod((*it)[1]), std::stod((*it)[2])});
    ASSERT_EQ(got.size(), 60u) << out;
    std::size_t k = 0;
    for (const StationTrack& t : tracks)
      for (const TrackPoint& p : t.points) {
        EXPECT_NEAR(got[k].first, p.lat, 1e-6) << k;
        EXPECT_NEAR(got[k].second, p.lon, 1e-6) << k;
        ++k;
      }
  }
  std::filesystem::remove_all(dir);
}

// alt-X writes every export into EXPORT; with the older behaviour it does
// nothing at all.
TEST(Exports, TheKeyWritesEveryExportOnlyWhenModern) {
  for (bool modern : {true, false}) {
    std::filesystem::path dir =
        std::filesystem::path(testing::TempDir()) / ("zolt-export-" + std::to_string(::getpid()) + (modern ? "m" : "o"));
    std::filesystem::create_directories(dir);
    HeadlessPlatform hp;
    hp.files.SetRoot(dir.string());
    Station st(hp);
    st.rx.modern = modern;
    st.positCount = 1;
    st.PositList[1] = TestRow("W3ANN", "221200 !******/3858.70N/07629.53W-Annapolis");
    st.map.trackCount = 1;
    st.map.TrackMemory[1] = st.PositList[1];
    ExportKey(st);
    std::vector<std::string> names;
    if (std::filesystem::exists(dir / EXPORT_FOLDER))
      for (const auto& e : std::filesystem::directory_iterator(dir / EXPORT_FOLDER)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    if (!modern) {
      EXPECT_TRUE(names.empty());
    } else {
      std::vector<std::string> want;
      for (const ExportFile& f : ExportFiles(st)) want.push_back(f.name);
      std::sort(want.begin(), want.end());
      EXPECT_EQ(names, want);
      std::ifstream gpx(dir / EXPORT_FOLDER / "TRACKS.GPX");
      std::string text((std::istreambuf_iterator<char>(gpx)), std::istreambuf_iterator<char>());
      EXPECT_NE(text.find("<name>W3ANN</name>"), std::string::npos);
    }
    std::filesystem::remove_all(dir);
  }
}

// The bulletin board and the own bulletins are a table of the exports and
// the web view, with today's formats read only.
TEST(TableData, BulletinsAreATableWithTodaysFormatsOnly) {
  for (bool modern : {true, false}) {
    HeadlessPlatform hp;
    Station st(hp);
    st.rx.modern = modern;
    st.myCall = "W3OWN";
    Bulletin heard;
    heard.kind = BulletinKind::Weather;
    heard.from = "WXSVR";
    heard.addressee = "NWS-WARN";
    heard.text = "221830z,SVR_TSTORM,MO_Z048>051,\"hail\"";
    heard.heardDtg = "221200";
    heard.copies = 3;
    st.bulletins.board.push_back(heard);
    OwnBulletin own;
    own.addressee = "BLNA";
    own.text = "Swapfest Saturday";
    own.sent = 2;
    own.sendsLeft = 22;
    st.bulletins.own.push_back(own);
    Json all = AllTablesJson(st);
    std::vector<std::string> files;
    for (const ExportFile& f : ExportFiles(st)) files.push_back(f.name);
    bool hasFile = std::find(files.begin(), files.end(), "BULLETINS.CSV") != files.end();
    if (!modern) {
      EXPECT_FALSE(all.contains("bulletins"));
      EXPECT_FALSE(hasFile);
      continue;
    }
    EXPECT_TRUE(hasFile);
    ASSERT_EQ(all["bulletins"].size(), 2u);
    EXPECT_EQ(all["bulletins"][0]["kind"], "weather");
    EXPECT_EQ(all["bulletins"][0]["copies"], 3);
    EXPECT_EQ(all["bulletins"][1]["direction"], "out");
    EXPECT_EQ(all["bulletins"][1]["kind"], "announcement");
    EXPECT_EQ(all["bulletins"][1]["from"], "W3OWN");
    EXPECT_EQ(TableCsv(st, TableName::Bulletins),
              "direction,kind,from,to,text,heardDtg,copies,sent,toGo\r\n"
              "in,weather,WXSVR,NWS-WARN,\"221830z,SVR_TSTORM,MO_Z048>051,\"\"hail\"\"\",221200,3,,\r\n"
              "out,announcement,W3OWN,BLNA,Swapfest Saturday,,,2,22\r\n");
  }
}
