#pragma once
// Host keys to the station's key texts. A key press either stands for a key
// text by itself (function keys, arrows, control and alt letters, keypad
// digits) or leaves the character to the text-input event that follows it,
// so that the keyboard layout decides what a printable key types.
#include <SDL.h>

#include <optional>
#include <string>
#include <vector>

namespace zolt {

// The key text for a key press. nullopt: the press types a character that
// arrives as text input. Empty text: the press means nothing to the station
// (and the text it may also type is to be dropped).
std::optional<std::string> KeyTextForKeyDown(SDL_Scancode scancode, SDL_Keycode sym, Uint16 mod);

// The key texts for a text-input event (UTF-8): printable ASCII as it is,
// Latin-1 letters and signs as their code-page-437 characters, the rest dropped.
std::vector<std::string> KeyTextsForText(const char* utf8);

}  // namespace zolt
