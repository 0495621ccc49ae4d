/*
 * Draws the opening screen and puts the station's switches in their starting state. The large name
 * is kept as text, a header and a point list for each letter, which is parsed and drawn as
 * connected lines scaled to the screen's row height. The settings are made first, then the screen
 * is cleared and the name, boxes and text rows are drawn.
 */
#include "map/TitleScreen.h"

#include <array>

#include "core/Facade.h"
#include "core/Tables.h"
#include "map/MapView.h"
#include "core/TextRows.h"

namespace zolt {

namespace {

// Z, O, L and T, one every 150 pixels or so; y runs from 0 (top) to 140
// (baseline). Each outline is closed: its last point is its start. The O is
// one line that runs round the outside, down a hairline slit at the top and
// round the counter inside.
const std::array<VectorLetter, 4> NAME_LETTERS = {{
    {" 012 060 000", " 170 000, 170 024, 088 116, 170 116, 170 140, 050 140, 050 116, 132 024, 050 024, 050 010, 060 000"},
    {" 014 262 000", " 320 030, 320 110, 260 140, 200 110, 200 030, 258 000, 258 032, 230 032, 230 108, 290 108, 290 032,"
                     " 262 032, 262 000"},
    {" 013 345 000", " 400 000, 400 014, 386 014, 386 114, 458 114, 458 096, 472 096, 472 140, 358 140, 358 014, 345 014,"
                     " 345 000"},
    {" 013 480 000", " 590 000, 590 030, 578 030, 572 018, 550 018, 550 140, 520 140, 520 018, 498 018, 492 030, 480 030,"
                     " 480 000"},
}};

constexpr const char* TITLE_WORDS = "ZONAL OPERATIONS LOCATION TRACKER";

}  // namespace

void DrawVectorLetters(Station& st, const VectorLetter* letters, int count, int colour) {
  float rowScale = st.mapView.rowScale;
  for (int s = 0; s < count; ++s) {
    const VectorLetter& l = letters[s];
    // The count includes the start point held in the header, so a letter with count 12 lists 11
    // further points.
    int n = static_cast<int>(ParseNumber(Mid(l.header, 2, 3)));
    float px = static_cast<float>(ParseNumber(Mid(l.header, 6, 3)));
    float py = rowScale * static_cast<float>(ParseNumber(Mid(l.header, 10, 3)));
    for (int k = 2; k <= n; ++k) {
      // Each point takes nine characters with its comma, so point 2 starts at offset 0 and point 3
      // at 9. The last has no comma, so the check below asks for eight.
      int u = 9 * k - 18;
      if (u + 8 > Length(l.points)) break;  // a point list shorter than its count ends the letter
      float x2 = static_cast<float>(ParseNumber(Mid(l.points, u + 2, 3)));
      float y2 = rowScale * static_cast<float>(ParseNumber(Mid(l.points, u + 6, 3)));
      // With rowScale 1 the top, y = 0, lands at 16 and the baseline, y = 140, at 128.
      DrawLine(st, px, (py + 20) * 0.8f, x2, (y2 + 20) * 0.8f, colour);
      px = x2;
      py = y2;
    }
  }
}

std::string TitleLineText() {
  std::string out;
  for (const char* c = TITLE_WORDS; *c; ++c) {
    // The blank after the previous letter makes this three in all. The one after the last letter
    // is trimmed.
    if (*c == ' ') out += "  ";
    else out += std::string(1, *c) + " ";
  }
  return TrimRight(out);
}

void ShowTitleScreen(Station& st) {
  SetDisplayConstantsForScreen(st);
  MapView& v = st.mapView;
  MapState& m = st.map;
  v.pixelsPerDegree = 40;
  // These switches are set on every call, so showing this screen again discards what was chosen in
  // the meantime.
  m.all = m.boarder = m.call = m.heading = m.label = m.road = m.water = true;
  m.tint = false;
  SetColor(st, 15, 0);
  m.filterOn = false;
  st.transmitEnabled = st.uplinkEnabled = st.deadReckoning = st.logEnabled = true;
  st.dfDisplay = st.beaconsOnly = true;
  st.cwEnabled = st.hfMode = st.netconEnabled = st.singlePortMode = st.hspMode = false;
  st.beepsOff = st.screenSaver = st.positFilter = st.showRawLines = false;
  st.unprotoPath = "RELAY";
  UpdateDtg(st);

  ClearScreen(st);
  DrawVectorLetters(st, NAME_LETTERS.data(), static_cast<int>(NAME_LETTERS.size()), 11);
  float rs = v.rowScale;
  DrawBox(st, 17, 176 * rs, 624, 230 * rs, 12);
  PrintAt(st, 14, 8, TitleLineText());
  PrintAt(st, 16, 12, std::string("HAM Radio Version ") + VERSION_TEXT);
  DrawBox(st, 0, 0, 638, 21 * RowHeight(st), FrameColour::Info);
  PrintAt(st, 18, 12, "*** WARNING!   NOT TO BE USED AS AN AID TO NAVIGATION! ***");
  // At 14 units a row counted from 1, row 18 runs from 238 to 252, so this box frames the warning.
  DrawBox(st, 76, 238 * rs, 562, 252 * rs, 14);
  PrintAt(st, 25, 1, " ***|  Packet Processing is SUSPENDED while blue-boxed PROMPTS are visible |***");
}

}  // namespace zolt
