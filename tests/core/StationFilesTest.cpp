// The track history and the beacon log: what goes to disk, when, and what
// the memory and the ALL list keep afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "../FileText.h"
#include "core/Facade.h"
#include "core/StationFiles.h"
#include "core/Tables.h"
#include "platform/Headless.h"

namespace zolt {
namespace {

using test::ReadAll;

namespace fs = std::filesystem;

struct StationFilesTest : testing::Test {
  HeadlessPlatform hp;
  Station st{hp};
  fs::path dir;
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "zolt-logs-XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    dir = tmpl;
    fs::create_directory(dir / "HSTS");
    fs::create_directory(dir / "LOGS");
    hp.files.SetRoot(dir.string());
    hp.SetClock(1, 31, 2025, 23, 59, 0);
    UpdateDtg(st);
  }
  void TearDown() override { fs::remove_all(dir); }
  int Files(const char* folder) {
    int n = 0;
    for (const auto& e : fs::directory_iterator(dir / folder)) n += e.is_regular_file();
    return n;
  }
};

TEST(QualifyPath, DriveRootAndDotNamesStandAsTheyAre) {
  struct Case { const char* name; const char* path; };
  const Case cases[] = {{"X.BK", "BAKS\\X.BK"}, {"C:X.BK", "C:X.BK"}, {"\\X.BK", "\\X.BK"},
                        {".\\X.BK", ".\\X.BK"}, {"SUB\\X.BK", "BAKS\\SUB\\X.BK"}, {"A", "BAKS\\A"}};
  for (const Case& c : cases) EXPECT_EQ(QualifyPath(c.name, "BAKS"), c.path) << c.name;
}

TEST(AppendRowLine, DropsTheTrailingBlanksOnly) {
  const std::string pad(120, ' ');
  struct Case { std::string row, line; };
  const Case cases[] = {{"", "\r\n"},
                        {pad, "\r\n"},
                        {"   ", "\r\n"},
                        {"W1" + pad, "W1\r\n"},
                        {"A  B" + pad.substr(0, 13), "A  B\r\n"},
                        {"0123456789ABCDE" + pad.substr(0, 9), "0123456789ABCDE\r\n"},
                        {"x" + pad.substr(0, 6) + "y" + pad.substr(0, 9), "x      y\r\n"},
                        {"tab\t" + pad.substr(0, 3), "tab\t\r\n"},
                        {"       z", "       z\r\n"}};
  for (const Case& c : cases) {
    std::string out = "before\r\n";
    AppendRowLine(out, c.row);
    EXPECT_EQ(out, "before\r\n" + c.line) << '"' << c.row << '"';
  }
}

TEST_F(StationFilesTest, TrackHistoryWritesTheMemoryAndStartsAgainFromThePositions) {
  st.positCount = 2;
  st.PositList[1] = "W3ABC     312359 !******/3830.00N/07615.00W-";
  st.PositList[2] = "K3XY      312359 !******/3831.00N/07616.00W>";
  st.map.trackCount = 3;
  st.map.TrackMemory[1] = "W3ABC     312358 !******/3829.00N/07615.00W-   ";
  st.map.TrackMemory[2] = "";
  st.map.TrackMemory[3] = "K3XY      312359 !******/3831.00N/07616.00W>";
  SaveTrackHistory(st);
  EXPECT_EQ(ReadAll(dir / "HSTS" / "TK312359.HST"),
            "W3ABC     312358 !******/3829.00N/07615.00W-\r\n\r\nK3XY      312359 !******/3831.00N/07616.00W>\r\n");
  EXPECT_EQ(st.map.trackCount, 2);
  EXPECT_EQ(st.map.TrackMemory[1], st.PositList[1]);
  EXPECT_EQ(st.map.TrackMemory[3].Trimmed(), "");
  EXPECT_EQ(hp.Tones().size(), 1u);

  // A second write in the same minute adds to the first; with logging off
  // the memory is refilled and nothing written.
  const std::string first = ReadAll(dir / "HSTS" / "TK312359.HST");
  st.map.trackCount = 1;
  SaveTrackHistory(st);
  EXPECT_EQ(ReadAll(dir / "HSTS" / "TK312359.HST"), first + st.PositList[1].Trimmed() + "\r\n");
  st.logEnabled = false;
  st.map.trackCount = 1;
  hp.Advance(60);
  UpdateDtg(st);
  SaveTrackHistory(st);
  EXPECT_EQ(Files("HSTS"), 1);
  EXPECT_EQ(st.map.trackCount, 2);
  // A backup save forces it, once.
  st.ui.forceLogSave = true;
  SaveTrackHistory(st);
  EXPECT_TRUE(fs::exists(dir / "HSTS" / "TK010000.HST"));
  EXPECT_FALSE(st.ui.forceLogSave);
}

TEST_F(StationFilesTest, BeaconLogWritesTheAllListAndKeepsTheNewestTen) {
  st.rx.modern = false;  // each flush writes the whole list, the ten kept rows again
  for (int i = 1; i <= 48; ++i) {
    AdvanceAllList(st);
    st.AllList[static_cast<std::size_t>(st.allIndex)] = "W" + std::to_string(i) + "   312359 beacon " + std::to_string(i);
  }
  AdvanceAllList(st);
  std::string log = ReadAll(dir / "LOGS" / "BL312359.LOG");
  EXPECT_EQ(log.substr(0, 24), "W1   312359 beacon 1\r\nW2");
  EXPECT_EQ(log.substr(log.size() - 26), "W48   312359 beacon 48\r\n\r\n");  // row 49 is the one about to be written
  EXPECT_EQ(st.allIndex, 10);
  EXPECT_EQ(st.AllList[1].Trimmed(), "W40   312359 beacon 40");
  // A short list is written whole and kept whole; in the same minute it
  // goes behind what the first write left.
  st.allIndex = 3;
  FlushBeaconLog(st);
  EXPECT_EQ(st.allIndex, 3);
  EXPECT_EQ(Files("LOGS"), 1);
  EXPECT_EQ(ReadAll(dir / "LOGS" / "BL312359.LOG"), log + "W40   312359 beacon 40\r\nW41   312359 beacon 41\r\nW42   312359 beacon 42\r\n");
  // The next minute starts a file of its own.
  hp.Advance(60);
  UpdateDtg(st);
  FlushBeaconLog(st);
  EXPECT_EQ(ReadAll(dir / "LOGS" / "BL010000.LOG"), "W40   312359 beacon 40\r\nW41   312359 beacon 41\r\nW42   312359 beacon 42\r\n");
}

// A channel that fills the ALL list many times a minute loses none of its
// beacons to the minute's file being written again.
TEST_F(StationFilesTest, EveryBeaconOfABusyMinuteIsInItsLog) {
  for (int i = 1; i <= 200; ++i) {
    AdvanceAllList(st);
    st.AllList[static_cast<std::size_t>(st.allIndex)] = "W" + std::to_string(i) + "   312359 beacon " + std::to_string(i);
  }
  std::string log = ReadAll(dir / "LOGS" / "BL312359.LOG");
  for (int i = 1; i <= 150; ++i) {  // the last 39 or fewer are still in the list
    EXPECT_NE(log.find("W" + std::to_string(i) + "   312359 beacon " + std::to_string(i) + "\r\n"), std::string::npos) << i;
  }
}

// With today's formats read the log holds each row once: it is the log of
// the older form with the rows it writes a second time left out, over
// minutes, a log that could not be written, logging off and on, a backup's
// forced save and a short list.
TEST_F(StationFilesTest, WithTodaysFormatsTheLogHoldsEachRowOnce) {
  auto run = [&](bool modern) {
    fs::remove_all(dir / "LOGS");
    fs::create_directory(dir / "LOGS");
    hp.SetClock(1, 31, 2025, 23, 59, 0);
    Station s(hp);
    s.rx.modern = modern;
    UpdateDtg(s);
    int n = 0;
    auto beacons = [&](int count) {
      for (int i = 0; i < count; ++i) {
        AdvanceAllList(s);
        ++n;
        s.AllList[static_cast<std::size_t>(s.allIndex)] = "W" + std::to_string(n) + "   beacon " + std::to_string(n);
      }
    };
    beacons(130);
    hp.Advance(60);  // the next minute's file
    UpdateDtg(s);
    beacons(45);
    s.io().files.SetWriteLimit(10);  // a full disk: the list stays full, its oldest rows give way
    beacons(50);
    s.io().files.SetWriteLimit(-1);
    beacons(30);
    s.logEnabled = false;
    beacons(60);
    s.logEnabled = true;
    beacons(25);
    s.ui.forceLogSave = true;  // a backup's save, twice with nothing new between
    FlushBeaconLog(s);
    s.ui.forceLogSave = true;
    FlushBeaconLog(s);
    beacons(3);
    s.ui.forceLogSave = true;
    FlushBeaconLog(s);
    ReleaseMinuteFiles(s);
    std::vector<std::string> lines;
    for (const char* name : {"BL312359.LOG", "BL010000.LOG"}) {
      std::istringstream in(ReadAll(dir / "LOGS" / name));
      for (std::string line; std::getline(in, line);) lines.push_back(line);
    }
    return lines;
  };
  const std::vector<std::string> older = run(false), today = run(true);
  std::vector<std::string> once;
  std::set<std::string> seen;
  for (const std::string& line : older)
    if (line == "\r" || seen.insert(line).second) once.push_back(line);
  EXPECT_LT(once.size(), older.size());  // the older form does write rows twice
  EXPECT_EQ(today, once);
  // Not a row the older form logs is missing.
  for (int i : {1, 49, 130, 131, 175, 226, 255, 256, 315, 340, 343}) {
    std::string row = "W" + std::to_string(i) + "   beacon " + std::to_string(i) + "\r";
    EXPECT_EQ(std::count(older.begin(), older.end(), row) > 0, std::count(today.begin(), today.end(), row) == 1) << row;
  }
}

TEST_F(StationFilesTest, AFailedAdditionToTheMinutesLogLeavesItAsItWas) {
  auto beacons = [&](int from, int to) {
    for (int i = from; i <= to; ++i) {
      AdvanceAllList(st);
      st.AllList[static_cast<std::size_t>(st.allIndex)] = "W" + std::to_string(i) + "   312359 beacon";
    }
  };
  beacons(1, 60);  // one flush: the minute's log is written
  std::string before = ReadAll(dir / "LOGS" / "BL312359.LOG");
  ASSERT_FALSE(before.empty());
  st.io().files.SetWriteLimit(100);  // the disk fills during the next addition
  beacons(61, 100);
  EXPECT_EQ(ReadAll(dir / "LOGS" / "BL312359.LOG"), before);
  st.io().files.SetWriteLimit(-1);
  beacons(101, 140);
  std::string after = ReadAll(dir / "LOGS" / "BL312359.LOG");
  EXPECT_EQ(after.substr(0, before.size()), before);  // added to, never cut
  EXPECT_NE(after.find("W101   312359 beacon\r\n"), std::string::npos);
}

// Between the writes of a minute the log stays open, and only while logging
// is on; a log removed meanwhile is started again with the next rows.
TEST_F(StationFilesTest, TheMinutesLogIsHeldOpenOnlyWhileLogging) {
  auto descriptors = [] { return std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator()); };
  auto beacons = [&](int from, int to) {
    for (int i = from; i <= to; ++i) {
      AdvanceAllList(st);
      st.AllList[static_cast<std::size_t>(st.allIndex)] = "W" + std::to_string(i) + "   312359 beacon";
    }
  };
  const auto idle = descriptors();
  const fs::path log = dir / "LOGS" / "BL312359.LOG";
  beacons(1, 100);  // a whole write and an addition
  EXPECT_EQ(descriptors(), idle + 1);
  fs::remove(log);
  beacons(101, 140);
  std::string again = ReadAll(log);
  EXPECT_EQ(again.find("W60   312359"), std::string::npos);  // written before the removal
  EXPECT_NE(again.find("W101   312359 beacon\r\n"), std::string::npos);
  EXPECT_EQ(st.lastError, 0);

  st.logEnabled = false;
  ReleaseMinuteFiles(st);
  EXPECT_EQ(descriptors(), idle);
  st.ui.forceLogSave = true;  // a backup save writes the log all the same
  FlushBeaconLog(st);
  EXPECT_GT(ReadAll(log).size(), again.size());
  EXPECT_EQ(descriptors(), idle);
}

// Tables the stations setting made larger refill the memory with their
// newest rows, as many as a table of the specified size holds: the memory
// keeps room for the reports to come rather than being full again at once
// (which wrote 199 rows for every position heard).
TEST_F(StationFilesTest, TrackHistoryOfLargeTablesLeavesTheMemoryRoom) {
  SizeStationTables(st, 1000);
  st.positCount = 500;
  for (int i = 1; i <= 500; ++i)
    st.PositList[static_cast<std::size_t>(i)] = "W" + std::to_string(i) + "       312359 !******/3830.00N/07615.00W-";
  st.map.trackCount = 198;
  SaveTrackHistory(st);
  EXPECT_EQ(st.map.trackCount, MAX_POSITS - 1);
  EXPECT_EQ(st.map.TrackMemory[1], st.PositList[500 - MAX_POSITS + 2]);
  EXPECT_EQ(st.map.TrackMemory[MAX_POSITS - 1], st.PositList[500]);
  EXPECT_EQ(st.map.TrackMemory[MAX_POSITS].Trimmed(), "");
}

TEST_F(StationFilesTest, MissingFoldersKeepTheMemoryAndTheList) {
  fs::remove_all(dir / "HSTS");
  fs::remove_all(dir / "LOGS");
  st.map.trackCount = 198;
  SaveTrackHistory(st);
  EXPECT_EQ(st.map.trackCount, 198);
  EXPECT_EQ(st.lastError, 76);
  for (int i = 1; i <= 60; ++i) {
    AdvanceAllList(st);
    st.AllList[static_cast<std::size_t>(st.allIndex)] = "ROW" + std::to_string(i);
  }
  // The list stays full, never past its last row, the newest rows kept.
  EXPECT_EQ(st.allIndex, 49);
  EXPECT_EQ(st.AllList[49].Trimmed(), "ROW60");
  EXPECT_EQ(st.AllList[1].Trimmed(), "ROW12");
}

}  // namespace
}  // namespace zolt
