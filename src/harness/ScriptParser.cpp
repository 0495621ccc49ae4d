/*
 * Turns script text into checked commands. ParseScript cuts the text into lines, SplitScriptLine
 * breaks each line into a verb and its arguments, and FindShape and Fit match those against the
 * table of shapes the caller passes in. Fit also fills in the numeric value of Number arguments,
 * so a command is ready to run once it is accepted. A line yields a command, an error or, when
 * blank or a comment, nothing; an error does not stop the lines after it from being read.
 */
#include "harness/ScriptParser.h"

#include <algorithm>
#include <cctype>

#include "platform/Text.h"

namespace zolt {

namespace {

bool Blank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// The caller must have checked the character with isxdigit. 'F' becomes 'f' - 'a' + 10 = 15.
int HexDigit(char h) {
  return std::isdigit(static_cast<unsigned char>(h)) ? h - '0' : std::tolower(static_cast<unsigned char>(h)) - 'a' + 10;
}

// The shape of `verb` with the sub word `sub`: the verb's only shape when it
// has no sub words, else the one for that word; nullptr when none fits, with
// the sub words it has in `subs` (empty for a verb there is none of).
const VerbShape* FindShape(const std::vector<VerbShape>& shapes, std::string_view verb, std::string_view sub,
                           std::string& subs) {
  for (const VerbShape& s : shapes) {
    if (s.verb != verb) continue;
    // A shape without a sub word matches whatever follows the verb, so the first such row in the
    // table wins.
    if (s.sub.empty() || s.sub == sub) return &s;
    subs += subs.empty() ? "" : ", ";
    subs += s.sub;
  }
  return nullptr;
}

std::string NoShape(std::string_view verb, const std::string& subs, const ScriptCommand& c, std::size_t at) {
  if (subs.empty()) return "\"" + std::string(verb) + "\" is no script command";
  return std::string(verb) + ": expected " + subs + ", found \"" + c.Text(at) + "\"";
}

// Checks c.args from `at` against the shape; the first misfit as text, or
// empty when they fit.
std::string Fit(const std::vector<VerbShape>& shapes, const VerbShape& shape, ScriptCommand& c, std::size_t at) {
  std::string name(shape.verb);
  // The sub word is args[0] but not part of shape.args, so the check starts one argument later.
  if (!shape.sub.empty()) name += " " + std::string(shape.sub), ++at;
  std::size_t k = 0;
  for (; k < shape.args.size(); ++k, ++at) {
    ArgKind kind = shape.args[k];
    if (kind == ArgKind::Words) return {};
    if (kind == ArgKind::Expectation) {
      std::string subs;
      const VerbShape* inner = FindShape(shapes, "expect", c.Text(at), subs);
      if (!inner) return name + ": " + NoShape("expect", subs, c, at);
      // The inner shape is checked on the same command, so numbers inside the expectation are
      // stored too. In "until 5 row 3", `at` is 1 here and the inner check starts at "row".
      return Fit(shapes, *inner, c, at);
    }
    if (at >= c.args.size()) {
      // k counts the arguments already matched, so running out is fine once the required ones are
      // there.
      if (k >= shape.required) return {};
      return name + ": " + std::to_string(shape.required) + " argument" + (shape.required == 1 ? "" : "s") +
             " wanted, " + std::to_string(k) + " given";
    }
    if (kind == ArgKind::Number) {
      ScriptArg& a = c.args[at];
      if (!IsNumberText(a.text)) return name + ": \"" + a.text + "\" is not a number";
      a.number = ParseNumber(a.text);
    }
  }
  if (at < c.args.size()) return name + ": more arguments than it takes (\"" + c.args[at].text + "\")";
  return {};
}

}  // namespace

std::string UnescapeScriptText(std::string_view q) {
  std::string out;
  for (std::size_t i = 0; i < q.size(); ++i) {
    char c = q[i];
    // A backslash at the very end has nothing to escape and stays as it is.
    if (c != '\\' || i + 1 >= q.size()) {
      out += c;
      continue;
    }
    char e = q[++i];
    switch (e) {
      case 'r': out += '\r'; break;
      case 'n': out += '\n'; break;
      case 't': out += '\t'; break;
      case '\\': out += '\\'; break;
      case '"': out += '"'; break;
      case 'x': {
        int v = 0, n = 0;
        // At most two digits are taken: \x41B gives 'A' followed by a plain 'B'.
        while (n < 2 && i + 1 < q.size() && std::isxdigit(static_cast<unsigned char>(q[i + 1]))) {
          v = v * 16 + HexDigit(q[++i]);
          ++n;
        }
        out += static_cast<char>(v);
        break;
      }
      // An unknown escape keeps its backslash.
      default: out += '\\'; out += e;
    }
  }
  return out;
}

bool SplitScriptLine(std::string_view text, ScriptCommand& out, std::string& error) {
  out.verb.clear();
  out.args.clear();
  out.rest.clear();
  std::size_t i = 0;
  auto skip = [&] { while (i < text.size() && Blank(text[i])) ++i; };
  skip();
  if (i >= text.size() || text[i] == '#') return true;
  while (i < text.size() && !Blank(text[i])) out.verb += text[i++];
  skip();
  // Taken before the words are split, so quotes, escapes and a trailing comment remain in it.
  out.rest = text.substr(i);
  while (!out.rest.empty() && (out.rest.back() == '\r' || out.rest.back() == ' ')) out.rest.pop_back();
  while (i < text.size()) {
    if (text[i] == '#') break;
    if (text[i] == '"') {
      std::string raw;
      ++i;
      bool closed = false;
      while (i < text.size()) {
        // An escaped pair is copied whole, so \" does not close the text; decoding waits until the
        // end is found.
        if (text[i] == '\\' && i + 1 < text.size()) { raw += text[i]; raw += text[i + 1]; i += 2; continue; }
        if (text[i] == '"') { closed = true; ++i; break; }
        raw += text[i++];
      }
      if (!closed) { error = "unterminated text"; return false; }
      out.args.push_back({UnescapeScriptText(raw)});
    } else {
      // Only a # at the start of a word opens a comment; a#b is one word.
      std::string word;
      while (i < text.size() && !Blank(text[i])) word += text[i++];
      out.args.push_back({word});
    }
    skip();
  }
  return true;
}

ScriptCommand ScriptCommand::From(std::size_t i) const {
  ScriptCommand c = *this;
  // Clamped, so an index past the end leaves no arguments.
  c.args.erase(c.args.begin(), c.args.begin() + static_cast<std::ptrdiff_t>(std::min(i, c.args.size())));
  return c;
}

ParsedScript ParseScript(std::string_view text, const std::vector<VerbShape>& shapes) {
  ParsedScript out;
  int n = 0;
  for (std::size_t at = 0; at <= text.size();) {
    std::size_t end = std::min(text.find('\n', at), text.size());
    std::string_view line = text.substr(at, end - at);
    at = end + 1;
    ++n;
    ScriptCommand c;
    std::string error;
    // When the split fails, `error` is already set and is recorded below.
    if (SplitScriptLine(line, c, error) && !c.verb.empty()) {
      c.line = n;
      std::string subs;
      const VerbShape* shape = FindShape(shapes, c.verb, c.Text(0), subs);
      error = shape ? Fit(shapes, *shape, c, 0) : NoShape(c.verb, subs, c, 0);
    }
    if (!error.empty()) out.errors.push_back({n, error});
    else if (!c.verb.empty()) out.commands.push_back(std::move(c));
  }
  return out;
}

}  // namespace zolt
