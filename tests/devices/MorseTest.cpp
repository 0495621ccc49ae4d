#include "devices/Morse.h"

#include <gtest/gtest.h>

#include "../receive/ReceiveRig.h"

using namespace zolt;
using zolt::testing::ReceiveRig;

namespace {

// The tones as text: "-" one unit of 800 Hz, "." one unit of silence,
// "|" the 3-tick gap after a character.
std::string Heard(const std::deque<ToneRecord>& tones, double unit) {
  std::string s;
  for (const ToneRecord& t : tones) {
    if (t.frequency == 800 && t.ticks == unit) s += '-';
    else if (t.frequency == 20000 && t.ticks == unit) s += '.';
    else if (t.frequency == 20000 && t.ticks == 3) s += '|';
    else s += '?';
  }
  return s;
}

}  // namespace

TEST(MorsePattern, TableEntries) {
  const std::pair<char, const char*> cases[] = {
      {'A', "- ---"}, {'a', "- ---"}, {'9', "--- --- --- --- -"}, {'0', "--- --- --- --- ---"},
      {'/', "--- - - --- -"}, {'?', "- - --- --- - -"}, {' ', "        "}, {'-', ""}, {':', ""}, {'@', ""},
  };
  for (auto [c, p] : cases) EXPECT_EQ(MorsePattern(c), p) << c;
}

TEST(SendMorse, TimingAtTheStartSpeedAndSlower) {
  for (float speed : {15.0f, 30.0f}) {
    ReceiveRig r;
    SendMorse(r.st, "e!t", speed);
    double unit = speed / 15;
    EXPECT_EQ(Heard(r.hp.Tones(), unit), "-|---|");
    EXPECT_EQ(r.st.io().screen.TextRow(1).substr(59, 20), " Paused - Sending CW");
  }
}

TEST(CwReadout, BeaconRowsSkipTheTimeAndMessageRowsAreWhole) {
  ReceiveRig off;
  off.Line("K3ABC>BEACON:hello");
  EXPECT_EQ(off.hp.Tones().size(), 1u);  // only the new-beacon tone

  ReceiveRig r;
  r.st.cwEnabled = true;
  r.st.beepsOff = true;
  r.st.allIndex = 1;
  r.st.AllList[1] = "K3ABC     151200 @151200/E";
  CwReadout(r.st);
  // "de K3ABC" then the pad blanks, then from character 29: "E".
  std::string heard = Heard(r.hp.Tones(), 1);
  std::string expect = "---.-.-|-|........|";  // d, e, blank
  EXPECT_EQ(heard.substr(0, expect.size()), expect);
  EXPECT_EQ(heard.substr(heard.size() - 2), "-|");  // the final E
  EXPECT_EQ(heard.find("--- --- ---"), std::string::npos);
  EXPECT_EQ(r.st.io().screen.TextRow(25).substr(4, 9), "K3ABC    ");

  ReceiveRig m;
  m.st.cwEnabled = true;
  m.st.allIndex = 1;
  m.st.AllList[1] = "K3ABC     :EE";
  CwReadout(m.st);
  std::string whole = Heard(m.hp.Tones(), 1);
  EXPECT_EQ(whole.substr(whole.size() - 4), "-|-|");  // both E of the text
}
