/*
 * Presses keys on a headless station and checks the screen, tables and settings they leave behind.
 * A command that asks questions reads its answers inside the same HandleKey call, so those tests
 * queue the command key and all its answers before making that call; simpler ones go through Keys.
 * Results are read from the station's fields and from the text of the screen rows. Row 0 of the
 * station tables is the own station, which the counts leave out, so the first heard station is row
 * 1.
 */
#include "ui/HandleKey.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "UiTestSupport.h"
#include "ui/HookedCommands.h"

using namespace zolt;
using zolt::test::UiStation;

// H steps through HELP1, HELP2, HELP3 and INFO and then starts over, so five presses end on HELP1
// again, and from INFO one press gives HELP1.
TEST(HandleKey, ScreensByKey) {
  struct Case { std::vector<const char*> keys; const char* screen; };
  const Case cases[] = {
      {{"l"}, "LSL"}, {{"F"}, "LSL"}, {{"P"}, "POSITS"}, {{"D"}, "LSD"}, {{"W"}, "LSW"}, {{"A"}, "ALL"},
      {{"H"}, "HELP1"}, {{"?"}, "HELP1"}, {{"I"}, "INFO"}, {{"O"}, "LSL"}, {{"alt-K"}, "LSL"},
      {{"alt-Z"}, "LSL"}, {{"alt-P"}, "POSITS"},
      {{"H", "H", "H", "H", "H"}, "HELP1"}, {{"H", "H"}, "HELP2"}, {{"H", "H", "H"}, "HELP3"},
      {{"H", "H", "H", "H"}, "INFO"}, {{"I", "H"}, "HELP1"},
  };
  for (const Case& c : cases) {
    UiStation u;
    for (const char* k : c.keys) u.Keys({k});
    EXPECT_EQ(ScreenName(u.st.CurrentScreen), c.screen) << c.keys[0] << " x" << c.keys.size();
  }
}

TEST(HandleKey, ExclamationDoesNothingAndUnknownKeysAreIgnored) {
  UiStation u;
  u.st.CurrentScreen = ScreenId::Map;
  u.Keys({"!", "Z", "ctrl-Z", "alt-Y", "F9"});
  EXPECT_EQ(ScreenName(u.st.CurrentScreen), "MAP");
  // The last key is recorded even though it has no command. Function key codes follow one another,
  // so F1 + 8 is F9.
  EXPECT_EQ(u.st.lastCommand, ExtendedKey(scan::F1 + 8));
}

// alt-G makes the own maps only with today's formats on: off, it is a key
// without a command, as it always was.
TEST(HandleKey, AltGMakesTheOwnMapsOnlyWithTodaysFormats) {
  // The process number in the name keeps test runs going at the same time out of each other's
  // directory.
  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("zolt-altg-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "MAPLIST.zol") << "0\n0\n8192\n0\n* BEGIN *\nWORLD.MAP, 0, 0, 10800\n";
  for (bool modern : {false, true}) {
    UiStation u;
    u.hp.files.SetRoot(dir.string());
    u.st.rx.modern = modern;
    u.hp.mapMaker = "/x/makemaps";
    u.st.CurrentScreen = ScreenId::Map;
    std::string before = u.Row(25);
    u.Keys({"alt-G"});
    EXPECT_EQ(u.hp.jobs.size(), modern ? 1u : 0u);
    if (!modern) EXPECT_EQ(u.Row(25), before);
  }
  std::filesystem::remove_all(dir);
}

TEST(HandleKey, HfVhfSwitchesThePath) {
  struct Case { const char* path; const char* afterOne; const char* afterTwo; };
  // Only a path with RELAY in it changes for HF, and the old path is not remembered: RELAY,WIDE
  // becomes NONE and comes back as plain RELAY. WIDE alone stays as it is both ways.
  const Case cases[] = {{"RELAY", "NONE", "RELAY"}, {"WIDE", "WIDE", "WIDE"}, {"RELAY,WIDE", "NONE", "RELAY"}};
  for (const Case& c : cases) {
    UiStation u;
    u.st.tx.modernTx = false;  // the older formats' VHF path
    u.st.unprotoPath = c.path;
    u.Keys({"ctrl-H"});
    EXPECT_TRUE(u.st.hfMode);
    EXPECT_EQ(u.st.unprotoPath, c.afterOne);
    u.Keys({"ctrl-H"});
    EXPECT_FALSE(u.st.hfMode);
    EXPECT_EQ(u.st.unprotoPath, c.afterTwo);
  }
}

TEST(HandleKey, PacketViewEndsWithTheNextKeyWhichStillActs) {
  UiStation u;
  u.Keys({"alt-V"});
  EXPECT_TRUE(u.st.showRawLines);
  EXPECT_EQ(u.Row(25).substr(0, 20), "****  VIEW IS ON  **");
  // The key that ends the view is not used up by doing so: P also opens its screen.
  u.Keys({"P"});
  EXPECT_FALSE(u.st.showRawLines);
  EXPECT_EQ(ScreenName(u.st.CurrentScreen), "POSITS");
}

TEST(HandleKey, NetconCautionAfterEveryKeyUntilCancelled) {
  UiStation u;
  u.Keys({"ctrl-N"});
  EXPECT_EQ(u.Row(24).substr(0, 24), "***  CAUTION !  NETCON i");
  u.Keys({"L"});
  EXPECT_EQ(u.Row(24).substr(0, 24), "***  CAUTION !  NETCON i");
  u.Keys({"ctrl-N"});
  EXPECT_EQ(u.Row(24), "");
}

TEST(HandleKey, BeaconTextShownAndAltered) {
  UiStation u;
  u.Keys({"B"});
  EXPECT_EQ(u.Row(24), " Beacon Text is: @141030/ZOLT 4.03 on line.");
  // The key and the whole text are queued first, because the prompt reads them from within the one
  // HandleKey call below.
  u.hp.PressKey(*KeyFromName("alt-B"));
  u.Type(std::string(200, 'x'));  // far more than the row holds
  u.hp.PressKey("\r");
  HandleKey(u.st);
  EXPECT_EQ(u.st.LatestList[0].Cols(1, 25), "N0CALL    141030 @141030/");
  // The row ends at 120 characters, so most of the 200 typed are dropped rather than stored.
  EXPECT_EQ(u.st.LatestList[0].Trimmed().size(), 120u);
  // The new beacon text is also logged in the ALL list, whose first entry is row 1.
  EXPECT_EQ(u.st.allIndex, 1);
  EXPECT_EQ(u.st.AllList[1].str(), u.st.LatestList[0].str());
  // The prompt never ran past its row.
  EXPECT_EQ(u.Row(22), "");
}

TEST(HandleKey, ZeroMemoryKeepsTheOwnRows) {
  UiStation u;
  u.AddHeard("K1", "141000");
  u.AddPositRow("K1", "141000");
  // The alarm points at K1's row. Once the rows are gone it must become -1, or it would point at a
  // row no longer in use.
  u.st.alarmRow = 1;
  u.Keys({"alt-Z"});
  EXPECT_EQ(u.st.latestCount, 0);
  EXPECT_EQ(u.st.positCount, 0);
  EXPECT_EQ(u.st.alarmRow, -1);
  EXPECT_EQ(u.st.PositList[0].Cols(1, 6), "N0CALL");
  EXPECT_EQ(u.Row(6).substr(0, 6), "N0CALL");
}

TEST(HandleKey, BeepsSwitch) {
  UiStation u;
  u.Keys({"shift-F4"});
  EXPECT_TRUE(u.st.beepsOff);
  EXPECT_EQ(u.Row(4), " Beeps are  OFF");
  // Counted after beeps went off, so the one extra tone belongs to switching them back on.
  std::size_t tones = u.hp.Tones().size();
  u.Keys({"shift-F4"});
  EXPECT_EQ(u.Row(4), " Beeps are   ON");
  EXPECT_EQ(u.hp.Tones().size(), tones + 1);
}

TEST(HandleKey, QuitCancelledAndConfirmed) {
  UiStation u;
  u.Keys({"Q", "Enter"});
  EXPECT_EQ(u.Row(1), "ZOLT HAS RESUMED PROCESSING...");
  EXPECT_EQ(u.Row(23), "Enter next ZOLT command...");
  // The quit save finds no BAKS folder here, and the operator quits anyway.
  u.hp.files.SetRoot(testing::TempDir() + "/no-such-station");
  // The first two keys are the command and its confirmation. The last q answers the failed save;
  // without it the prompt would still be waiting.
  u.hp.PressKey("q");
  u.hp.PressKey("q");
  u.hp.PressKey("\r");  // the TNC's beacon period: 120 minutes
  u.hp.PressKey("\r");  // the backup keeps its name, BACKUP.BK
  u.hp.PressKey("q");
  // Quitting leaves HandleKey by throwing ProgramEnd, not by returning.
  EXPECT_THROW(HandleKey(u.st), ProgramEnd);
}

TEST(HandleKey, DosShellRunsTheTypedCommand) {
  UiStation u;
  u.hp.PressKey(*KeyFromName("alt-D"));
  u.Type("ls -l");
  u.hp.PressKey("\r");
  HandleKey(u.st);
  ASSERT_EQ(u.hp.ShellCommands().size(), 1u);
  EXPECT_EQ(u.hp.ShellCommands()[0], "ls -l");
}

// T and A are switches, so a second press takes the mark away and sets the row back to -1. U turns
// the state into +, and K and Q then make it - or *; K on a row still at ! changes nothing.
TEST(PositsCommands, MarksStatesAndDelete) {
  struct Case { std::vector<std::string> cmds; char mark; char state; int tracked; int alarm; };
  const Case cases[] = {
      {{"T"}, 'T', '!', 1, -1},
      {{"T", "T"}, ' ', '!', -1, -1},
      {{"A"}, 'A', '!', -1, 1},
      {{"A", "A"}, ' ', '!', -1, -1},
      {{"K"}, ' ', '!', -1, -1},
      {{"U"}, ' ', '+', -1, -1},
      {{"U", "K"}, ' ', '-', -1, -1},
      {{"U", "Q"}, ' ', '*', -1, -1},
      {{"#"}, '#', '!', -1, -1},
  };
  for (const Case& c : cases) {
    UiStation u;
    u.AddPositRow("P1", "141000");
    u.AddPositRow("P2", "141000");
    // The first Down puts the marker on the own row, the second on P1.
    u.Keys({"P", "Down", "Down"});
    for (const std::string& cmd : c.cmds) {
      // Comparing addresses tells the first command from later ones even when both have the same
      // text, as in T, T. It works because cmd refers to the element itself, not a copy.
      if (&cmd != &c.cmds.front()) u.Keys({"Up"});  // the marker moved on: back onto P1
      u.hp.PressKey("\r");
      u.hp.PressKey(cmd);
      HandleKey(u.st);
    }
    // Column 18 of the stored row holds the state. The mark is checked on the screen instead,
    // where P1 is on row 7 below the own row.
    EXPECT_EQ(u.st.PositList[1].At(18), c.state) << c.cmds[0] << c.cmds.size();
    EXPECT_EQ(u.st.trackedRow, c.tracked) << c.cmds[0];
    EXPECT_EQ(u.st.alarmRow, c.alarm) << c.cmds[0];
    EXPECT_EQ(u.Row(7)[9], c.mark) << c.cmds[0] << c.cmds.size();
  }
}

TEST(PositsCommands, DeleteNeverRemovesTheOwnRow) {
  UiStation u;
  u.AddPositRow("P1", "141000");
  // One Down reaches the own row, where D removes nothing. The marker then moves on to P1, so the
  // next Enter and D delete that without another Down.
  u.Keys({"P", "Down", "Enter", "D"});
  EXPECT_EQ(u.st.positCount, 1);
  u.Keys({"Enter", "D"});
  EXPECT_EQ(u.st.positCount, 0);
  EXPECT_EQ(u.Row(7), "");
}

// A latitude must have 8 characters and a longitude 9. The short 3830 makes both be asked again,
// even though the longitude was good, and the two empty answers then end the prompt with an empty
// result.
TEST(AskLatLon, OnlyTheLengthDecides) {
  UiStation u;
  u.Type("3830.00N\r07615.00W\r");
  EXPECT_EQ(AskLatLon(u.st), "/3830.00N/07615.00W");
  u.Type("3830\r07615.00W\r\r\r");
  EXPECT_EQ(AskLatLon(u.st), "");
  EXPECT_EQ(u.Row(22), "Redo from start...");
}

// The range starts at 64. PgUp doubles it and PgDn halves it, while with ctrl the factor is 8,
// giving 512 and 8.
TEST(HandleKey, PagingKeysZoomTheMap) {
  struct Case { const char* key; float range; };
  const Case cases[] = {{"PgUp", 128}, {"PgDn", 32}, {"ctrl-PgUp", 512}, {"ctrl-PgDn", 8}, {"Home", 64}};
  for (const Case& c : cases) {
    UiStation u;
    u.Keys({"space"});
    EXPECT_EQ(ScreenName(u.st.CurrentScreen), "MAP");
    u.Keys({c.key});
    EXPECT_EQ(u.st.mapView.range, c.range) << c.key;
  }
}

// On the help pages PgDn and PgUp turn the pages (today's keys) and leave
// the map's range alone; with modern = off they zoom the map behind the page
// as the older program did.
TEST(HandleKey, PagingKeysTurnTheHelpPages) {
  // The pages form a ring, so PgUp on HELP1 goes back to INFO and PgDn on INFO goes on to HELP1.
  // With modern off the same keys leave the help for the map and change 64 to 32 or 128.
  struct Case {
    bool modern;
    std::vector<const char*> keys;
    const char* screen;
    float range;
  };
  const Case cases[] = {
      {true, {"H", "PgDn"}, "HELP2", 64},           {true, {"H", "PgDn", "PgDn"}, "HELP3", 64},
      {true, {"H", "PgDn", "PgDn", "PgDn"}, "INFO", 64}, {true, {"I", "PgDn"}, "HELP1", 64},
      {true, {"H", "PgUp"}, "INFO", 64},            {true, {"H", "H", "PgUp"}, "HELP1", 64},
      {true, {"H", "H", "H", "PgUp"}, "HELP2", 64}, {true, {"I", "PgUp"}, "HELP3", 64},
      {false, {"H", "PgDn"}, "MAP", 32},            {false, {"H", "PgUp"}, "MAP", 128},
  };
  for (const Case& c : cases) {
    UiStation u;
    u.st.rx.modern = c.modern;
    for (const char* k : c.keys) u.Keys({k});
    SCOPED_TRACE(std::string(c.keys[0]) + " then " + c.keys.back() + (c.modern ? "" : ", modern off"));
    EXPECT_EQ(ScreenName(u.st.CurrentScreen), c.screen);
    EXPECT_EQ(u.st.mapView.range, c.range);
  }
}

TEST(HandleKey, AltWWalksThroughTheWeatherStations) {
  UiStation u;
  u.AddPositRow("P1", "141000");
  u.AddPositRow("WX1", "141000", "!******/3830.00N/07615.00W_");
  u.AddPositRow("P3", "141000");
  u.AddPositRow("WX2", "141000", "!******/3831.00N/07616.00W_");
  u.Keys({"space"});
  // The weather stations, those with the _ symbol, are at rows 2 and 4. After the last one the
  // walk gives -1 once before it starts again at row 2.
  std::vector<int> rows;
  for (int i = 0; i < 4; ++i) {
    u.Keys({"alt-W"});
    rows.push_back(u.st.ui.weatherRow);
  }
  EXPECT_EQ(rows, (std::vector<int>{2, 4, -1, 2}));
  // The list position follows the walk, so it is on the station found last.
  EXPECT_EQ(u.st.positIndex, 2);
}

TEST(HandleKey, ListCommandsWorkOnTheDigipeaterScreenToo) {
  UiStation u;
  u.AddHeard("K1", "141000");
  u.st.LatestList[1].digi = "K1>BEACON,WIDE*:";
  // Two Downs pass the own row and reach K1. Here A opens the ALL list with only that station's
  // lines, whereas on the POSITS screen it sets the alarm.
  u.Keys({"D", "Down", "Down", "Enter", "A"});
  EXPECT_EQ(ScreenName(u.st.CurrentScreen), "ALL");
  EXPECT_EQ(u.Row(3).substr(29), " ONLY FROM  K1");
}
