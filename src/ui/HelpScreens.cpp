/*
 * Paints full-screen text pages by printing at fixed rows of a 25-row screen and adding boxes and
 * rules in graphics coordinates. The help pages form a ring whose only state is st.CurrentScreen:
 * each page stores its own id there, and ShowHelpPage reads that id to pick the page that follows.
 * TurnHelpPage steps backwards by changing the id first and then making the same call. The text
 * blocks are counted against rows that are printed separately, so adding or dropping one string
 * shifts the text under rules and fixed lines that do not move with it.
 */
#include "ui/HelpScreens.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>

#include "core/Facade.h"
#include "core/ControlPanel.h"
#include "core/TextRows.h"

namespace zolt {

namespace {

// Puts each string on its own row from column 1, without checking for the bottom of the screen. An
// empty string still uses up a row, which is how the callers reserve lines for text they print
// later.
void Lines(Station& st, int row, std::initializer_list<const char*> lines) {
  for (const char* line : lines) PrintAt(st, row++, 1, line);
}

// The order matters: the clear would wipe the title bar, and the bar would cover the title if it
// were filled after the printing. Storing the page id here is what lets the next ShowHelpPage call
// move on.
void PageHead(Station& st, ScreenId page, const std::string& title) {
  ClearScreen(st);
  FillBox(st, 0, 0, 639, 17 * st.mapView.rowScale, 14);
  st.CurrentScreen = page;
  PrintAt(st, 1, 3, title);
  PrintAt(st, 1, 21, " Use F1 for on-screen HELP ");
}

// PrintNumber is given no row or column, so the figure goes wherever the label has left the
// cursor. Keep the two calls together.
void FreeMemory(Station& st) {
  PrintAt(st, 1, 52, " Free Memory:");
  PrintNumber(st, static_cast<double>(FreeTableBytes(st)));
}

// Takes its height from RowHeight rather than a constant, so the bottom edge stays on the last
// line of row 25 whatever the row height is.
void FrameWholeScreen(Station& st) { DrawBox(st, 0, 0, 638, 25 * RowHeight(st) - 1, 15); }

}  // namespace

// The counters hold the index of the last row in use, and row 0 is the station's own, so the
// highest usable index is the size less 1. With sizes.posits at 200 and positCount at 150, 49 rows
// are free. Each step is clamped at zero separately, so that one full list cannot reduce the room
// counted for the others.
long FreeTableBytes(const Station& st) {
  // A list filled to its last row (alt-A's object, or a backup of full
  // lists loaded) has no room left, not less than none.
  long posits = std::max(0L, static_cast<long>(st.sizes.posits - 1 - st.positCount));
  // A free LATEST row is counted together with a digipeater row, hence the sum of the two widths
  // in the result.
  long latest = std::max(0L, static_cast<long>(st.sizes.latest - 1 - st.latestCount));
  // The ALL list is measured against the constant MAX_ALL, not against st.sizes like the other
  // two.
  long all = std::max(0L, static_cast<long>(MAX_ALL - 1 - st.allIndex));
  return posits * POSIT_WIDTH + latest * (LATEST_WIDTH + DIGI_WIDTH) + all * ALL_WIDTH;
}

// Chooses by the page being left, not by the page wanted. The information screen and every screen
// outside the ring fall to the default, so H starts at page 1 from there.
void ShowHelpPage(Station& st) {
  switch (st.CurrentScreen) {
    case ScreenId::Help1: ShowHelpPage2(st); break;
    case ScreenId::Help2: ShowHelpPage3(st); break;
    case ScreenId::Help3: ShowInfoScreen(st); break;
    default: ShowHelpPage1(st); break;
  }
  // Drawn after the page because each page begins by clearing the screen. A page function called
  // directly does not get this frame.
  FrameWholeScreen(st);
}

bool TurnHelpPage(Station& st, bool forward) {
  // The pages in the order H shows them; the page before the first is the last.
  const ScreenId pages[] = {ScreenId::Help1, ScreenId::Help2, ScreenId::Help3, ScreenId::Info};
  // Both refusals come before anything is changed, so on false the caller can still give the key
  // its other meaning.
  if (!st.rx.modern) return false;
  auto at = std::find(std::begin(pages), std::end(pages), st.CurrentScreen);
  if (at == std::end(pages)) return false;
  if (!forward) {
    // ShowHelpPage shows the page after the one on display: stand on the
    // one two back.
    std::ptrdiff_t i = at - std::begin(pages);
    // Going back from Help3 (i = 2) stores Help1, and ShowHelpPage then shows Help2. From Info (i
    // = 3) it stores Help2 and Help3 appears. From Help2 (i = 1) no page lies two back, so Other
    // is stored to reach the default, page 1. From Help1 (i = 0) it stores Help3, which brings up
    // Info and closes the ring.
    st.CurrentScreen = i >= 2 ? pages[i - 2] : i == 1 ? ScreenId::Other : pages[2];
  }
  ShowHelpPage(st);
  return true;
}

// The 22 strings fill rows 3 to 24. One more would land on row 25, where the bottom edge of the
// frame runs.
void ShowHelpPage1(Station& st) {
  PageHead(st, ScreenId::Help1, std::string(" HELP vr ") + VERSION_TEXT + " ");
  Lines(st, 3, {
      " A - All Bcns   F - Full length K - Kill msgs    P - Posits      U - Unhook   ",
      " B - BEACON txt G - GridSquare  L - Latest Bcns  Q - Quit                     ",
      " C - Controls   H - Help (F1)   M - Msgs & Xmt   R - Read mail   W - When heard",
      " D - Digis Used I - Info        N - Non-Std TNCs S - Send msg    X - cross fiX",
      " E - Erase Send J - Just 1 Type O - Order Latest T - Txmt now!   ",
      " CONTROL KEYS    ^O - Other packets  ALTERNATE KEYS ",
      " ^A - Append file^P - Ping digi path alt A - Add station  alt N - NWS WX update",
      " ^B - BeamHeading^Q - Query ZOLT net alt B - alter BText  alt M - Map Borders",
      " ^C - CW on/off  ^R - Range rings    alt C - Config File  alt P - Posit filter",
      " ^D - DeadReckon ^S - Save file      alt D - DOS shell    alt R - Replay Histry",
      " ^F - Fix Ur Posn^T - TalkTo TNC/GPS alt E - Enter WX rpt alt S - Set POS rate",
      " ^G - loG on/off ^U - Uplink on/off  alt F - map Features alt U - see map Under",
      " ^H - HF/VHF     ^V - Via DIGI path  alt I - Input LatLon alt V - View packets",
      " ^I - Init TNC   ^W - WX query       alt K - Kill old BCN alt W - Weather rpts",
      " ^L - Load file  ^X - XMT on/off     alt L - Load BACKUP  alt Z - Zero memory",
      " SpaceBar # or *- Display MAP or Spcl(#/*)   shftF1 - Set MYAlias to WIDE",
      " White Arrows   - Move cursor (shift x 5)    shftF2 - Set Single Port Mode",
      " Home           - Home screen to cursor      shftF4 - Set BEEPS off",
      " PgDn/Up  (ctrl)- ZOOM in/out (ctrl x 8)     shftF5 - Set Screen Saver ON",
      " End (Shift=USA)- Draw Map @ saved position  shftF6 - Get NWS positions on map",
      " Return or (+/-)- Hook (select) station      shftF7 - Set HSP mode",
      "                                             shftF10- Set DGPS on",
  });
  // The rules are placed to fit the text at 14 units a row: y = 98 is the bottom of row 7, under
  // the plain keys, and 238 the bottom of row 17, under the control and alternate keys. The
  // vertical rules at 290 and 350 run through the gaps between the text columns. Moving a line of
  // the table to another group means moving these too.
  float r = st.mapView.rowScale;
  DrawLine(st, 0, 98 * r, 639, 98 * r, 15);
  DrawLine(st, 0, 238 * r, 639, 238 * r, 15);
  DrawLine(st, 290, 98 * r, 290, 238 * r, 15);
  DrawLine(st, 350, 238 * r, 350, 350 * r, 15);
  FreeMemory(st);
}

// The strings run from row 3 to row 24, the last one empty, and the time note follows on row 25. A
// further string would be overwritten by that note.
void ShowHelpPage2(Station& st) {
  PageHead(st, ScreenId::Help2, " HELP... Pg 2 ");
  Lines(st, 3, {
      " Run the TNC at 9600 baud to the computer if it can; slower rates lose lines.",
      " Read the README files that came with ZOLT before going on the air with it.",
      " All ZOLT stations share one common frequency; watch the bulletins for news.",
      "",
      " ZOLT   sends BCN, POS, OBJ and MSG packets, each on their own decaying period.",
      " A new or changed packet goes out at once and again 10 secs later; after that",
      " its period doubles with every send: about 10 packets in the first hour, 2 in",
      " the second, and 2 more for the rest of the day.  The ToGo box counts down to",
      " the next one.  At start-up ZOLT queries the net: every station answers within",
      " a minute.  A message beginning ?ZOLT queries one station only.",
      "",
      " alt-A adds an object or station at the cursor;  T transmits everything now.",
      " Unless ^O is on, ZOLT processes only BEACON, ZOLT, CQ, ID, SKYWRN and MAIL",
      " packets; ^O lets all the other packets in as well.",
      " S sends a one-line message, K kills a received one, E erases one of yours.",
      " DF bearings (^B) show as bright yellow lines from the reporting station.",
      " The demonstration backup and track files show ZOLT at work: load with ^L.",
      " The + and - keys step through the stations one at a time and select them.",
      " The small yellow crosses mark the centres of other maps of similar size.",
      " alt-F switches map features (roads, water, labels...) on and off.",
      " ^G switches the beacon log on and off.",
      "",
  });
  PrintAt(st, 25, 1, " ***** all times are in DATE-TIME-GROUP format (DAY-HOUR-MIN (DDHHMM) ******");
  FreeMemory(st);
}

// Shows the live control panel with a caption instead of a block of text, so it does without
// PageHead and sets the page id itself. Without that id the next H would go back to page 1 instead
// of on to the information screen.
void ShowHelpPage3(Station& st) {
  ClearScreen(st);
  st.CurrentScreen = ScreenId::Help3;
  PrintAt(st, 23, 2, "The CONTROL PANEL below (C key) shows the status of most ZOLT on/off functions:");
  ShowControlPanel(st);
}

// Each port's kind of device and the state of its link, side by side.
static void ShowPortStates(Station& st, int row) {
  // With the internet feed beside the TNC the three links share the row.
  const bool feed = st.feed.open;
  // Three fields of 26 columns start at columns 1, 27 and 53; two fields of 39 start at 1 and 40.
  // Either way the row stays within 80 columns.
  const int last = feed ? FEED_CHANNEL : 2, width = feed ? 26 : 39;
  for (int channel = 1; channel <= last; ++channel) {
    // A null port is reported as not open and must not be asked for its kind or status.
    SerialPort* port = st.io().Port(channel);
    std::string text = channel == FEED_CHANNEL ? " FEED: " : " COM" + std::to_string(channel) + ": ";
    if (!port) text += "not open";
    else {
      // The feed's label already tells what it is, so its kind is left out and its state follows
      // without a comma. An empty link status adds nothing, not even the separator.
      if (channel != FEED_CHANNEL) text += port->Kind();
      std::string state = port->LinkStatus();
      if (!state.empty()) text += (channel != FEED_CHANNEL ? ", " : "") + state;
    }
    PrintAt(st, row, channel == 1 ? 1 : channel == 2 ? width + 1 : 2 * width + 1, FitWidth(text, width));
  }
}

// The last page of the ring, with its own title bar and a frame that ends at row 24. Through
// ShowHelpPage the whole-screen frame is drawn around it as well.
void ShowInfoScreen(Station& st) {
  ClearScreen(st);
  st.CurrentScreen = ScreenId::Info;
  FillBox(st, 0, 0, 639, 18 * st.mapView.rowScale, 5);
  PrintAt(st, 1, 3, " INFORMATION ");
  // The block covers rows 3 to 21 and its empty strings are placeholders: row 12 takes the table
  // figures and row 21 the port states. Keep nine lines in the first paragraph and eight in the
  // second, or those later prints will overwrite text.
  Lines(st, 3, {
      " Every new beacon text goes into the ALL list (A) in the order it arrived; the",
      " LATEST list (L) keeps the newest text of each station; positions go to the",
      " P-list (P).  Objects are white when automatic, purple when entered by hand,",
      " yellow for your own, blue for weather, cyan while dead-reckoned, grey when old.",
      " GPS and LORAN mobiles are plotted as they report; manual posits stay put.",
      " Moving stations are dead-reckoned along their course until the next report",
      " (^D disables it).  ZOLT is meant for public service events, where every",
      " station sees the same tactical picture.  Load the chess demonstration file",
      " to see how a net can move objects about on everybody's map.",
      "",
      " Weather: SKYWARN spotters and weather stations show in blue, with their wind",
      " speed and direction.  An ULTIMETER-II weather station on the second port",
      " reports its readings as part of your own position report.",
      " The ROANOKE Doppler DF option turns bearings into lines on the map.",
      " There are 28 symbols; J shows just one kind on the map or the POSITS list.",
      " A beacon text may carry its position as latitude/longitude, or as a grid",
      " square in the form [FM18xf] at the very beginning of the text.",
      " The README files explain each option in detail.",
      "",
  });
  // Which packet formats this station reads and sends, so the operator knows
  // what the "modern" and "modern-tx" settings are doing on this net.
  PrintAt(st, 2, 1, std::string(" Today's packet formats: ") + (st.rx.modern ? "read" : "not read") + " (modern = " +
                        (st.rx.modern ? "on" : "off") + "), " + (st.tx.modernTx ? "sent" : "not sent") + " (modern-tx = " +
                        (st.tx.modernTx ? "on" : "off") + ").");
  // Tables the stations setting made larger: how full they are, on the
  // empty line between the two paragraphs.
  if (st.sizes.posits > MAX_POSITS || st.sizes.latest > MAX_LATEST)
    PrintAt(st, 12, 1, " Tables: POSITS " + std::to_string(st.positCount) + " of " + std::to_string(st.sizes.posits - 1) +
                           " stations, LATEST " + std::to_string(st.latestCount) + " of " +
                           std::to_string(st.sizes.latest - 1) + " (stations = " + std::to_string(st.sizes.latest) + ").");
  // Must come after the block above, whose empty last string is printed on this same row.
  ShowPortStates(st, 21);
  PrintAt(st, 22, 1, " Use alt-V to VIEW all packets or R to READ mail with ZOLT active.   Use ctrl-T");
  PrintAt(st, 23, 1, " to talk to your TNC in dumb terminal mode, but with ZOLT processing dissabled.");
  DrawBox(st, 0, 0, 638, 24 * RowHeight(st), 15);
}

// The heading text ends on row 8, the six commands take rows 9 to 14 and the closing notes start
// at row 16. There is room for one more command; an eighth would be overwritten by the notes.
void ShowTncNotes(Station& st) {
  ClearScreen(st);
  Lines(st, 3, {
      " AEA TNCs are not TAPR-2 compatible.  ZOLT needs the plain monitor display",
      "    W3XYZ>ZOLT,DIGI1*,DIGI2:............      so it sets the TNC up by turning",
      " off the extra linefeeds, the time stamps and the separate header lines:",
      "",
      "    TAPR COMMAND   AEA PK-232 CMD  Function",
      "    ------------   --------------  ------------------------------",
  });
  struct Command { const char* tapr; const char* aea; const char* what; };
  static const Command commands[] = {
      {"MON ON", "MON 1", "Sets up MONITOR function"},
      {"SCR 0", "ACRDISP 0", "Turns off screen length limiter"},
      {"LFADD off", "ALFP off", "Turns off outgoing Linefeeds"},
      {"AUTOLF off", "ALFD off", "Turns off incomming LineFeeds"},
      {"MST off", "MST off", "Turns Time Stamp off"},
      {"HEA off", "HEA off", "Turns Header line off"},
  };
  int row = 9;
  for (const Command& c : commands) {
    // Columns 5, 20 and 36 are where the three headings begin in the string printed on row 7, so
    // the two must be changed together.
    PrintAt(st, row, 5, c.tapr);
    PrintAt(st, row, 20, c.aea);
    PrintAt(st, row, 36, c.what);
    ++row;
  }
  Lines(st, 16, {
      " A PK-232 without its battery forgets its baud rate.  Use ctrl-T to talk to it,",
      " and type asterisks (*****) until its autobaud routine answers.  Then hit ESC",
      " to come back to ZOLT, and ctrl-I (or TAB) to initialise the TNC for ZOLT.",
      " Other TNCs: check that the commands above are accepted, or enter the nearest",
      " equivalents by hand with ctrl-T.",
      "",
      " Make your TNC work with any dumb-terminal program, and it will work with ZOLT!",
  });
  Locate(st, 24, 1);
  DrawBox(st, 0, 0, 639, 312 * st.mapView.yScale, 14);
}

// The general advice fills rows 1 to 14 and the band's own advice rows 15 to 19. Both variants
// have five lines, so the screen ends at the same row on HF and VHF.
void ShowViaNotes(Station& st) {
  ClearScreen(st);
  st.CurrentScreen = ScreenId::Via;
  Lines(st, 1, {
      " VIA DIGIPEATER CONSIDERATIONS:",
      "",
      " New users should set their alias to RELAY and their path to ZOLT VIA RELAY",
      " until they know which digipeater serves them best.",
      " Dedicated wide-area digipeaters on high sites use the alias WIDE.",
      " Avoid generic calls in paths: every station that answers to one repeats you.",
      " WIDE digipeaters should be widely separated, so that each packet is repeated",
      " once per area and not many times over.",
      " Use the fewest hops that reach the stations you need to reach.",
      " A long path costs the whole channel time, not only you.",
      " Check with your local net which path it recommends.",
      " The control panel (C key) always shows your current path.",
      " Change it whenever you move to another area.",
      "",
  });
  if (st.hfMode) {
    Lines(st, 15, {
        " ON HF - On HF, ZOLT sets all aliases to ECHO, so that users with RELAY still",
        "         in their Unproto paths do not QRM the whole country!",
        "       - To fill in your skip zone, go VIA a strong DX station CALL.",
        "",
        " CRISIS- Go via ECHO.  But ONLY for emergency or ABSOLUTE necessity!",
    });
  } else {
    Lines(st, 15, {
        " NEW NETS   - Set VIA path to CALL,RELAY to get broader coverage beyond CALL.",
        "            - Set to RELAY,CALL to cover your neighborhood and toward CALL.",
        " ZOLT DIGI  - Use DIGI (or use WIDE if you are midway between two WIDEs)",
        "            - Never use WIDE,RELAY or maximum QRM results and no one decodes it!",
        " Mobiles    - Mobiles can go via WIDE or WIDE,WIDE for maximum range",
    });
  }
  // Parks the cursor below the longest text, so that plain printing which follows does not run
  // into the notes.
  Locate(st, 21, 1);
}

// Only switches the raw display on and prepares the screen; nothing here waits for a key or clears
// the flag again. The banner is exactly 80 characters and is printed after the clear, which would
// otherwise remove it.
void StartPacketView(Station& st) {
  st.showRawLines = true;
  ClearScreen(st);
  PrintAt(st, 25, 1, "****  VIEW IS ON  ***  ZOLT PROCESSING CONTINUES  ***  CANCEL WITH ANY KEY  ****");
  FrameRows(st, 25, 25, FrameColour::Warning);
}

}  // namespace zolt
