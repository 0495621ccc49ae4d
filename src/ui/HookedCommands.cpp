/*
 * Turns the row under the list marker into a table index, asks for a one-key command and carries
 * it out on that row. The chosen index is stored in st.positIndex or st.latestIndex first, because
 * the delete, map and hook routines take no row and work from that shared selection. Row 0 is the
 * station's own and cannot be deleted. AskLatLon stands apart and only gathers typed text.
 */
#include "ui/HookedCommands.h"

#include "core/Facade.h"
#include "core/Tables.h"
#include "map/MapView.h"
#include "map/Selection.h"
#include "ui/ListScreens.h"
#include "core/TextRows.h"

namespace zolt {

namespace {

// A negative index would become a huge one, so callers rule out row < 0 before using this.
std::size_t U(int i) { return static_cast<std::size_t>(i); }

void CommandLine(Station& st, const std::string& text, double right) {
  PrintAt(st, 25, 1, text);
  float h = RowHeight(st);
  DrawBox(st, 0, 24 * h, right, 25 * h - 1, FrameColour::Prompt);
}

// Marks and states of one POSITS row; `mark` is what the screen line shows
// in column 10 afterwards.
void ApplyPositsCommand(Station& st, int row, const std::string& cmd, char stateWhenDecoded, char& mark) {
  // K tests the state in column 18 as it is now, Q the one read before the prompt. `mark` is set
  // only when a mark, track or alarm is switched on.
  StationRow& r = st.PositList[U(row)];
  if (cmd == "K" && r.At(18) == '+') r.PutAt(18, 1, "-");
  if (cmd == "Q" && stateWhenDecoded == '+') {
    r.PutAt(18, 1, "*");  // the object stays but is no longer transmitted
    return;
  }
  if (cmd == "#") {
    st.PositList[U(row)].marked = !st.PositList[U(row)].marked;
    if (st.PositList[U(row)].marked) mark = '#';
  }
  if (cmd == "U") {
    r.PutAt(18, 1, "+");
    if (st.uplinkEnabled) {
      // Makes the object due at once with the short starting period.
      st.PositList[U(row)].txPeriod = 8;
      st.PositList[U(row)].nextTx = SecondsSinceMidnight(st);
    }
  }
  if (cmd == "T") {
    // Only one row can be tracked; T on that same row releases it with -1. The alarm below works
    // alike.
    if (st.trackedRow != row) {
      st.trackedRow = row;
      mark = 'T';
    } else {
      st.trackedRow = -1;
    }
  }
  if (cmd == "A") {
    if (st.alarmRow != row) {
      st.alarmRow = row;
      mark = 'A';
    } else {
      st.alarmRow = -1;
      st.alarmTriggered = false;
    }
  }
}

}  // namespace

void PositsCommands(Station& st) {
  auto [row, screenRow] = MarkedRow(st, st.ui.positFirst);
  st.positIndex = row < 0 ? -1 : row;  // no row is ever addressed below 0
  // The counter is the last index in use, so a row equal to it is still valid.
  if (st.ui.positsFiltered || row < 0 || row > st.positCount) return;
  char stateWhenDecoded = st.PositList[U(row)].At(18);
  CommandLine(st, " CMDS:  Alarm, Change, Delete, Kill, Move, QuitXmit, Show, Track, Uplink, #Mark", 639);
  std::string cmd = ReadKeyAnswer(st);
  char mark = ' ';
  st.ui.marker.markerStep = 1;
  if (cmd == "C" || cmd == "M") {
    SelectMap(st);
    HookSelected(st);
    return;
  }
  if (cmd == "S") {
    st.PositList[U(row)].PutAt(34, 1, "/");
    CentreOnSelected(st);
    return;
  }
  ApplyPositsCommand(st, row, cmd, stateWhenDecoded, mark);
  if (cmd == "D" && row > 0) {
    DeletePosit(st);
    int r = screenRow;
    // The rows below have moved up, so the page is reprinted from here to row 22, and the line
    // left over at the end of the list is blanked.
    for (int i = row; i <= st.positLast && r <= 22; ++i, ++r) PrintAt(st, r, 1, PositsLine(st, i));
    if (st.positLast == st.positCount && r <= 22) PrintAt(st, r, 1, Spaces(80));
    // Offsets the MoveRowMarker step at the end, keeping the marker on the station that moved in.
    st.ui.marker.markerY -= RowHeight(st);
    // The row now holds the next station, shown with its own mark.
    if (row <= st.positCount) mark = PositsMark(st, row);
  }
  ClearStatusLine(st);
  if (row <= st.positCount) PrintAt(st, screenRow, 10, std::string(1, mark) + st.PositList[U(row)].Cols(11, 70));
  MoveRowMarker(st, 1);
}

void ListCommands(Station& st) {
  Locate(st, 25, 1);
  auto [row, screenRow] = MarkedRow(st, st.ui.latestFirst);
  st.latestIndex = row < 0 ? -1 : row;
  if (row < 0 || row > st.latestCount) return;
  CommandLine(st, "*****|   HOOKED COMMANDS:   Show,  All beacons,  Create posit,  Delete   |*****", 638);
  std::string cmd = ReadKeyAnswer(st);
  if (cmd == "D" && st.CurrentScreen == ScreenId::Latest && row > 0) {
    DeleteLatest(st);
    Locate(st, screenRow, 1);
    // Print moves the cursor down after each line, so the cursor row itself limits the loop.
    for (int i = row; i <= st.latestLast && Scr(st).CursorRow() <= 22; ++i)
      Print(st, TrimRight(Left(st.LatestList[U(i)], 80)));
    if (st.latestLast == st.latestCount && Scr(st).CursorRow() <= 22) Print(st, Spaces(80), PrintEnd::Semicolon);
    MoveRowMarker(st, 0);
  }
  std::string key = st.LatestList[U(row)].Cols(1, 10);
  // Leaves positIndex below 0 when the station has no position; S then does nothing and C creates
  // one.
  FindPosit(st, key);
  if (cmd == "S" && st.positIndex >= 0) {
    CentreOnSelected(st);
    return;
  }
  if (cmd == "C") {
    if (st.positIndex < 0) {
      AddPosit(st, key);
      SelectMap(st);
      HookSelected(st);
    } else {
      CentreOnSelected(st);
    }
    return;
  }
  if (cmd == "A") ShowOnlyFrom(st, row);
  ClearStatusLine(st);
}

std::string AskLatLon(Station& st) {
  for (;;) {
    OpenPrompt(st);
    std::string lat = ReadAnswer(st, "Latitude (DDmm.xxN)", 12);
    OpenPrompt(st);
    std::string lon = ReadAnswer(st, "Longitude (DDDmm.xxW)", 12);
    std::string text = UpperCase("/" + lat + "/" + lon);
    // A latitude of 8 characters, a longitude of 9 and two slashes make 19. Two slashes alone mean
    // both answers were empty; other lengths ask again.
    if (Length(text) == 19) {
      st.firstRun = false;
      return text;
    }
    if (Length(text) == 2) {
      ClosePrompt(st);
      st.firstRun = false;
      return {};
    }
    PrintAt(st, 22, 1, "Redo from start...");
  }
}

}  // namespace zolt
