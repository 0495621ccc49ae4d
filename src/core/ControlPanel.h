#pragma once
// Row 24 of the map screen: the station's on/off switches, upper case for
// on and lower case for off, followed by the outgoing VIA path.
#include <string>

#include "core/Station.h"

namespace zolt {

// The 74-character panel text for the switches as they stand. A station
// without a TNC never shows XMT: transmission is switched off here.
std::string ControlPanelText(Station& st);
void ShowControlPanel(Station& st);

}  // namespace zolt
