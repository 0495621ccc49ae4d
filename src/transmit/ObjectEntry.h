#pragma once
// Objects and moved stations: the question sequence that edits a working
// copy of a PositList row (symbol, course, speed, comment, time) and stores
// it as an own uplink only once the operator confirms it; the symbol menu.
#include <string>
#include <string_view>

#include "core/Station.h"

namespace zolt {

// alt-A and alt-I: a new object or station at positionText ("/" + latitude
// + "/" + longitude, 19 characters). lastCommand is "ADD".
void AddObject(Station& st, std::string_view positionText);
// Ins and ctrl-F: row positIndex moves to positionText.
void MoveStation(Station& st, std::string_view positionText);
// Today's first run: Ins puts the own station at positionText without the
// questions an object is asked (symbol, course, speed, comment, time).
void PlaceOwnStation(Station& st, std::string_view positionText);
// The symbol menu: `symbol` goes in as the default and comes out as the
// choice; an empty result means no choice.
void ChooseSymbol(Station& st, std::string& symbol);
// Row 24: "POS: " and the working row.
void ShowWorkingRow(Station& st);

// The symbol of a menu letter; `unchanged` for a key outside the menu.
std::string SymbolForMenuKey(const std::string& key, const std::string& unchanged);
// The symbol of a key typed in the weather menu (after W).
std::string WeatherMenuSymbol(const std::string& key);

}  // namespace zolt
