#pragma once
// Position report formats found in packet texts. Each decoder builds
// rx.decodedPosit (a whole StationRow) or leaves it blank when the text does
// not match. Text positions count from 1 at the character after the header
// colon (rx.headerEnd).
#include <string>
#include <string_view>

#include "core/Station.h"

namespace zolt {

// The packet text of the line in rx.monitorLine.
std::string PacketText(const Station& st);
// The same in place: it holds only while the line does.
std::string_view PacketTextView(const Station& st);

// A latitude, table and longitude text ("DDMM.mmN/DDDMM.mmW"): digits or
// blanks, in range.
bool ValidPositionText(std::string_view text);

// "@", "z" or "*", DDHHMM, "/", position, symbol, optional ccc/sss, comment.
void DecodeTimedPosit(Station& st);
// The packet text is a timed report that DecodeTimedPosit reads, or begins
// with a plain position that DecodePlainPosit reads: the station's own
// formats, read the same way whichever other formats are switched on.
bool TimedPositText(std::string_view text);
bool PlainPositText(std::string_view text);
// "!" at column p of the monitor line, then position, symbol and comment.
void DecodePlainPosit(Station& st, int p);
// "[" Maidenhead locator of 4 or 6 characters "]", spread by the sender's call.
void DecodeGridSquare(Station& st);
// An object report (name of 9 characters, "*", timestamped report) is
// rewritten into a line from the object itself.
void RewriteObjectReport(Station& st);
// A packet holding a receiver's GGA body without its name gets "$GPGGA,"
// in front and infoType "$".
void RecogniseBareFix(Station& st);

// Symbol character of an object-entry letter ("A" air ... "Z"); "@", "*" and
// "`" give themselves; the empty text for any other key.
std::string SymbolForLetter(char letter);
// Weather symbols chosen with the second letter after "W"; empty for none.
std::string WeatherSymbolForLetter(char letter);

}  // namespace zolt
