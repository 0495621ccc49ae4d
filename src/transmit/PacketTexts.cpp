#include "transmit/PacketTexts.h"

#include <algorithm>

namespace zolt {

std::string BeaconPacket(const Station& st) {
  // Today's receivers would take the time tag and "/" for a broken position
  // report: the text goes out as a status report instead.
  if (st.tx.modernTx) return ConverseSafe(">" + TrimRight(st.LatestList[0].Cols(26)));
  return ConverseSafe(TrimRight(st.LatestList[0].Cols(18)));
}

namespace {

// Latitude, table, longitude, symbol and the rest of a row (columns 26 on).
std::string PositionText(const StationRow& r) { return TrimRight(r.Cols(26)); }

}  // namespace

std::string PositionPacket(const Station& st) {
  const StationRow& r = st.PositList[0];
  if (!st.tx.modernTx) return ConverseSafe(TrimRight(r.Cols(18)));
  // Today's network wants UTC or no time at all: a clock on local time
  // sends the position without one, with messaging.
  if (r.At(18) == 'z') return ConverseSafe("@" + r.Cols(19, 6) + "z" + PositionText(r));
  return ConverseSafe("=" + PositionText(r));
}

std::string ObjectPacket(const Station& st, int row) {
  if (row < 1 || row > st.sizes.posits) return {};
  const StationRow& r = st.PositList[static_cast<std::size_t>(row)];
  if (st.tx.modernTx) {
    char zone = st.utcOffset == 0 ? 'z' : '/';
    return ConverseSafe(";" + r.Cols(1, 9) + "*" + r.Cols(19, 6) + zone + PositionText(r));
  }
  return ConverseSafe(r.Cols(1, 9) + "*" + TrimRight(r.Cols(19)));
}

namespace {

// A station last heard sending to the older formats' destination is one of
// those formats: it reads a message only in their form, so it gets one.
bool HeardInOlderFormats(const Station& st, std::string_view addressee) {
  for (int i = 1; i <= st.latestCount; ++i) {
    const LatestRow& r = st.LatestList[static_cast<std::size_t>(i)];
    if (r.Cols(1, 9) != addressee) continue;
    std::string header = r.digi.Trimmed();
    std::size_t from = header.find('>');
    if (from == std::string::npos) return false;
    std::size_t to = header.find_first_of(",:", from);
    return header.substr(from + 1, to == std::string::npos ? std::string::npos : to - from - 1) == OWN_DESTINATION;
  }
  return false;
}

// "{N" closing an own numbered line.
bool EndsInOwnNumber(std::string_view line) {
  return line.size() >= 2 && line[line.size() - 2] == '{' && line.back() >= '0' && line.back() <= '9';
}

// To a station that uses the reply-ack form a numbered line says so too,
// carrying the number of that station's latest message taken.
std::string ReplyAckSuffix(const Station& st, std::string_view line) {
  if (!st.rx.modern || !EndsInOwnNumber(line)) return {};
  std::string_view to = line.substr(0, 9);
  for (const ReplyAckPeer& p : st.tx.replyAckPeers)
    if (p.call == to) return "}" + p.lastId;
  return {};
}

}  // namespace

std::string MessagePacket(const Station& st, std::string_view line) {
  bool todays = st.tx.modernTx && !HeardInOlderFormats(st, line.substr(0, std::min<std::size_t>(9, line.size())));
  return ConverseSafe(todays ? ":" + std::string(line) + ReplyAckSuffix(st, line) : std::string(line));
}

std::string DestinationCallOfOwnPackets(const Station& st) { return st.tx.modernTx ? MODERN_DESTINATION : OWN_DESTINATION; }

std::string DefaultPath(const Station& st) {
  if (st.hfMode) return "NONE";
  return st.tx.modernTx ? MODERN_PATH : OWN_PATH;
}

std::string PingPacket(const Station& st) { return ConverseSafe("Ping! (test pkt via " + st.unprotoPath + ")"); }

std::string TncBeaconCommand(const Station& st, std::string_view report) {
  if (!st.tx.modernTx) return "BT " + ConverseSafe(Left(report, 26)) + "/ZOLT off. TNC only";
  // The first 26 characters of today's report would cut it inside its
  // course or comment. While the station is off nobody answers messages and
  // no clock stamps the report, so the TNC sends the bare position ("!"),
  // with the own symbol, and says why in the comment.
  std::string position = st.PositList[0].Cols(26, 19);
  char& symbol = position[18];
  if (static_cast<unsigned char>(symbol) < 33 || symbol == 127) symbol = '/';
  return "BT !" + ConverseSafe(position) + "ZOLT off. TNC only";
}

std::string ConverseSafe(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text)
    if (static_cast<unsigned char>(c) >= 32 && c != 127) out += c;
  return out;
}

}  // namespace zolt
