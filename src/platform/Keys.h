#pragma once
// Key texts as PollKey returns them: empty, one character, or character 0
// followed by the PC scan code for extended keys.
#include <optional>
#include <string>
#include <string_view>

namespace zolt {

inline std::string ExtendedKey(int code) { return std::string(1, '\0') + static_cast<char>(code); }

namespace scan {
constexpr int F1 = 59;         // F1..F10 are 59..68
constexpr int SHIFT_F1 = 84;   // shift-F1..shift-F10 are 84..93
constexpr int CTRL_F1 = 94;    // ctrl-F1..ctrl-F10 are 94..103
constexpr int ALT_F1 = 104;    // alt-F1..alt-F10 are 104..113
constexpr int HOME = 71, UP = 72, PGUP = 73, LEFT = 75, RIGHT = 77, END = 79, DOWN = 80, PGDN = 81, INS = 82, DEL = 83;
constexpr int CTRL_PGUP = 132, CTRL_PGDN = 118;
}  // namespace scan

// PC scan code of alt and a letter (alt-Q 16 ... alt-M 50); 0 for other characters.
int AltLetterCode(char letter);

// Parses a key name of the headless script ("a", "Enter", "F1", "shift-F2",
// "alt-C", "ctrl-X", "PgUp", ...) into its key text.
std::optional<std::string> KeyFromName(std::string_view name);

}  // namespace zolt
