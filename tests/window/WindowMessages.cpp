// A message from a station the operator has just written to is shown in
// the message window, through the real window path: the station runs its
// start-up and main loop on the SDL backend (under a virtual X display), its
// simulated TNC plays a short traffic file, the operator's keys are SDL
// events, and the text and the pixels the window presents are checked. The
// map put back as it was drawn (the space bar) hides the message window as
// a redraw does, so M must draw the incoming lines again.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/MainLoop.h"
#include "app/StartUp.h"
#include "core/Recovery.h"
#include "core/Station.h"
#include "platform/SdlWindow.h"

using namespace zolt;
namespace fs = std::filesystem;

namespace {

int failures = 0;

void Check(bool ok, const std::string& what) {
  std::printf("%s: %s\n", ok ? "ok" : "FAILED", what.c_str());
  if (!ok) ++failures;
}

void PushKey(SDL_Keycode sym, const char* text) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.state = SDL_PRESSED;
  e.key.keysym.sym = sym;
  e.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
  SDL_PushEvent(&e);
  if (text) {
    SDL_Event t{};
    t.type = SDL_TEXTINPUT;
    std::snprintf(t.text.text, sizeof t.text.text, "%s", text);
    SDL_PushEvent(&t);
  }
}

void Type(const std::string& s) {
  for (char c : s) {
    if (c == '\r') {
      PushKey(SDLK_RETURN, nullptr);
      continue;
    }
    char text[2] = {c, 0};
    PushKey(static_cast<SDL_Keycode>(c >= 'A' && c <= 'Z' ? c + 32 : c), text);
  }
}

// The station directory: the demo's set-up, its simulated TNC playing a
// short afternoon in which K3EOC answers the operator's messages and sends
// one of its own.
fs::path MakeStation() {
  fs::path dir = fs::temp_directory_path() / ("zolt-window-messages-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  fs::copy_file(fs::path(ZOLT_DATA_DIR) / "demo" / "CFIG403.ZOL", dir / "CFIG403.ZOL");
  std::ofstream(dir / "ZOLT.SET") << "com1 = sim:traffic.txt\n";
  std::ofstream(dir / "traffic.txt") << "answer K3EOC\n"
                                        "2 KB3DIG>BEACON:!3901.00N/07636.00W#PHG5360 Digi on Gambrills hill\n"
                                        "4 K3EOC>APRS:=3858.80N/07632.40W+Anne Arundel EOC\n"
                                        "18 K3EOC>APRS::N0DEMO   :Welcome to the demo net, please check in{1\n";
  return dir;
}

// The station's main loop as MainLoop runs it, turn by turn on the real
// clock and the window's own idle wait.
struct Run {
  Station& st;
  std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
  double Elapsed() const { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); }
  // Until `seconds` from the start; the idle wait ends by then, so keys
  // typed just before are taken in time.
  void Until(double seconds) {
    do {
      if (MainLoopTurnSteps(st) != 0) continue;
      st.io().Present();
      st.io().IdleWait(std::max(0.0, std::min(IdleTimeout(st), seconds - Elapsed())));
    } while (Elapsed() < seconds);
  }
};

// Cells of a text row whose glyph is missing from the pixels: the ink a
// fresh screen gives the row's text where the station's pixels show none.
int MissingCells(const Screen& s, int row) {
  Screen ref;
  ref.Locate(row, 1);
  std::string text = s.TextRow(row);
  ref.Print(text, PrintEnd::Semicolon);
  const auto& a = s.Pixels();
  const auto& b = ref.Pixels();
  int h = s.CellHeight(), missing = 0;
  for (int c = 0; c < 80; ++c) {
    int inkRef = 0, inkHere = 0;
    for (int y = (row - 1) * h; y < row * h; ++y)
      for (int x = c * 8; x < c * 8 + 8; ++x) {
        std::size_t i = static_cast<std::size_t>(y) * 640 + static_cast<std::size_t>(x);
        if (b[i] != 0) {
          ++inkRef;
          if (a[i] != 0) ++inkHere;
        }
      }
    if (inkRef > 0 && inkHere < inkRef) ++missing;
  }
  return missing;
}

// The row of the text grid that begins with `text`, 0 when none does.
int RowWith(const Screen& s, const std::string& text) {
  for (int r = 1; r <= 25; ++r)
    if (s.TextRow(r).rfind(text, 0) == 0) return r;
  return 0;
}

// The incoming line is on the screen, in the text and in the pixels the
// window shows.
void CheckShown(SdlPlatform& p, Run& run, const std::string& when) {
  // The frame drawn last reaches the window within a moment (at most 60
  // uploads a second), not at the next timed turn.
  bool given = p.ShowsCurrentFrame();
  for (double until = run.Elapsed() + 1; !given && run.Elapsed() < until;) {
    run.Until(run.Elapsed() + 0.02);
    given = p.ShowsCurrentFrame();
  }
  const Screen& s = p.screen;
  const std::string line = "Fm K3EOC    :Welcome to the demo net";
  int row = RowWith(s, line);
  Check(row > 0, when + ": K3EOC's message is in the message window");
  if (row > 0) Check(MissingCells(s, row) == 0, when + ": and drawn in the frame");
  Check(RowWith(s, "To K3EOC") > 0, when + ": below the operator's own line");
  Check(given, when + ": and the window has been given that frame");
}

}  // namespace

int main() {
  fs::path dir = MakeStation();
  std::string error;
  auto p = SdlPlatform::Create(error);
  if (!p) {
    std::printf("FAILED: no window: %s\n", error.c_str());
    return 1;
  }
  Station st(*p);
  Options o;
  o.directory = dir.string();
  PrepareStation(*p, st, o);
  Run run{st};
  RunUntilEnd(st, [&] {
    StartUp(st, {});
    run.Until(4);
    // The operator writes to K3EOC (acknowledged at once), then clears the
    // message window back to the map with the space bar.
    Type("s");
    Type("K3EOC\r");
    Type("N0DEMO checking in\r");
    run.Until(9);
    Type(" ");
    run.Until(12);
    Check(RowWith(p->screen, "To K3EOC") == 0, "the space bar clears the message window");
    // K3EOC's message arrives at 18 s.
    run.Until(22);
    CheckShown(*p, run, "on arrival");
    // Cleared again, and M opens the window with both lines.
    Type(" ");
    run.Until(24);
    Type("M");
    run.Until(27);
    CheckShown(*p, run, "with M");
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    run.Until(60);
  });
  p.reset();
  fs::remove_all(dir);
  std::printf("%d failed\n", failures);
  return failures == 0 ? 0 : 1;
}
