#pragma once
// The small keyboard commands that belong to no other part of the program:
// the beacon text, the shell, the HF/VHF switch, NETCON, killing old
// beacons, zeroing memory, the beeps switch and the quit path.
#include <string>

#include "core/Station.h"

namespace zolt {

void ShowBeaconText(Station& st);   // B
void AlterBeaconText(Station& st);  // alt-B
void DosShell(Station& st);         // alt-D
void SwitchHfVhf(Station& st);      // ctrl-H
void ToggleNetcon(Station& st);     // ctrl-N
void ShowNetconCaution(Station& st);
void KillOldBeacons(Station& st);   // alt-K
void ZeroMemory(Station& st);       // alt-Z
void ToggleBeeps(Station& st);      // shift-F4
void FeatureMenu(Station& st);      // alt-F
void NextWeatherStation(Station& st);  // alt-W

// The quit screen: explains the backup and waits for a key; true when the
// operator confirmed with Q. RESTORE.TNC is open on channel 3 when found.
bool QuitDialog(Station& st, bool restoreFound);
void Quit(Station& st);  // Q: ends the program when confirmed

}  // namespace zolt
