#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "platform/Figure.h"
#include "platform/SdlWindow.h"

using namespace zolt;

// What one frame in the window costs the station while traffic flows: in
// a tenth of a second a busy channel changes the status rows, a monitor
// row or two and a few symbols on the map. Only the frame is timed (the
// drawing is not). Needs a display (DISPLAY, e.g. a virtual X server);
// without one the bench says so and skips.
namespace {

const Figure& Symbol() {
  static const Figure f({{FigureOp::Circle, 0, 0, 3}, {FigureOp::Line, -5, 0, 5, 0}, {FigureOp::Fill, -1, 2, 1, 4, 12}});
  return f;
}

void DrawMap(Screen& s, int tint = 0) {
  s.ClearScreen();
  for (int i = 0; i < 1500; ++i)
    s.DrawLine(i % 640, 28 + (i * 7) % 280, (i * 13) % 640, 28 + (i * 3) % 280, 2 + (i + tint) % 12);
}

// One tenth of a second of traffic: the status rows, monitor row n and
// three symbols.
void DrawTraffic(Screen& s, long n) {
  char text[160];
  std::snprintf(text, sizeof text, "Heard %6ld  Posits %6ld  Msgs %4ld  Digi %4ld  14:%02ld:%02ld", n * 20, n * 17,
                n / 3, n / 7, n / 600 % 60, n / 10 % 60);
  s.Locate(1, 1), s.SetColor(14, 1), s.Print(text, PrintEnd::Semicolon);
  std::snprintf(text, sizeof text, "Last: K%ldABC-%ld  38%02ld.%02ldN 076%02ld.%02ldW", n % 40, n % 16, n % 60, n % 97,
                n % 60, n % 89);
  s.Locate(2, 1), s.SetColor(15, 1), s.Print(text, PrintEnd::Semicolon);
  std::snprintf(text, sizeof text, "K%ldABC>APRS,WIDE2-1:!38%02ld.%02ldN/076%02ld.%02ldW-line %ld", n % 40, n % 60,
                n % 97, n % 60, n % 89, n);
  s.Locate(23 + static_cast<int>(n % 3), 1), s.SetColor(11, 0), s.Print(text, PrintEnd::Semicolon);
  for (int k = 0; k < 3; ++k)
    s.DrawFigure(Symbol(), 20.3f + static_cast<float>((n * 37 + k * 211) % 600),
                 40.7f + static_cast<float>((n * 23 + k * 97) % 260), 1 + (k + static_cast<int>(n)) % 15, 0);
}

std::unique_ptr<SdlPlatform> OpenWindow(benchmark::State& state) {
  std::string error;
  auto p = SdlPlatform::Create(error);
  if (!p) {
    state.SkipWithError(("no window: " + error).c_str());
    return nullptr;
  }
  // At the window's own size, where the 350 lines are stretched to 480.
  SDL_SetWindowSize(p->Window(), 640, 480);
  for (int i = 0; i < 10; ++i) p->IdleWait(0.01);
  return p;
}

// Frames after the map was drawn again: as it was (every line drawn on,
// few changed), or in other colours (the whole picture new).
void RedrawnFrames(benchmark::State& state, bool tinted) {
  auto p = OpenWindow(state);
  if (!p) return;
  long n = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ++n;
    DrawMap(p->screen, tinted ? static_cast<int>(n % 2) : 0);
    DrawTraffic(p->screen, n);
    state.ResumeTiming();
    p->ShowNow();
  }
}

}  // namespace

static void BM_WindowTrafficFrame(benchmark::State& state) {
  auto p = OpenWindow(state);
  if (!p) return;
  DrawMap(p->screen);
  p->ShowNow();
  long n = 0;
  for (auto _ : state) {
    state.PauseTiming();
    DrawTraffic(p->screen, ++n);
    state.ResumeTiming();
    p->ShowNow();
  }
}
BENCHMARK(BM_WindowTrafficFrame)->Unit(benchmark::kMicrosecond);

static void BM_WindowRedrawnFrame(benchmark::State& state) { RedrawnFrames(state, false); }
BENCHMARK(BM_WindowRedrawnFrame)->Unit(benchmark::kMicrosecond);

static void BM_WindowWholeFrame(benchmark::State& state) { RedrawnFrames(state, true); }
BENCHMARK(BM_WindowWholeFrame)->Unit(benchmark::kMicrosecond);
