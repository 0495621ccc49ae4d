#pragma once
// The operator's small commands that go through the TNC: the WIDE alias,
// the ping, the weather query and the VIA path.
#include "core/Station.h"

namespace zolt {

void SetWideAlias(Station& st);  // shift-F1
void PingDigis(Station& st);     // ctrl-P
void WeatherQuery(Station& st);  // ctrl-W
void ViaPathKey(Station& st);    // ctrl-V: the notes, then the path change

}  // namespace zolt
