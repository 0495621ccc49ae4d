// The station's own maps: the map maker started about the own position with
// its arguments passed as they are, its list taken without moving the view,
// and what went wrong said on the status line.
#include "map/LocalMaps.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "MapFixture.h"
#include "core/TextRows.h"
#include "platform/BackgroundJob.h"

using namespace zolt;
using zolt::maptest::MapFixture;

namespace {

// Gives each test a station whose data root is a scratch directory holding the fixture list, a
// MAPS directory and one map. The process id and the test name are both in the directory's name,
// so tests running at the same time don't overwrite each other's files.
struct LocalMapsTest : MapFixture {
  std::filesystem::path dir;
  void SetUp() override {
    MapFixture::SetUp();
    dir = std::filesystem::temp_directory_path() /
          ("zolt-local-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Leftovers of an earlier run with the same process id would otherwise mix with the files
    // written below.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "MAPS");
    st.io().files.SetRoot(dir.string());
    Write("MAPLIST.zol", maptest::FIXTURE_LIST);
    Write("MAPS/MD.MAP", maptest::FIXTURE_MAP);
    LoadList();
    PutMap("MD.MAP");
    st.rx.modern = true;
    st.CurrentScreen = ScreenId::Map;
    // Jobs started here end up as argument lists in hp.jobs, so this path is only compared as
    // text.
    hp.mapMaker = "/opt/zolt/bin/makemaps";
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  void Write(const std::string& name, const std::string& text) {
    std::ofstream out(dir / name, std::ios::binary);
    out << text;
  }
};

TEST_F(LocalMapsTest, StartsTheMapMakerAboutTheOwnPositionWithItsArgumentsAsTheyAre) {
  st.PositList[0] = "N0CALL    151200 @151200/3858.50N/07629.50W-Own station";
  BuildLocalMaps(st);
  ASSERT_EQ(hp.jobs.size(), 1u);
  // The position report holds degrees and minutes, the map maker gets decimal degrees: 3858.50N is
  // 38 + 58.50/60 = 38.9750, and 07629.50W is 76 + 29.50/60 = 76.4917. West stays positive.
  std::vector<std::string> expected = {"/opt/zolt/bin/makemaps", "--around", "38.9750", "76.4917", dir.string(),
                                       "--prefix", "LOC", "--base", (dir / "MAPLIST.zol").string()};
  EXPECT_EQ(hp.jobs[0], expected);
  EXPECT_TRUE(st.map.localMapsBuilding);
  EXPECT_NE(RowText(25).find("Making maps of 8 to 1024 miles"), std::string::npos) << RowText(25);
  // A second request while the first runs starts nothing.
  hp.jobStatus = 0;
  // No LocalMapsStep has come in between, so the station still counts the first run as under way.
  BuildLocalMaps(st);
  EXPECT_EQ(hp.jobs.size(), 1u);
  EXPECT_NE(RowText(25).find("still being made"), std::string::npos) << RowText(25);
}

TEST_F(LocalMapsTest, SaysWhatIsMissingInsteadOfStarting) {
  struct Case {
    const char* tool;
    const char* ownRow;
    const char* says;
  };
  // Each row lacks one thing only: the first has a position but no tool, the second a tool but a
  // position of zero, which counts as not placed.
  const Case cases[] = {
      {"", "N0CALL    151200 @151200/3858.50N/07629.50W-Own", "need the map maker and GMT"},
      {"/x/makemaps", "N0CALL    151200 @151200/0000.00N/00000.00W/NewUser", "Place your own station first"},
  };
  for (const Case& c : cases) {
    hp.mapMaker = c.tool;
    st.PositList[0] = c.ownRow;
    BuildLocalMaps(st);
    EXPECT_TRUE(hp.jobs.empty()) << c.says;
    EXPECT_FALSE(st.map.localMapsBuilding);
    EXPECT_NE(RowText(25).find(c.says), std::string::npos) << RowText(25);
  }
}

TEST_F(LocalMapsTest, TakesTheNewListWithoutMovingTheView) {
  // The new list opens with 10, 20 and 4096 as its own start view. Centre and range must still be
  // 38.5 and 64 afterwards, which shows that those lines were not applied. The finer map is chosen
  // because the view's 64 fits inside its 80 and it stands after MD.MAP.
  View(38.5f, 76.5f, 64);
  ASSERT_EQ(st.map.mapCount, 3);
  BuildLocalMaps(st);
  ASSERT_TRUE(st.map.localMapsBuilding);
  // The map maker's list: the old entries and a finer one of its own.
  Write("MAPLIST.zol", std::string("10\n20\n4096\n0\n* BEGIN *\nWORLD.MAP, 0, 0, 10800\nUSA.MAP, 39, 97, 1800\n") +
                           "MD.MAP, 38.5, 76.5, 120\nLOC0064.MAP, 38.5, 76.5, 80\n");
  Write("MAPS/LOC0064.MAP", maptest::FIXTURE_MAP);
  // The first step after the job's end takes the list and clears the building flag; the step at
  // the end of this test finds nothing left to do and returns false.
  EXPECT_TRUE(LocalMapsStep(st));
  EXPECT_FALSE(st.map.localMapsBuilding);
  EXPECT_EQ(st.map.mapCount, 4);
  EXPECT_EQ(st.mapView.centreLat, 38.5f);
  EXPECT_EQ(st.mapView.range, 64);
  EXPECT_EQ(st.map.MapList[static_cast<std::size_t>(st.mapView.mapIndex)].name, "LOC0064.MAP");
  EXPECT_NE(RowText(25).find("ready: 4 maps"), std::string::npos) << RowText(25);
  EXPECT_FALSE(LocalMapsStep(st)) << "nothing more to take";
}

TEST_F(LocalMapsTest, AFailedRunShowsTheMapMakersLastWordAndKeepsTheList) {
  BuildLocalMaps(st);
  // The log ends in an empty line and begins with ordinary output, so the message has to come from
  // the last line that holds text.
  Write(MAP_BUILD_LOG, "file lat lon\nmakemaps: missing: GMT is not installed (Debian package gmt)\n\n");
  hp.jobStatus = 3;
  EXPECT_TRUE(LocalMapsStep(st));
  EXPECT_EQ(st.map.mapCount, 3);
  EXPECT_NE(RowText(25).find("Own maps not made: makemaps: missing: GMT is not installed"), std::string::npos)
      << RowText(25);
}

TEST_F(LocalMapsTest, TheFirstRunOffersThemOnlyWhereTheyCanBeMade) {
  struct Case {
    bool modern;
    const char* tool;
    const char* key;
    size_t jobs;
  };
  // A job starts only with modern on, a tool present and Y pressed; each later row changes one of
  // the three.
  const Case cases[] = {
      {true, "/x/makemaps", "Y", 1}, {true, "/x/makemaps", "N", 0}, {false, "/x/makemaps", "Y", 0}, {true, "", "Y", 0},
  };
  for (const Case& c : cases) {
    // A run left over from the case before would make the station refuse a new one, and a count of
    // 0 would then prove nothing.
    hp.jobs.clear();
    hp.JobEnded();
    st.map.localMapsBuilding = false;
    st.rx.modern = c.modern;
    hp.mapMaker = c.tool;
    // The answer is queued before the offer is made, as nobody is there to type it. Where no offer
    // appears the key stays unread, so the loop's end drains the queue before the next case.
    hp.PressKey(c.key);
    OfferLocalMaps(st);
    EXPECT_EQ(hp.jobs.size(), c.jobs) << c.modern << " " << c.tool << " " << c.key;
    while (hp.KeysPending()) hp.PollKey();
  }
}

// The job runs as a program of its own, and no shell sees its arguments:
// a text that a shell would run stays text.
TEST(BackgroundJob, PassesArgumentsWithoutAShell) {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("zolt-job-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  // Holds both forms of command substitution. A shell would create the files ran and ran2, whose
  // absence is checked below.
  std::string trap = "$(touch " + (dir / "ran").string() + "); `touch " + (dir / "ran2").string() + "`";
  BackgroundJob job;
  ASSERT_TRUE(job.Start({"echo", trap, "a b"}, (dir / "log").string()));
  EXPECT_FALSE(job.Start({"echo", "second"}, (dir / "log2").string())) << "one job at a time";
  std::optional<int> status;
  // Polls for at most 500 x 10 ms, about five seconds, so a job that hangs fails the test instead
  // of blocking it.
  for (int i = 0; i < 500 && !status; ++i) {
    status = job.Ended();
    if (!status) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(*status, 0);
  EXPECT_FALSE(job.Ended().has_value()) << "reported once";
  std::ifstream in(dir / "log");
  std::string line;
  std::getline(in, line);
  // The program echo joins its arguments with one blank, so the log's first line is the unchanged
  // text followed by "a b".
  EXPECT_EQ(line, trap + " a b");
  EXPECT_FALSE(std::filesystem::exists(dir / "ran"));
  EXPECT_FALSE(std::filesystem::exists(dir / "ran2"));
  // A program that is not there: no job, and the log says why.
  EXPECT_FALSE(job.Start({"/nonexistent/makemaps"}, (dir / "log3").string()));
  std::ifstream in3(dir / "log3");
  std::getline(in3, line);
  EXPECT_NE(line.find("cannot start /nonexistent/makemaps"), std::string::npos) << line;
  std::filesystem::remove_all(dir);
}

}  // namespace
