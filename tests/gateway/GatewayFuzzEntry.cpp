/*
 * Feeds a byte buffer, line by line, to one GatewayState, so heard stations, duplicates and the
 * rate limit carry over between packets. Each parsed packet is noted as heard first and then put
 * to the gating rules. Check tests what they let out, and the table sizes after each parsed
 * packet.
 */
#include "GatewayFuzzEntry.h"

#include <string>
#include <string_view>

#include "gateway/Digipeater.h"
#include "gateway/Igate.h"
#include "../FuzzSupport.h"

namespace zolt {

namespace {

using fuzzing::Check;

bool StartsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

}  // namespace

void RunGatewayFuzzInput(const uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  GatewayState gw;
  const GateLogin login{"N0ZLT", true, true};
  double now = 1000;
  int toRadioThisMinute = 0;
  double minuteStart = now;
  while (!input.empty()) {
    std::size_t lf = input.find('\n');
    std::string_view line = input.substr(0, lf);
    // Without the npos case, lf + 1 would wrap to 0 and the last line would be read for ever.
    input = lf == std::string_view::npos ? std::string_view() : input.substr(lf + 1);
    now += 1;
    if (line.empty()) continue;
    bool radio = line.front() == 'R';
    auto frame = ParseFrameText(line.substr(1));
    if (!frame) continue;
    if (radio) {
      NoteHeardRadio(gw, *frame, now);
      GateResult r = GateToFeed(gw, *frame, login, now);
      if (r.verdict == GateVerdict::Gate) Check(r.line.find(",qAR,N0ZLT:") != std::string::npos);
      DigiResult d = Digipeat(gw, DigiMode::Fillin, *frame, login.call, false, now);
      if (d.verdict == DigiVerdict::Repeat) Check(d.frame.source != login.call && d.frame.info == frame->info);
    } else {
      NoteHeardFeed(gw, *frame, now);
      GateResult r = GateToRadio(gw, *frame, login, RadioGateOptions{}, now);
      if (r.verdict == GateVerdict::Gate) {
        Check(StartsWith(r.line, "N0ZLT>APZOLT,WIDE1-1:}"));
        Check(ParseFrameText(r.line).has_value());
        if (now - minuteStart >= 60) {
          minuteStart = now;
          toRadioThisMinute = 0;
        }
        // This minute restarts only at a gated packet, so it need not line up with the limiter's
        // own window; the bound is twice the default rate.
        Check(++toRadioThisMinute <= 2 * IGATE_DEFAULT_RATE);
      }
    }
    Check(gw.heard.Size() <= 8192 && gw.positionOwed.size() <= 1024 && gw.gatedToRadio.Size() <= 4096);
  }
}

}  // namespace zolt
