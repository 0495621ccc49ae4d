#pragma once
// What a script can expect of a station: a row, a text on the screen, bytes
// sent, a text in the tables, the window title, a pixel, an output as a file
// holds it. "expect" checks one at once; "until" checks one as wall time
// passes.
#include <optional>
#include <string>
#include <vector>

#include "core/Station.h"
#include "harness/ScriptParser.h"
#include "platform/Headless.h"

namespace zolt {

// What was expected and what was found instead.
struct Mismatch {
  std::string expected, found;
};

// The station an expectation looks at.
struct ExpectContext {
  Station& st;
  HeadlessPlatform& hp;
  std::size_t& sentMark;          // "expect sent" looks from here; a match moves it on
  const std::string& scriptPath;  // "expect same" finds its file beside the script too
};

struct Expectation {
  VerbShape shape;  // verb "expect", sub the kind
  std::optional<Mismatch> (*check)(ExpectContext&, const ScriptCommand&);
};

// One row per kind of expectation; their shapes are part of the script's.
const std::vector<Expectation>& Expectations();
// Checks `c` (args[0] the kind, as the parser has checked it); nullopt when
// it holds.
std::optional<Mismatch> CheckExpectation(ExpectContext& x, const ScriptCommand& c);

}  // namespace zolt
