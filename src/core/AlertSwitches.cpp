#include "core/AlertSwitches.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/Settings.h"

namespace zolt {

namespace {

struct KeptSwitch {
  const char* word;  // in the setting's list, as ListSetting gives it
  bool AlertState::*off;
};

constexpr KeptSwitch KEPT[] = {
    {"RING", &AlertState::ringOff},
    {"WATCH", &AlertState::watchOff},
    {"NWS", &AlertState::nwsOff},
};

}  // namespace

std::string AlertsSwitchedOff(const AlertState& alerts) {
  std::string list;
  for (const KeptSwitch& k : KEPT)
    if (alerts.*k.off) {
      if (!list.empty()) list += ",";
      for (const char* c = k.word; *c; ++c) list += static_cast<char>(*c - 'A' + 'a');
    }
  return list;
}

void ReadAlertSwitches(Station& st) {
  if (!st.rx.modern) return;
  std::vector<std::string> off = ListSetting(st, "alert.off");
  for (const KeptSwitch& k : KEPT) st.alerts.*k.off = std::find(off.begin(), off.end(), k.word) != off.end();
}

bool KeepAlertSwitches(Station& st) {
  SetSetting(st, "alert.off", AlertsSwitchedOff(st.alerts));
  return SaveSettings(st);
}

}  // namespace zolt
