/*
 * Carries the alert switches to and from the "alert.off" setting, both ways through
 * ALERT_SWITCHES, so the words written are the words looked for.
 */
#include "core/AlertSwitches.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/Settings.h"
#include "platform/Text.h"

namespace zolt {

std::string AlertsSwitchedOff(const AlertState& alerts) {
  std::string list;
  for (const AlertSwitch& s : ALERT_SWITCHES)
    if (alerts.*s.off) {
      if (!list.empty()) list += ",";
      list += s.word;
    }
  return list;
}

void ReadAlertSwitches(Station& st) {
  if (!st.rx.modern) return;
  std::vector<std::string> off = ListSetting(st, "alert.off");
  // ListSetting gives the words in capitals.
  for (const AlertSwitch& s : ALERT_SWITCHES)
    st.alerts.*s.off = std::find(off.begin(), off.end(), UpperCase(s.word)) != off.end();
}

bool KeepAlertSwitches(Station& st) {
  // Set before the save, whose failure is only passed on; with no alert off the list is empty.
  SetSetting(st, "alert.off", AlertsSwitchedOff(st.alerts));
  return SaveSettings(st);
}

}  // namespace zolt
