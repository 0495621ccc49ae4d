/*
 * Turns one polled key into an action on the station. HandleKey upper-cases the key and looks it
 * up in one of two code tables: TableA for single characters, TableB for two-byte keys that start
 * with a zero byte. Paging keys go to PagingStep first, which moves a list, turns a help page or
 * zooms. AfterKey then does the shared follow-up, so a handler can set panelRefresh and leave
 * drawing the panel to it. lastCommand is set before the handler runs, and a handler that shows
 * another screen may replace it.
 */
#include "ui/HandleKey.h"

#include <cmath>
#include <utility>
#include <vector>

#include "core/AlertSwitches.h"
#include "core/Facade.h"
#include "export/Exports.h"
#include "ui/ConfigFile.h"
#include "core/Tables.h"
#include "map/MapDraw.h"
#include "map/LocalMaps.h"
#include "map/MapFiles.h"
#include "map/MapView.h"
#include "map/Plot.h"
#include "map/Selection.h"
#include "receive/Gateway.h"
#include "transmit/Messages.h"
#include "transmit/Housekeeping.h"
#include "transmit/SetupQuestions.h"
#include "core/ControlPanel.h"
#include "transmit/TncControl.h"
#include "ui/Backup.h"
#include "ui/HelpScreens.h"
#include "ui/HookedCommands.h"
#include "ui/KeyCommands.h"
#include "ui/ListScreens.h"
#include "devices/Weather.h"
#include "ui/ObjectKeys.h"
#include "core/StationFiles.h"
#include "core/TextRows.h"
#include "ui/Replay.h"
#include "ui/TncKeys.h"
#include "ui/BulletinScreen.h"
#include "ui/ThreadScreen.h"
#include "transmit/Bulletins.h"
#include "receive/Alerts.h"

namespace zolt {

namespace {

using Action = void (*)(Station&);
struct KeyEntry {
  int code;
  Action action;
};

// Holds for capital letters only: 'A' gives 1 and 'K' gives 11. 'M' would give 13, the code of
// Enter, which TableA already uses.
int Ctrl(char letter) { return letter - 'A' + 1; }

// Only marks the panel as due; AfterKey draws it once the handler is done.
void Toggle(Station& st, bool& sw) {
  sw = !sw;
  st.panelRefresh = true;
}

// ctrl-K, and an alert it switched kept so for the next start.
void AlertsKeyKept(Station& st) {
  // The switches are compared before and after, so KeepAlertSwitches is called only when the key
  // changed one, and the notice appears only when that call returns false.
  std::string before = AlertsSwitchedOff(st.alerts);
  AlertsKey(st);
  if (AlertsSwitchedOff(st.alerts) == before || KeepAlertSwitches(st)) return;
  ShowLinkNotice(st, "ZOLT.SET: not written - the alerts stay so for this session only");
}

void EnterKey(Station& st) {
  if (st.CurrentScreen == ScreenId::Map) FindStationAtCursor(st);
  else if (st.CurrentScreen == ScreenId::Posits) PositsCommands(st);
  else if (SharesLatestPaging(st.CurrentScreen)) ListCommands(st);
}

void DigisOrDelete(Station& st) {
  // Row 0 is the own station, which this key does not delete; with that row selected, or nothing
  // hooked, D opens the digi screen instead.
  if (st.hooked && st.positIndex != 0) {
    DeletePosit(st);
    SelectMap(st);
    return;
  }
  ShowDigiScreen(st);
  st.panelRefresh = true;
}

void GridKey(Station& st) {
  // A negative trackedRow means that no station is tracked; row 0 counts as tracked.
  if (st.trackedRow >= 0) {
    st.positIndex = st.trackedRow;
    CentreOnSelected(st);
  }
  ShowGridSquares(st);
}

void MessagesKey(Station& st) {
  SendMessages(st);
  ShowMessages(st);
  st.lastCommand.clear();
}

void BlankKey(Station& st) {
  st.map.filterOn = false;
  st.map.bordersShown = false;
  SelectMap(st);
}

void FilterKey(Station& st) {
  st.map.filterOn = true;
  SelectMap(st);
}

void UnhookKey(Station& st) {
  PrintAt(st, 22, 1, "Cursr@");
  st.alarmTriggered = false;
  Unhook(st);
}

void OrderKey(Station& st) {
  OrderLists(st);
  // HandleKey left "O" here; this makes the LATEST screen draw as it does after the L key.
  st.lastCommand = "L";
  ShowLatestScreen(st);
}

// T: every packet now, periods unchanged.
void TransmitNow(Station& st) {
  st.lastCommand = "T";
  RunTransmitters(st);
}

void TalkKey(Station& st) {
  st.tx.terminalBanner = "Entering CMD: mode...";
  TalkToPort(st);
}

void UplinkKey(Station& st) {
  // With another TNC type the key is ignored and the uplink switch keeps its value.
  if (st.tncType != "TNC" && st.tncType != "ModemOff") return;
  st.uplinkEnabled = !st.uplinkEnabled;
  ShowControlPanel(st);
}

// Table A: one-character keys, after upper-casing.
// The list screens the paging keys move through: the first row each keeps,
// and the letter the last command takes while it is drawn again (the LATEST
// screen reads "F" there for full-length rows, so paging shows short ones).
struct ListPage {
  ScreenId screen;
  // Three of the four screens share latestFirst, so paging or jumping on one also moves the first
  // row of the other two.
  int UiState::*firstRow;
  const char* letter;
  Action show;
};

// PagingStep and JumpToCall both search this table, so a screen added here gets paging and jumping
// together.
const std::vector<ListPage>& ListPages() {
  static const std::vector<ListPage> pages = {
      {ScreenId::Latest, &UiState::latestFirst, "L", ShowLatestScreen},
      {ScreenId::Digis, &UiState::latestFirst, "D", ShowDigiScreen},
      {ScreenId::WhenHeard, &UiState::latestFirst, "W", ShowWhenHeardScreen},
      {ScreenId::Posits, &UiState::positFirst, "P", ShowPositsScreen},
  };
  return pages;
}


// With today's formats on, "/" on a list screen asks for the first letters
// of a call and shows the page that begins with the first station whose call
// begins so, under the row marker: a station among thousands is found
// without paging through them.
void JumpToCall(Station& st) {
  if (!st.rx.modern) return;
  const ListPage* page = nullptr;
  for (const ListPage& p : ListPages())
    if (p.screen == st.CurrentScreen) page = &p;
  if (page == nullptr) return;
  OpenPrompt(st);
  std::string letters = UpperCase(TrimRight(TrimLeft(ReadAnswer(st, "Jump to the call beginning: ", 9))));
  bool posits = page->screen == ScreenId::Posits;
  int count = posits ? st.positCount : st.latestCount, found = -1;
  // The search skips row 0 and stops at the first match. With an empty answer it does not run, so
  // the same page is just drawn again.
  for (int i = 1; i <= count && found < 0 && !letters.empty(); ++i) {
    const std::string& row = posits ? st.PositList[static_cast<std::size_t>(i)].str() : st.LatestList[static_cast<std::size_t>(i)].str();
    // The call starts in the row's first column, so a prefix test is enough: "W3" matches a row
    // that starts with W3 but not one that starts with KW3.
    if (row.compare(0, letters.size(), letters) == 0) found = i;
  }
  if (found > 0) st.ui.*page->firstRow = found;
  st.lastCommand = page->letter;
  page->show(st);
  if (found < 0 && !letters.empty()) ShowNotice(st, "No call on this list begins with " + letters, FrameColour::Warning);
}

const std::vector<KeyEntry>& TableA() {
  // Codes are matched after upper-casing, so letters stand here as capitals; a lower-case entry
  // would never be reached. L and F run the same handler and differ only in the lastCommand that
  // HandleKey stored.
  static const std::vector<KeyEntry> table = {
      {13, EnterKey},
      {'A', [](Station& st) { if (st.tncType == "TNC") ShowAllScreen(st); }},
      {'B', ShowBeaconText},
      {'C', ShowControlPanel},
      {'D', DigisOrDelete},
      {'E', EraseMessage},
      {'G', GridKey},
      {'L', ShowLatestScreen},
      {'F', ShowLatestScreen},
      {'H', ShowHelpPage},
      {'?', ShowHelpPage},
      {'/', JumpToCall},
      {'I', ShowInfoScreen},
      {'J', OneTypeFilterKey},
      {'K', KillMessage},
      {'M', MessagesKey},
      {'N', ShowTncNotes},
      {'O', OrderKey},
      {'P', ShowPositsScreen},
      {'Q', Quit},
      {' ', BlankKey},
      {'#', FilterKey},
      {'*', FilterKey},
      {'R', ReadMail},
      {'S', ComposeMessage},
      {'T', TransmitNow},
      {'U', UnhookKey},
      {'V', ShowThreadScreen},
      {'W', ShowWhenHeardScreen},
      {'Y', [](Station& st) { if (st.rx.modern) ShowBulletinScreen(st); }},
      // The gateway's counts on the status line (only a station running one).
      {'Z', [](Station& st) { if (GatewayActive(st)) ShowLinkNotice(st, GatewayCountsText(st)); }},
      {'X', [](Station& st) {
         Toggle(st, st.dfDisplay);
         if (st.dfDisplay) PlotAllStations(st);
       }},
      {'+', [](Station& st) { StepToNextStation(st, +1); }},
      {'-', [](Station& st) { StepToNextStation(st, -1); }},
      {'6', [](Station& st) { MoveCursor(st, -1, 0, 20); }},
      {'4', [](Station& st) { MoveCursor(st, +1, 0, 20); }},
      {'8', [](Station& st) { MoveCursor(st, 0, +1, 20); }},
      {'2', [](Station& st) { MoveCursor(st, 0, -1, 20); }},
      {'1', GoListDefault},
      {Ctrl('A'), [](Station& st) { ReloadBackup(st, BackupMode::Append); }},
      {Ctrl('L'), [](Station& st) { ReloadBackup(st, BackupMode::Load); }},
      {Ctrl('S'), SaveBackupKey},
      {Ctrl('B'), OwnBeamHeadingKey},
      {Ctrl('C'), [](Station& st) { Toggle(st, st.cwEnabled); }},
      {Ctrl('D'), [](Station& st) {
         st.deadReckoning = !st.deadReckoning;
         PlotAllStations(st);
         st.panelRefresh = true;
       }},
      {Ctrl('E'), ComposeNote},
      {Ctrl('F'), FixOwnPositionKey},
      {Ctrl('G'), [](Station& st) {
         // The test below sees the new value, so the minute files are released just when logging
         // goes off.
         Toggle(st, st.logEnabled);
         if (!st.logEnabled) ReleaseMinuteFiles(st);
       }},
      {Ctrl('H'), SwitchHfVhf},
      {Ctrl('I'), InitializeTnc},
      {Ctrl('N'), ToggleNetcon},
      {Ctrl('O'), [](Station& st) { Toggle(st, st.beaconsOnly); }},
      {Ctrl('P'), PingDigis},
      {Ctrl('Q'), [](Station& st) { st.tx.pendingQueries = 2; }},
      {Ctrl('R'), ShowRangeRings},
      {Ctrl('T'), TalkKey},
      {Ctrl('U'), UplinkKey},
      {Ctrl('V'), ViaPathKey},
      {Ctrl('W'), WeatherQuery},
      {Ctrl('X'), [](Station& st) { Toggle(st, st.transmitEnabled); }},
      {Ctrl('Y'), ComposeBulletin},  // a bulletin on a slow repeat (today's addition)
      {Ctrl('K'), AlertsKeyKept},    // the alerts switched off and on (today's addition)
  };
  return table;
}

// The two scales run opposite ways: Up passes -1, which goes to the row marker as it is but
// reaches the map cursor as +1, the sign that key 8 uses for the same direction.
void MarkerOrMap(Station& st, int step) {
  if (OnListScreen(st)) {
    MoveRowMarker(st, step);
    return;
  }
  CursorUpDown(st, -step);
}

// Table B: extended keys, by their code after upper-casing.
const std::vector<KeyEntry>& TableB() {
  // Upper-casing also changes the code byte: 97 to 122 arrive 32 lower, so a key with such a code
  // must be entered by its lowered value, as ctrl-PgDn is in PagingStep (118 becomes 86, which is
  // 'V').
  static const std::vector<KeyEntry> table = {
      {scan::RIGHT, [](Station& st) { MoveCursor(st, -1, 0, 5); }},
      {scan::LEFT, [](Station& st) { MoveCursor(st, +1, 0, 5); }},
      {scan::UP, [](Station& st) { MarkerOrMap(st, -1); }},
      {scan::DOWN, [](Station& st) { MarkerOrMap(st, +1); }},
      {scan::END, GoHome},
      {82, InsKey},              // Ins
      {30, AddAtCursorKey},      // alt-A
      {48, AlterBeaconText},     // alt-B
      {46, SaveOrDeleteConfig},  // alt-C
      {32, DosShell},            // alt-D
      {18, WeatherReportKey},    // alt-E
      {33, FeatureMenu},         // alt-F
      {23, AddAtTypedKey},       // alt-I
      {34, [](Station& st) {     // alt-G: the own maps, with today's formats on
         if (st.rx.modern) BuildLocalMaps(st);
       }},
      {37, [](Station& st) {     // alt-K
         KillOldBeacons(st);
         ShowLatestScreen(st);
       }},
      {50, ToggleMapBorders},   // alt-M
      {49, LoadNwsData},        // alt-N
      {25, [](Station& st) {  // alt-P
         st.positFilter = !st.positFilter;
         ShowPositsScreen(st);
       }},
      {19, Replay},             // alt-R
      {38, LoadQuitBackup},     // alt-L
      {22, SwapToPreviousMap},  // alt-U
      {45, ExportKey},          // alt-X: tracks and tables exported (today's addition)
      {47, StartPacketView},    // alt-V
      {17, NextWeatherStation}, // alt-W
      {31, SetDevicePeriods},  // alt-S
      {44, [](Station& st) {   // alt-Z
         ZeroMemory(st);
         ShowLatestScreen(st);
       }},
      {84, SetWideAlias},     // shift-F1
      {85, [](Station& st) {  // shift-F2
         st.singlePortMode = true;
         st.panelRefresh = true;
       }},
      {87, ToggleBeeps},                                               // shift-F4
      {88, [](Station& st) { st.screenSaver = !st.screenSaver; }},  // shift-F5
      {89, LoadNwsPositions},                                         // shift-F6
      {90, [](Station& st) {                                          // shift-F7
         st.hspMode = true;
         st.singlePortMode = true;
         st.panelRefresh = true;
       }},
      {61, ShowSmallerBorders},  // F3
      {62, ShowLargerBorders},   // F4
      {scan::F1, [](Station& st) {
         st.mapView.helpLine = 1;
         ShowHelpLines(st);
       }},
  };
  return table;
}

// The first entry with the code wins; a code in no entry, such as the -1 that HandleKey passes
// after paging, does nothing.
void Run(const std::vector<KeyEntry>& table, int code, Station& st) {
  for (const KeyEntry& e : table)
    if (e.code == code) {
      e.action(st);
      return;
    }
}

void AfterKey(Station& st, int ext) {
  // Stamped after the handler has run, so the 0.1 second wait in HandleKey counts from the end of
  // the action.
  st.mapView.lastKeyTime = SecondsSinceMidnight(st);
  if (st.netconEnabled) ShowNetconCaution(st);
  // The hook and the filter last only while the map is shown; a key that ends on another screen
  // drops both.
  if (st.CurrentScreen != ScreenId::Map) {
    st.hooked = false;
    st.map.filterOn = false;
  }
  if (st.panelRefresh) ShowControlPanel(st);
  // Up, Down and F1 keep the help line going. Single-character keys come with ext -1 and so reset
  // it like the other keys.
  if (ext != scan::UP && ext != scan::DOWN && ext != scan::F1) st.mapView.helpLine = 0;
}

}  // namespace

// Returns 0 when the key is no paging key; a nonzero result tells HandleKey to keep the key from
// TableB. Help pages get the first chance at PgUp and PgDn.
double PagingStep(Station& st, int ext) {
  if ((ext == scan::PGDN || ext == scan::PGUP) && TurnHelpPage(st, ext == scan::PGDN)) return 1;
  double factor = 0;
  switch (ext) {
    // One key serves two uses: on a list screen listStep moves the first row, elsewhere the factor
    // goes to Zoom. Home has factor 1, not 0, so it still counts as handled.
    case scan::PGUP: factor = 2; st.ui.listStep = -LIST_PAGE; break;
    case scan::PGDN: factor = 0.5; st.ui.listStep = LIST_PAGE; break;
    case scan::CTRL_PGUP: factor = 8; break;
    case 'V': factor = 0.125; break;  // ctrl-PgDn, 118, after upper-casing
    case scan::HOME: factor = 1; break;
    default: return 0;
  }
  for (const ListPage& page : ListPages())
    if (page.screen == st.CurrentScreen) {
      st.ui.*page.firstRow += st.ui.listStep;
      st.lastCommand = page.letter;
      page.show(st);
      return factor;
    }
  Zoom(st, static_cast<float>(factor));
  return factor;
}

bool HandleKey(Station& st) {
  std::string key = PollKey(st);
  // This runs even when no key came: a pending readout is brought up to date once 0.1 second has
  // passed since the last key, so quick keys in a row are not held up by it. The fabs keeps it
  // working past midnight, when the seconds fall from about 86400 to 0 and the difference turns
  // negative.
  if (std::fabs(SecondsSinceMidnight(st) - st.mapView.lastKeyTime) > 0.1 && st.mapView.readoutPending) {
    UpdateCursor(st);
  }
  if (key.empty()) return false;
  st.showRawLines = false;
  key = UpperCase(key);
  st.lastCommand = key;
  int ext = key.size() == 2 ? static_cast<unsigned char>(key[1]) : -1;
  if (key.size() == 1) {
    Run(TableA(), static_cast<unsigned char>(key[0]), st);
  } else if (key.size() == 2 && key[0] == '\0') {
    int code = ext;
    if (PagingStep(st, ext) != 0) code = -1;  // paging keys act through the step only
    Run(TableB(), code, st);
  }
  AfterKey(st, ext);
  // True means that a key was taken, even one that matched no entry.
  return true;
}

}  // namespace zolt
