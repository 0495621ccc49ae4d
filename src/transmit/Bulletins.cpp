/*
 * Keeps the board of bulletins heard and repeats the station's own until their copies run out.
 * TakeBulletin files what is received, ComposeBulletin queues an own bulletin from the operator's
 * answers, and BulletinPass expires old rows and sends what is due. All three move the bulletin
 * clock before using it, because the stored times are compared in its seconds. They set `changed`
 * when rows or send counts change.
 */
#include "transmit/Bulletins.h"

#include <algorithm>
#include <string>

#include "core/Facade.h"
#include "core/TextRows.h"
#include "transmit/PacketTexts.h"
#include "transmit/TncLink.h"

namespace zolt {

namespace {

constexpr double DAY = 86400;

constexpr std::string_view KindTag(BulletinKind k) {
  switch (k) {
    case BulletinKind::Bulletin: return "Bln:";
    case BulletinKind::Announcement: return "Ann:";
    case BulletinKind::Weather: return "NWS:";
  }
  return "Bln:";
}

void AdvanceClock(BulletinState& b, float now) { b.clock.Advance(now); }

void SendDue(Station& st) {
  BulletinState& b = st.bulletins;
  for (OwnBulletin& o : b.own) {
    if (o.sendsLeft <= 0 || o.nextTx > b.clock.seconds) continue;
    // Today's bulletin form: never numbered, so no station answers it.
    TransmitLine(st, ConverseSafe(":" + FitWidth(o.addressee, 9) + ":" + o.text));
    ++o.sent;
    --o.sendsLeft;
    // Counts from the actual send, so a late pass shifts the later copies instead of bunching them
    // up.
    o.nextTx = b.clock.seconds + o.period;
    b.changed = true;
  }
  // Done after the loop, since erasing inside it would invalidate the iteration.
  std::erase_if(b.own, [](const OwnBulletin& o) { return o.sendsLeft <= 0; });
}

}  // namespace

BulletinKind BulletinKindOf(std::string_view addressee) {
  // Anything not starting with "BLN" counts as weather, so callers need IsBulletinAddressee to
  // rule out ordinary calls. "BLN3" is a bulletin, "BLNA" an announcement.
  if (addressee.substr(0, 3) != "BLN") return BulletinKind::Weather;
  char c = addressee.size() > 3 ? addressee[3] : '0';
  return c >= '0' && c <= '9' ? BulletinKind::Bulletin : BulletinKind::Announcement;
}

bool IsBulletinAddressee(std::string_view a) {
  if (a.substr(0, 3) == "BLN") return a.size() >= 4 && a.size() <= 9;
  return a.size() > 3 && (a.substr(0, 3) == "NWS" || a.substr(0, 3) == "SKY");
}

bool TakeBulletin(Station& st, std::string_view from, std::string_view addressee, std::string_view text) {
  BulletinState& b = st.bulletins;
  AdvanceClock(b, SecondsSinceMidnight(st));
  // Cut before the comparison, so a repeat of an overlong text still matches the shortened one on
  // the board.
  std::string body = Left(text, BULLETIN_TEXT);
  auto same = std::find_if(b.board.begin(), b.board.end(),
                           [&](const Bulletin& r) { return r.from == from && r.addressee == addressee; });
  if (same != b.board.end() && same->text == body) {
    same->heardAt = b.clock.seconds;
    ++same->copies;
    return false;
  }
  b.changed = true;
  // The old text goes before the new one is inserted, which keeps one row for each sender and
  // addressee.
  if (same != b.board.end()) b.board.erase(same);
  Bulletin r;
  r.kind = BulletinKindOf(addressee);
  r.from = std::string(from);
  r.addressee = std::string(addressee);
  r.text = body;
  r.heardDtg = st.Dtg;
  r.heardAt = b.clock.seconds;
  b.board.insert(b.board.begin(), std::move(r));
  // Drops the row placed on the board longest ago, even if a repeat has renewed it since, because
  // renewing does not move a row.
  if (static_cast<int>(b.board.size()) > MAX_BULLETINS) b.board.pop_back();
  const Bulletin& top = b.board.front();
  st.rx.rxStatus = std::string(KindTag(top.kind));
  ShowHeardRow(st, FitWidth(std::string(KindTag(top.kind)) + top.from + ">" + top.addressee + ": " + top.text, 79));
  return true;
}

void BulletinPass(Station& st) {
  BulletinState& b = st.bulletins;
  AdvanceClock(b, SecondsSinceMidnight(st));
  if (!b.board.empty()) {
    double keep = NumberSetting(st, "bulletin.keep", 12 * 3600, 60, 7 * DAY);
    if (std::erase_if(b.board, [&](const Bulletin& r) { return b.clock.seconds - r.heardAt > keep; }) > 0) b.changed = true;
  }
  // While transmitting is off, own bulletins keep their remaining copies; each overdue one sends a
  // single copy at the first pass after it is on again.
  if (!b.own.empty() && st.transmitEnabled) SendDue(st);
}

void ComposeBulletin(Station& st) {
  if (!st.rx.modern) return;
  PrintAt(st, 24, 1, Spaces(80));
  Locate(st, 24, 1);
  std::string id = UpperCase(TrimRight(ReadAnswer(st, "Bulletin id (0-9 bulletin, A-Z announcement): ", 1)));
  if (id.empty() || !((id[0] >= '0' && id[0] <= '9') || (id[0] >= 'A' && id[0] <= 'Z'))) {
    PrintAt(st, 24, 1, Spaces(80));
    return;
  }
  PrintAt(st, 24, 1, Spaces(80));
  Locate(st, 24, 1);
  std::string text = ReadAnswer(st, "Bulletin text: ", BULLETIN_TEXT);
  PrintAt(st, 24, 1, Spaces(80));
  if (text.empty()) return;
  BulletinState& b = st.bulletins;
  AdvanceClock(b, SecondsSinceMidnight(st));
  OwnBulletin o;
  o.addressee = "BLN" + id;
  o.text = text;
  o.period = NumberSetting(st, "bulletin.period", 600, 60, DAY);
  double lifetime = NumberSetting(st, "bulletin.lifetime", 4 * 3600, 0, 7 * DAY);
  // A lifetime of 14400 s with a period of 600 s gives 24 copies; a lifetime shorter than the
  // period still gives one.
  o.sendsLeft = std::max(1, static_cast<int>(lifetime / o.period));
  o.nextTx = b.clock.seconds;  // the first copy goes at the next pass
  // Reusing an id replaces that bulletin and restarts its count. Removing it before the size check
  // means a replacement does not push out another bulletin; otherwise a full list loses its oldest
  // entry.
  std::erase_if(b.own, [&](const OwnBulletin& r) { return r.addressee == o.addressee; });
  if (static_cast<int>(b.own.size()) >= MAX_OWN_BULLETINS) b.own.erase(b.own.begin());
  b.own.push_back(std::move(o));
  b.changed = true;
}

}  // namespace zolt
