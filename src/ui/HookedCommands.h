#pragma once
// Commands on one station chosen with the row marker of a list screen, and
// the latitude/longitude prompt used to place stations by typed position.
#include <string>

#include "core/Station.h"

namespace zolt {

void PositsCommands(Station& st);  // Enter on the POSITS screen
void ListCommands(Station& st);    // Enter on a LATEST, DIGIPEATERS or WHEN HEARD screen

// Asks for a latitude and a longitude; returns "/" + latitude + "/" +
// longitude in upper case (19 characters), or empty when both answers were
// left empty.
std::string AskLatLon(Station& st);

}  // namespace zolt
