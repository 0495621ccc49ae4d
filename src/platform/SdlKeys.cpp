#include "platform/SdlKeys.h"

#include <cstdint>

#include "platform/Keys.h"

namespace zolt {

namespace {

// Latin-1 characters from 0xA0 that the PC character set also has, with
// their code-page-437 codes; 0 where it has none (or only a control code).
constexpr uint8_t LATIN1_TO_437[96] = {
    0xFF, 0xAD, 0x9B, 0x9C, 0x00, 0x9D, 0x00, 0x00, 0x00, 0x00, 0xA6, 0xAE, 0xAA, 0x00, 0x00, 0x00,  // A0
    0xF8, 0xF1, 0xFD, 0x00, 0x00, 0xE6, 0x00, 0xFA, 0x00, 0x00, 0xA7, 0xAF, 0xAC, 0xAB, 0x00, 0xA8,  // B0
    0x00, 0x00, 0x00, 0x00, 0x8E, 0x8F, 0x92, 0x80, 0x00, 0x90, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // C0
    0x00, 0xA5, 0x00, 0x00, 0x00, 0x00, 0x99, 0x00, 0x00, 0x00, 0x00, 0x00, 0x9A, 0x00, 0x00, 0xE1,  // D0
    0x85, 0xA0, 0x83, 0x00, 0x84, 0x86, 0x91, 0x87, 0x8A, 0x82, 0x88, 0x89, 0x8D, 0xA1, 0x8C, 0x8B,  // E0
    0x00, 0xA4, 0x95, 0xA2, 0x93, 0x00, 0x94, 0xF6, 0x00, 0x97, 0xA3, 0x96, 0x81, 0x00, 0x00, 0x98,  // F0
};

// The letter a key stands for: from the layout when it gives a Latin
// letter, else from the key's place on the keyboard. 0 for other keys.
char LetterOf(SDL_Scancode scancode, SDL_Keycode sym) {
  if (sym >= 'a' && sym <= 'z') return static_cast<char>(sym);
  if (sym < 128) return 0;  // a digit or sign on this layout
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) return static_cast<char>('a' + (scancode - SDL_SCANCODE_A));
  return 0;
}

std::optional<int> FunctionKeyCode(SDL_Scancode scancode, bool shift, bool ctrl, bool alt) {
  if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F10) {
    int n = scancode - SDL_SCANCODE_F1;
    if (alt) return scan::ALT_F1 + n;
    if (ctrl) return scan::CTRL_F1 + n;
    if (shift) return scan::SHIFT_F1 + n;
    return scan::F1 + n;
  }
  if (scancode == SDL_SCANCODE_F12) return alt ? 140 : ctrl ? 138 : shift ? 136 : 134;
  return std::nullopt;
}

// Cursor and editing keys, on their own block or on the keypad's Enter.
// With ctrl only PgUp and PgDn have codes of their own that the station
// uses; the other ctrl codes of the PC keyboard fall among the letters and
// would fire unrelated commands, so ctrl leaves those keys as they are.
std::optional<int> NavigationKeyCode(SDL_Scancode scancode, bool ctrl) {
  switch (scancode) {
    case SDL_SCANCODE_HOME: return scan::HOME;
    case SDL_SCANCODE_UP: return scan::UP;
    case SDL_SCANCODE_PAGEUP: return ctrl ? scan::CTRL_PGUP : scan::PGUP;
    case SDL_SCANCODE_LEFT: return scan::LEFT;
    case SDL_SCANCODE_RIGHT: return scan::RIGHT;
    case SDL_SCANCODE_END: return scan::END;
    case SDL_SCANCODE_DOWN: return scan::DOWN;
    case SDL_SCANCODE_PAGEDOWN: return ctrl ? scan::CTRL_PGDN : scan::PGDN;
    case SDL_SCANCODE_INSERT: return scan::INS;
    case SDL_SCANCODE_DELETE: return scan::DEL;
    default: return std::nullopt;
  }
}

std::optional<char> KeypadDigit(SDL_Scancode scancode) {
  if (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_9) return static_cast<char>('1' + (scancode - SDL_SCANCODE_KP_1));
  if (scancode == SDL_SCANCODE_KP_0) return '0';
  return std::nullopt;
}

}  // namespace

std::optional<std::string> KeyTextForKeyDown(SDL_Scancode scancode, SDL_Keycode sym, Uint16 mod) {
  bool shift = (mod & KMOD_SHIFT) != 0;
  bool ctrl = (mod & KMOD_CTRL) != 0;
  bool alt = (mod & KMOD_ALT) != 0;

  if (auto code = FunctionKeyCode(scancode, shift, ctrl, alt)) return ExtendedKey(*code);
  if (auto code = NavigationKeyCode(scancode, ctrl)) return ExtendedKey(*code);
  // The keypad types its digits whether or not Num Lock is on: the station
  // moves the cursor with them.
  if (auto digit = KeypadDigit(scancode)) return std::string(1, *digit);
  switch (scancode) {
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: return std::string("\r");
    case SDL_SCANCODE_ESCAPE: return std::string("\x1b");
    case SDL_SCANCODE_BACKSPACE: return std::string("\b");
    case SDL_SCANCODE_TAB: return shift ? ExtendedKey(15) : std::string("\t");
    default: break;
  }
  // Ctrl and alt together is how some systems type AltGr characters: leave
  // those to the text input.
  if (ctrl && alt) return std::nullopt;
  char letter = LetterOf(scancode, sym);
  if (ctrl) {
    if (letter) return std::string(1, static_cast<char>(letter - 'a' + 1));
    return std::string();
  }
  if (alt) {
    if (letter) return ExtendedKey(AltLetterCode(letter));
    return std::string();
  }
  return std::nullopt;
}

std::vector<std::string> KeyTextsForText(const char* utf8) {
  std::vector<std::string> keys;
  const auto* p = reinterpret_cast<const unsigned char*>(utf8);
  while (p && *p) {
    uint32_t cp = 0;
    int extra = 0;
    if (*p < 0x80) cp = *p;
    else if ((*p & 0xE0) == 0xC0) { cp = *p & 0x1F; extra = 1; }
    else if ((*p & 0xF0) == 0xE0) { cp = *p & 0x0F; extra = 2; }
    else if ((*p & 0xF8) == 0xF0) { cp = *p & 0x07; extra = 3; }
    else { ++p; continue; }  // a stray continuation byte
    ++p;
    bool complete = true;
    for (int i = 0; i < extra; ++i, ++p) {
      if ((*p & 0xC0) != 0x80) { complete = false; break; }
      cp = (cp << 6) | (*p & 0x3F);
    }
    if (!complete) continue;
    if (cp >= 32 && cp <= 126) keys.emplace_back(1, static_cast<char>(cp));
    else if (cp >= 0xA0 && cp <= 0xFF && LATIN1_TO_437[cp - 0xA0]) keys.emplace_back(1, static_cast<char>(LATIN1_TO_437[cp - 0xA0]));
  }
  return keys;
}

}  // namespace zolt
