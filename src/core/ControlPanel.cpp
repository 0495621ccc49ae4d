/*
 * Renders the station's switches as one row of text and frames it. Building the text also changes
 * state: without a TNC it clears the transmit switch itself.
 */
#include "core/ControlPanel.h"

#include "core/Facade.h"
#include "core/TextRows.h"

namespace zolt {

namespace {

const char* Pick(bool on, const char* upper, const char* lower) { return on ? upper : lower; }

std::string SecondPortWord(const Station& st) {
  // Later tests overwrite earlier ones, so with both wxEnabled and gpsEnabled set the word is GPS.
  std::string w = "| TNC ";
  if (st.wxEnabled) w = "| wx  ";
  if (st.dfEnabled) w = "| df  ";
  if (st.singlePortMode) w = "| spm ";
  if (st.hspMode) w = "| hsp ";
  if (st.gpsEnabled) w = "| gps ";
  return UpperCase(w);
}

}  // namespace

std::string ControlPanelText(Station& st) {
  if (!st.tncPresent) st.transmitEnabled = false;
  std::string t = SecondPortWord(st);
  t += Pick(st.transmitEnabled, "| XMT ", "| xmt ");
  t += Pick(st.uplinkEnabled, "| UP ", "| up ");
  t += Pick(st.deadReckoning, "| DR ", "| dr ");
  t += Pick(st.logEnabled, "| LOG ", "| log ");
  t += Pick(st.dfDisplay, "| DF ", "| df ");
  t += Pick(st.beaconsOnly, "| BCNS ", "| othr ");
  t += Pick(st.cwEnabled, "| CW ", "| cw ");
  t += Pick(st.hfMode, "| HF  ", "| VHF ");
  // Both words of each pair are equally long, so the nine fields before take 51 columns and the
  // path 2 + 21, 74 in all.
  t += "| " + FitWidth(st.unprotoPath, 21);
  return t;
}

void ShowControlPanel(Station& st) {
  Locate(st, 24, 1);
  st.panelRefresh = false;
  Print(st, ControlPanelText(st), PrintEnd::Semicolon);
  FrameRows(st, 24, 24, FrameColour::Info);
}

}  // namespace zolt
