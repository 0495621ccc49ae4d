#pragma once
// The alerts the operator switched off with ctrl-K, kept in ZOLT.SET as
// "alert.off = ring,watch,nws" so that a restart keeps them off: switching
// one off is the operator's choice, not the session's. The alert settings
// themselves stay as they are, and ctrl-K switches an alert on again. With
// today's formats only, where the alerts and the key run.
#include <string>

#include "core/Station.h"

namespace zolt {

// The three alerts ctrl-K switches: its key, the name it shows, the word
// kept in "alert.off", the switch, and the setting that asks for the alert.
struct AlertSwitch {
  const char* key;
  const char* name;
  const char* word;
  bool AlertState::*off;
  const char* setting;
};

inline constexpr AlertSwitch ALERT_SWITCHES[] = {
    {"R", "Ring", "ring", &AlertState::ringOff, "alert.ring"},
    {"W", "Watch", "watch", &AlertState::watchOff, "alert.watch"},
    {"N", "NWS", "nws", &AlertState::nwsOff, "alert.nws"},
};

// "ring,nws": the alerts switched off, in the setting's form.
std::string AlertsSwitchedOff(const AlertState& alerts);
// Sets the switches from the setting, once the settings are read.
void ReadAlertSwitches(Station& st);
// Writes the switches to ZOLT.SET; false when the file could not be
// written (they then last the session).
bool KeepAlertSwitches(Station& st);

}  // namespace zolt
