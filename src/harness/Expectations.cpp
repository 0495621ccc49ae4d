/*
 * Checks what a script expects against the station's present state. CheckExpectation picks a row
 * of the table by the command's first argument and calls its function, which returns nothing when
 * the expectation holds and otherwise a Mismatch with both sides as text for the report. The
 * checks leave the station as it is; the one thing they change is sentMark, which Sent moves past
 * each match.
 */
#include "harness/Expectations.h"

#include <fstream>
#include <sstream>

#include "core/TablesDump.h"
#include "harness/Outputs.h"

namespace zolt {

namespace {

using Result = std::optional<Mismatch>;

Result RowBegins(ExpectContext& x, const ScriptCommand& c) {
  std::string want = c.Text(2), have = x.st.io().screen.TextRow(c.Int(1));
  // A row shorter than the wanted text fails, as compare then has fewer characters to set against
  // it.
  if (have.compare(0, want.size(), want) == 0) return std::nullopt;
  return Mismatch{"row " + c.Text(1) + " to begin " + Quote(want), Quote(have)};
}

Result OnScreen(ExpectContext& x, const ScriptCommand& c) {
  Screen& s = x.st.io().screen;
  std::string want = c.Text(1);
  for (int r = 1; r <= TEXT_ROWS; ++r)
    if (s.TextRow(r).find(want) != std::string::npos) return std::nullopt;
  return Mismatch{Quote(want) + " on the screen", "\n" + s.TextDump()};
}

// Successive checks must match in the order sent. With "AB\rAB\r" sent and the mark at 0, "AB"
// matches at 0 and moves the mark to 2; the next "AB" matches at 3 and moves it to 5. A failed
// check leaves the mark alone, so it can be tried again as more is sent.
Result Sent(ExpectContext& x, const ScriptCommand& c) {
  std::string want = c.Text(1);
  const std::string& sent = x.hp.Line(1).sent;
  std::size_t at = sent.find(want, x.sentMark);
  if (at == std::string::npos) return Mismatch{Quote(want) + " sent to the TNC", Quote(sent.substr(x.sentMark))};
  x.sentMark = at + want.size();
  return std::nullopt;
}

// Searched in the whole dump, working fields too.
Result InTables(ExpectContext& x, const ScriptCommand& c) {
  std::string want = c.Text(1), dump = DumpTables(x.st, TablesDetail::All);
  if (dump.find(want) != std::string::npos) return std::nullopt;
  return Mismatch{Quote(want) + " in the tables", "\n" + dump};
}

Result Title(ExpectContext& x, const ScriptCommand& c) {
  std::string want = c.Text(1), have = x.st.io().Title();
  if (have == want) return std::nullopt;
  return Mismatch{"the window title " + Quote(want), Quote(have)};
}

Result Pixel(ExpectContext& x, const ScriptCommand& c) {
  int have = x.st.io().screen.Pixel(c.Int(1), c.Int(2));
  if (have == c.Int(3)) return std::nullopt;
  return Mismatch{"pixel " + c.Text(1) + "," + c.Text(2) + " colour " + c.Text(3), "colour " + std::to_string(have)};
}

// expect same KIND FILE [all]: what "KIND FILE" would write now is exactly
// what FILE holds, a file this run wrote or one beside the script; so a
// scenario states that a screen or a log did not change instead of keeping
// the same golden twice.
Result Same(ExpectContext& x, const ScriptCommand& c) {
  std::string kind = c.Text(1), path = c.Text(2);
  auto now = OutputText(x.st, x.hp, kind, c.Text(3));
  if (!now) return Mismatch{"same screen, sent, sent2, tones or tables", kind};
  std::ifstream in(path, std::ios::binary);
  // A relative path is tried from the working directory first, then from the script's:
  // "tests/a.txt" yields "tests/". For a script name without a slash, find_last_of gives npos,
  // which plus one is 0, so the prefix is empty.
  if (!in && !path.empty() && path.front() != '/') {
    std::string beside = x.scriptPath.substr(0, x.scriptPath.find_last_of('/') + 1);
    in.open(beside + path, std::ios::binary);
  }
  if (!in) return Mismatch{"a file " + Quote(path) + " to compare with", "none"};
  // Both sides are compared byte for byte, so the file is read in binary and line ends count.
  std::stringstream was;
  was << in.rdbuf();
  if (was.str() == *now) return std::nullopt;
  return Mismatch{kind + " as in " + path + ":\n" + was.str(), "\n" + *now};
}

}  // namespace

// A new kind needs a check function and a row here. Argument 0 is the kind itself, so the checks
// read their own arguments from 1.
const std::vector<Expectation>& Expectations() {
  constexpr ArgKind N = ArgKind::Number, T = ArgKind::Text;
  static const std::vector<Expectation> rows = {
      {{"expect", "row", {N, T}, 2}, RowBegins},
      {{"expect", "screen", {T}, 1}, OnScreen},
      {{"expect", "sent", {T}, 1}, Sent},
      {{"expect", "tables", {T}, 1}, InTables},
      {{"expect", "title", {T}, 1}, Title},
      {{"expect", "pixel", {N, N, N}, 3}, Pixel},
      {{"expect", "same", {T, T, T}, 2}, Same},
  };
  return rows;
}

// A kind without a row is reported as a mismatch, so it cannot pass unnoticed.
std::optional<Mismatch> CheckExpectation(ExpectContext& x, const ScriptCommand& c) {
  for (const Expectation& e : Expectations())
    if (c.Text(0) == e.shape.sub) return e.check(x, c);
  return Mismatch{"an expectation", c.Text(0)};
}

}  // namespace zolt
