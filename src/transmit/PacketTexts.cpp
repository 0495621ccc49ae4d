#include "transmit/PacketTexts.h"

namespace zolt {

std::string BeaconPacket(const Station& st) { return ConverseSafe(TrimRight(st.LatestList[0].Cols(18))); }

std::string PositionPacket(const Station& st) { return ConverseSafe(TrimRight(st.PositList[0].Cols(18))); }

std::string ObjectPacket(const Station& st, int row) {
  if (row < 1 || row > MAX_POSITS) return {};
  const StationRow& r = st.PositList[static_cast<std::size_t>(row)];
  return ConverseSafe(r.Cols(1, 9) + "*" + TrimRight(r.Cols(19)));
}

std::string PingPacket(const Station& st) { return ConverseSafe("Ping! (test pkt via " + st.unprotoPath + ")"); }

std::string TncBeaconCommand(std::string_view report) {
  return "BT " + ConverseSafe(Left(report, 26)) + "/ZOLT off. TNC only";
}

std::string ConverseSafe(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text)
    if (static_cast<unsigned char>(c) >= 32 && c != 127) out += c;
  return out;
}

}  // namespace zolt
