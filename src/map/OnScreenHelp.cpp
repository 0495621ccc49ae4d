/*
 * Serves the corner key reminders from one fixed table, an entry per call. ShowHelpLines prints
 * three neighbouring entries and the arrow keys move by three, so the order of the table decides
 * which reminders appear together, and inserting an entry shifts the groups after it.
 */
#include "map/OnScreenHelp.h"

#include <array>
#include <string_view>

#include "platform/Text.h"

namespace zolt {

namespace {

// "^" is ctrl and "@" alt. Entry 0 and the entries past 78 stay blank.
constexpr std::array<std::string_view, 82> HELP_TEXT = {
    "",
    "ON  SCREEN  HELP", "use up/dn arrows", "to cycle through", " A All Beacons",
    "^A Append file", "@A Add Obj/stn", " B Beacon Text", "^B Bearing(DF)", "@B alter BText", " C Control Panel",
    "^C CW on/off  ", "@C Config file", " D Digi's used", "^D DeadReckon of", "@D DOS shell",
    " E Erase msg(To)", "", "@E Enter WX rept", " F Full length L", "^F Fix Position ", "@F Features(map)",
    " G Grid Sq2uare ", "^G LoG on/off   ", "",
    " H Help (4pages)", "^H HF/VHF toggle", "F1 HELP onscreen", " I Information  ", "^I Init TNC(TAB)",
    "@I Input Lat/Lon", " J Just 1 symbol", " K Kill msg(frm)", "@K Kill old bcns", " L LATEST Bcns ",
    "^L Load file   ", "@L Load BACKUP",
    " M Messages    ", "@M Map borders ", " N Non Std TNCs", " O Order L & P ", "^O Other packts", "",
    " P POSIT list  ", "^P Ping digis", "@P Posit filter", " Q Quit        ", "^Q Query ZOLT  ", "",
    " R Read Mail   ", "^R Range Rings ", "@R Replay File ", " S Send Message", "^S Save File   ",
    "@S Set pos rate", " T Transmt now ", "^T Talk to TNC", "",
    " U Unhook statn", "^U Uplink on/ff", "@U map UNDER", "", "^V Via DIGI", "@V View packets",
    " W When Heard", "^W Wx query", "@W Weather stns", " X CrossfiX(DF)", "^X Xmt off/on", "@Z Zero Memory",
    "HOME map to cur", "END map to cfig", "+- selects next", "shftF1 MYA=WIDE", "shftF2 SPM on",
    "shftF4 BeepsOFF", "shftF5 ScrnSavr", "shftF6 Load NWS", "",
    "", "", "",
};

}  // namespace

std::string HelpLineText(int n) {
  // The test comes before the conversion to size_t, which would turn a negative n into a huge
  // index.
  if (n < 0 || n >= static_cast<int>(HELP_TEXT.size())) return Spaces(16);
  // The fixed width makes a short line cover what was printed there before: " A All Beacons" has
  // 14 characters and gets two blanks.
  return FitWidth(HELP_TEXT[static_cast<std::size_t>(n)], 16);
}

}  // namespace zolt
