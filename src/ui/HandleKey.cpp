#include "ui/HandleKey.h"

#include <cmath>
#include <utility>
#include <vector>

#include "core/Facade.h"
#include "core/StartUp.h"
#include "core/Tables.h"
#include "transmit/SetupQuestions.h"
#include "ui/ControlPanel.h"
#include "ui/HelpScreens.h"
#include "ui/HookedCommands.h"
#include "ui/KeyCommands.h"
#include "ui/ListScreens.h"
#include "ui/Prompts.h"

namespace zolt {

namespace {

using Action = void (*)(Station&);
struct KeyEntry {
  int code;
  Action action;
};

int Ctrl(char letter) { return letter - 'A' + 1; }

void Toggle(Station& st, bool& sw) {
  sw = !sw;
  st.panelRefresh = true;
}

void EnterKey(Station& st) {
  if (st.CurrentScreen == "MAP") {
    // TODO(merge): FindStationAtCursor();
  } else if (st.CurrentScreen == "POSITS") {
    PositsCommands(st);
  } else if (Left(st.CurrentScreen, 2) == "LS") {
    ListCommands(st);
  }
}

void DigisOrDelete(Station& st) {
  if (st.hooked && st.positIndex != 0) {
    DeletePosit(st);
    // TODO(merge): SelectMap();
    return;
  }
  ShowDigiScreen(st);
  st.panelRefresh = true;
}

void OrderKey(Station& st) {
  OrderLists(st);
  st.lastCommand = "L";
  ShowLatestScreen(st);
}

void UplinkKey(Station& st) {
  if (st.tncType != "TNC" && st.tncType != "ModemOff") return;
  st.uplinkEnabled = !st.uplinkEnabled;
  ShowControlPanel(st);
}

// Table A: one-character keys, after upper-casing. Keys whose commands
// belong to parts not built into this program are absent:
//   E EraseMessage, J one-type filter (ChooseSymbol), K KillMessage,
//   S ComposeMessage, T RunTransmitters, ctrl-A append backup,
//   ctrl-B EnterOwnBeamHeading, ctrl-F MoveStation, ctrl-I InitializeTnc,
//   ctrl-L load backup, ctrl-P PingDigis, ctrl-Q network query,
//   ctrl-S save backup, ctrl-T TalkToPort, ctrl-V ChangeViaPath,
//   ctrl-W weather query.
const std::vector<KeyEntry>& TableA() {
  static const std::vector<KeyEntry> table = {
      {13, EnterKey},
      {'A', [](Station& st) { if (st.tncType == "TNC") ShowAllScreen(st); }},
      {'B', ShowBeaconText},
      {'C', ShowControlPanel},
      {'D', DigisOrDelete},
      {'L', ShowLatestScreen},
      {'F', ShowLatestScreen},
      {'H', ShowHelpPage},
      {'?', ShowHelpPage},
      {'I', ShowInfoScreen},
      {'N', ShowTncNotes},
      {'O', OrderKey},
      {'P', ShowPositsScreen},
      {'Q', Quit},
      {'W', ShowWhenHeardScreen},
      {'X', [](Station& st) {
         Toggle(st, st.dfDisplay);
         // TODO(merge): PlotAllStations() when it became true.
       }},
      {Ctrl('C'), [](Station& st) { Toggle(st, st.cwEnabled); }},
      {Ctrl('D'), [](Station& st) {
         st.deadReckoning = !st.deadReckoning;
         // TODO(merge): PlotAllStations();
         st.panelRefresh = true;
       }},
      {Ctrl('G'), [](Station& st) { Toggle(st, st.logEnabled); }},
      {Ctrl('H'), SwitchHfVhf},
      {Ctrl('N'), ToggleNetcon},
      {Ctrl('O'), [](Station& st) { Toggle(st, st.beaconsOnly); }},
      {Ctrl('U'), UplinkKey},
      {Ctrl('X'), [](Station& st) { Toggle(st, st.transmitEnabled); }},
  };
  return table;
}

void MarkerOrMap(Station& st, int step) {
  if (OnListScreen(st)) {
    MoveRowMarker(st, step);
    return;
  }
  // TODO(merge): the help lines or the map cursor.
}

// Table B: extended keys, by their code after upper-casing. Absent, as
// above: Ins MoveStation, alt-A/alt-I AddObject, alt-E EnterWeatherReport,
// alt-N LoadNwsData, alt-R replay, alt-L load BACKUP.BK, shift-F1
// SetWideAlias, shift-F6 LoadNwsPositions.
const std::vector<KeyEntry>& TableB() {
  static const std::vector<KeyEntry> table = {
      {scan::UP, [](Station& st) { MarkerOrMap(st, -1); }},
      {scan::DOWN, [](Station& st) { MarkerOrMap(st, +1); }},
      {48, AlterBeaconText},     // alt-B
      {46, SaveOrDeleteConfig},  // alt-C
      {32, DosShell},            // alt-D
      {37, [](Station& st) {     // alt-K
         KillOldBeacons(st);
         ShowLatestScreen(st);
       }},
      {25, [](Station& st) {  // alt-P
         st.positFilter = !st.positFilter;
         ShowPositsScreen(st);
       }},
      {47, StartPacketView},   // alt-V
      {31, SetDevicePeriods},  // alt-S
      {44, [](Station& st) {   // alt-Z
         ZeroMemory(st);
         ShowLatestScreen(st);
       }},
      {85, [](Station& st) {  // shift-F2
         st.singlePortMode = true;
         st.panelRefresh = true;
       }},
      {87, ToggleBeeps},                                               // shift-F4
      {88, [](Station& st) { st.screenSaver = !st.screenSaver; }},  // shift-F5
      {90, [](Station& st) {                                          // shift-F7
         st.hspMode = true;
         st.singlePortMode = true;
         st.panelRefresh = true;
       }},
  };
  return table;
}

void Run(const std::vector<KeyEntry>& table, int code, Station& st) {
  for (const KeyEntry& e : table)
    if (e.code == code) {
      e.action(st);
      return;
    }
}

void AfterKey(Station& st, int ext) {
  st.mapView.lastKeyTime = SecondsSinceMidnight(st);
  if (st.netconEnabled) ShowNetconCaution(st);
  if (st.CurrentScreen != "MAP") {
    st.hooked = false;
    // TODO(merge): the symbol filter off.
  }
  if (st.panelRefresh) ShowControlPanel(st);
  if (ext != scan::UP && ext != scan::DOWN && ext != scan::F1) st.mapView.helpLine = 0;
}

}  // namespace

double PagingStep(Station& st, int ext) {
  double factor = 0;
  switch (ext) {
    case scan::PGUP: factor = 2; st.ui.listStep = -LIST_PAGE; break;
    case scan::PGDN: factor = 0.5; st.ui.listStep = LIST_PAGE; break;
    case scan::CTRL_PGUP: factor = 8; break;
    case 'V': factor = 0.125; break;  // ctrl-PgDn, 118, after upper-casing
    case scan::HOME: factor = 1; break;
    default: return 0;
  }
  if (Left(st.CurrentScreen, 2) == "LS") {
    st.ui.latestFirst += st.ui.listStep;
    st.lastCommand = Right(st.CurrentScreen, 1);
    if (st.lastCommand == "L") ShowLatestScreen(st);
    else if (st.lastCommand == "D") ShowDigiScreen(st);
    else if (st.lastCommand == "W") ShowWhenHeardScreen(st);
  } else if (st.CurrentScreen == "POSITS") {
    st.ui.positFirst += st.ui.listStep;
    st.lastCommand = "P";
    ShowPositsScreen(st);
  } else {
    // TODO(merge): Zoom(factor);
  }
  return factor;
}

bool HandleKey(Station& st) {
  std::string key = PollKey(st);
  if (std::fabs(SecondsSinceMidnight(st) - st.mapView.lastKeyTime) > 0.1 && st.mapView.readoutPending) {
    // TODO(merge): UpdateCursor();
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
  return true;
}

}  // namespace zolt
