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
// Processes lines while bytes wait on the TNC port (or complete lines wait
// in the receive buffer); true when at least one line was read.
bool HandleMonitorLines(Station& st);
// Steps 2-9 for the line in rx.monitorLine: prefix, length, echo, NMEA,
// header and classification.
void ProcessMonitorLine(Station& st);
// Fills fromCall, fromLength, destPrefix, headerEnd and accepted from the
// monitor line; a refused line gets its status tag.
void ParseHeader(Station& st);
// The status line (text row 25), unless a station is hooked, raw lines are
// echoed or the map borders are shown.
void ShowOnStatusLine(Station& st, int column, std::string_view text);
// Prints the status line kept back during a burst of lines.
void FlushStatusLine(Station& st);
// Empties the receive buffer and whatever waits on the TNC port.
void FlushTncInput(Station& st);

// A one-line notice at text row 1, column 60, framed from x 404 to x 639.
void ShowTopNotice(Station& st, std::string_view text, int colour);
// Prints `text` at row 24 or 25 from `column` (within the row) like
// PrintAt, skipping the cells that already show the same character from
// the last such print: a busy channel rewrites the status line for every
// line it hears.
void PrintStatusRow(Station& st, int row, int column, std::string_view text);
// Frames text row `row` across the screen.
void FrameTextRow(Station& st, int row, int colour);

}  // namespace zolt
