#pragma once
// The prompt row (23) and the status line (25) every part of the program
// uses for typed answers and one-line notices.
#include <optional>
#include <string>
#include <string_view>

#include "core/Station.h"

namespace zolt {

// Pixel height of one text row: 14 on the 350-line screen, 8 on 200 lines.
float RowHeight(const Station& st);
void OpenPrompt(Station& st);
void ClosePrompt(Station& st);
// One key, upper-cased; Enter or no key within 15 seconds of the station
// clock gives an empty text.
std::string ReadKeyAnswer(Station& st);
void ClearStatusLine(Station& st);

// Prints the prompt at the cursor and reads an edited line up to Enter, of
// at most maxLength characters. The answer is edited in the room left on the
// row after the prompt and scrolls sideways there, so typing never runs
// into another row.
std::string ReadAnswer(Station& st, std::string_view prompt, int maxLength = 79);
// The same for a number: an empty answer gives nothing; text that is no
// number shows "Redo from start" on the next row and asks again.
std::optional<double> ReadNumberAnswer(Station& st, std::string_view prompt, int maxLength = 12);
// True when the whole text (blanks around it aside) is one number.
bool IsNumberText(std::string_view text);

// A one-line notice on row 25 framed in the colour of its kind
// (14 information, 12 warning, 10 confirmation).
void ShowNotice(Station& st, std::string_view text, int colour);

}  // namespace zolt
