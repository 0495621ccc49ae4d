#include "ui/Prompts.h"

#include <algorithm>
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
    if (std::fabs(SecondsSinceMidnight(st) - start) >= 15) return {};
    st.io().IdleWait(0.05);
  }
}

void ClearStatusLine(Station& st) { PrintAt(st, 25, 1, Spaces(80)); }

std::string ReadAnswer(Station& st, std::string_view prompt, int maxLength) {
  Screen& s = Scr(st);
  s.Print(prompt, PrintEnd::Semicolon);
  // The answer is edited in the room left on the row; a longer answer
  // scrolls sideways in that room instead of running into the next row.
  int row = s.CursorRow(), col = s.CursorCol();
  int room = std::max(1, TEXT_COLS - col);
  if (col > TEXT_COLS) {
    col = TEXT_COLS;
    room = 1;
  }
  std::string line;
  auto show = [&] {
    std::string visible = Length(line) <= room ? line : Right(line, room - 1);
    PrintAt(st, row, col, FitWidth(visible, room));
    Locate(st, row, col + std::min(Length(visible), room - 1));
  };
  for (;;) {
    std::string k = PollKey(st);
    if (k.empty()) {
      st.io().IdleWait(0.05);
      continue;
    }
    if (k.size() != 1) continue;  // extended keys do not edit the line
    unsigned char c = static_cast<unsigned char>(k[0]);
    if (c == 13) break;
    if (c == 8) {
      if (line.empty()) continue;
      line.pop_back();
      show();
      continue;
    }
    if (c < 32 || c > 126 || Length(line) >= maxLength) continue;
    line += static_cast<char>(c);
    show();
  }
  return line;
}

bool IsNumberText(std::string_view text) {
  std::string t = TrimRight(TrimLeft(text));
  std::size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  bool digits = false, point = false;
  for (; i < t.size(); ++i) {
    char c = t[i];
    if (c >= '0' && c <= '9') {
      digits = true;
    } else if (c == '.' && !point) {
      point = true;
    } else if ((c == 'E' || c == 'e') && digits) {
      std::size_t j = i + 1;
      if (j < t.size() && (t[j] == '+' || t[j] == '-')) ++j;
      if (j >= t.size()) return false;
      for (; j < t.size(); ++j)
        if (t[j] < '0' || t[j] > '9') return false;
      return true;
    } else {
      return false;
    }
  }
  return digits;
}

std::optional<double> ReadNumberAnswer(Station& st, std::string_view prompt, int maxLength) {
  Screen& s = Scr(st);
  int row = s.CursorRow(), col = s.CursorCol();
  for (;;) {
    std::string t = TrimRight(TrimLeft(ReadAnswer(st, prompt, maxLength)));
    if (t.empty()) return std::nullopt;
    if (IsNumberText(t)) return ParseNumber(t);
    // Asked again in the same place, so the rows below keep their owners.
    int note = row < TEXT_ROWS ? row + 1 : row - 1;
    PrintAt(st, note, 1, FitWidth("Redo from start", 80));
    PrintAt(st, row, col, Spaces(TEXT_COLS - col + 1));
    Locate(st, row, col);
  }
}

void ShowNotice(Station& st, std::string_view text, int colour) {
  PrintAt(st, 25, 1, FitWidth(text, 80));
  float h = RowHeight(st);
  DrawBox(st, 0, 24 * h, 639, 25 * h - 1, colour);
}

}  // namespace zolt
