// The script parser on its own: words and quoted texts, escapes, comments,
// and every line that does not fit its verb refused with its line number.
#include "harness/ScriptParser.h"

#include <gtest/gtest.h>

#include "harness/StationRun.h"

using namespace zolt;

namespace {

std::vector<std::string> Texts(const ScriptCommand& c) {
  std::vector<std::string> t;
  for (const ScriptArg& a : c.args) t.push_back(a.text);
  return t;
}

}  // namespace

TEST(ScriptParser, SplitsWordsTextsAndEscapes) {
  struct Case { std::string line, verb; std::vector<std::string> args; };
  const Case cases[] = {
      {"tnc \"W3XYZ>BEACON:a \\\"b\\\"\\r\\x41\\\\\"  # note", "tnc", {"W3XYZ>BEACON:a \"b\"\rA\\"}},
      {"   # only a comment", "", {}},
      {"", "", {}},
      {"expect row 25 \"Pos:\"", "expect", {"row", "25", "Pos:"}},
      {"key Enter\r", "key", {"Enter"}},                       // a line ended CR LF
      {"type \"a # b\" # and a comment", "type", {"a # b"}},   // # inside a text is text
      // \x takes up to two hex digits (none: a NUL); an unknown escape stays as written
      {"tnc \"\\x7\\xZZ\\q\"", "tnc", {std::string("\x07\0ZZ\\q", 6)}},
      {"start /GPS /T", "start", {"/GPS", "/T"}},
  };
  for (const Case& c : cases) {
    ScriptCommand out;
    std::string error;
    ASSERT_TRUE(SplitScriptLine(c.line, out, error)) << c.line;
    EXPECT_EQ(out.verb, c.verb) << c.line;
    EXPECT_EQ(Texts(out), c.args) << c.line;
  }
  ScriptCommand out;
  std::string error;
  EXPECT_FALSE(SplitScriptLine("tnc \"unterminated", out, error));
  EXPECT_EQ(error, "unterminated text");
}

// Every verb's numbers are read when the script is, so a mistyped one stops
// the script before it runs instead of running as 0.
TEST(ScriptParser, TakesTheNumbersEachVerbWants) {
  struct Case { std::string line; std::vector<double> numbers; };
  const Case cases[] = {
      {"wait 0.5", {0.5}},
      {"wait 300", {300}},
      {"view 38.9 -77.05 12", {38.9, -77.05, 12}},
      {"line 0 0 639 349 15", {0, 0, 639, 349, 15}},
      {"line 0 0 639 349 15 61680", {0, 0, 639, 349, 15, 61680}},
      {"expect pixel 320 175 -1", {0, 320, 175, -1}},   // args[0] is the word "pixel"
      {"until 40 row 25 \"Pos:\"", {40, 0, 25, 0}},
      {"portfail 1 3", {1, 3}},
  };
  for (const Case& c : cases) {
    ParsedScript p = ParseScript(c.line, StationRun::Shapes());
    ASSERT_TRUE(p.errors.empty()) << c.line << ": " << p.errors[0].text;
    ASSERT_EQ(p.commands.size(), 1u) << c.line;
    const ScriptCommand& cmd = p.commands[0];
    ASSERT_EQ(cmd.args.size(), c.numbers.size()) << c.line;
    for (std::size_t i = 0; i < c.numbers.size(); ++i) EXPECT_DOUBLE_EQ(cmd.Number(i), c.numbers[i]) << c.line << " #" << i;
  }
}

TEST(ScriptParser, RefusesWhatDoesNotFitWithTheLine) {
  struct Case { std::string script; int line; std::string error; };
  const Case cases[] = {
      {"wait 1O", 1, "wait: \"1O\" is not a number"},
      {"clock 01-01-2024 00:00:00\nwait\n", 2, "wait: 1 argument wanted, 0 given"},
      {"\n\nwait 1 2", 3, "wait: more arguments than it takes (\"2\")"},
      {"view 38.9 west 12", 1, "view: \"west\" is not a number"},
      {"line 0 0 639 349", 1, "line: 5 arguments wanted, 4 given"},
      {"pset 1 2 red", 1, "pset: \"red\" is not a number"},
      {"expect pixel 1 2 three", 1, "expect pixel: \"three\" is not a number"},
      {"expect rows 1 \"x\"", 1, "expect: expected end, row, screen, sent, tables, title, pixel, same, found \"rows\""},
      {"expect row x \"Pos:\"", 1, "expect row: \"x\" is not a number"},
      {"until soon row 1 \"x\"", 1, "until: \"soon\" is not a number"},
      {"until 5 rows 1 \"x\"", 1, "until: expect: expected end, row, screen, sent, tables, title, pixel, same, found \"rows\""},
      {"until 5 row 1", 1, "expect row: 2 arguments wanted, 1 given"},
      {"modem high", 1, "modem: \"high\" is not a number"},
      {"dance 1", 1, "\"dance\" is no script command"},
      {"tnc \"open", 1, "unterminated text"},
  };
  for (const Case& c : cases) {
    ParsedScript p = ParseScript(c.script, StationRun::Shapes());
    ASSERT_EQ(p.errors.size(), 1u) << c.script;
    EXPECT_EQ(p.errors[0].line, c.line) << c.script;
    EXPECT_EQ(p.errors[0].text, c.error) << c.script;
  }
}

// A script with several wrong lines names each of them, and keeps the rest
// in order with their line numbers.
TEST(ScriptParser, NamesEveryWrongLineAndKeepsTheRest) {
  ParsedScript p = ParseScript("station N0CALL\nwait x\n# note\nkey Enter\nseed y\n", StationRun::Shapes());
  ASSERT_EQ(p.errors.size(), 2u);
  EXPECT_EQ(p.errors[0].line, 2);
  EXPECT_EQ(p.errors[1].line, 5);
  ASSERT_EQ(p.commands.size(), 2u);
  EXPECT_EQ(p.commands[0].verb, "station");
  EXPECT_EQ(p.commands[0].line, 1);
  EXPECT_EQ(p.commands[1].verb, "key");
  EXPECT_EQ(p.commands[1].line, 4);
}
