#pragma once
// Bulletins, announcements and weather-service messages: heard ones on a
// board of their own (newest first, one row per sender and id, dropped when
// not heard for a while), and the own ones, repeated on a slow fixed period
// for a fixed lifetime and never acknowledged.
#include <string>
#include <vector>

#include "core/RunClock.h"

namespace zolt {

constexpr int MAX_BULLETINS = 30;      // rows on the board; a full board drops its oldest
constexpr int MAX_OWN_BULLETINS = 10;  // one per id
constexpr int BULLETIN_TEXT = 67;      // as an own message's text

enum class BulletinKind { Bulletin, Announcement, Weather };

struct Bulletin {
  BulletinKind kind = BulletinKind::Bulletin;
  std::string from;       // the sender's call
  std::string addressee;  // "BLN1", "BLNA", "NWS-WARN", "SKYCWA", ...
  std::string text;       // without a "{" number
  std::string heardDtg;   // DDHHMM when it was first heard in this form
  double heardAt = 0;     // bulletin clock at the latest copy
  int copies = 1;         // copies heard in this form
};

struct OwnBulletin {
  std::string addressee;  // "BLN" and the id
  std::string text;
  double nextTx = 0;      // bulletin clock of the next send
  double period = 600;
  int sendsLeft = 0;
  int sent = 0;
};

struct BulletinState {
  std::vector<Bulletin> board;        // newest first
  std::vector<OwnBulletin> own;
  // The board's ages and the own repeats count on the run clock.
  RunClock clock;
  // The board or the own bulletins changed since the board was last drawn:
  // a board on screen is drawn again.
  bool changed = false;
};

}  // namespace zolt
