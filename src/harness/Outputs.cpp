#include "harness/Outputs.h"

#include <cstdio>

#include "core/TablesDump.h"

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

}  // namespace

std::optional<std::string> OutputText(Station& st, HeadlessPlatform& hp, const std::string& kind,
                                      const std::string& detail) {
  struct Output {
    const char* kind;
    std::string (*text)(Station&, HeadlessPlatform&, bool all);
  };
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
