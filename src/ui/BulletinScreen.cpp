#include "ui/BulletinScreen.h"

#include <string>

#include "core/Facade.h"
#include "core/TextRows.h"

namespace zolt {

namespace {

constexpr int FIRST_ROW = 4;
constexpr int LAST_ROW = 22;

char KindMark(BulletinKind k) {
  switch (k) {
    case BulletinKind::Bulletin: return 'B';
    case BulletinKind::Announcement: return 'A';
    case BulletinKind::Weather: return 'W';
  }
  return 'B';
}

// "DDHHMM B FROM      BLN1     : text", cut to the screen's width.
std::string BoardLine(const Bulletin& b) {
  return FitWidth(b.heardDtg + " " + KindMark(b.kind) + " " + FitWidth(b.from, 9) + " " + FitWidth(b.addressee, 9) + ":" + b.text,
                  80);
}

std::string OwnLine(const OwnBulletin& o) {
  return FitWidth("  sent " + std::to_string(o.sent) + ", " + std::to_string(o.sendsLeft) + " to go  " +
                      FitWidth(o.addressee, 9) + ":" + o.text,
                  80);
}

// Rows 4 to 22: the board, then the own bulletins. Rows drawn before and
// not now are blanked, so the board can be drawn over itself.
void DrawBoard(Station& st) {
  BulletinState& b = st.bulletins;
  b.changed = false;
  int row = FIRST_ROW;
  if (b.board.empty()) PrintAt(st, row++, 1, " (none heard)");
  for (const Bulletin& r : b.board) {
    if (row > LAST_ROW - static_cast<int>(b.own.size()) - 1) break;
    PrintAt(st, row++, 1, BoardLine(r));
  }
  if (!b.own.empty()) {
    PrintAt(st, ++row - 1, 1, " Own bulletins:");
    for (const OwnBulletin& o : b.own)
      if (row <= LAST_ROW) PrintAt(st, ++row - 1, 1, OwnLine(o));
  }
  for (; row <= LAST_ROW; ++row) PrintAt(st, row, 1, Spaces(80));
}

}  // namespace

void ShowBulletinScreen(Station& st) {
  ClearScreen(st);
  st.CurrentScreen = ScreenId::Bulletins;
  PrintAt(st, 1, 1, " BULLETINS, ANNOUNCEMENTS AND WEATHER   (newest first)   ctrl-Y sends a bulletin");
  PrintAt(st, 2, 1, " Heard  Kind From      To");
  DrawBoard(st);
}

void RefreshBulletinScreen(Station& st) {
  if (st.CurrentScreen != ScreenId::Bulletins || !st.bulletins.changed) return;
  // Rows 23 to 25 keep what they show: a prompt, the new row's notice.
  DrawBoard(st);
}

}  // namespace zolt
