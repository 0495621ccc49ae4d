/*
 * Decides whether a heard frame is repeated and builds the frame to send. The checks run in a
 * fixed order and the first that fails gives the verdict. The duplicate check, the first to use
 * the shared gateway state, comes last, so a frame refused earlier leaves that state alone.
 */
#include "gateway/Digipeater.h"

#include <algorithm>
#include <array>

#include "gateway/Igate.h"

namespace zolt {

const char* DigiVerdictName(DigiVerdict v) {
  // Indexed by the verdict's value, so the order must match DigiVerdict.
  static constexpr std::array names{"repeat", "off", "feed up", "own", "already repeated", "not for us", "duplicate"};
  auto i = static_cast<std::size_t>(v);
  return i < names.size() ? names[i] : "";
}

DigiResult Digipeat(GatewayState& gw, DigiMode mode, const TncFrame& heard, const std::string& myCall,
                    bool feedUp, double now) {
  DigiResult r;
  auto verdict = [&](DigiVerdict v) {
    r.verdict = v;
    return r;
  };
  if (mode == DigiMode::Off) return verdict(DigiVerdict::Off);
  if (mode == DigiMode::Fallback && feedUp) return verdict(DigiVerdict::FeedUp);
  if (heard.source == myCall) return verdict(DigiVerdict::Own);
  if (std::any_of(heard.path.begin(), heard.path.end(), [&](const FrameHop& h) { return h.call == myCall && h.repeated; }))
    return verdict(DigiVerdict::AlreadyRepeated);
  // Only the first unused hop counts. With WIDE1-1 used and WIDE2-1 next, the frame is not for us.
  auto next = std::find_if(heard.path.begin(), heard.path.end(), [](const FrameHop& h) { return !h.repeated; });
  if (next == heard.path.end() || (next->call != "WIDE1-1" && next->call != myCall)) return verdict(DigiVerdict::NotForUs);
  if (gw.digipeated.SeenElseTake(DupeKey(heard), now)) return verdict(DigiVerdict::Duplicate);
  r.frame = heard;
  // The iterator points into the const original, so its offset finds the same hop in the copy.
  FrameHop& hop = r.frame.path[static_cast<std::size_t>(next - heard.path.begin())];
  // The hop asked for is used up, and the own call shows who repeated it.
  hop.call = myCall;
  hop.repeated = true;
  ++gw.counts.digipeated;
  return verdict(DigiVerdict::Repeat);
}

}  // namespace zolt
