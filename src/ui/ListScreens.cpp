/*
 * Draws the full-screen text lists of the station tables and moves a row marker over them. A
 * screen calls ListHeader, which clears the display, records the screen and sets the cursor; the
 * paged ones then fit their page with PageBounds before printing rows. LATEST, DIGIPEATERS and
 * WHEN HEARD share the page position latestFirst, while POSITS has its own. The marker is kept in
 * pixels and MarkedRow turns it back into a table row, so rows must be printed where that sum
 * expects them. Row 0 keeps its place when OrderLists sorts.
 */
#include "ui/ListScreens.h"

#include <algorithm>
#include <utility>

#include "core/Facade.h"
#include "map/MapDraw.h"
#include "core/ControlPanel.h"
#include "core/TextRows.h"
#include "receive/Gateway.h"

namespace zolt {

namespace {

// i must be 0 or more, since a negative value would turn into a huge index.
std::size_t U(int i) { return static_cast<std::size_t>(i); }

enum class List { Latest, Posits, Digis, WhenHeard, All };

void Band(Station& st, float height, int colour) {
  FillBox(st, 0, 0, 639, height * st.mapView.rowScale, colour);
}

// The 17 characters of column marks and 63 more dashes fill the 80 columns exactly.
const std::string LATEST_DASHES = "--------  ------ " + std::string(63, '-');

// Clears the screen and draws the title band and column headings; the
// cursor is left on the first row of the list.
void ListHeader(Station& st, List which) {
  ClearScreen(st);
  switch (which) {
    case List::Latest:
      Band(st, 32, 2);
      st.CurrentScreen = ScreenId::Latest;
      PrintAt(st, 2, 5, " LATEST BCNS time of latest receipt ");
      PrintAt(st, 2, 54, " Hook with cursr & Enter ");
      PrintAt(st, 4, 1, "UNIT      RECVED BEACON TEXT                (Use F key to see full length lines)");
      PrintAt(st, 5, 1, LATEST_DASHES);
      break;
    case List::Posits:
      Band(st, 32, st.positFilter ? 1 : 3);
      st.CurrentScreen = ScreenId::Posits;
      if (st.positFilter) PrintAt(st, 2, 3, " P-Filter = 30 ft & all WX/DF data will be saved ");
      else PrintAt(st, 2, 3, "  POSITIONS!  (80 yard Pos filter is on)  ");
      PrintAt(st, 2, 54, " Hook with cursr & Enter ");
      PrintAt(st, 4, 1, "UNIT      RECVED ENTERED   LAT      LONG    CSE SPD Comments ");
      PrintAt(st, 5, 1, "--------- ------ ------- ------------------$--- --- ----------------------------");
      break;
    case List::Digis:
      Band(st, 32, 6);
      st.CurrentScreen = ScreenId::Digis;
      PrintAt(st, 2, 5, " DIGIPEATERS USED (raw packet headers) ");
      PrintAt(st, 4, 1, "FROM>TO..,DIGI-1,DIGI-2*,DIGI-3....:      (* shows last digi heard by you)");
      PrintAt(st, 5, 1, std::string(74, '-') + " - - -");
      break;
    case List::WhenHeard:
      Band(st, 32, 4);
      st.CurrentScreen = ScreenId::WhenHeard;
      PrintAt(st, 2, 5, " BEACONS - WHEN HEARD.   NUMBER RECEIVED PER HOUR FOR LAST 24 HOURS ");
      PrintAt(st, 5, 1, "--------- " + std::string(70, '-'));
      break;
    case List::All:
      Band(st, 17, 12);
      st.CurrentScreen = ScreenId::All;
      PrintAt(st, 1, 4, " ALL BEACONS, SHOWN AT TIME OF FIRST RECEIPT ");
      PrintAt(st, 3, 1, FitWidth("STATION   RECVED BEACON TEXT", 50));
      PrintAt(st, 4, 1, LATEST_DASHES);
      if (!st.beaconsOnly) PrintAt(st, 3, 30, "[*** While OTHERpkts is on, LOG is not updated ***]");
      // The headings here sit one row higher than on the other lists, so the rows start on row 5
      // and the Locate at the end is skipped.
      Locate(st, 5, 1);
      return;
  }
  Locate(st, 6, 1);
}

// A row of up to 120 characters printed whole, wrapping onto the next line.
void PrintLongRow(Station& st, const std::string& text) { Print(st, TrimRight(text)); }

// Printing on row 5 moves the cursor, so a caller that prints list rows afterwards has to Locate
// row 6 again.
void ShowPageNumber(Station& st, int first, int count) {
  if (count > LIST_PAGE) PrintAt(st, 5, 69, PageNumberText(first, count));
}

// The second swap undoes the first for the later hour columns. With hourSlot at 5, columns 0 to 5
// travel with their station and columns 6 on end up where they were; with hourSlot at -1 all of
// them stay.
void SwapLatestRows(Station& st, int a, int b) {
  LatestRow &x = st.LatestList[U(a)], &y = st.LatestList[U(b)];
  swap(x, y);
  // The columns not yet opened stay in their places.
  for (int c = std::max(st.hourSlot + 1, 0); c < HOUR_COLUMNS; ++c) std::swap(x.heard[U(c)], y.heard[U(c)]);
}

// trackedRow and alarmRow hold row numbers, not calls, so they must follow the station when its
// row moves. Otherwise the T and A marks would pass to another station.
void SwapPositRows(Station& st, int a, int b) {
  swap(st.PositList[U(a)], st.PositList[U(b)]);
  for (int* mark : {&st.trackedRow, &st.alarmRow}) {
    if (*mark == a) *mark = b;
    else if (*mark == b) *mark = a;
  }
}

// Columns 11 to 16, counted from 1. The sort compares them as text, so it depends on both tables
// keeping the time in these columns at a fixed width.
std::string TimeOfReceipt(const std::string& row) { return Mid(row, 11, 6); }

// Two digits of a count or an hour, as the grid shows them.
std::string TwoDigits(int n) { return Right(NumberText(static_cast<float>(n)), 2); }

// With the internet feed beside the TNC, the blank column after the call
// tells where the station was heard last: r radio, f feed, b both.
char HeardMark(const Station& st, const std::string& row) {
  if (!st.feed.open) return ' ';
  switch (HeardWhere(st, row.substr(0, 9))) {
    case HeardVia::Radio: return 'r';
    case HeardVia::Feed: return 'f';
    case HeardVia::Both: return 'b';
    case HeardVia::None: break;
  }
  return ' ';
}

// A row as the list shows it, the heard mark in its tenth column when that is blank.
std::string WithHeardMark(const Station& st, std::string row) {
  char mark = HeardMark(st, row);
  // A row shorter than ten characters has no tenth column and comes back unchanged.
  if (mark != ' ' && row.size() >= 10 && row[9] == ' ') row[9] = mark;
  return row;
}

}  // namespace

// first = 0 gives 14 / 16, rounded down to 0, so page 1; first = 16 gives 30 / 16, so page 2. A
// count of 40 gives 3 pages.
std::string PageNumberText(int first, int count) {
  return "Pg" + NumberText(static_cast<float>(Floor((first + 14) / 16.0) + 1)) + " " + "of" +
         NumberText(static_cast<float>(Floor(count / 16.0) + 1)) + " ";
}

// Steps back one page when first has run past the end, then clips both ends. With pages of 16 and
// count = 40, first = 48 becomes 32 and last becomes 40. last is inclusive, so a full page shows
// 17 rows and its last row opens the next page.
void PageBounds(int& first, int& last, int count) {
  if (first > count) first -= LIST_PAGE;
  if (first < 0) first = 0;
  last = first + LIST_PAGE;
  if (last > count) last = count;
}

void ShowLatestScreen(Station& st) {
  ListHeader(st, List::Latest);
  // In 8-pixel columns, 131 lies in column 17, just after the receipt time.
  st.ui.marker.markerX = 131;
  // MoveRowMarker draws nothing unless CurrentScreen is a list, so ListHeader has to come first.
  ResetRowMarker(st);
  PageBounds(st.ui.latestFirst, st.latestLast, st.latestCount);
  ShowPageNumber(st, st.ui.latestFirst, st.latestCount);
  Locate(st, 6, 1);
  // After the F command the rows are printed at full length and may wrap; otherwise they are cut
  // to one screen line.
  bool full = st.lastCommand == "F";
  for (int i = st.ui.latestFirst; i <= st.latestLast; ++i) {
    const std::string& row = st.LatestList[U(i)];
    PrintLongRow(st, WithHeardMark(st, full ? row : Left(row, 80)));
  }
  if (st.latestLast == st.latestCount) Print(st, Spaces(80), PrintEnd::Semicolon);
}

// Later tests win: T for tracking hides A for the alarm, which hides #, which hides the heard
// mark.
char PositsMark(const Station& st, int i) {
  char mark = st.PositList[U(i)].marked ? '#' : HeardMark(st, st.PositList[U(i)].Cols(1, 9));
  if (i == st.alarmRow) mark = 'A';
  if (i == st.trackedRow) mark = 'T';
  return mark;
}

std::string PositsLine(const Station& st, int i) {
  const StationRow& row = st.PositList[U(i)];
  // 9 columns of call, 1 of mark and 70 of data make one full row of 80. The mark replaces
  // whatever the stored row has in column 10.
  return row.Cols(1, 9) + PositsMark(st, i) + row.Cols(11, 70);
}

namespace {

void PositsLegend(Station& st) {
  PrintAt(st, 23, 1, " ! fixed site,   @/z Local/Zulu time,   #Markd for special display,  T Tracking ");
  PrintAt(st, 24, 1, " * objects(violet),    + Your UPLINKs(yellow),     - Killed,     A Alarm is set ");
  FrameRows(st, 23, 24, FrameColour::Info);
}

}  // namespace

void ShowPositsScreen(Station& st) {
  // ShowOneType sets this flag; the full list has to clear it again.
  st.ui.positsFiltered = false;
  ListHeader(st, List::Posits);
  st.ui.marker.markerX = 131;
  ResetRowMarker(st);
  PageBounds(st.ui.positFirst, st.positLast, st.positCount);
  Locate(st, 6, 1);
  for (int i = st.ui.positFirst; i <= st.positLast; ++i) Print(st, PositsLine(st, i));
  if (st.positLast == st.positCount) Print(st, Spaces(80), PrintEnd::Semicolon);
  ShowPageNumber(st, st.ui.positFirst, st.positCount);
  ShowTrackMemory(st);
  PositsLegend(st);
}

void ShowDigiScreen(Station& st) {
  ListHeader(st, List::Digis);
  st.ui.marker.markerX = 4;
  PageBounds(st.ui.latestFirst, st.latestLast, st.latestCount);
  ShowPageNumber(st, st.ui.latestFirst, st.latestCount);
  Locate(st, 6, 1);
  for (int i = st.ui.latestFirst; i <= st.latestLast; ++i) Print(st, st.LatestList[U(i)].digi.Trimmed());
  ResetRowMarker(st);
}

void ShowWhenHeardScreen(Station& st) {
  ListHeader(st, List::WhenHeard);
  st.ui.marker.markerX = 76;
  ResetRowMarker(st);
  PageBounds(st.ui.latestFirst, st.latestLast, st.latestCount);
  ShowPageNumber(st, st.ui.latestFirst, st.latestCount);
  // Other TNC types get the title and the page number but no hour grid.
  if (st.tncType != "TNC") return;
  // At most 23 hours are shown, newest on the left: with newest at 23, oldest is 1, and 10 + 23 *
  // 3 = 79 characters fit the row. Column 0 is not shown, and a newest below 1 leaves only the
  // calls.
  int newest = std::min(st.hourSlot, HOUR_COLUMNS - 1);
  int oldest = std::max(newest - 22, 1);
  std::string hours = "Time(Hrs) ";
  // Row 0 holds the hour of each column in its heard cells, not counts, so it supplies this
  // heading.
  for (int k = newest; k >= oldest; --k) hours += TwoDigits(st.LatestList[0].heard[U(k)]) + " ";
  PrintAt(st, 4, 1, hours);
  int first = st.ui.latestFirst;
  int screenRow = 6;
  if (first == 0) {
    first = 1;  // the own station is never listed
    // Screen row 6 stays empty in place of row 0. Row 1 then stands on screen row 7, where
    // MarkedRow looks for it.
    screenRow = 7;
  }
  Locate(st, screenRow, 1);
  for (int i = first; i <= st.latestLast; ++i) {
    std::string line = st.LatestList[U(i)].Cols(1, 10);
    for (int k = newest; k >= oldest; --k) {
      int n = st.LatestList[U(i)].heard[U(k)];
      // Both forms are three characters wide, which keeps the cells under their hours.
      line += n != 0 ? TwoDigits(n) + " " : " . ";
    }
    Print(st, line);
  }
  Print(st, "");
}

void ShowAllScreen(Station& st) {
  ListHeader(st, List::All);
  int n = 0;
  std::string hookedCall = st.hooked && st.positIndex >= 0 ? st.PositList[U(st.positIndex)].Cols(1, 9) : "";
  // Entries start at 1, and the second limit keeps the index inside the table whatever allIndex
  // says.
  for (int i = 1; i <= st.allIndex && i < MAX_ALL; ++i) {
    const AllRow& row = st.AllList[U(i)];
    if (!st.hooked || row.Cols(1, 9) == hookedCall) PrintLongRow(st, row);
    ++n;
    // The list pauses every 18 rows examined, and also when the screen is
    // full of long wrapped rows; the next page starts at the top again.
    bool more = i < st.allIndex;
    if (n >= 18 || (more && Scr(st).CursorRow() >= 23)) {
      PrintAt(st, 25, 1, "***  any key to continue, (Q) to QUIT  ***");
      FrameRows(st, 25, 25, FrameColour::Prompt, 350);
      n = 0;
      // Enter, or no key within 15 seconds, gives an empty text, so an unattended list moves on by
      // itself.
      std::string key = ReadKeyAnswer(st);
      PrintAt(st, 25, 1, Spaces(45));
      if (key == "Q") break;
      if (more) {
        // Only the list rows are blanked; the headings on rows 1 to 4 stay for the next page.
        for (int r = 5; r <= 24; ++r) PrintAt(st, r, 1, Spaces(80));
        Locate(st, 5, 1);
      }
    }
  }
  ShowControlPanel(st);
}

// row is an index into LatestList. There is no paging here, so the entries shown are the first
// ones in the table that fit.
void ShowOnlyFrom(Station& st, int row) {
  ListHeader(st, List::All);
  std::string call = st.LatestList[U(row)].Cols(1, 9);
  PrintAt(st, 3, 30, " ONLY FROM  " + call);
  Locate(st, 5, 1);
  for (int i = 1; i <= st.allIndex && i < MAX_ALL; ++i) {
    if (Scr(st).CursorRow() >= 25) break;  // nothing more fits on the screen
    if (st.AllList[U(i)].Cols(1, 9) == call) PrintLongRow(st, st.AllList[U(i)]);
  }
  Print(st, "");
}

void ShowOneType(Station& st, const std::string& symbol) {
  ClearScreen(st);
  ListHeader(st, List::Posits);
  st.ui.positsFiltered = true;
  Locate(st, 6, 1);
  for (int i = 0; i <= st.positCount; ++i) {
    if (Scr(st).CursorRow() > 22) break;  // the rows below belong to the notice
    // Column 44 holds the symbol. An empty choice matches nothing and leaves just the headings and
    // the notice.
    if (!symbol.empty() && st.PositList[U(i)].Cols(44, 1) == symbol) Print(st, PositsLine(st, i));
  }
  PrintAt(st, 24, 1, FitWidth("Just the selected station or object types are shown...", 80));
  FrameRows(st, 24, 24, FrameColour::Info);
}

// Exchange sort: each position is compared with all later ones and takes the earlier time. Times
// 30, 10, 20 become 10, 30, 20 and then 10, 20, 30. Both loops start at 1 because row 0 is the own
// station, and in the LATEST table also carries the hours for the grid. Rows with equal times may
// change order.
void OrderLists(Station& st) {
  ClearScreen(st);
  Print(st, "Ordering LATEST list with latest last.");
  for (int i = 1; i <= st.latestCount; ++i)
    for (int j = i + 1; j <= st.latestCount; ++j)
      if (TimeOfReceipt(st.LatestList[U(j)]) < TimeOfReceipt(st.LatestList[U(i)])) SwapLatestRows(st, i, j);
  Print(st, "Now ordering POSITS list with latest last.");
  for (int i = 1; i <= st.positCount; ++i)
    for (int j = i + 1; j <= st.positCount; ++j)
      if (TimeOfReceipt(st.PositList[U(j)]) < TimeOfReceipt(st.PositList[U(i)])) SwapPositRows(st, i, j);
}

bool OnListScreen(const Station& st) { return IsListScreen(st.CurrentScreen); }

void ResetRowMarker(Station& st) {
  // This resting place is one row above the first list row, so no station is marked until the
  // marker moves down.
  st.ui.marker.markerY = 62 * st.mapView.rowScale;
  MoveRowMarker(st, 0);
}

void MoveRowMarker(Station& st, int step) {
  RowMarker& m = st.ui.marker;
  m.markerStep = step;
  if (!OnListScreen(st)) return;
  m.markerY += static_cast<float>(step) * RowHeight(st);
  // Erases at the place last drawn. markerX and markerY may already belong to a new screen, which
  // is why the drawn position is kept apart.
  DrawCircle(st, m.drawnX, m.drawnY, 4, 0);
  m.drawnX = m.markerX;
  m.drawnY = m.markerY;
  DrawCircle(st, m.drawnX, m.drawnY, 4, 14);
}

// With first = 16 and 14-pixel rows, the resting marker gives row 15 on screen row 5, which is
// outside the list, so -2. One step down gives (14 + 2) / 14 = 1, row 16 on screen row 6. The 2
// extra pixels absorb rounding in the scaled steps. The table's length is not looked at, so on a
// short page the row can lie past the last entry.
MarkedRowResult MarkedRow(const Station& st, int first) {
  float h = RowHeight(st);
  int row = first - 1 + Floor((st.ui.marker.markerY - 62 * st.mapView.rowScale + 2) / h);
  int screenRow = row - first + 6;
  if (screenRow < 6 || screenRow > 22) row = -2;
  return {row, screenRow};
}

}  // namespace zolt
