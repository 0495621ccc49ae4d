/*
 * Prompts and their answers share row 23, framed by a box that opening draws and closing paints
 * over in the background colour.
 */
#include "ui/Prompts.h"

#include <cmath>

#include "core/Facade.h"

namespace zolt {

float RowHeight(const Station& st) { return 14.0f * st.mapView.rowScale; }

void OpenPrompt(Station& st) {
  PrintAt(st, 23, 1, Spaces(79));
  float h = RowHeight(st);
  DrawBox(st, 0, 22 * h - 1, 639, 23 * h, 11);
  Locate(st, 23, 2);
}

void ClosePrompt(Station& st) {
  PrintAt(st, 23, 1, Spaces(80));
  float h = RowHeight(st);
  DrawBox(st, 0, 22 * h - 1, 639, 23 * h, Scr(st).Background());
}

std::string ReadKeyAnswer(Station& st) {
  float start = SecondsSinceMidnight(st);
  for (;;) {
    std::string k = PollKey(st);
    if (!k.empty()) return k == "\r" ? std::string() : UpperCase(k);
    // The absolute difference also ends the wait at midnight, when the seconds drop from about
    // 86399 to 0.
    if (std::fabs(SecondsSinceMidnight(st) - start) >= 15) return {};
    st.io().IdleWait(0.05);
  }
}

void ClearStatusLine(Station& st) { PrintAt(st, 25, 1, Spaces(80)); }

}  // namespace zolt
