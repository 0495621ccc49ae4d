#include "ui/KeyCommands.h"

#include <algorithm>
#include <cmath>

#include "core/Facade.h"
#include "ui/ConfigFile.h"
#include "core/Tables.h"
#include "map/MapDraw.h"
#include "map/MapView.h"
#include "map/Plot.h"
#include "map/Selection.h"
#include "devices/Weather.h"
#include "receive/MonitorLines.h"
#include "transmit/Housekeeping.h"
#include "transmit/PacketTexts.h"
#include "transmit/TncControl.h"
#include "ui/Backup.h"
#include "ui/ListScreens.h"
#include "core/TextRows.h"

namespace zolt {

namespace {

// The beacon text room: the LatestList row less the call, the two time
// fields and the slash in front of the text.
constexpr int BEACON_TEXT_ROOM = LATEST_WIDTH - 25;

// The own row of the LATEST screen is rewritten in place when it is shown.
void RefreshOwnLatestLine(Station& st) {
  if (st.CurrentScreen != ScreenId::Latest || st.ui.latestFirst > 0) return;
  PrintAt(st, 6, 1, FitWidth(Left(st.LatestList[0], 80), 80));
}

}  // namespace

void ShowBeaconText(Station& st) {
  const std::string& own = st.LatestList[0];
  PrintAt(st, 24, 1, " Beacon Text is: " + Mid(own, 18, 63));
  PrintAt(st, 25, 1, Mid(own, 81, 46) + Spaces(26));
  FrameRows(st, 24, 25, FrameColour::Confirm);
}

void AlterBeaconText(Station& st) {
  ShowBeaconText(st);
  OpenPrompt(st);
  std::string answer = ReadAnswer(st, "Enter new Beacon Text... ", BEACON_TEXT_ROOM);
  if (answer.empty()) return;
  st.LatestList[0] = st.PositList[0].Cols(1, 9) + " " + st.dtgField + st.timeTag + "/" + answer;
  PrintAt(st, 23, 1, Spaces(80));
  float h = RowHeight(st);
  DrawBox(st, 0, 22 * h - 1, 639, 23 * h, 0);
  ShowBeaconText(st);
  st.tx.beaconTxPeriod = 8;
  st.tx.beaconNextTx = SecondsSinceMidnight(st);
  st.latestIndex = 0;
  RefreshOwnLatestLine(st);
  // allIndex is advanced first, because the store below goes to the row it then points at.
  AdvanceAllList(st);
  st.AllList[static_cast<std::size_t>(st.allIndex)] = st.LatestList[0].str();
}

void DosShell(Station& st) {
  OpenPrompt(st);
  std::string command = ReadAnswer(st, "Hit ENTER for DOS Shell (EXIT to return) or type DOS cmd", 250);
  RunShell(st, command);
  RestoreScreenMode(st);
  ShowToGo(st);
}

void SwitchHfVhf(Station& st) {
  st.hfMode = !st.hfMode;
  // Only the band's own default path is swapped; a path the operator chose
  // stays.
  bool vhfDefault = Left(st.unprotoPath, 5) == OWN_PATH || (st.tx.modernTx && st.unprotoPath == MODERN_PATH);
  if (st.hfMode && vhfDefault) st.unprotoPath = "NONE";
  if (!st.hfMode && Left(st.unprotoPath, 4) == "NONE") st.unprotoPath = DefaultPath(st);
  InitializeTnc(st);
  st.panelRefresh = true;
}

void ToggleNetcon(Station& st) {
  st.netconEnabled = !st.netconEnabled;
  // The caution fills all 80 columns, so all 80 are cleared.
  if (!st.netconEnabled) PrintAt(st, 24, 1, Spaces(80));
}

void ShowNetconCaution(Station& st) {
  PrintAt(st, 24, 1, "***  CAUTION !  NETCON is enabled!  You control ALL POSITS!  (^N to cancel)  ***");
  FrameRows(st, 24, 24, FrameColour::Warning);
}

void KillOldBeacons(Station& st) {
  OrderLists(st);
  Print(st, "Now killing all BEACONS older than 1 day...");
  double today = ParseNumber(Left(st.Dtg, 2));
  // Starts at 1 to spare the own row. i stays put after a deletion, so the loop relies on
  // DeleteLatest closing the gap and lowering latestCount. With today 15, a row of day 14 stays
  // and one of day 13 goes.
  int i = 1;
  while (i <= st.latestCount) {
    double day = ParseNumber(Mid(st.LatestList[static_cast<std::size_t>(i)], 11, 2));
    if (std::fabs(today - day) > 1) {
      st.latestIndex = i;
      DeleteLatest(st);  // the row that moves in is tested next
    } else {
      ++i;
    }
  }
  st.ui.latestFirst = 0;
  st.lastCommand = "L";
}

void ZeroMemory(Station& st) { ClearStations(st); }

void ToggleBeeps(Station& st) {
  st.beepsOff = !st.beepsOff;
  PrintAt(st, 4, 1, st.beepsOff ? " Beeps are  OFF " : " Beeps are   ON ");
  if (!st.beepsOff) Beep(st);
}

void FeatureMenu(Station& st) {
  OpenPrompt(st);
  Print(st, "Select: All, Boarder, Call, Dim, Heading, Label, MsgTrc, Road, Water, Tint ? _", PrintEnd::Semicolon);
  std::string key = ReadKeyAnswer(st);
  PrintAt(st, 1, 18, Spaces(32));
  ClosePrompt(st);
  MapState& m = st.map;
  // 0 draws nothing, 1 the whole map, 2 just the stations, 3 just the labels. Calls, headings and
  // labels can be added to the map on display when switched on, but need the full redraw to
  // disappear when switched off.
  int redraw = key.empty() ? 0 : 1;
  auto toggle = [](bool& b) { return b = !b; };
  if (key == "D") toggle(m.dim);
  else if (key == "M") toggle(m.msgTrc);
  else if (key == "W") toggle(m.water);
  else if (key == "R") toggle(m.road);
  else if (key == "B") toggle(m.boarder);
  else if (key == "C") { if (toggle(m.call)) redraw = 2; }
  else if (key == "L") { if (toggle(m.label)) redraw = 3; }
  else if (key == "H") { if (toggle(m.heading)) redraw = 2; }
  else if (key == "T") {
    m.tint = !m.tint;
    if (m.tint) SetColor(st, 8, 15);
    else SetColor(st, 15, 0);
  } else if (key == "A") {
    // A flips its own flag and forces the seven others to match, whatever they were; dim is
    // cleared when turning on and left alone when turning off.
    bool on = toggle(m.all);
    m.msgTrc = m.water = m.road = m.boarder = m.call = m.label = m.heading = on;
    if (on) m.dim = false;
  }
  if (redraw == 1) SelectMap(st);
  else if (redraw == 2) PlotAllStations(st);
  else if (redraw == 3) DrawMapLabels(st);
}

// The search resumes after the last row shown. With '_' in column 44 of rows 3 and 7 only,
// successive calls give 3, 7, nothing, then 3 again, since a miss leaves weatherRow at -1.
void NextWeatherStation(Station& st) {
  int from = st.ui.weatherRow + 1;
  st.ui.weatherRow = -1;
  for (int i = std::max(from, 0); i <= st.positCount; ++i) {
    if (st.PositList[static_cast<std::size_t>(i)].At(44) == '_') {
      st.ui.weatherRow = i;
      break;
    }
  }
  if (st.ui.weatherRow >= 0) {
    RefreshWeatherDisplay(st, st.ui.weatherRow);
    st.positIndex = st.ui.weatherRow;
    ShowSelected(st);
  } else {
    PrintAt(st, 1, 17, Spaces(34));
  }
  ClearStatusLine(st);
}

bool QuitDialog(Station& st, bool restoreFound) {
  ClearScreen(st);
  Print(st, "");
  Print(st, " The current situation will be saved in  BACKUP.BK  for re-Load using alt-L.  To");
  Print(st, " save all data permanently including a Track History and Beacon log, give a name");
  Print(st, " other than BACKUP or use ^S before you Quit,  so that unique .BK, .LOG and .HST");
  Print(st, " files are saved.  Filenames include the date and time in the following formats:");
  Print(st, "");
  Print(st, "       BKddhhmm.BK,      BLddhhmm.LOG     and     TKddhhmm.HST");
  PrintAt(st, 10, 1, " Hit RETURN to go back to program.  Hit Q to quit..");
  DrawBox(st, 0, 0, 639, 117 * st.mapView.rowScale, 10);
  // Shown on the quit screen itself, where the operator reads it.
  // A link without command mode has nothing the file would restore.
  if (!restoreFound && TncKeepsOwnBeacon(st)) PrintAt(st, 21, 2, "File RESTORE.TNC not found!...");
  bool confirmed = WaitKeyAnswer(st) == "Q";
  if (confirmed) RestoreTncAtQuit(st, restoreFound);
  if (st.io().files.IsOpen(3)) CloseFile(st, 3);
  return confirmed;
}

namespace {

// The quit save failed (the notice of the file error stands on row 1): the
// operator decides whether the program still ends. The question waits for
// him: given up after a while, it would go back to the station while he is
// still reading the screen, and his Q would then open the quit again.
bool QuitUnsaved(Station& st) {
  OpenPrompt(st);
  Print(st, "BACKUP NOT SAVED!  Hit Q to quit anyway, any other key to go back to ZOLT", PrintEnd::Semicolon);
  DrawBox(st, 0, 22 * RowHeight(st) - 1, 639, 23 * RowHeight(st), 12);
  return WaitKeyAnswer(st) == "Q";
}

}  // namespace

void Quit(Station& st) {
  st.fileContext = "RESTORE.TNC";
  st.lastError = 0;
  bool found = OpenFile(st, 3, "RESTORE.TNC", FileMode::Input);
  st.lastError = 0;
  if (QuitDialog(st, found)) {
    DrawBox(st, 0, 214 * st.mapView.rowScale, 639, 294 * st.mapView.rowScale, 12);
    if (SaveBackup(st, QUIT_BACKUP) || QuitUnsaved(st)) {
      CloseAllFiles(st);
      throw ProgramEnd{0};
    }
    // The TNC was given back its own settings and left in command mode for
    // the quit: the station takes it over again, or its prompts ("cmd:")
    // would run into the next packets heard and make stations of them.
    if (st.tncPresent) {
      InitializeTnc(st);
      FlushTncInput(st);
    }
  }
  ShowResumed(st);
}

}  // namespace zolt
