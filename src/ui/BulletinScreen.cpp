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

}  // namespace

void ShowBulletinScreen(Station& st) {
  ClearScreen(st);
  st.CurrentScreen = ScreenId::Bulletins;
  const BulletinState& b = st.bulletins;
  PrintAt(st, 1, 1, " BULLETINS, ANNOUNCEMENTS AND WEATHER   (newest first)   ctrl-Y sends a bulletin");
  PrintAt(st, 2, 1, " Heard  Kind From      To");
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
}

}  // namespace zolt
