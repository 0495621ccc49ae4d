// zolt-export reads a station directory without running the station: its
// track-history files give the GPX and KML the station's own export gives
// for the same rows, and its backup gives the same tables.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "export/Exports.h"
#include "export/Tracks.h"
#include "platform/Headless.h"
#include "ui/Backup.h"
#include "../CommandOutput.h"

using namespace zolt;
using zolt::test::Output;

TEST(ZoltExportTool, ReadsTrackHistoriesAndBackups) {
  std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / ("zolt-export-tool-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir / "HSTS");
  std::filesystem::create_directories(dir / "BAKS");
  HeadlessPlatform hp;
  hp.files.SetRoot(dir.string());
  Station st(hp);
  st.utcOffset = 0;
  const char* rows[] = {
      "W3ANN     031200 !******/3858.70N/07629.53W-Annapolis ARC",
      "W3XYZ-9   031201 @031201/3859.71N/07632.69W>090/045mobile, \"fast\"",
      "W3XYZ-9   031205 @031205/3900.71N/07631.69W>090/045mobile",
  };
  std::string first, second;
  for (int i = 0; i < 3; ++i) {
    st.map.TrackMemory[static_cast<std::size_t>(i + 1)] = rows[i];
    (i < 2 ? first : second) += std::string(rows[i]) + "\r\n";
  }
  st.map.trackCount = 3;
  // Two files, joined in name order as the station wrote them.
  std::ofstream(dir / "HSTS" / "TK031201.HST", std::ios::binary) << first;
  std::ofstream(dir / "HSTS" / "TK031205.HST", std::ios::binary) << second;
  st.positCount = 2;
  st.PositList[1] = rows[0];
  st.PositList[2] = rows[2];
  std::ofstream(dir / "BAKS" / "BACKUP.BK", std::ios::binary) << BackupText(st);

  std::string tool = std::string(ZOLT_EXPORT_BINARY) + " --dir " + dir.string() + " ";
  std::string want;
  for (const char* kind : {"gpx", "kml"}) {
    ASSERT_TRUE(ExportText(st, kind, want));
    std::string got = Output(tool + kind);
    // The times carry the year and month of the day the tool runs: only
    // the points and names are compared.
    auto strip = [](std::string s) {
      for (std::size_t at; (at = s.find("<time>")) != std::string::npos;) s.erase(at, s.find("</time>", at) + 7 - at);
      for (std::size_t at; (at = s.find("<when>")) != std::string::npos;) s.erase(at, s.find("</when>", at) + 7 - at);
      return s;
    };
    EXPECT_EQ(strip(got), strip(want)) << kind;
  }
  std::string csv = Output(tool + "csv:positions");
  EXPECT_NE(csv.find("1,W3ANN,38.978333,-76.492167,/-,Annapolis ARC"), std::string::npos) << csv;
  EXPECT_NE(csv.find("2,W3XYZ-9,39.011833,-76.528167,/>,mobile"), std::string::npos) << csv;
  EXPECT_NE(Output(tool + "nosuch 2>&1").find("usage:"), std::string::npos);
  std::filesystem::remove_all(dir);
}
