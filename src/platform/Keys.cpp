/*
 * Turns written key names into key texts: a single character, or character 0 followed by a scan
 * code. KeyFromName tries the forms in order, from one character through the named keys and
 * function keys to a modifier, a dash and a key. The other functions supply the numbers, and only
 * a constant table outlives a call.
 */
#include "platform/Keys.h"

#include <cctype>
#include <cstring>
#include <map>

namespace zolt {

// Codes run on within a keyboard row, so the result is the row's start plus the letter's place:
// 'c' is third in the bottom row, 44 + 2 = 46.
int AltLetterCode(char letter) {
  static const char* rows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
  static const int starts[] = {16, 30, 44};
  char up = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
  for (int r = 0; r < 3; ++r) {
    const char* p = std::strchr(rows[r], up);
    // strchr also finds the terminating zero, so without the test of up a zero character would be
    // given a code.
    if (p && up) return starts[r] + static_cast<int>(p - rows[r]);
  }
  return 0;
}

namespace {

std::string Lower(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return r;
}

// Takes f1 to f10 in either case; f0, f11 and f2x give nothing.
std::optional<int> FunctionNumber(std::string_view s) {
  if (s.size() < 2 || (s[0] != 'f' && s[0] != 'F')) return std::nullopt;
  int n = 0;
  for (std::size_t i = 1; i < s.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(s[i]))) return std::nullopt;
    n = n * 10 + (s[i] - '0');
  }
  if (n < 1 || n > 10) return std::nullopt;
  return n;
}

}  // namespace

std::optional<std::string> KeyFromName(std::string_view name) {
  if (name.size() == 1) return std::string(name);
  static const std::map<std::string, std::string> plain = {
      {"enter", "\r"}, {"esc", "\x1b"}, {"escape", "\x1b"}, {"tab", "\t"}, {"backspace", "\b"}, {"space", " "},
      {"up", ExtendedKey(scan::UP)}, {"down", ExtendedKey(scan::DOWN)}, {"left", ExtendedKey(scan::LEFT)},
      {"right", ExtendedKey(scan::RIGHT)}, {"pgup", ExtendedKey(scan::PGUP)}, {"pgdn", ExtendedKey(scan::PGDN)},
      {"ctrl-pgup", ExtendedKey(scan::CTRL_PGUP)}, {"ctrl-pgdn", ExtendedKey(scan::CTRL_PGDN)},
      {"home", ExtendedKey(scan::HOME)}, {"end", ExtendedKey(scan::END)}, {"ins", ExtendedKey(scan::INS)},
      {"del", ExtendedKey(scan::DEL)},
  };
  std::string low = Lower(name);
  // Looked up before the split at the dash, because ctrl-pgup is a whole entry here and its second
  // half is neither a function key nor a letter.
  if (auto it = plain.find(low); it != plain.end()) return it->second;
  if (auto f = FunctionNumber(low)) return ExtendedKey(scan::F1 + *f - 1);
  auto dash = low.find('-');
  if (dash == std::string::npos) return std::nullopt;
  std::string mod = low.substr(0, dash);
  std::string rest = std::string(name.substr(dash + 1));
  if (auto f = FunctionNumber(rest)) {
    // shift-F2 gives 84 + 2 - 1 = 85.
    if (mod == "shift") return ExtendedKey(scan::SHIFT_F1 + *f - 1);
    if (mod == "ctrl") return ExtendedKey(scan::CTRL_F1 + *f - 1);
    if (mod == "alt") return ExtendedKey(scan::ALT_F1 + *f - 1);
    return std::nullopt;
  }
  if (rest.size() != 1 || !std::isalpha(static_cast<unsigned char>(rest[0]))) return std::nullopt;
  char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(rest[0])));
  // ctrl-A to ctrl-Z become the characters 1 to 26, so ctrl-X is 24.
  if (mod == "ctrl") return std::string(1, static_cast<char>(letter - 'A' + 1));
  if (mod == "alt") return ExtendedKey(AltLetterCode(letter));
  return std::nullopt;
}

}  // namespace zolt
