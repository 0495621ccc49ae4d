#pragma once
// The headless script's text, read into commands: one command per line,
// `#` starts a comment, texts are in double quotes with the escapes
// \r \n \t \\ \" \xHH. Each verb has a shape (what kind of argument goes
// where), and a line that does not fit its verb's shape is refused with its
// line number, so that a mistyped number never runs as 0. Nothing here
// touches a station.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zolt {

enum class ArgKind {
  Number,       // a whole number text: 12, -1, 0.5
  Text,         // a word or a quoted text
  Words,        // every word that follows, each a text (start's command line)
  Expectation,  // what follows is an expectation, as after "expect"
};

// The arguments a verb takes. `sub` is the first argument's word for the
// verbs that have several shapes ("expect row", "expect pixel"): it is one of
// the arguments and is not listed in `args`. The kinds from `required` on
// may be left out.
struct VerbShape {
  std::string_view verb;
  std::string_view sub;
  std::vector<ArgKind> args;
  std::size_t required = 0;
};

struct ScriptArg {
  std::string text;   // as written, quoted texts unescaped
  double number = 0;  // its value, for a Number
};

struct ScriptCommand {
  int line = 0;
  std::string verb;
  std::vector<ScriptArg> args;  // the sub word, when the verb has one, is args[0]
  std::string rest;             // the raw text after the verb

  bool Has(std::size_t i) const { return i < args.size(); }
  std::string Text(std::size_t i) const { return Has(i) ? args[i].text : std::string(); }
  double Number(std::size_t i) const { return Has(i) ? args[i].number : 0; }
  int Int(std::size_t i) const { return static_cast<int>(Number(i)); }
  // The arguments from i on as a command of their own (until's expectation).
  ScriptCommand From(std::size_t i) const;
};

struct ScriptError {
  int line = 0;
  std::string text;
};

struct ParsedScript {
  std::vector<ScriptCommand> commands;
  std::vector<ScriptError> errors;
};

// Reads a whole script against the verbs' shapes.
ParsedScript ParseScript(std::string_view text, const std::vector<VerbShape>& shapes);

// Splits one line into its verb and words; false with `error` set for an
// unterminated text. Blank lines and # comments give an empty verb.
bool SplitScriptLine(std::string_view text, ScriptCommand& out, std::string& error);
// Unescapes \r \n \t \\ \" \xHH.
std::string UnescapeScriptText(std::string_view quoted);

}  // namespace zolt
