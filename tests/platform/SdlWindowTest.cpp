// The window backend's pure parts: key mapping, frame placement, tone wave.
#ifdef ZOLT_HAVE_WINDOW
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "platform/Keys.h"
#include "platform/SdlAudio.h"
#include "platform/SdlKeys.h"
#include "platform/SdlWindow.h"

namespace zolt {
namespace {

// Checks the window backend's pure functions against tables and short calls, so no window or audio
// device has to be opened. In the table tests a row holds the inputs beside the expected result,
// and one loop passes the inputs to the function and compares. The checks are EXPECT ones, so a
// failing row prints its label or inputs and the later rows still run. Only the tone test carries
// state from call to call: its phase and its sample buffer.
struct KeyCase {
  const char* what;
  SDL_Scancode scancode;
  // Letters go by this layout symbol, not by the key's position: scancode Q with symbol a gives
  // alt-A, 30. A symbol that is no Latin letter, such as 0x432, falls back on the position, here D
  // with 32.
  SDL_Keycode sym;
  Uint16 mod;
  // No value means the press itself gives nothing and the character comes as typed text; an empty
  // string means the key is handled but has no meaning, as with alt-digit.
  std::optional<std::string> text;
};

// Each modifier moves the function keys to another run of codes: F1 is 59, with shift 84, ctrl 94,
// alt 104. F7 is six keys on, so shift-F7 is 84 + 6 = 90.
TEST(SdlKeys, KeyPressesGiveTheStationsKeyTexts) {
  const KeyCase cases[] = {
      {"F1", SDL_SCANCODE_F1, SDLK_F1, 0, ExtendedKey(59)},
      {"F10", SDL_SCANCODE_F10, SDLK_F10, 0, ExtendedKey(68)},
      {"shift-F1", SDL_SCANCODE_F1, SDLK_F1, KMOD_LSHIFT, ExtendedKey(84)},
      {"shift-F7", SDL_SCANCODE_F7, SDLK_F7, KMOD_RSHIFT, ExtendedKey(90)},
      {"ctrl-F1", SDL_SCANCODE_F1, SDLK_F1, KMOD_LCTRL, ExtendedKey(94)},
      {"alt-F1", SDL_SCANCODE_F1, SDLK_F1, KMOD_LALT, ExtendedKey(104)},
      {"up", SDL_SCANCODE_UP, SDLK_UP, 0, ExtendedKey(72)},
      {"left", SDL_SCANCODE_LEFT, SDLK_LEFT, 0, ExtendedKey(75)},
      {"right", SDL_SCANCODE_RIGHT, SDLK_RIGHT, 0, ExtendedKey(77)},
      {"down", SDL_SCANCODE_DOWN, SDLK_DOWN, 0, ExtendedKey(80)},
      {"Home", SDL_SCANCODE_HOME, SDLK_HOME, 0, ExtendedKey(71)},
      {"End", SDL_SCANCODE_END, SDLK_END, 0, ExtendedKey(79)},
      {"PgUp", SDL_SCANCODE_PAGEUP, SDLK_PAGEUP, 0, ExtendedKey(73)},
      {"PgDn", SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN, 0, ExtendedKey(81)},
      {"ctrl-PgUp", SDL_SCANCODE_PAGEUP, SDLK_PAGEUP, KMOD_LCTRL, ExtendedKey(132)},
      {"ctrl-PgDn", SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN, KMOD_RCTRL, ExtendedKey(118)},
      {"ctrl-right stays an arrow", SDL_SCANCODE_RIGHT, SDLK_RIGHT, KMOD_LCTRL, ExtendedKey(77)},
      {"Ins", SDL_SCANCODE_INSERT, SDLK_INSERT, 0, ExtendedKey(82)},
      {"Del", SDL_SCANCODE_DELETE, SDLK_DELETE, 0, ExtendedKey(83)},
      {"Enter", SDL_SCANCODE_RETURN, SDLK_RETURN, 0, std::string("\r")},
      {"keypad Enter", SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, 0, std::string("\r")},
      {"Esc", SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, 0, std::string("\x1b")},
      {"Backspace", SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, 0, std::string("\b")},
      {"Tab", SDL_SCANCODE_TAB, SDLK_TAB, 0, std::string("\t")},
      {"ctrl-A", SDL_SCANCODE_A, SDLK_a, KMOD_LCTRL, std::string("\x01")},
      {"ctrl-shift-Z", SDL_SCANCODE_Z, SDLK_z, KMOD_LCTRL | KMOD_LSHIFT, std::string("\x1a")},
      {"ctrl-X on AZERTY's X", SDL_SCANCODE_X, SDLK_x, KMOD_LCTRL, std::string("\x18")},
      {"alt-Q", SDL_SCANCODE_Q, SDLK_q, KMOD_LALT, ExtendedKey(16)},
      {"alt-M", SDL_SCANCODE_M, SDLK_m, KMOD_RALT, ExtendedKey(50)},
      {"alt-A on AZERTY's Q key", SDL_SCANCODE_Q, SDLK_a, KMOD_LALT, ExtendedKey(30)},
      {"alt on a Cyrillic layout", SDL_SCANCODE_D, 0x432, KMOD_LALT, ExtendedKey(32)},
      {"alt-digit means nothing", SDL_SCANCODE_1, SDLK_1, KMOD_LALT, std::string()},
      {"keypad 8 without Num Lock", SDL_SCANCODE_KP_8, SDLK_KP_8, 0, std::string("8")},
      {"keypad 0", SDL_SCANCODE_KP_0, SDLK_KP_0, KMOD_NUM, std::string("0")},
      {"a plain letter is typed text", SDL_SCANCODE_A, SDLK_a, 0, std::nullopt},
      {"a shifted sign is typed text", SDL_SCANCODE_SLASH, SDLK_SLASH, KMOD_LSHIFT, std::nullopt},
      {"ctrl-alt (AltGr) is typed text", SDL_SCANCODE_Q, SDLK_q, KMOD_LCTRL | KMOD_LALT, std::nullopt},
  };
  // Comparing optionals keeps no value and an empty string apart.
  for (const auto& c : cases) EXPECT_EQ(KeyTextForKeyDown(c.scancode, c.sym, c.mod), c.text) << c.what;
}

// The input is UTF-8 and the result has one string per character kept; a character without a
// usable code adds none.
TEST(SdlKeys, TextInputKeepsAsciiAndMapsLatin1ToThePcCharacterSet) {
  EXPECT_EQ(KeyTextsForText("a"), std::vector<std::string>{"a"});
  EXPECT_EQ(KeyTextsForText("?#*"), (std::vector<std::string>{"?", "#", "*"}));
  EXPECT_EQ(KeyTextsForText("\xC3\xA9"), std::vector<std::string>{"\x82"});          // e acute
  EXPECT_EQ(KeyTextsForText("\xC2\xB0"), std::vector<std::string>{"\xF8"});          // degree sign
  EXPECT_EQ(KeyTextsForText("\xC3\x9C"), std::vector<std::string>{"\x9A"});          // U umlaut
  EXPECT_TRUE(KeyTextsForText("\xC2\xA7").empty());          // section sign: a control code in 437
  EXPECT_TRUE(KeyTextsForText("\xE2\x82\xAC").empty());      // euro sign
  EXPECT_TRUE(KeyTextsForText("\xF0\x9F\x93\xA1").empty());  // beyond the basic plane
  EXPECT_TRUE(KeyTextsForText("\x7F").empty());
  // C3 opens a two-byte sequence, but x cannot continue it, so only the C3 goes and x is still
  // read.
  EXPECT_EQ(KeyTextsForText("\xC3x"), std::vector<std::string>{"x"});  // a broken sequence is dropped
  EXPECT_EQ(KeyTextsForText("\x80z"), std::vector<std::string>{"z"});
}

// The scale is the largest whole factor of 640 by 480 that fits both ways: 1400 by 1000 takes 2,
// leaving margins of (1400 - 1280) / 2 = 60 and (1000 - 960) / 2 = 20. Scale 0 marks a shrunken
// frame: at 400 by 200 the width is 640 * 200 / 480, cut to 266, and x is 67.
TEST(SdlWindowFrame, WholeFactorsLetterboxedAndShrunkBelowOne) {
  struct Case { int w, h; FrameRect r; };
  const Case cases[] = {
      {640, 480, {0, 0, 640, 480, 1}},
      {1400, 1000, {60, 20, 1280, 960, 2}},
      {1920, 1080, {320, 60, 1280, 960, 2}},
      {2560, 1440, {320, 0, 1920, 1440, 3}},
      {1279, 959, {319, 239, 640, 480, 1}},
      {320, 480, {0, 120, 320, 240, 0}},
      {400, 200, {67, 0, 266, 200, 0}},
      {0, 480, {0, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    FrameRect r = FitFrame(c.w, c.h);
    EXPECT_EQ(std::tie(r.x, r.y, r.w, r.h, r.scale), std::tie(c.r.x, c.r.y, c.r.w, c.r.h, c.r.scale))
        << c.w << "x" << c.h;
  }
}

// The window opens as large as whole factors allow on the desktop, the
// title bar left room: a 1280 by 1024 desktop gets 1280 by 960.
TEST(SdlWindowFrame, TheFirstSizeIsTheLargestWholeFactorThatFits) {
  // Height needs spare rows: 1000 leaves only 40 above 960 and falls back to 1, while 1024 leaves
  // 64 and keeps 2. The result never drops below 1 in these rows, even for a 0 by 0 desktop.
  struct Case { int w, h, scale; };
  const Case cases[] = {{1280, 1024, 2}, {1920, 1080, 2}, {1920, 1200, 2}, {2560, 1440, 2}, {2560, 1600, 3},
                        {3840, 2160, 4}, {1366, 768, 1},  {1280, 1000, 1}, {800, 600, 1},   {0, 0, 1}};
  for (const auto& c : cases) EXPECT_EQ(InitialScale(c.w, c.h), c.scale) << c.w << "x" << c.h;
}

// A busy port is looked at again 40 ms after it woke the station; one that
// floods (over 5,000 bytes a second) ever less often, up to a quarter of a
// second, until a look brings less.
TEST(SdlWindowWait, AFloodingPortIsLookedAtLessOftenTheOrdinaryOnesAsBefore) {
  // A flood doubles the previous pause up to the limit: 0.04, 0.08, 0.16, then 0.25 instead of
  // 0.32. One look at 500 / 0.25 = 2,000 bytes a second returns straight to 0.04. A very short
  // interval alone is no flood: 120 bytes in 0.002 s keep 0.04, being 3,000 a second over the
  // previous pause.
  struct Case { const char* what; double previous; std::uint64_t bytes; double interval; double pause; };
  const Case cases[] = {
      {"a lone line after a quiet minute", 0.04, 60, 60, 0.04},
      {"a 9600-baud line running full", 0.04, 38, 0.04, 0.04},
      {"two lines that came together", 0.04, 120, 0.002, 0.04},
      {"a flood's first look (2,000 lines a second)", 0.04, 4400, 0.04, 0.08},
      {"its second", 0.08, 8800, 0.08, 0.16},
      {"its third, at the limit", 0.16, 17600, 0.16, 0.25},
      {"and on", 0.25, 27500, 0.25, 0.25},
      {"the first quiet look after the flood", 0.25, 500, 0.25, 0.04},
      {"a port put in place of another, first look", 0, 0, 1e9, 0.04},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(BusyPortPause(c.previous, c.bytes, c.interval), c.pause) << c.what;
}

TEST(SdlTones, SquareWaveHasTheFrequencyAndSilenceAbove20kHz) {
  std::vector<int16_t> out;
  double phase = 0;
  // One second of sound: 44,100 samples at 44,100 a second, so 1000 Hz should rise about 1,000
  // times.
  SdlTones::Square(1000, 44100, 44100, phase, out);
  int rises = 0;
  for (std::size_t i = 1; i < out.size(); ++i) rises += out[i - 1] < 0 && out[i] > 0;
  // The wave may begin in its high half, which leaves one rise uncounted, hence the tolerance of
  // 1.
  EXPECT_NEAR(rises, 1000, 1);
  // 20,000 Hz itself is already silent, and silence still fills the 100 samples asked for.
  SdlTones::Square(20000, 100, 44100, phase, out);
  EXPECT_EQ(std::count(out.begin(), out.end(), 0), 100);
  SdlTones::Square(0, 10, 44100, phase, out);
  // Ten zeros, not 110, shows that a call replaces the buffer's contents and does not append.
  EXPECT_EQ(std::count(out.begin(), out.end(), 0), 10);
}

}  // namespace
}  // namespace zolt
#endif
