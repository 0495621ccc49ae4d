#pragma once
// The texts of the station's own packets, read from the tables at the moment
// of sending. Each is one line for the TNC in converse mode; the caller adds
// the carriage return.
#include <string>
#include <string_view>

#include "core/Station.h"

namespace zolt {

// Row 0 of LatestList from column 18, trailing blanks removed (in today's
// formats: ">" and the text after the time tag).
std::string BeaconPacket(const Station& st);
// Row 0 of PositList from column 18, trailing blanks removed.
std::string PositionPacket(const Station& st);
// Columns 1-9 of PositList row i, "*", then the row from column 19.
std::string ObjectPacket(const Station& st, int row);
// A message line ("ADDR     :text{N") as it goes on the air: in today's
// form, unless the addressee was last heard sending to the older formats'
// destination.
std::string MessagePacket(const Station& st, std::string_view line);
// The destination the TNC sends to: "ZOLT", or today's experimental
// software code.
std::string DestinationCallOfOwnPackets(const Station& st);
constexpr const char* OWN_DESTINATION = "ZOLT";
constexpr const char* MODERN_DESTINATION = "APZ403";
// The path a new station starts with: today's network is reached through
// WIDE1-1,WIDE2-1 (RELAY has long gone from it); the older formats keep
// RELAY, and HF goes direct.
std::string DefaultPath(const Station& st);
constexpr const char* MODERN_PATH = "WIDE1-1,WIDE2-1";
constexpr const char* OWN_PATH = "RELAY";
// "Ping! (test pkt via PATH)".
std::string PingPacket(const Station& st);
// The TNC's own beacon command for when the program is not running.
std::string TncBeaconCommand(const Station& st, std::string_view report);

constexpr const char* GENERAL_QUERY = "?ZOLT?";
constexpr const char* WEATHER_QUERY = "?WX?";

// Text from outside (typed or received) bound for the TNC in converse mode:
// control characters are dropped, above all Char(3), which would put the TNC
// into command mode and turn the rest of the line into a command.
std::string ConverseSafe(std::string_view text);

}  // namespace zolt
