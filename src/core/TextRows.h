#pragma once
// The prompt row (23) and the status line (25) every part of the program
// uses for typed answers and one-line notices.
#include <optional>
#include <string>
#include <string_view>

#include "core/Station.h"

namespace zolt {

// The colour of a framed row tells the operator what kind of line it is.
namespace FrameColour {
enum : int {
  Blank = 0,        // a box taken away (the ToGo box without a TNC)
  Confirm = 10,
  Prompt = 11,      // a typed answer, a new message being written, a replay under way
  Warning = 12,     // also the ToGo box counting down to transmissions
  Messages = 13,    // the message window; the ToGo box when nothing is sent
  Info = 14,        // also the ToGo box while the TNC is being written to
};
}

// Pixel height of one text row: 14 on the 350-line screen, 8 on 200 lines.
float RowHeight(const Station& st);
void OpenPrompt(Station& st);
void ClosePrompt(Station& st);
// One key, upper-cased; Enter or no key within 15 seconds of the station
// clock gives an empty text.
std::string ReadKeyAnswer(Station& st);
// One key, upper-cased, however long the operator takes (Enter gives an
// empty text): for a question whose answer must never be taken for him.
std::string WaitKeyAnswer(Station& st);
void ClearStatusLine(Station& st);

// Prints the prompt at the cursor and reads an edited line up to Enter, of
// at most maxLength characters. The answer is edited in the room left on the
// row after the prompt and scrolls sideways there, so typing never runs
// into another row.
std::string ReadAnswer(Station& st, std::string_view prompt, int maxLength = 79);
// The same for a number: an empty answer gives nothing; text that is no
// number shows "Redo from start" on the next row and asks again.
std::optional<double> ReadNumberAnswer(Station& st, std::string_view prompt, int maxLength = 12);

// Frames text rows first..last (from the left edge to pixel column
// `right`) in the colour of what they hold.
void FrameRows(Station& st, int first, int last, int colour, int right = 639);

// A one-line notice on row 25 framed in the colour of its kind
// (14 information, 12 warning, 10 confirmation).
void ShowNotice(Station& st, std::string_view text, int colour);

// The prompt row's warning that the station tables are full.
void ShowListsFull(Station& st);

// The status line (text row 25), unless a station is hooked, raw lines are
// echoed or the map borders are shown, or a link's notice still holds it.
void ShowOnStatusLine(Station& st, int column, std::string_view text);
// How long a link's notice keeps the status line, in seconds of the
// station's clock: an operator must be able to read it before the next
// heard line takes its place.
constexpr float LINK_NOTICE_HOLD = 4;
// At most this many notices wait for the status line; beyond it the oldest
// waiting one is dropped.
constexpr std::size_t MAX_WAITING_NOTICES = 8;
// A notice about a link (a frame dropped, a link lost or back, a login
// refused) or an alert on the whole status line, its first word in place of the tag,
// held there for LINK_NOTICE_HOLD; one that comes while another is held
// waits for it (the same text twice in a row is shown once).
void ShowLinkNotice(Station& st, std::string_view text);
// Shows the next waiting notice once the one before has been held long
// enough; true when it showed one.
bool ShowWaitingNotice(Station& st);
// Seconds until a waiting notice is due on the status line; a negative
// value when none waits.
float WaitingNoticeDueIn(Station& st);
// A burst of lines: from Begin to End the status line's writes go to an
// image of the row, printed once as it stands at the end. This changes what
// the operator sees, not only what it costs: the cursor stays where the
// burst's other prints leave it, and row 25 is printed after the burst's last
// frame on row 24 (whose bottom edge is row 25's top pixel row). When the
// printed rows' pixels are drawn is the status rows' owner's (StatusRows).
void BeginStatusLineBurst(Station& st);
void EndStatusLineBurst(Station& st);

// A one-line notice at text row 1, column 60, framed from x 404 to x 639.
void ShowTopNotice(Station& st, std::string_view text, int colour);
// The ToGo box: text row 1 from column 52 to its end, where the transmit
// countdown and the top notices stand.
void FrameToGoBox(Station& st, int colour);
// The auto-track banner's box, row 1 columns 23 to 45.
void FrameAutoTrack(Station& st);
// The message window above the control panel: its outgoing lines alone, or
// the whole window (outgoing and incoming down to row 23).
void FrameOutgoingMessages(Station& st, int colour);
void FrameMessageWindow(Station& st, int colour);
// Prints `text` at row 24 or 25 from `column` (within the row) like
// PrintAt, skipping the cells that already show the same character from
// the last such print: a busy channel rewrites the status line for every
// line it hears. The text is on the screen at once, its pixels are drawn
// when the screen is next looked at or drawn over (see StatusRows).
void PrintStatusRow(Station& st, int row, int column, std::string_view text);
// Frames text row `row` across the screen.
void FrameTextRow(Station& st, int row, int colour);
// What was just heard (a new beacon text, a bulletin) on row 24, framed as
// a confirmation. Rewritten for every such line: its text and the cursor
// change at once, its pixels and frame are drawn when the screen is next
// looked at or drawn over, so a burst draws them once.
void ShowHeardRow(Station& st, std::string_view text);

}  // namespace zolt
