#pragma once
// The TNC's monitor output: bytes cut into lines, lines echoed on the status
// line, headers split and judged, accepted packets handed to classification.
#include <string>
#include <string_view>

#include "core/Station.h"

namespace zolt {

constexpr int MAX_MONITOR_LINE = 128;
constexpr int MAX_INFO_FIELD = 256;  // the text of one frame in today's formats

// Next line from the receive buffer, reading the TNC port as needed; after
// 1 second without a carriage return whatever has arrived is the line.
// Leading control characters are removed.
std::string ReadMonitorLine(Station& st);
void ReadMonitorLine(Station& st, std::string& line);
// Processes lines while bytes wait on the TNC port (or complete lines wait
// in the receive buffer); true when at least one line was read.
bool HandleMonitorLines(Station& st);
// Steps 2-9 for the line in rx.monitorLine: prefix, length, echo, NMEA,
// header and classification.
void ProcessMonitorLine(Station& st);
// Fills fromCall, fromLength, destPrefix, headerEnd and accepted from the
// monitor line; a refused line gets its status tag.
void ParseHeader(Station& st);
// The destination call of the parsed line (after the last ">" on an AEA
// TNC), without the path.
std::string DestinationCall(const Station& st);
// Empties the receive buffer and whatever waits on the TNC port.
void FlushTncInput(Station& st);

}  // namespace zolt
