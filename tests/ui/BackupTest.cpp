// Backup files: the exact file format, round trips through real files,
// append into partly full tables, the file names, bad files and failing saves.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "../FileText.h"
#include "core/StationFiles.h"
#include "core/TablesDump.h"
#include "ui/Backup.h"
#include "ui/BackupCompanion.h"
#include "ui/HelpScreens.h"
#include "ui/ListScreens.h"
#include "transmit/Bulletins.h"
#include "transmit/Messages.h"
#include "UiTestSupport.h"

namespace zolt::test {
namespace {

namespace fs = std::filesystem;

// A station directory of its own, with the three folders of the saves.
struct StationDir {
  fs::path dir;
  explicit StationDir(bool folders = true) {
    std::string tmpl = (fs::temp_directory_path() / "zolt-backup-XXXXXX").string();
    EXPECT_NE(::mkdtemp(tmpl.data()), nullptr);
    dir = tmpl;
    if (folders)
      for (const char* f : {"BAKS", "HSTS", "LOGS"}) fs::create_directory(dir / f);
  }
  ~StationDir() { fs::remove_all(dir); }
  std::vector<std::string> Names(const char* folder) const {
    std::vector<std::string> out;
    if (!fs::exists(dir / folder)) return out;
    for (const auto& e : fs::directory_iterator(dir / folder)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }
};

struct BackupStation : UiStation {
  // The older rules unless a test asks for today's: they decide which rows
  // of a file too long for the tables are kept.
  explicit BackupStation(const StationDir& d, bool modern = false) {
    hp.files.SetRoot(d.dir.string());
    st.rx.modern = modern;
  }
  // Presses the keys, then types the line and Enter.
  void KeysThenLine(std::initializer_list<const char*> names, const std::string& line) {
    for (const char* n : names) hp.PressKey(*KeyFromName(n));
    Type(line);
    hp.PressKey("\r");
    while (hp.KeysPending()) HandleKey(st);
  }
  int Beeps() const {
    int n = 0;
    for (const ToneRecord& t : hp.Tones()) n += t.frequency == 800 && t.ticks == 4;
    return n;
  }
};

// Everything a backup holds: full lists, an own object being uplinked, a
// received message in the ALL list, and 23 hour columns across a month end.
void FillTables(Station& st) {
  // As full as additions leave the lists: one row short of their size.
  for (int i = 1; i < st.sizes.latest; ++i) {
    std::string call = "W" + std::to_string(i) + "AB";
    AddLatest(st, StationKey(call));
    st.LatestList[static_cast<std::size_t>(st.latestIndex)] =
        FitWidth(call, 9) + " 31" + std::to_string(1000 + i).substr(1) + " Beacon number " + std::to_string(i) +
        std::string(60, 'x') + "end of a 120 column row";
  }
  for (int i = 1; i < st.sizes.posits; ++i) {
    std::string call = "K" + std::to_string(i) + "CD";
    AddPosit(st, StationKey(call));
    st.PositList[static_cast<std::size_t>(st.positIndex)] =
        FitWidth(call, 9) + " 312359 !******/39" + std::to_string(10 + i % 50) + ".00N/076" + std::to_string(10 + i % 40) +
        ".00W>090/045 moving along";
  }
  st.PositList[5].PutAt(18, 1, "+");
  st.allIndex = BACKUP_ALL_ROWS;
  for (int i = 1; i <= st.allIndex; ++i) st.AllList[static_cast<std::size_t>(i)] = "W1AB      010002 all row " + std::to_string(i);
  st.AllList[7] = "W2AB      :N0CALL   :see you at the field{12";
  st.hourSlot = 23;
  for (int k = 1; k <= 23; ++k) {
    st.LatestList[0].heard[static_cast<std::size_t>(k)] = static_cast<int16_t>((k + 12) % 24);  // 13 .. 23, 0 .. 11
    for (int i = 1; i <= st.latestCount; ++i) st.LatestList[static_cast<std::size_t>(i)].heard[static_cast<std::size_t>(k)] = static_cast<int16_t>((k * i) % 97);
  }
  st.mapView.centreLat = 39.25f;
  st.mapView.centreLon = 76.5f;
  st.mapView.range = 32;
}

// The sections of the tables dump a backup carries.
std::string SavedTables(Station& st) {
  std::string d = DumpTables(st);
  std::size_t from = d.find("# PositList"), to = d.find("# InMessages");
  std::string counters = d.substr(0, d.find("# time"));
  counters = counters.substr(0, counters.find("positIndex")) + counters.substr(counters.find("hourSlot"));
  return counters + d.substr(from, to - from);
}

TEST(Backup, FileIsByteForByteTheFormat) {
  StationDir d;
  BackupStation u(d);
  Station& st = u.st;
  u.AddHeard("W3ABC", "141030", "Net at 8   ");
  u.AddHeard("K3XY", "141031", "");
  u.AddPositRow("W3ABC", "141030");
  u.AddPositRow("OBJ1", "141032", "+141032/3831.50N/07616.25W/");
  st.allIndex = 1;
  st.AllList[1] = "W3ABC     141030 Net at 8";
  st.hourSlot = 2;
  for (LatestRow& row : st.LatestList) row.heard[1] = 0;
  st.LatestList[0].heard[1] = 9;
  st.LatestList[1].heard[1] = 3;
  st.LatestList[0].heard[2] = 10;
  st.LatestList[2].heard[2] = 12;
  st.mapView.centreLat = 38.5f;
  st.mapView.centreLon = 76.25f;
  st.mapView.range = 64;
  st.map.trackCount = 1;
  st.map.TrackMemory[1] = st.PositList[1];
  u.KeysThenLine({"ctrl-S"}, "EVENT");
  const std::string expected =
      " 2             2             1             2 \r\n"
      " 38.5  76.25  64 \r\n"
      "W3ABC     141030 Net at 8\r\n"
      "K3XY      141031\r\n"
      "W3ABC     141030 !******/3830.00N/07615.00W-\r\n"
      "OBJ1      141032 +141032/3831.50N/07616.25W/\r\n"
      "W3ABC     141030 Net at 8\r\n"
      " 9  3  0  10  0  12 ";
  EXPECT_EQ(ReadAll(d.dir / "BAKS" / "EVENT.BK"), expected);
  EXPECT_EQ(u.Row(24), "SAVING BACKUP=EVENT.BK | TRACK-HISTORY=" + TrackHistoryName(st) + " | BEACON-LOG=" + BeaconLogName(st));
  EXPECT_EQ(u.Beeps(), 3);  // the backup, the track history and the beacon log

  // With no hour column and no station the file is the two head lines.
  ClearStations(st);
  u.KeysThenLine({"ctrl-S"}, "EMPTY");
  EXPECT_EQ(ReadAll(d.dir / "BAKS" / "EMPTY.BK"), " 0             0             0             0 \r\n 38.5  76.25  64 \r\n");
}

TEST(Backup, FullTablesSurviveQuitAndReload) {
  StationDir d;
  std::string before, screens[4];
  const char* screenKeys[4] = {"L", "P", "W", "A"};
  {
    BackupStation u(d);
    FillTables(u.st);
    u.hp.PressKey("Q");
    u.hp.PressKey("Q");
    u.hp.PressKey("\r");  // the TNC's beacon period
    u.hp.PressKey("\r");  // keeps BACKUP.BK
    EXPECT_THROW(while (u.hp.KeysPending()) HandleKey(u.st), ProgramEnd);
    EXPECT_EQ(d.Names("BAKS"), (std::vector<std::string>{"BACKUP.BK", "BACKUP.BKX"}));
    EXPECT_TRUE(d.Names("HSTS").empty());  // the quit save writes no track or log file
    EXPECT_TRUE(d.Names("LOGS").empty());
    u.st.PositList[5].PutAt(18, 1, "*");  // a reloaded uplink waits to be uplinked again
    before = SavedTables(u.st);
    for (int i = 0; i < 4; ++i) {
      u.Keys({screenKeys[i]});
      screens[i] = u.st.io().screen.TextDump();
    }
  }
  BackupStation again(d);
  again.Keys({"alt-L"});
  EXPECT_EQ(again.st.lastCommand, "L");
  EXPECT_EQ(again.st.mapView.centreLat, 39.25f);
  EXPECT_EQ(again.st.mapView.range, 32);
  EXPECT_EQ(SavedTables(again.st), before);
  EXPECT_EQ(again.st.ui.latestFirst, 59 - 16);  // the load shows the last page; compare from the first
  again.st.ui.latestFirst = 0;
  for (int i = 0; i < 4; ++i) {
    again.Keys({screenKeys[i]});
    EXPECT_EQ(again.st.io().screen.TextDump(), screens[i]) << screenKeys[i];
  }
}

// Tables the stations setting made larger save and reload whole, in the same
// line format: every row, the marks and the hour counts, which past the
// specified sizes run over lines that a reader takes (at most 64 KiB each).
// A station of the specified sizes loads what fits of such a file and says
// how many rows were left out.
TEST(Backup, LargeTablesSurviveQuitAndReloadAndLoadWhatFitsIntoSmallOnes) {
  StationDir d;
  constexpr int ROWS = 5000;
  std::string before;
  {
    BackupStation u(d);
    SizeStationTables(u.st, ROWS);
    FillTables(u.st);
    EXPECT_EQ(u.st.latestCount, ROWS - 1);
    u.st.PositList[4321].marked = true;
    u.st.PositList[ROWS - 3].marked = true;  // one of the newest
    u.hp.PressKey("Q");
    u.hp.PressKey("Q");
    u.hp.PressKey("\r");
    u.hp.PressKey("\r");
    EXPECT_THROW(while (u.hp.KeysPending()) HandleKey(u.st), ProgramEnd);
    u.st.PositList[5].PutAt(18, 1, "*");
    before = SavedTables(u.st);
  }
  std::ifstream file(d.dir / "BAKS" / "BACKUP.BK", std::ios::binary);
  std::string line;
  std::size_t lines = 0;
  while (std::getline(file, line)) {
    ++lines;
    EXPECT_LT(line.size(), 64u * 1024) << "line " << lines;
  }
  EXPECT_GT(lines, 2u * (ROWS - 1));

  BackupStation again(d);
  SizeStationTables(again.st, ROWS);
  again.Keys({"alt-L"});
  EXPECT_EQ(SavedTables(again.st), before);
  EXPECT_TRUE(again.st.PositList[4321].marked);

  BackupStation small(d);
  small.Keys({"alt-L"});
  EXPECT_EQ(small.st.latestCount, MAX_LATEST - 1);
  EXPECT_EQ(small.st.positCount, MAX_POSITS - 1);
  // The file's first rows, as a load of a longer file than the list takes.
  EXPECT_EQ(small.st.LatestList[59].Cols(1, 9), FitWidth("W59AB", 9));
  EXPECT_EQ(small.st.LatestList[59].heard[23], again.st.LatestList[59].heard[23]);
  EXPECT_NE(small.Row(25).find(std::to_string(2 * (ROWS - 1) - 59 - 79) + " rows did not fit"), std::string::npos) << small.Row(25);

  // Today's station keeps the file's newest rows; their counts and marks
  // go with them, and the notice says how many of the
  // older rows were left out.
  BackupStation newest(d, true);
  newest.Keys({"alt-L"});
  EXPECT_EQ(newest.st.latestCount, MAX_LATEST - 1);
  EXPECT_EQ(newest.st.positCount, MAX_POSITS - 1);
  constexpr int LATEST_SKIP = ROWS - 1 - 59, POSIT_SKIP = ROWS - 1 - 79;
  for (int i : {1, 30, 59}) {
    const auto row = static_cast<std::size_t>(i), fileRow = static_cast<std::size_t>(i + LATEST_SKIP);
    EXPECT_EQ(newest.st.LatestList[row].str(), again.st.LatestList[fileRow].str()) << i;
    for (int k = 0; k <= 23; ++k)
      EXPECT_EQ(newest.st.LatestList[row].heard[static_cast<std::size_t>(k)], again.st.LatestList[fileRow].heard[static_cast<std::size_t>(k)]) << i << " hour " << k;
  }
  EXPECT_EQ(newest.st.LatestList[0].heard[23], again.st.LatestList[0].heard[23]);
  for (int i : {1, 79})
    EXPECT_EQ(newest.st.PositList[static_cast<std::size_t>(i)].str(), again.st.PositList[static_cast<std::size_t>(i + POSIT_SKIP)].str()) << i;
  EXPECT_TRUE(newest.st.PositList[static_cast<std::size_t>(ROWS - 3 - POSIT_SKIP)].marked);
  for (int i = 1; i <= 79; ++i)
    EXPECT_EQ(newest.st.PositList[static_cast<std::size_t>(i)].marked, again.st.PositList[static_cast<std::size_t>(i + POSIT_SKIP)].marked) << i;
  EXPECT_NE(newest.Row(25).find("newest kept, " + std::to_string(2 * (ROWS - 1) - 59 - 79) + " older rows left out"), std::string::npos)
      << newest.Row(25);
}

TEST(Backup, AppendFillsPartlyFullTablesUpToTheirCapacity) {
  StationDir d;
  {
    BackupStation u(d);
    FillTables(u.st);
    u.KeysThenLine({"ctrl-S"}, "FULL");
  }
  BackupStation u(d);
  for (int i = 1; i <= 50; ++i) u.AddHeard("OLD" + std::to_string(i), "141030");
  for (int i = 1; i <= 70; ++i) u.AddPositRow("OLD" + std::to_string(i), "141030");
  u.st.allIndex = 3;
  u.st.hourSlot = 4;
  u.st.LatestList[7].heard[2] = 5;
  u.KeysThenLine({"ctrl-A"}, "FULL");
  EXPECT_EQ(u.st.latestCount, 59);
  EXPECT_EQ(u.st.positCount, 79);
  EXPECT_EQ(u.st.allIndex, 3);  // an append keeps the ALL list and the counts
  EXPECT_EQ(u.st.hourSlot, 4);
  EXPECT_EQ(u.st.LatestList[7].heard[2], 5);
  EXPECT_EQ(u.st.LatestList[50].Cols(1, 9), FitWidth("OLD50", 9));
  EXPECT_EQ(u.st.LatestList[51].Cols(1, 9), FitWidth("W1AB", 9));
  EXPECT_EQ(u.st.LatestList[51].heard[3], 0);  // appended rows start uncounted
  EXPECT_EQ(u.st.PositList[75].At(18), '*');  // the file's fifth row was an uplink
  EXPECT_EQ(u.st.PositList[79].Cols(1, 9), FitWidth("K9CD", 9));
  EXPECT_NE(u.Row(25).find("BAKS\\FULL.BK"), std::string::npos);
  EXPECT_NE(u.Row(25).find("120 rows did not fit"), std::string::npos);  // 50 + 70 of 59 + 79
}

// A load takes the file's counts up to the lists' 60 and 80 rows; only a
// list taken past them is cut, to 59 and 79, as an addition to a full list is.
TEST(Backup, CountsAtAndPastTheListCapacities) {
  auto file = [](int latest, int posit) {
    std::string s = " " + std::to_string(latest) + "  " + std::to_string(posit) + "  0  0 \r\n 38.5  76.25  64 \r\n";
    for (int i = 1; i <= latest; ++i) s += "F" + std::to_string(i) + "\r\n";
    for (int i = 1; i <= posit; ++i) s += "P" + std::to_string(i) + "\r\n";
    return s;
  };
  struct Case {
    const char* key;
    int heldLatest, heldPosit, fileLatest, filePosit;
    int latest, posit;
    int dropped;
  };
  const Case cases[] = {
      {"ctrl-L", 1, 1, 59, 79, 59, 79, 0},   {"ctrl-L", 1, 1, 60, 80, 60, 80, 0},   {"ctrl-L", 1, 1, 61, 81, 59, 79, 4},
      {"ctrl-A", 10, 10, 49, 69, 59, 79, 0}, {"ctrl-A", 10, 10, 50, 70, 60, 80, 0}, {"ctrl-A", 10, 10, 51, 71, 59, 79, 4},
      {"ctrl-A", 60, 80, 1, 1, 59, 79, 2},   {"ctrl-A", 59, 79, 1, 1, 60, 80, 0},   {"ctrl-L", 60, 80, 60, 80, 60, 80, 0},
  };
  for (const Case& c : cases)
  for (bool modern : {false, true}) {
    std::string what = std::string(c.key) + " " + std::to_string(c.fileLatest) + "/" + std::to_string(c.filePosit) +
                       " onto " + std::to_string(c.heldLatest) + "/" + std::to_string(c.heldPosit) +
                       (modern ? " today's rules" : " older rules");
    StationDir d;
    BackupStation u(d, modern);
    for (int i = 1; i <= c.heldLatest; ++i) u.st.LatestList[static_cast<std::size_t>(i)] = "H" + std::to_string(i);
    for (int i = 1; i <= c.heldPosit; ++i) u.st.PositList[static_cast<std::size_t>(i)] = "H" + std::to_string(i);
    u.st.latestCount = c.heldLatest;
    u.st.positCount = c.heldPosit;
    WriteAll(d.dir / "BAKS" / "X.BK", file(c.fileLatest, c.filePosit));
    u.KeysThenLine({c.key}, "X");
    EXPECT_EQ(u.st.latestCount, c.latest) << what;
    EXPECT_EQ(u.st.positCount, c.posit) << what;
    const std::string notice = modern ? "newest kept, " + std::to_string(c.dropped) + " older rows left out"
                                      : std::to_string(c.dropped) + " rows did not fit";
    if (c.dropped == 0) EXPECT_EQ(u.Row(25), "") << what;
    else EXPECT_NE(u.Row(25).find(notice), std::string::npos) << what << ": " << u.Row(25);
    // The first and the last row placed hold the file's rows that went
    // there: its first rows by the older rules, its newest by today's.
    bool load = std::string(c.key) == "ctrl-L";
    auto check = [&](const auto& table, int start, int count, int fileRows, const char* prefix) {
      if (count < start) return;
      int placed = count - start + 1;
      int skip = modern ? fileRows - placed : 0;
      EXPECT_EQ(table[static_cast<std::size_t>(start)].Trimmed(), prefix + std::to_string(skip + 1)) << what;
      EXPECT_EQ(table[static_cast<std::size_t>(count)].Trimmed(), prefix + std::to_string(skip + placed)) << what;
    };
    check(u.st.LatestList, load ? 1 : c.heldLatest + 1, c.latest, c.fileLatest, "F");
    check(u.st.PositList, load ? 1 : c.heldPosit + 1, c.posit, c.filePosit, "P");
  }
}

// alt-A's object takes row 80 when 79 are in use: the station's own save
// of those 80 rows comes back whole, the object included.
TEST(Backup, AnObjectInTheLastRowSurvivesSaveAndLoad) {
  StationDir d;
  BackupStation u(d);
  for (int i = 1; i < MAX_POSITS; ++i) u.AddPositRow("K" + std::to_string(i), "141030");
  for (int i = 1; i < MAX_LATEST; ++i) u.AddHeard("K" + std::to_string(i), "141030");
  ASSERT_EQ(u.st.positCount, 79);
  // Where alt-A puts the object it enters.
  u.st.PositList[80] = "OBJECT    141030 +******/3830.00N/07615.00W-the object";
  u.st.LatestList[60] = "OBJECT    141030 the object";
  u.st.positCount = 80;
  u.st.latestCount = 60;
  u.KeysThenLine({"ctrl-S"}, "FULL");
  BackupStation again(d);
  again.KeysThenLine({"ctrl-L"}, "FULL");
  EXPECT_EQ(again.st.positCount, 80);
  EXPECT_EQ(again.st.latestCount, 60);
  EXPECT_EQ(again.st.PositList[80].Cols(1, 9), FitWidth("OBJECT", 9));
  EXPECT_EQ(again.Row(25), "");
  // Full lists leave no room for rows, and none less than that.
  again.st.allIndex = MAX_ALL - 1;
  EXPECT_EQ(FreeTableBytes(again.st), 0);
}

TEST(Backup, NamesOfSavesAndReloads) {
  StationDir d;
  struct Case { bool hf; const char* answer; const char* name; };
  const Case cases[] = {
      {false, "1234", "FREQ1234.BK"}, {false, "12345", "12345.BK"}, {true, "12345", "HF12345.BK"},
      {true, "1234567", "1234567.BK"}, {false, "event", "EVENT.BK"},   {false, "c:\\old", "C:\\OLD"},
      {false, "\\top", "\\TOP"},       {false, "a.b", "A.B"},           {false, ".x", ".X.BK"},
  };
  for (const Case& c : cases) {
    BackupStation u(d);
    u.st.hfMode = c.hf;
    u.KeysThenLine({"ctrl-L"}, c.answer);
    EXPECT_EQ(u.st.ui.backupName, Left(c.name, 2) == "C:" || Left(c.name, 1) == "\\" ? std::string(c.name) + ".BK" : c.name)
        << c.answer;
    std::string inBaks = "BAKS\\" + u.st.ui.backupName;
    bool qualified = u.st.fileContext == inBaks;
    EXPECT_EQ(qualified, c.answer[0] != 'c' && c.answer[0] != '\\' && c.answer[0] != '.') << c.answer;
  }
  // After a frequency file was loaded, the save proposes it again; otherwise BK + Dtg.
  BackupStation u(d);
  u.KeysThenLine({"ctrl-S"}, "");
  EXPECT_EQ(d.Names("BAKS"), (std::vector<std::string>{"BK" + u.st.Dtg + ".BK", "BK" + u.st.Dtg + ".BKX"}));
  u.KeysThenLine({"ctrl-S"}, "");  // the same minute: the same files again
  EXPECT_EQ(d.Names("BAKS").size(), 2u);
  u.KeysThenLine({"ctrl-S"}, "FREQ4473");
  u.KeysThenLine({"ctrl-L"}, "4473");
  EXPECT_EQ(u.st.ui.frequencyName, "FREQ4473.BK");
  u.hp.PressKey(*KeyFromName("ctrl-S"));
  u.hp.PressKey("\r");
  HandleKey(u.st);
  EXPECT_EQ(u.Row(23), " Enter file if other than (FREQ4473.BK)");
  // An empty answer to the reload prompt loads nothing.
  u.AddHeard("KEEP", "141030");
  u.KeysThenLine({"ctrl-L"}, "");
  EXPECT_EQ(u.st.latestCount, 1);
  EXPECT_NE(u.st.io().screen.TextDump().find("load aborted..."), std::string::npos);
}

TEST(Backup, NamesNeverLeaveTheStationDirectory) {
  StationDir d;
  BackupStation u(d);
  u.AddHeard("W3ABC", "141030");
  for (const char* name : {"..\\..\\ESCAPE.BK", "\\..\\ESCAPE.BK", "BAKS\\..\\..\\ESCAPE.BK"}) {
    u.KeysThenLine({"ctrl-S"}, name);
    EXPECT_FALSE(fs::exists(d.dir.parent_path() / "ESCAPE.BK")) << name;
    EXPECT_FALSE(fs::exists(d.dir.parent_path().parent_path() / "ESCAPE.BK")) << name;
  }
  u.KeysThenLine({"ctrl-S"}, "/tmp/ESCAPE.BK");
  EXPECT_FALSE(fs::exists("/tmp/ESCAPE.BK"));
}

// Names typed at the save prompt end where a listing shows them, or are
// refused with a notice: no drive but the station's, no hidden "..BK", and
// "TRAIL." (TRAIL without an extension) keeps a companion of a plain name.
TEST(Backup, OddNamesAtThePromptsSaveWhereTheyCanBeFoundOrAreRefused) {
  struct Case {
    const char* answer;
    std::vector<std::string> baks, root;  // what the folders hold afterwards
    const char* notice;                   // on row 1; empty: none
  };
  const Case cases[] = {
      {"A:B", {}, {"BAKS", "HSTS", "LOGS"}, "A:B.BK-BadName"},
      {"c:\\top", {}, {"BAKS", "HSTS", "LOGS"}, "c:\\top.BK-BadName"},
      {".", {}, {"BAKS", "HSTS", "LOGS"}, "..BK-BadName"},
      {"TRAIL.", {"TRAIL", "TRAIL.BKX"}, {"BAKS", "HSTS", "LOGS"}, ""},
  };
  for (const Case& c : cases) {
    StationDir d;
    BackupStation u(d);
    u.AddHeard("W3ABC", "141030");
    u.KeysThenLine({"ctrl-S"}, c.answer);
    EXPECT_EQ(d.Names("BAKS"), c.baks) << c.answer;
    EXPECT_EQ(d.Names("."), c.root) << c.answer;
    std::string noticeShown = *c.notice ? c.notice : "TRAIL";
    EXPECT_EQ(u.Row(1).find(noticeShown) != std::string::npos, *c.notice != 0) << c.answer << ": " << u.Row(1);
  }
  // The name without an extension loads back with its companion; a drive is
  // refused at the load as at the save.
  StationDir d;
  {
    BackupStation u(d);
    u.AddHeard("W3ABC", "141030");
    u.AddPositRow("W3ABC", "141030");
    u.st.PositList[1].marked = true;
    u.KeysThenLine({"ctrl-S"}, "TRAIL.");
  }
  BackupStation again(d);
  again.KeysThenLine({"ctrl-L"}, "TRAIL.");
  EXPECT_EQ(again.st.latestCount, 1);
  EXPECT_TRUE(again.st.PositList[1].marked);  // the mark came from the companion
  EXPECT_EQ(again.Row(25), "");
  again.KeysThenLine({"ctrl-L"}, "A:TRAIL.");
  EXPECT_NE(again.Row(1).find("A:TRAIL.-BadName"), std::string::npos) << again.Row(1);
}

// The reload list offers only the files a load can open.
TEST(Backup, TheReloadListShowsFilesOnly) {
  StationDir d;
  WriteAll(d.dir / "BAKS" / "GOOD.BK", " 0  0  0  0 \r\n 38.5  76.25  64 \r\n");
  fs::create_directory(d.dir / "BAKS" / "FOLDER.BK");
  BackupStation u(d);
  u.KeysThenLine({"ctrl-L"}, "NOSUCH");  // a file not there leaves the list on the screen
  std::string screen = u.st.io().screen.TextDump();
  EXPECT_NE(screen.find("GOOD.BK"), std::string::npos);
  EXPECT_EQ(screen.find("FOLDER.BK"), std::string::npos);
}

// A failed save's notice stays on row 1 however long the file's name: the
// row below (the map's read-out) is not written into.
TEST(Backup, ALongFailedSaveNoticeStaysOnItsRow) {
  StationDir d;
  BackupStation u(d);
  u.AddHeard("W3ABC", "141030");
  std::string row2 = u.Row(2);
  u.hp.files.SetWriteLimit(10);
  u.KeysThenLine({"ctrl-S"}, "EVENTNAMEOFTWENTY.BK");
  const std::string notice = "BAKS\\EVENTNAMEOFTWENTY.BK-DiskFull";
  ASSERT_GE(u.Row(1).size(), notice.size());
  EXPECT_EQ(u.Row(1).substr(u.Row(1).size() - notice.size()), notice) << u.Row(1);
  EXPECT_EQ(u.Row(2), row2);
}

// Bad files: what fits is read, the operator learns what was dropped.
TEST(Backup, BadFilesLoadWhatFitsAndSaySo) {
  const std::string head = " 2  1  1  1 \r\n 38.5  76.25  64 \r\n";
  const std::string good = head + "W1AB      141030 one\r\nW2AB      141030 two\r\nK1CD      141030 !******/3830.00N/07615.00W-\r\nW1AB      141030 one\r\n 5  1  2 ";
  struct Case {
    const char* what;
    std::string file;
    int latest, posit;
    const char* notice;  // empty: no notice
  };
  const Case cases[] = {
      {"clean", good, 2, 1, ""},
      {"truncated in the rows", head + "W1AB      141030 one\r\n", 1, 0, "file ends early"},
      {"truncated in the counts", good.substr(0, good.size() - 4), 2, 1, "file ends early"},
      {"wide row", head + "W1AB      141030 " + std::string(200, 'y') + "\r\nW2AB\r\nK1CD\r\nA\r\n 5  1  2 ", 2, 1, "line 3: row wider than 120 columns cut"},
      {"binary bytes", head + std::string("W1AB  \x01\x02 x\r\nW2AB\r\nK1CD\r\nA\r\n 5 1 2 ", 31), 2, 1, "line 3: control characters blanked"},
      {"count no number", head + "W1AB\r\nW2AB\r\nK1CD\r\nA\r\n 5 x 2 ", 2, 1, "line 7: hourly count that is no number"},
      {"too many rows", " 70  1  0  0 \r\n 38.5  76.25  64 \r\n" + [] {
         std::string s;
         for (int i = 0; i < 70; ++i) s += "W" + std::to_string(i) + "\r\n";
         return s;
       }() + "K1CD\r\n", 59, 1, "11 rows did not fit"},
      {"no counts", "hello\r\nW1AB\r\n", 1, 0, "line 1: no table counts - nothing loaded"},
      {"empty", "", 1, 0, "line 1: no table counts"},
      {"negative count", "-2 1 1 1\r\n", 1, 0, "line 1: no table counts"},
      {"huge count", "99999999999 1 1 1\r\n 1 1 1\r\n", 1, 0, "line 1: no table counts"},
      {"no map view", " 0 0 0 0 \r\n x y z\r\n", 0, 0, "line 2: no map view"},
  };
  for (const Case& c : cases) {
    StationDir d;
    BackupStation u(d);
    u.AddHeard("HELD", "141030");  // what the station holds before the load
    WriteAll(d.dir / "BAKS" / "X.BK", c.file);
    u.KeysThenLine({"ctrl-L"}, "X");
    EXPECT_EQ(u.st.latestCount, c.latest) << c.what;
    EXPECT_EQ(u.st.positCount, c.posit) << c.what;
    if (std::string(c.notice).empty()) {
      EXPECT_EQ(u.Row(25), "") << c.what;
    } else {
      EXPECT_NE(u.Row(25).find("BAKS\\X.BK"), std::string::npos) << c.what << ": " << u.Row(25);
      EXPECT_NE(u.Row(25).find(c.notice), std::string::npos) << c.what << ": " << u.Row(25);
    }
    bool nothingLoaded = std::string(c.notice).find("no table counts") != std::string::npos;
    if (u.st.latestCount >= 1) {
      EXPECT_EQ(u.st.LatestList[1].Cols(1, 1), nothingLoaded ? "H" : "W") << c.what;
    }
  }
}

TEST(Backup, MissingFileOrFolderChangesNothing) {
  {
    StationDir withFolders;
    BackupStation u(withFolders);
    u.AddHeard("HELD", "141030");
    u.KeysThenLine({"ctrl-L"}, "NOSUCH");
    EXPECT_EQ(u.st.latestCount, 1);
    EXPECT_EQ(u.st.lastError, 53);
    EXPECT_NE(u.st.io().screen.TextDump().find("-NotFound"), std::string::npos);
  }
  StationDir d(false);
  BackupStation u(d);
  u.AddHeard("HELD", "141030");
  u.KeysThenLine({"ctrl-L"}, "NOSUCH");
  EXPECT_EQ(u.st.latestCount, 1);
  EXPECT_EQ(u.st.lastError, 76);
  int beeps = u.Beeps();
  u.KeysThenLine({"ctrl-S"}, "EVENT");
  EXPECT_NE(u.st.io().screen.TextDump().find("ERROR! Check your ZOLT SUBDIRECTORIES"), std::string::npos);
  EXPECT_EQ(u.Beeps(), beeps);  // no confirmation without a file
  EXPECT_EQ(u.Row(24), "SAVING BACKUP=EVENT.BK");  // nor the track history and log after it
}

TEST(Backup, AFullDiskKeepsTheOldFile) {
  StationDir d;
  BackupStation u(d);
  FillTables(u.st);
  u.KeysThenLine({"ctrl-S"}, "EVENT");
  std::string old = ReadAll(d.dir / "BAKS" / "EVENT.BK");
  std::string oldCompanion = ReadAll(d.dir / "BAKS" / "EVENT.BKX");
  int beeps = u.Beeps();
  u.hp.files.SetWriteLimit(1000);
  u.st.LatestList[1] = "CHANGED";
  u.KeysThenLine({"ctrl-S"}, "EVENT");
  EXPECT_EQ(ReadAll(d.dir / "BAKS" / "EVENT.BK"), old);
  EXPECT_NE(u.st.io().screen.TextDump().find("-DiskFull"), std::string::npos);
  EXPECT_EQ(u.Beeps(), beeps);
  EXPECT_EQ(d.Names("BAKS"), (std::vector<std::string>{"EVENT.BK", "EVENT.BKX"}));  // no half file beside them
  EXPECT_EQ(ReadAll(d.dir / "BAKS" / "EVENT.BKX"), oldCompanion);

  // At quit the operator chooses: another key goes back to the station.
  u.hp.PressKey("Q");
  u.hp.PressKey("Q");
  u.hp.PressKey("\r");  // the TNC's beacon period
  u.hp.PressKey("\r");
  u.hp.PressKey("N");
  while (u.hp.KeysPending()) HandleKey(u.st);
  EXPECT_EQ(u.Row(1), "ZOLT HAS RESUMED PROCESSING...");
  u.hp.PressKey("Q");
  u.hp.PressKey("Q");
  u.hp.PressKey("\r");
  u.hp.PressKey("\r");
  u.hp.PressKey("Q");
  EXPECT_THROW(while (u.hp.KeysPending()) HandleKey(u.st), ProgramEnd);
}

// --- The companion file beside each backup.

const std::string ODD_BYTES = "W4AB     :bytes \x01\x1A\xE9 end ";

// Messages in and out, mail, marks and the rest of what only the companion
// holds; texts with every kind of byte a packet may bring.
void FillCompanion(Station& st) {
  st.LatestList[1].digi = "W1AB>APRS,WIDE1-1*,WIDE2-1:";
  st.LatestList[3].digi = "W3AB>APRS,K3DIG*:";
  st.PositList[2].marked = true;
  st.PositList[79].marked = true;
  st.PositList[5].nextTx = 37810.5f;  // the clock stands at 37800
  st.PositList[5].txPeriod = 16;
  st.alarmRow = 4;
  st.alarmTriggered = true;
  st.trackedRow = 6;
  st.LatestList[0].heard[0] = 9;
  st.LatestList[2].heard[0] = 3;
  st.mapView.centreLat = 38.891666f;  // more digits than the backup prints
  st.outCount = 2;
  st.OutMessages[1] = OutMessage::FromShown("W1AB     *ACK* the field{4");
  st.OutMessages[2].line = std::string("W2AB     :tab\there \\ back ends in a blank {5");
  st.OutMessages[1].nextTx = 37830.25f;
  st.OutMessages[1].txPeriod = 36.5f;
  st.OutMessages[2].nextTx = 37801;
  st.OutMessages[2].txPeriod = 8;
  st.inCount = 3;
  st.InMessages[1].line = "W3AB     :hello{1";
  st.InMessages[2].line = ODD_BYTES;
  st.InMessages[3].line = "W5AB     :no number";
  st.InMessages[1].copies = 2;
  st.tx.messageNumber = 5;
  st.tx.mailIndex = 2;
  st.tx.MailLog[1] = "W1AB>W2AB:Net at 8?{5";
  st.tx.MailLog[2] = "TIME*TICK:03-14-2024 10:00:00";
}

TEST(BackupCompanion, HoldsWhatTheBackupFormatCannot) {
  StationDir d;
  std::string before;
  {
    BackupStation u(d);
    FillTables(u.st);
    FillCompanion(u.st);
    u.KeysThenLine({"ctrl-S"}, "ODD");
    u.st.PositList[5].PutAt(18, 1, "*");  // a reloaded uplink waits to be uplinked again
    before = DumpTables(u.st);
  }
  EXPECT_EQ(d.Names("BAKS"), (std::vector<std::string>{"ODD.BK", "ODD.BKX"}));
  BackupStation again(d);
  again.KeysThenLine({"ctrl-L"}, "ODD");
  EXPECT_EQ(again.Row(25), "");
  EXPECT_EQ(again.st.mapView.centreLat, 38.891666f);
  std::string after = DumpTables(again.st);
  // Everything but the working values of the moment: the last command, the
  // screen and the row being processed.
  for (const char* section : {"# PositList", "# LatestList", "# HeardCounts", "# InMessages", "# OutMessages", "# selection", "# MailLog"}) {
    std::size_t a = before.find(section), b = after.find(section);
    ASSERT_NE(a, std::string::npos) << section;
    std::size_t aEnd = before.find("\n#", a + 1), bEnd = after.find("\n#", b + 1);
    EXPECT_EQ(after.substr(b, bEnd - b), before.substr(a, aEnd - a)) << section;
  }
  EXPECT_EQ(again.st.tx.messageNumber, 5);
  EXPECT_EQ(again.st.InMessages[2].line, ODD_BYTES);
  EXPECT_EQ(again.st.OutMessages[2].Shown(), "W2AB     :tab\there \\ back ends in a blank {5");

  // The names beside the backups.
  const std::pair<const char*, const char*> names[] = {
      {"EVENT.BK", "EVENT.BKX"}, {"freq4473.bk", "freq4473.bkX"}, {"A.B", "A.B.BKX"}, {"C:\\OLD", "C:\\OLD.BKX"}, {"X.BKX", "X.BKX.BKX"}};
  for (const auto& [backup, companion] : names) EXPECT_EQ(CompanionName(backup), companion) << backup;
}

TEST(BackupCompanion, BadOrStrangeCompanionsLoadWhatFitsAndSaySo) {
  struct Case {
    const char* what;
    std::string body;       // the lines after the header
    bool header = true;     // false: the body stands alone
    const char* notice;     // empty: none
    int inCount;            // after the load
  };
  auto ins = [](int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += "IN 0 W" + std::to_string(i) + "AB     :message " + std::to_string(i) + "\r\n";
    return s;
  };
  const Case cases[] = {
      {"clean", "MARK 1\r\nIN 0 W1AB     :hi\r\n", true, "", 1},
      {"an editor's blank line and LF ends", "\nMARK 1\nIN 0 W1AB     :hi\n\n", true, "", 1},
      {"another backup's", "ZOLT-BKX 1 0123456789ABCDEF\r\nIN 0 W1AB     :hi\r\n", false, "line 1: not the companion of this backup - not used", 7},
      {"no companion at all", "hello\r\n", false, "line 1: not the companion of this backup - not used", 7},
      {"unknown line", "MARK 1\r\nWHAT 3\r\nIN 0 W1AB     :hi\r\n", true, "line 3: not a companion line", 1},
      {"row out of range", "MARK 99\r\nMARK 1\r\n", true, "line 2: not a companion line", 0},
      {"number no number", "TIMER 1 soon 8\r\nOUT 1e99 8 W1AB     :x{1\r\n", true, "line 2: not a companion line (+1 lines)", 0},
      {"a line's state before the line", "OUTSTATE 1 2 0\r\nOUT 0 8 W1AB     :x{1\r\n", true, "line 2: no outgoing line 1", 0},
      {"a bulletin to no board", "BOARD 1 0 221200 W1AB W1XYZ hello\r\n", true, "line 2: not a bulletin", 0},
      {"wide text", "DIGI 1 " + std::string(70, 'd') + "\r\n", true, "line 2: text wider than 50 columns cut", 0},
      {"more messages than the window", ins(25), true, "3 rows did not fit", 22},
  };
  for (const Case& c : cases) {
    StationDir d;
    {
      BackupStation u(d);
      u.AddHeard("W1AB", "141030");
      u.AddPositRow("W1AB", "141030");
      u.KeysThenLine({"ctrl-S"}, "X");
    }
    std::string header = "ZOLT-BKX 1 " + BackupDigest(FileLines(ReadAll(d.dir / "BAKS" / "X.BK"))) + "\r\n";
    WriteAll(d.dir / "BAKS" / "X.BKX", (c.header ? header : "") + c.body);
    BackupStation u(d);
    u.st.inCount = 7;  // held before the load
    for (int i = 1; i <= 7; ++i) u.st.InMessages[static_cast<std::size_t>(i)].line = "HELD";
    u.KeysThenLine({"ctrl-L"}, "X");
    EXPECT_EQ(u.st.latestCount, 1) << c.what;  // the backup's rows load whatever the companion says
    EXPECT_EQ(u.st.inCount, c.inCount) << c.what;
    if (std::string(c.notice).empty()) {
      EXPECT_EQ(u.Row(25), "") << c.what;
    } else {
      EXPECT_NE(u.Row(25).find("BAKS\\X.BKX"), std::string::npos) << c.what << ": " << u.Row(25);
      EXPECT_NE(u.Row(25).find(c.notice), std::string::npos) << c.what << ": " << u.Row(25);
    }
  }
  // A backup edited after its save no longer has its companion; a backup
  // without one (written before companions) loads as it always did.
  StationDir d;
  {
    BackupStation u(d);
    u.AddHeard("W1AB", "141030");
    u.st.PositList[1].marked = true;
    u.AddPositRow("W1AB", "141030");
    u.st.PositList[1].marked = true;
    u.KeysThenLine({"ctrl-S"}, "EDITED");
  }
  WriteAll(d.dir / "BAKS" / "EDITED.BK", ReadAll(d.dir / "BAKS" / "EDITED.BK") + " 0 ");
  WriteAll(d.dir / "BAKS" / "OLD.BK", " 1 0 0 0 \r\n 38.5 76.25 64 \r\nW9AB      141030 old\r\n");
  BackupStation u(d);
  u.KeysThenLine({"ctrl-L"}, "EDITED");
  EXPECT_FALSE(u.st.PositList[1].marked);
  EXPECT_NE(u.Row(25).find("BAKS\\EDITED.BKX line 1: not the companion of this backup"), std::string::npos) << u.Row(25);
  u.st.inCount = 1;
  u.st.InMessages[1].line = "W3AB     :kept";
  u.KeysThenLine({"ctrl-L"}, "OLD");
  EXPECT_EQ(u.st.LatestList[1].Cols(1, 4), "W9AB");
  EXPECT_EQ(u.st.inCount, 1);
  EXPECT_EQ(u.Row(25), "");
  // Both files with faults: both notices stay in view.
  const std::string bad = " 1 0 0 0 \r\n 38.5 76.25 64 \r\nW9AB      141030 " + std::string(130, 'w') + "\r\n";
  WriteAll(d.dir / "BAKS" / "BOTH.BK", bad);
  WriteAll(d.dir / "BAKS" / "BOTH.BKX", "ZOLT-BKX 1 " + BackupDigest(FileLines(bad)) + "\r\nDIGI 1 W9AB>APRS:\r\nNONSENSE\r\n");
  u.KeysThenLine({"ctrl-L"}, "BOTH");
  EXPECT_NE(u.Row(25).find("BAKS\\BOTH.BK line 3: row wider than 120 columns cut"), std::string::npos) << u.Row(25);
  EXPECT_NE(u.Row(24).find("BAKS\\BOTH.BKX line 3: not a companion line"), std::string::npos) << u.Row(24);
  EXPECT_EQ(u.st.LatestList[1].digi.Trimmed(), "W9AB>APRS:");
}

TEST(BackupCompanion, AppendPutsRowFieldsWithTheirRowsAndMessagesUpToTheWindow) {
  StationDir d;
  {
    BackupStation u(d);
    u.AddHeard("W1AB", "141030");
    u.AddHeard("W2AB", "141030");
    u.AddPositRow("W1AB", "141030");
    u.AddPositRow("W2AB", "141030");
    u.st.LatestList[2].digi = "W2AB>APRS,RELAY*:";
    u.st.PositList[2].marked = true;
    u.st.outCount = 4;
    for (int i = 1; i <= 4; ++i) u.st.OutMessages[static_cast<std::size_t>(i)].line = "K" + std::to_string(i) + "AB     :file out{" + std::to_string(i);
    u.st.inCount = 6;
    for (int i = 1; i <= 6; ++i) u.st.InMessages[static_cast<std::size_t>(i)].line = "W" + std::to_string(i) + "AB     :file in";
    u.st.tx.mailIndex = 1;
    u.st.tx.MailLog[1] = "FILE>MAIL:x";
    u.st.alarmRow = 1;
    u.KeysThenLine({"ctrl-S"}, "PART");
  }
  BackupStation u(d);
  u.AddHeard("HELD", "141030");
  u.AddPositRow("HELD", "141030");
  u.st.outCount = 8;
  for (int i = 1; i <= 8; ++i) u.st.OutMessages[static_cast<std::size_t>(i)].line = "H" + std::to_string(i) + "AB     :held out{" + std::to_string(i);
  u.st.OutMessages[8].line = "K1AB     :file out{1";  // the same line as the file's first: not taken twice
  u.st.inCount = 10;
  for (int i = 1; i <= 10; ++i) u.st.InMessages[static_cast<std::size_t>(i)].line = "H" + std::to_string(i) + "AB     :held in";
  u.st.tx.mailIndex = 3;
  u.KeysThenLine({"ctrl-A"}, "PART");
  EXPECT_EQ(u.st.latestCount, 3);
  EXPECT_EQ(u.st.LatestList[3].digi.Trimmed(), "W2AB>APRS,RELAY*:");  // the file's row 2 went to row 3
  EXPECT_TRUE(u.st.PositList[3].marked);
  EXPECT_FALSE(u.st.PositList[2].marked);
  EXPECT_EQ(u.st.outCount, 10);  // 8 held, the file's K2AB and K3AB; K4AB finds no room
  EXPECT_EQ(u.st.OutMessages[10].Shown(), "K3AB     :file out{3");
  EXPECT_EQ(u.st.inCount, 12);  // 22 lines share the window
  EXPECT_EQ(u.st.InMessages[12].line, "W2AB     :file in");
  EXPECT_EQ(u.st.InMessages[1].line, "H1AB     :held in");
  EXPECT_EQ(u.st.tx.mailIndex, 3);  // an append keeps the mail and the selection held
  EXPECT_EQ(u.st.alarmRow, -1);
  EXPECT_NE(u.Row(25).find("BAKS\\PART.BKX"), std::string::npos) << u.Row(25);
  EXPECT_NE(u.Row(25).find("5 rows did not fit"), std::string::npos) << u.Row(25);
}

TEST(BackupCompanion, AReloadedScheduleGoesOnAtMostOnePeriodLate) {
  // Saved late in the evening, reloaded the next morning: a due time of the
  // day beyond one period from now would hold the message back for hours.
  StationDir d;
  {
    BackupStation u(d);
    u.AddHeard("W1AB", "141030");
    u.AddPositRow("W1AB", "141030");
    u.st.outCount = 2;
    u.st.OutMessages[1].line = "K1AB     :late{1";
    u.st.OutMessages[1].nextTx = 85000;
    u.st.OutMessages[1].txPeriod = 120.5f;
    u.st.OutMessages[2].line = "K2AB     :soon{2";
    u.st.OutMessages[2].nextTx = 37700;  // already due: it goes at the next pass
    u.st.OutMessages[2].txPeriod = 23;
    u.KeysThenLine({"ctrl-S"}, "SCHED");
  }
  BackupStation u(d);
  u.KeysThenLine({"ctrl-L"}, "SCHED");
  float now = SecondsSinceMidnight(u.st);
  EXPECT_FLOAT_EQ(u.st.OutMessages[1].nextTx, now + 120.5f);
  EXPECT_FLOAT_EQ(u.st.OutMessages[1].txPeriod, 120.5f);
  EXPECT_FLOAT_EQ(u.st.OutMessages[2].nextTx, 37700);
}

TEST(BackupCompanion, AReloadKeepsTheCopiesSentAndTheNoAckMarkOfOwnLines) {
  // A note still queued (the transmitter was off), a numbered line sent
  // three times and a group's line already sent once.
  auto fill = [](Station& st) {
    st.outCount = 3;
    st.OutMessages[1].line = "K1AB     :a note";
    st.OutMessages[1].noAck = true;
    st.OutMessages[2].line = "K2AB     :numbered{1";
    st.OutMessages[2].sends = 3;
    st.OutMessages[3].line = "CLUB     :to the club";
    st.OutMessages[3].noAck = true;
    st.OutMessages[3].sends = 1;
    st.OutMessages[3].answer = UNANSWERED_SENT;
  };
  StationDir d;
  for (bool modern : {false, true}) {
    BackupStation u(d, modern);
    fill(u.st);
    u.KeysThenLine({"ctrl-S"}, modern ? "TODAY" : "OLDER");
  }
  // Read the older way, the companion is as it always was.
  EXPECT_EQ(ReadAll(d.dir / "BAKS" / "OLDER.BKX").find("OUTSTATE"), std::string::npos);
  EXPECT_NE(ReadAll(d.dir / "BAKS" / "TODAY.BKX").find("OUTSTATE 2 3 0\r\n"), std::string::npos);

  BackupStation u(d, true);
  u.KeysThenLine({"ctrl-L"}, "TODAY");
  EXPECT_EQ(u.Row(25), "");
  ASSERT_EQ(u.st.outCount, 3);
  EXPECT_TRUE(u.st.OutMessages[1].noAck);
  EXPECT_EQ(u.st.OutMessages[2].sends, 3);
  EXPECT_EQ(u.st.OutMessages[3].Shown(), "CLUB     *SNT* e club");
  // The next pass: the note goes once and is done, and the numbered line
  // reaches the retry limit of four copies where it left off.
  SetSetting(u.st, "message.retries", "4");
  u.st.lastCommand = "T";
  SendMessages(u.st);
  EXPECT_EQ(u.st.OutMessages[1].answer, UNANSWERED_SENT);
  EXPECT_EQ(u.st.OutMessages[1].sends, 1);
  EXPECT_EQ(u.st.OutMessages[2].answer, UNANSWERED_GIVEN_UP);
  EXPECT_EQ(u.st.OutMessages[2].sends, 4);
}

TEST(BackupCompanion, TheBulletinBoardAndTheOwnBulletinsComeBack) {
  // Heard bulletins (one heard twice, one with a blank in its sender's
  // field as a packet may bring) and an own bulletin half-way through.
  auto fill = [](BackupStation& u) {
    u.hp.SetClock(3, 14, 2024, 10, 0, 0);
    TakeBulletin(u.st, "W1AB", "BLN1", "Net tonight at 8");
    u.hp.SetClock(3, 14, 2024, 10, 20, 0);
    TakeBulletin(u.st, "W1AB", "BLN1", "Net tonight at 8");
    TakeBulletin(u.st, "WXSVR", "NWS-WARN", "141830z,SVR_TSTORM,MO_Z048>051,");
    TakeBulletin(u.st, "K2 X", "BLNA", "ends in a blank \\ ");
    OwnBulletin o;
    o.addressee = "BLN3";
    o.text = "Field day setup Friday";
    o.sent = 5;
    o.sendsLeft = 19;
    o.period = 600;
    o.nextTx = u.st.bulletins.clock.seconds + 240;
    u.st.bulletins.own.push_back(o);
    u.hp.SetClock(3, 14, 2024, 10, 30, 0);
  };
  StationDir d;
  for (bool modern : {false, true}) {
    BackupStation u(d, modern);
    fill(u);
    u.KeysThenLine({"ctrl-S"}, modern ? "TODAY" : "OLDER");
  }
  EXPECT_EQ(ReadAll(d.dir / "BAKS" / "OLDER.BKX").find("BOARD"), std::string::npos);
  EXPECT_EQ(ReadAll(d.dir / "BAKS" / "OLDER.BKX").find("OWNBLN"), std::string::npos);

  BackupStation u(d, true);
  u.hp.SetClock(3, 15, 2024, 9, 0, 0);  // the next morning
  TakeBulletin(u.st, "W9ZZ", "BLN5", "held before the load: gone");
  u.KeysThenLine({"ctrl-L"}, "TODAY");
  EXPECT_EQ(u.Row(25), "");
  const BulletinState& b = u.st.bulletins;
  ASSERT_EQ(b.board.size(), 3u);
  EXPECT_EQ(b.board[0].from, "K2 X");
  EXPECT_EQ(b.board[0].text, "ends in a blank \\ ");
  EXPECT_EQ(b.board[0].kind, BulletinKind::Announcement);
  EXPECT_EQ(b.board[1].kind, BulletinKind::Weather);
  EXPECT_EQ(b.board[2].addressee, "BLN1");
  EXPECT_EQ(b.board[2].copies, 2);
  EXPECT_EQ(b.board[2].heardDtg, "141030");  // the station's time stamp, as it was heard
  // Ages go on from what they were at the save (30 and 10 minutes).
  EXPECT_NEAR(b.clock.seconds - b.board[2].heardAt, 600, 1);
  EXPECT_NEAR(b.clock.seconds - b.board[1].heardAt, 600, 1);
  ASSERT_EQ(b.own.size(), 1u);
  EXPECT_EQ(b.own[0].addressee, "BLN3");
  EXPECT_EQ(b.own[0].sent, 5);
  EXPECT_EQ(b.own[0].sendsLeft, 19);
  EXPECT_NEAR(b.own[0].nextTx - b.clock.seconds, 0, 1);  // it was due 4 minutes after 10:20
  // An append adds only what the board does not hold.
  u.KeysThenLine({"ctrl-A"}, "TODAY");
  EXPECT_EQ(u.st.bulletins.board.size(), 3u);
  EXPECT_EQ(u.st.bulletins.own.size(), 1u);
}

TEST(BackupCompanion, AFullDiskKeepsBothOldFiles) {
  // A small backup with a large companion: the companion is what cannot be
  // written, and the backup that could have been is not put in place alone.
  StationDir d;
  BackupStation u(d);
  u.AddHeard("W1AB", "141030");
  u.st.inCount = 20;
  for (int i = 1; i <= 20; ++i) u.st.InMessages[static_cast<std::size_t>(i)].line = "W1AB     :" + std::string(60, 'm');
  u.KeysThenLine({"ctrl-S"}, "EVENT");
  std::string old = ReadAll(d.dir / "BAKS" / "EVENT.BK"), oldCompanion = ReadAll(d.dir / "BAKS" / "EVENT.BKX");
  ASSERT_LT(old.size(), 1000u);
  ASSERT_GT(oldCompanion.size(), 1000u);
  int beeps = u.Beeps();
  u.hp.files.SetWriteLimit(1000);
  u.st.LatestList[1] = "CHANGED";
  u.KeysThenLine({"ctrl-S"}, "EVENT");
  EXPECT_EQ(ReadAll(d.dir / "BAKS" / "EVENT.BK"), old);
  EXPECT_EQ(ReadAll(d.dir / "BAKS" / "EVENT.BKX"), oldCompanion);
  EXPECT_NE(u.st.io().screen.TextDump().find("-DiskFull"), std::string::npos);
  EXPECT_EQ(u.Beeps(), beeps);
  EXPECT_EQ(d.Names("BAKS"), (std::vector<std::string>{"EVENT.BK", "EVENT.BKX"}));
}

}  // namespace
// The blanked digits of a position travel in the companion: the backup's
// bytes stay those of the row's text, and a reload puts the count back
// with its row, wherever that row goes (here the newest of a longer file).
TEST(BackupCompanion, BlankedDigitsOfAPositionComeBackWithTheirRow) {
  StationDir d;
  std::string plain;
  for (int ambiguity : {0, 3}) {
    BackupStation u(d, true);
    u.AddPositRow("W3ABC", "141030");
    u.AddPositRow("W4ABC", "141030");
    u.AddPositRow("K3XYZ", "141031");
    u.st.PositList[3].ambiguity = static_cast<std::uint8_t>(ambiguity);
    u.KeysThenLine({"ctrl-S"}, "AMB");
    if (ambiguity == 0) plain = ReadAll(d.dir / "BAKS" / "AMB.BK");
  }
  EXPECT_EQ(ReadAll(d.dir / "BAKS" / "AMB.BK"), plain);
  BackupStation again(d, true);
  again.KeysThenLine({"ctrl-L"}, "AMB");
  ASSERT_EQ(again.st.positCount, 3);
  EXPECT_EQ(again.st.PositList[1].ambiguity, 0);
  EXPECT_EQ(again.st.PositList[3].ambiguity, 3);
  // Appended to a station with room for one of the three, the newest goes
  // in, its count with it.
  BackupStation small(d, true);
  for (int i = 1; i <= MAX_POSITS - 2; ++i) small.AddPositRow("H" + std::to_string(i), "141030");
  small.AddHeard("HELD", "141030");
  small.KeysThenLine({"ctrl-A"}, "AMB");
  ASSERT_EQ(small.st.positCount, MAX_POSITS - 1);
  EXPECT_EQ(small.st.PositList[MAX_POSITS - 1].Cols(1, 5), "K3XYZ");
  EXPECT_EQ(small.st.PositList[MAX_POSITS - 1].ambiguity, 3);
}

}  // namespace zolt::test
