#pragma once
// The title screen shown while the station starts: the name in large
// outline letters, the title block and the safety warning.
#include <string>

#include "core/Station.h"

namespace zolt {

// One outline letter: the 12-character header (" nnn xxx yyy": points,
// start x, start y) and the list of further points (" xxx yyy" joined by commas).
struct VectorLetter {
  std::string header;
  std::string points;
};

void DrawVectorLetters(Station& st, const VectorLetter* letters, int count, int colour);
void ShowTitleScreen(Station& st);
// The title line of row 14: every letter followed by a blank, three blanks between words.
std::string TitleLineText();

}  // namespace zolt
