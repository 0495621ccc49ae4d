/*
 * Checks the 74-character status line in two ways: as text built by ControlPanelText from station
 * fields, and as screen row 24 after key presses. The key tests go through HandleKey, so a switch
 * that changes state without redrawing the row fails there.
 */
#include "core/ControlPanel.h"

#include <gtest/gtest.h>

#include "UiTestSupport.h"

using namespace zolt;
using zolt::test::UiStation;

TEST(ControlPanel, WordsFollowTheSwitches) {
  UiStation u;
  EXPECT_EQ(ControlPanelText(u.st), "| TNC | XMT | UP | DR | LOG | DF | BCNS | cw | VHF | RELAY                ");
  EXPECT_EQ(ControlPanelText(u.st).size(), 74u);
  u.st.gpsEnabled = u.st.wxEnabled = true;
  EXPECT_EQ(ControlPanelText(u.st).substr(0, 6), "| GPS ");
  u.st.gpsEnabled = false;
  EXPECT_EQ(ControlPanelText(u.st).substr(0, 6), "| WX  ");
  // The path starts at offset 53, which leaves 74 - 53 = 21 characters, so this 24-character path
  // loses its last three.
  u.st.unprotoPath = "WIDE,WIDE,WIDE,WIDE,WIDE";
  EXPECT_EQ(ControlPanelText(u.st).substr(53), "WIDE,WIDE,WIDE,WIDE,W");
}

TEST(ControlPanel, NoTncNeverShowsXmt) {
  UiStation u;
  u.st.tncPresent = false;
  u.Keys({"C"});
  EXPECT_EQ(u.Row(24).substr(6, 6), "| xmt ");
  u.Keys({"ctrl-X"});
  EXPECT_EQ(u.Row(24).substr(6, 6), "| xmt ");
  EXPECT_FALSE(u.st.transmitEnabled);
}

TEST(ControlPanel, KeysRedrawThePanel) {
  struct Case { std::vector<const char*> keys; int at; const char* want; };
  const Case cases[] = {
      {{"ctrl-G"}, 22, "| log "},
      {{"ctrl-G", "ctrl-G"}, 22, "| LOG "},
      {{"ctrl-C"}, 40, "| CW "},
      {{"ctrl-O"}, 33, "| othr "},
      {{"ctrl-D"}, 17, "| dr "},
      {{"X"}, 28, "| df "},
      {{"ctrl-H"}, 45, "| HF  | NONE"},
      {{"shift-F2"}, 0, "| SPM "},
      {{"shift-F7"}, 0, "| HSP "},
  };
  // A fresh station for each case keeps one switch from showing up in the next case's row.
  for (const Case& c : cases) {
    UiStation u;
    for (const char* k : c.keys) u.Keys({k});
    EXPECT_EQ(u.Row(24).substr(static_cast<std::size_t>(c.at), std::string(c.want).size()), c.want) << c.keys[0];
  }
}
