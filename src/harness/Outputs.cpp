/*
 * Turns what a station has shown, sent, sounded or stored into text that scripts can write out or
 * compare. OutputText looks the kind up in a small table of functions, and Quote makes the bytes
 * readable in reports. RecordFramesSent supplies part of the "sent" text by wrapping a device's
 * link control, so that whole frames land in the same buffer OutputText reads.
 */
#include "harness/Outputs.h"

#include <cstdio>
#include <string_view>
#include <utility>

#include "core/TablesDump.h"
#include "links/LinkControl.h"

namespace zolt {

namespace {

std::string TonesText(const std::deque<ToneRecord>& tones) {
  std::string out;
  char b[96];
  for (const ToneRecord& t : tones) {
    std::snprintf(b, sizeof b, "%.2f %g %g\n", t.start, t.frequency, t.ticks);
    out += b;
  }
  return out;
}

// Passes each call on to the device and adds recording to TransmitFrame alone. It holds
// references, so the device and the line must outlive it; the shared pointer handed out owns just
// this wrapper.
class FramesSent : public LinkControl {
 public:
  FramesSent(LinkControl& device, HeadlessLine& line) : device_(device), line_(line) {}
  void SetArea(double lat, double lonWest, double rangeMiles) override { device_.SetArea(lat, lonWest, rangeMiles); }
  void SetLogin(std::string_view call, std::string passcode, std::string_view software) override {
    device_.SetLogin(call, std::move(passcode), software);
  }
  bool KeepsOwnBeacon() const override { return device_.KeepsOwnBeacon(); }
  bool TransmitFrame(std::string_view frameText) override {
    // A frame the device refuses is not recorded, so "sent" does not claim it went out.
    if (!device_.TransmitFrame(frameText)) return false;
    line_.sent.append(frameText).push_back('\r');
    return true;
  }
  bool SendsWholeFrames() const override { return device_.SendsWholeFrames(); }
  bool SendToServer(std::string_view text) override { return device_.SendToServer(text); }

 private:
  LinkControl& device_;
  HeadlessLine& line_;
};

}  // namespace

std::shared_ptr<LinkControl> RecordFramesSent(LinkControl& device, HeadlessLine& line) {
  return std::make_shared<FramesSent>(device, line);
}

std::optional<std::string> OutputText(Station& st, HeadlessPlatform& hp, const std::string& kind,
                                      const std::string& detail) {
  struct Output {
    const char* kind;
    std::string (*text)(Station&, HeadlessPlatform&, bool all);
  };
  // The lambdas capture nothing, which lets them be stored as plain function pointers. The tables
  // are the one output that looks at the flag.
  static const Output outputs[] = {
      {"screen", [](Station& s, HeadlessPlatform&, bool) { return s.io().screen.TextDump(); }},
      {"sent", [](Station&, HeadlessPlatform& h, bool) { return h.Line(1).sent; }},
      {"sent2", [](Station&, HeadlessPlatform& h, bool) { return h.Line(2).sent; }},
      {"tones", [](Station&, HeadlessPlatform& h, bool) { return TonesText(h.Tones()); }},
      {"tables", [](Station& s, HeadlessPlatform&, bool all) {
         return DumpTables(s, all ? TablesDetail::All : TablesDetail::Observable);
       }},
  };
  for (const Output& o : outputs)
    if (kind == o.kind) return o.text(st, hp, detail == "all");
  return std::nullopt;
}

std::string Quote(const std::string& s) {
  std::string o = "\"";
  // Taken as unsigned so that 8-bit characters stay positive: byte E9 prints as \xE9, where a
  // negative value would be widened and print as more digits than the buffer holds.
  for (unsigned char ch : s) {
    if (ch == '\r') o += "\\r";
    else if (ch == '\n') o += "\\n";
    else if (ch < 32 || ch > 126) {
      char b[8];
      std::snprintf(b, sizeof b, "\\x%02X", ch);
      o += b;
    } else o += static_cast<char>(ch);
  }
  return o + "\"";
}

}  // namespace zolt
