#include "devices/Morse.h"

#include <array>
#include <string>

#include "core/Facade.h"
#include "core/TextRows.h"
#include "core/TextRows.h"

namespace zolt {

namespace {

constexpr double TONE_HZ = 800;
constexpr double SILENCE_HZ = 20000;
constexpr double LETTER_GAP_TICKS = 3;

// Dots and dashes in the usual notation, in the order the table is searched.
constexpr std::array<std::pair<char, const char*>, 41> CODES = {{
    {'A', ".-"},     {'B', "-..."},   {'C', "-.-."},   {'D', "-.."},    {'E', "."},      {'F', "..-."},
    {'G', "--."},    {'H', "...."},   {'I', ".."},     {'J', ".---"},   {'K', "-.-"},    {'L', ".-.."},
    {'M', "--"},     {'N', "-."},     {'O', "---"},    {'P', ".--."},   {'Q', "--.-"},   {'R', ".-."},
    {'S', "..."},    {'T', "-"},      {'U', "..-"},    {'V', "...-"},   {'W', ".--"},    {'X', "-..-"},
    {'Y', "-.--"},   {'Z', "--.."},   {'.', ".-.-.-"}, {',', "--..--"}, {'=', "-...-"},  {'/', "-..-."},
    {'1', ".----"},  {'2', "..---"},  {'3', "...--"},  {'4', "....-"},  {'5', "....."},  {'6', "-...."},
    {'7', "--..."},  {'8', "---.."},  {'9', "----."},  {'0', "-----"},  {'?', "..--.."},
}};

// The 42 texts: the character, then one pattern character per unit. A dot
// is one unit of tone, a dash three, one unit of silence between elements;
// the blank is a word space of 8 silent units.
std::array<std::string, 42> BuildTable() {
  std::array<std::string, 42> table;
  table[0] = std::string(9, ' ');
  for (std::size_t i = 0; i < CODES.size(); ++i) {
    std::string t(1, CODES[i].first);
    for (const char* p = CODES[i].second; *p; ++p) {
      if (p != CODES[i].second) t += ' ';
      t += *p == '.' ? "-" : "---";
    }
    table[i + 1] = t;
  }
  return table;
}

const std::array<std::string, 42>& Table() {
  static const std::array<std::string, 42> table = BuildTable();
  return table;
}

}  // namespace

std::string_view MorsePattern(char c) {
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  for (const std::string& t : Table())
    if (t[0] == c) return std::string_view(t).substr(1);
  return {};
}

void CwReadout(Station& st) {
  if (!st.cwEnabled) return;
  if (st.allIndex < 1 || st.allIndex >= MAX_ALL) return;
  const AllRow& row = st.AllList[static_cast<std::size_t>(st.allIndex)];
  ShowOnStatusLine(st, 5, row.str());
  SendMorse(st, "de " + row.Trimmed(), st.dev.cwSpeed);
}

void SendMorse(Station& st, std::string_view text, float speed) {
  PrintAt(st, 1, 60, " Paused - Sending CW");
  Locate(st, 1, 60);
  FrameToGoBox(st, FrameColour::Info);
  double unit = speed / 15.0;
  int n = Length(text);
  for (int i = 1; i <= n; ++i) {
    // A beacon row leaves out the receive time and the first 8 characters
    // of its text (where a time tag stands); a message row (":" at 14) is
    // sounded whole.
    if (i == 13 && Mid(text, 14, 1) != ":") i = 29;
    if (i > n) break;
    std::string_view pattern = MorsePattern(text[static_cast<std::size_t>(i - 1)]);
    if (pattern.empty()) continue;
    for (char p : pattern) Tone(st, p == '-' ? TONE_HZ : SILENCE_HZ, unit);
    Tone(st, SILENCE_HZ, LETTER_GAP_TICKS);
  }
}

}  // namespace zolt
