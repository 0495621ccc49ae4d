/*
 * Checks how map files and the map list are turned into slots and list entries, and what the
 * report says about oversized or broken input. The first half hands text straight to ParseMapFile
 * and ParseMapList and needs no files. The second half writes files to a temporary directory and
 * goes through ReadMapList, EnsureMapLoaded and SelectMap; the list is read first, because maps
 * are then loaded by their number in it. Records, labels and list entries count from 1, slots from
 * 0.
 */
#include "map/MapFiles.h"

#include <filesystem>
#include <fstream>

#include "MapFixture.h"

using namespace zolt;
using namespace zolt::maptest;

namespace {

using MapFilesTest = MapFixture;

const std::string HEAD = "40\n80\n100\n0\n0\n0\n0\nhead\n";

// x starts at 1 because an x of 0 marks a pen record. With the pen in front, the text holds n + 1
// records, eight points to a line.
std::string Points(int n) {
  std::string s = "0 0 11\n";
  for (int i = 1; i <= n; ++i) s += std::to_string(i) + " " + std::to_string(i % 50) + (i % 8 ? " " : "\n");
  return s + "\n";
}

std::string Labels(int n) {
  std::string s = "0 -1 0\n";
  for (int i = 1; i <= n; ++i) s += "Town" + std::to_string(i) + ", 39.5, 79.5, 64\n";
  return s;
}

}  // namespace

// Three pens and four points make the 7 records, the closing pen included. Had the 7 7 behind the
// second pen been read as a point, there would be 8. Quotes let a label name contain a comma.
TEST_F(MapFilesTest, VectorsRunToThePenThatStartsTheLabels) {
  MapSlot slot;
  std::string text = HEAD + "0 0 11\n10 20 30 40\n50\n60\n0 0 6 rest of the line is ignored 7 7\n70 80\n0 -1 0\n"
                            "\"Kent, Isle\", 39, 76.2, 32\nAVERYLONGTOWNNAME, 39.1, 76.1, 16\n";
  MapReadReport r = ParseMapFile(SplitLines(text), 1, slot);
  EXPECT_TRUE(r.clean()) << MapReadNoticeText("x", r);
  EXPECT_FLOAT_EQ(slot.originLat, 40);
  EXPECT_FLOAT_EQ(slot.unitsPerDegree, 100);
  ASSERT_EQ(slot.pointCount, 7);
  EXPECT_EQ(slot.xs[0], 0);
  EXPECT_EQ(slot.ys[1], 11);  // a pen record holds its colour code
  EXPECT_EQ(slot.xs[4], 50);  // line breaks inside the points carry no meaning
  EXPECT_EQ(slot.ys[4], 60);
  EXPECT_EQ(slot.ys[5], 6);
  EXPECT_EQ(slot.xs[6], 70);
  EXPECT_EQ(slot.xs[7], 0);
  ASSERT_EQ(slot.labelCount, 2);
  EXPECT_EQ(slot.labelName[1], "Kent, Isle");
  EXPECT_EQ(slot.labelName[2], "AVERYLONGTOW");  // kept to 12 characters
  EXPECT_FLOAT_EQ(slot.labelMaxRange[1], 32);
}

TEST_F(MapFilesTest, TwoHundredLinesStoreHalvedYValues) {
  MapSlot slot;
  ParseMapFile(SplitLines(HEAD + "0 0 11\n10 21 30 40\n"), 0.5f, slot);
  EXPECT_EQ(slot.ys[2], 10);  // 10.5 rounds to even
  EXPECT_EQ(slot.ys[3], 20);
  EXPECT_EQ(slot.ys[1], 11);  // colour codes are not scaled
}

// Records past the limit are still read, only not stored: 1600 points make 1602 records, 102 are
// dropped, and the closing pen among them still leads on to the 10 labels.
TEST_F(MapFilesTest, OversizedMapsKeepWhatFitsAndSayWhatWasDropped) {
  struct Case { int points, labels, keptPoints, droppedPoints, keptLabels, droppedLabels; const char* notice; };
  const Case cases[] = {
      {1498, 99, 1500, 0, 99, 0, ""},  // a pen, 1498 points and the pen of the labels
      {1600, 10, 1500, 102, 10, 0, " MAPS\\BIG.MAP: 102 vectors past 1500 dropped. Kept 1500 vectors, 10 labels"},
      {20, 130, 22, 0, 99, 31, " MAPS\\BIG.MAP: 31 labels past 99 dropped. Kept 22 vectors, 99 labels"},
  };
  for (const Case& c : cases) {
    MapSlot slot;
    MapReadReport r = ParseMapFile(SplitLines(HEAD + Points(c.points) + Labels(c.labels)), 1, slot);
    EXPECT_EQ(slot.pointCount, c.keptPoints) << c.points;
    EXPECT_EQ(r.droppedRecords, c.droppedPoints) << c.points;
    EXPECT_EQ(slot.labelCount, c.keptLabels) << c.labels;
    EXPECT_EQ(r.droppedLabels, c.droppedLabels) << c.labels;
    EXPECT_EQ(MapReadNoticeText("MAPS\\BIG.MAP", r), c.notice);
  }
}

// Reading stops at the first bad item and keeps the complete records before it, so the good label
// Later is not reached. A bad number among vectors or labels gives its line; one in the head sets
// badHeader and leaves the line at 0. A readable head with no vectors after it is only truncated.
TEST_F(MapFilesTest, BrokenFilesAreReadUpToTheBreak) {
  struct Case { std::string text; int points, labels, badLine; bool truncated, badHeader; };
  const Case cases[] = {
      {HEAD + "0 0 11\n10 20 3x 40\n50 60\n", 2, 0, 10, false, false},         // no number
      {HEAD + "0 0 11\n10 20 30\n", 2, 0, 0, true, false},                    // ends inside a record
      {HEAD + "0 0 11\n10 20\n0 -1 0\nTown, 39, 76\n", 3, 0, 0, true, false},  // label cut short
      {HEAD + "0 0 11\n10 20\n0 -1 0\nTown, 39, north, 8\nLater, 1, 1, 1\n", 3, 0, 12, false, false},
      {HEAD + "0 0 11\n99999 20\n", 1, 0, 10, false, false},                  // beyond 16 bits
      {HEAD + "0 0 11\n10 1e9\n", 1, 0, 10, false, false},
      {"40\n80\n", 0, 0, 0, true, true},                                      // head cut short
      {"40\n80\n0\n0\n0\n0\n0\n\n0 0 11\n1 1\n", 0, 0, 0, false, true},        // no scale
      {"40\nWEST\n100\n0\n0\n0\n0\n\n0 0 11\n1 1\n", 0, 0, 0, false, true},
      {"40\n80\n100\n0\n", 0, 0, 0, true, false},                             // no vectors at all
      {"", 0, 0, 0, true, true},
  };
  for (const Case& c : cases) {
    MapSlot slot;
    MapReadReport r = ParseMapFile(SplitLines(c.text), 1, slot);
    EXPECT_EQ(slot.pointCount, c.points) << c.text;
    EXPECT_EQ(slot.labelCount, c.labels) << c.text;
    EXPECT_EQ(r.badNumberLine, c.badLine) << c.text;
    EXPECT_EQ(r.truncated, c.truncated) << c.text;
    EXPECT_EQ(r.badHeader, c.badHeader) << c.text;
    EXPECT_FALSE(r.clean());
    EXPECT_FALSE(MapReadNoticeText("MAPS\\X.MAP", r).empty());
  }
}

// Five head lines and 150 entries put the starred line at 156 and BAD.MAP at 157. A bad line
// counts as skipped even when the list is already full; a starred one is not counted at all.
TEST_F(MapFilesTest, ListKeeps140EntriesAndReportsTheRest) {
  std::string text = "10\n20\n4096\n0\n* BEGIN *\n";
  for (int i = 1; i <= 150; ++i) text += "M" + std::to_string(i) + ".MAP, 1, 2, 3\n";
  text += "*STAR.MAP, 1, 2, 3\nBAD.MAP, 1, x, 3\n";
  MapReadReport r = ParseMapList(SplitLines(text), st.map, st.mapView);
  EXPECT_EQ(st.map.mapCount, 140);
  EXPECT_EQ(st.map.MapList[140].name, "M140.MAP");
  EXPECT_EQ(r.droppedEntries, 10);
  EXPECT_EQ(r.skippedEntries, 1);
  EXPECT_EQ(r.badNumberLine, 157);
  EXPECT_EQ(MapReadNoticeText("MAPLIST.zol", r),
            " MAPLIST.zol: 10 maps past 140 dropped; 1 bad lines skipped from line 157.");
  EXPECT_FLOAT_EQ(st.mapView.range, 4096);
}

TEST_F(MapFilesTest, StarredEntriesDoNotCountTowardsTheLimit) {
  std::string text = "10\n20\n100.5\n0\n* BEGIN *\n";
  for (int i = 1; i <= 140; ++i) text += "*OFF" + std::to_string(i) + ", 1, 2, 3\nM" + std::to_string(i) + ", 1, 2, 3\n";
  MapReadReport r = ParseMapList(SplitLines(text), st.map, st.mapView);
  EXPECT_TRUE(r.clean());
  EXPECT_EQ(st.map.mapCount, 140);
  // The view takes the power of two at or below the number in the list, here 64, while listRange
  // keeps the number itself.
  EXPECT_FLOAT_EQ(st.mapView.range, 64);
  EXPECT_FLOAT_EQ(st.mapView.listRange, 100.5f);
}

TEST_F(MapFilesTest, BrokenListsStillGiveAView) {
  struct Case { std::string text; int maps; bool truncated, badHeader; float range; };
  // A negative range falls back to 8192 but the entries are still read. Blanks after the begin
  // mark are allowed, and an entry short of a number is passed over without counting as
  // truncation.
  const Case cases[] = {
      {"10\n20\n64\n0\nM.MAP, 1, 2, 3\n", 0, true, false, 64},  // no "* BEGIN *"
      {"10\n20\n-4\n0\n* BEGIN *\nM.MAP, 1, 2, 3\n", 1, false, true, 8192},
      {"10\n", 0, true, true, 8192},
      {"10\n20\n64\n0\n* BEGIN *  \nM.MAP, 1, 2\n", 0, false, false, 64},
  };
  for (const Case& c : cases) {
    // The cases share one state, so mapCount has to start from zero each time: the third case
    // expects 0 after the second left 1.
    MapReadReport r = ParseMapList(SplitLines(c.text), st.map, st.mapView);
    EXPECT_EQ(st.map.mapCount, c.maps) << c.text;
    EXPECT_EQ(r.truncated, c.truncated) << c.text;
    EXPECT_EQ(r.badHeader, c.badHeader) << c.text;
    EXPECT_FLOAT_EQ(st.mapView.range, c.range) << c.text;
  }
}

TEST_F(MapFilesTest, MapNamesAreLookedUpInMapsUnlessTheyNameAPlace) {
  EXPECT_EQ(MapFilePath("USA.MAP"), "MAPS\\USA.MAP");
  EXPECT_EQ(MapFilePath("C:USA.MAP"), "C:USA.MAP");
  EXPECT_EQ(MapFilePath("\\OTHER\\USA.MAP"), "\\OTHER\\USA.MAP");
  EXPECT_EQ(MapFilePath(".\\USA.MAP"), ".\\USA.MAP");
}

// --- Through the file layer: skipped while it cannot open files yet.

namespace {

// Gives each test a directory of its own, named after process and test so that parallel runs do
// not share files. The probe file shows whether the file layer can open anything; if not, the skip
// in SetUp keeps the test body from running.
struct MapDiskTest : MapFixture {
  std::filesystem::path dir;
  void SetUp() override {
    MapFixture::SetUp();
    dir = std::filesystem::temp_directory_path() /
          ("zolt-map-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "MAPS");
    st.io().files.SetRoot(dir.string());
    Write("PROBE.TXT", "x\n");
    if (!st.io().files.Exists("PROBE.TXT")) GTEST_SKIP() << "the file layer cannot open files yet";
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  void Write(const std::string& name, const std::string& text) {
    // Binary mode keeps the line ends exactly as written here, CR LF, on every platform.
    std::ofstream out(dir / name, std::ios::binary);
    for (char c : text) {
      if (c == '\n') out << '\r';
      out << c;
    }
  }
};

}  // namespace

// Slots 0 to 3 take M1 to M4, then M5 replaces M1 in slot 0. M1, M2 and M3 go into slots 1, 2 and
// 3 in turn. After that the counts 3, 5, 1 and 2 decide, and slot 2 goes to M4.
TEST_F(MapDiskTest, FiveMapsInTurnEvictTheLeastUsedSlot) {
  std::string list = "39\n77\n64\n0\n* BEGIN *\n";
  for (int i = 1; i <= 5; ++i) {
    list += "M" + std::to_string(i) + ".MAP, 39, 77, " + std::to_string(10000 / i) + "\n";
    Write("MAPS/M" + std::to_string(i) + ".MAP", std::string(FIXTURE_MAP));
  }
  Write("MAPLIST.zol", list);
  ReadMapList(st);
  ASSERT_EQ(st.map.mapCount, 5);
  for (int i = 1; i <= 5; ++i) EnsureMapLoaded(st, i);
  EXPECT_EQ(st.map.slots[0].loadedName, "M5.MAP");
  EXPECT_EQ(st.map.slots[1].loadedName, "M2.MAP");
  EXPECT_EQ(st.map.currentSlot, 0);
  for (const MapSlot& s : st.map.slots) EXPECT_FLOAT_EQ(s.useCount, 1);
  EXPECT_EQ(RowText(25).substr(0, 40), "   ******   LOADING  NEW  MAP  (M5.MAP) ");
  // After an eviction the loads go on from the slot after it ...
  EnsureMapLoaded(st, 1);
  EXPECT_EQ(st.map.slots[1].loadedName, "M1.MAP");
  EnsureMapLoaded(st, 2);
  EnsureMapLoaded(st, 3);
  EXPECT_EQ(st.map.slots[3].loadedName, "M3.MAP");
  // ... until the last slot is passed: then the least drawn one goes.
  st.map.slots[0].useCount = 3;
  st.map.slots[1].useCount = 5;
  st.map.slots[2].useCount = 1;
  st.map.slots[3].useCount = 2;
  EnsureMapLoaded(st, 4);
  EXPECT_EQ(st.map.slots[2].loadedName, "M4.MAP");
  EXPECT_EQ(st.map.currentSlot, 2);
  EnsureMapLoaded(st, 5);  // still held: no load
  EXPECT_EQ(st.map.currentSlot, 0);
}

// The failed load falls back to slot 0, which holds the first map, and uses up no slot: nextSlot
// remains at 1.
TEST_F(MapDiskTest, AMissingMapFileLeavesSlotZeroOnScreen) {
  Write("MAPLIST.zol", "39\n77\n64\n0\n* BEGIN *\nWORLD.MAP, 0, 0, 10800\nGONE.MAP, 39, 77, 600\n");
  Write("MAPS/WORLD.MAP", FIXTURE_MAP);
  ReadMapList(st);
  EnsureMapLoaded(st, 1);
  EnsureMapLoaded(st, 2);
  EXPECT_EQ(st.map.currentSlot, 0);
  EXPECT_TRUE(st.map.anyMapLoaded);
  EXPECT_EQ(st.map.nextSlot, 1);
}

TEST_F(MapDiskTest, ABrokenMapIsDrawnAsFarAsItGoesAndNamed) {
  Write("MAPLIST.zol", "39\n77\n64\n0\n* BEGIN *\nBAD.MAP, 39, 77, 600\n");
  Write("MAPS/BAD.MAP", HEAD + "0 0 11\n100 100 200 100 3x0 4\n");
  ReadMapList(st);
  SelectMap(st);
  EXPECT_EQ(st.map.slots[0].pointCount, 3);
  EXPECT_EQ(TrimRight(RowText(25)), " MAPS\\BAD.MAP: no number in line 10. Kept 3 vectors, 0 labels");
  // This is the top left corner of row 25. The notice starts with a blank there, so the colour is
  // not that of a letter.
  EXPECT_EQ(Pixel(0, 24 * 14), 12);
}

TEST_F(MapDiskTest, WithoutAMapListTheProgramEnds) {
  EXPECT_THROW(ReadMapList(st), ProgramEnd);
  EXPECT_EQ(TrimRight(RowText(1)), "Can't run without MAPLIST.zol file!");
}

// 138 entries still fit into the 140 the list holds but are enough for the warning, which holds
// the program for more than 4 seconds.
TEST_F(MapDiskTest, ANearlyFullListWarnsAndWaits) {
  std::string list = "39\n77\n64\n0\n* BEGIN *\n";
  for (int i = 1; i <= 138; ++i) list += "M" + std::to_string(i) + ".MAP, 39, 77, 60\n";
  Write("MAPLIST.zol", list);
  float before = SecondsSinceMidnight(st);
  ReadMapList(st);
  EXPECT_EQ(RowText(12).substr(24, 33), "Too many MAPS in MAPLIST.map file");
  EXPECT_GT(SecondsSinceMidnight(st) - before, 4);
}

// No list is written to the test directory, so the fallback root supplies it and the maps.
// Comparing loadedName catches a map that was not found, since a failed load leaves another one
// current; an empty readNotice means nothing was dropped or broken.
TEST_F(MapDiskTest, EveryBundledMapReadsWithinTheLimits) {
  st.io().files.SetFallbackRoot(ZOLT_DATA_DIR);
  std::filesystem::remove(dir / "PROBE.TXT");
  ReadMapList(st);
  ASSERT_GT(st.map.mapCount, 50);
  for (int i = 1; i <= st.map.mapCount; ++i) {
    EnsureMapLoaded(st, i);
    const MapSlot& slot = st.map.slots[static_cast<std::size_t>(st.map.currentSlot)];
    EXPECT_EQ(slot.loadedName, st.map.MapList[static_cast<std::size_t>(i)].name);
    EXPECT_EQ(st.map.readNotice, "") << st.map.MapList[static_cast<std::size_t>(i)].name;
    EXPECT_GT(slot.pointCount, 10) << slot.loadedName;
    EXPECT_GT(slot.labelCount, 0) << slot.loadedName;
  }
}
