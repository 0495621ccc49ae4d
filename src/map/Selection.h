#pragma once
// Selecting a station on the map: the circle around it, its information
// rows, hooking and releasing it, and centring the view on it.
#include "core/Station.h"

namespace zolt {

void ShowSelected(Station& st);      // select row positIndex without hooking it
void HookSelected(Station& st);      // select and hook row positIndex
void CentreOnSelected(Station& st);  // centre the view on row positIndex and redraw
void Unhook(Station& st);
void ShowStation(Station& st);

}  // namespace zolt
