#pragma once
// The prompt row (23) and the status line (25) every part of the program
// uses for typed answers and one-line notices.
#include <string>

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

}  // namespace zolt
