#pragma once
// The one-line key reminders that scroll in the map's corner box (F1).
#include <string>

namespace zolt {

constexpr int HELP_LINES = 78;  // entries 1..78 are shown

// Entry n (0..81) padded with blanks to 16 characters; blank outside the table.
std::string HelpLineText(int n);

}  // namespace zolt
