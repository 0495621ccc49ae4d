// Opens the real window (under a virtual X display), draws, and checks what
// the window shows, how keys arrive, the idle wait, the shell and closing.
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <SDL_syswm.h>
#include <X11/Xutil.h>

#include "platform/Keys.h"
#include "platform/SdlWindow.h"

using namespace zolt;

namespace {

// Decides the exit code at the end of main. A plain int is enough because Check runs only on the
// main thread; the helper threads just push events or send bytes.
int failures = 0;

// A failure is counted and the run goes on, so code that depends on a checked condition has to
// test it again itself.
void Check(bool ok, const std::string& what) {
  std::printf("%s: %s\n", ok ? "ok" : "FAILED", what.c_str());
  if (!ok) ++failures;
}

uint32_t Argb(int colour) {
  const Rgb& c = EGA_PALETTE[static_cast<std::size_t>(colour)];
  return 0xFF000000u | (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b;
}

// Pixels lie row by row, and x and y are not range-checked here. Alpha is forced to full, as in
// Argb, so that only the colour is compared.
uint32_t At(const std::vector<uint32_t>& px, int w, int x, int y) {
  return px[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)] | 0xFF000000u;
}

void PushKeyDown(SDL_Scancode sc, SDL_Keycode sym, Uint16 mod) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.state = SDL_PRESSED;
  e.key.keysym.scancode = sc;
  e.key.keysym.sym = sym;
  e.key.keysym.mod = mod;
  SDL_PushEvent(&e);
}

// Text longer than the event's fixed buffer is cut, and the result stays terminated.
void PushText(const char* text) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  std::snprintf(e.text.text, sizeof e.text.text, "%s", text);
  SDL_PushEvent(&e);
}

// The frame the window must show at its own size, worked out here apart
// from the window's code: 640 by 480, screen line pairs mixed channel by
// channel as a linear scaler samples them at pixel centres, the weight of
// the second line rounded to 1/256.
std::vector<uint32_t> ExpectedFrame(const zolt::Screen& s) {
  const std::vector<uint8_t>& px = s.Pixels();
  const int height = s.Height();
  std::vector<uint32_t> frame(640 * 480);
  for (int y = 0; y < 480; ++y) {
    const double at = (y + 0.5) * height / 480 - 0.5;
    int first = 0, second = 0, weight = 0;
    if (at > 0 && static_cast<int>(at) >= height - 1) {
      first = second = height - 1;
    } else if (at > 0) {
      first = static_cast<int>(at), second = first + 1;
      weight = static_cast<int>((at - first) * 256 + 0.5);
    }
    for (int x = 0; x < 640; ++x) {
      const Rgb& a = s.Palette()[px[static_cast<std::size_t>(first * 640 + x)] & 15];
      const Rgb& b = s.Palette()[px[static_cast<std::size_t>(second * 640 + x)] & 15];
      auto mix = [&](int ca, int cb) { return static_cast<uint32_t>((ca * (256 - weight) + cb * weight) >> 8); };
      frame[static_cast<std::size_t>(y * 640 + x)] = 0xFF000000u | mix(a.r, b.r) << 16 | mix(a.g, b.g) << 8 | mix(a.b, b.b);
    }
  }
  return frame;
}

// Pixels of two frames that differ, and the first of them.
std::string Differences(const std::vector<uint32_t>& got, const std::vector<uint32_t>& want, int w) {
  std::size_t n = 0, first = 0;
  for (std::size_t i = 0; i < got.size() && i < want.size(); ++i)
    if ((got[i] | 0xFF000000u) != want[i] && n++ == 0) first = i;
  if (got.size() != want.size()) return "sizes differ";
  char text[96];
  std::snprintf(text, sizeof text, "%zu pixels differ, the first at %zu, %zu", n, first % static_cast<std::size_t>(w),
                first / static_cast<std::size_t>(w));
  return text;
}

// What the X server shows in the window's top left 640 by 480 pixels, as
// ARGB; empty where it cannot be read.
std::vector<uint32_t> ServerPixels(SdlPlatform& p) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(p.Window(), &info) || info.subsystem != SDL_SYSWM_X11) return {};
  Display* display = info.info.x11.display;
  XSync(display, False);
  XImage* image = XGetImage(display, info.info.x11.window, 0, 0, 640, 480, AllPlanes, ZPixmap);
  if (!image) return {};
  std::vector<uint32_t> px(640 * 480);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x)
      px[static_cast<std::size_t>(y * 640 + x)] = 0xFF000000u | static_cast<uint32_t>(XGetPixel(image, x, y) & 0xFFFFFF);
  XDestroyImage(image);
  return px;
}

void CheckFrame(SdlPlatform& p) {
  // The window opens at the largest whole multiple of 640 by 480 the
  // desktop holds; the checks below are made at the frame's own size.
  SDL_Rect usable;
  int display = SDL_GetWindowDisplayIndex(p.Window());
  if (display >= 0 && SDL_GetDisplayUsableBounds(display, &usable) == 0) {
    int k = InitialScale(usable.w, usable.h), ow = 0, oh = 0;
    SDL_GetWindowSize(p.Window(), &ow, &oh);
    Check(ow == 640 * k && oh == 480 * k, "the window opens at " + std::to_string(640 * k) + " by " +
                                             std::to_string(480 * k) + " on a " + std::to_string(usable.w) + " by " +
                                             std::to_string(usable.h) + " desktop, got " + std::to_string(ow) +
                                             " by " + std::to_string(oh));
  }
  SDL_SetWindowSize(p.Window(), 640, 480);
  for (int i = 0; i < 20; ++i) p.IdleWait(0.01);
  p.screen.ClearScreen();
  p.screen.FillBox(100, 100, 300, 200, 4);
  p.screen.FillBox(0, 300, 639, 349, 14);
  p.screen.DrawCircle(480, 150, 100, 10);
  p.screen.DrawLine(0, 0, 639, 299, 11);
  for (int y = 220; y < 300; y += 4) p.screen.DrawLine(20, y, 300, y, 15);
  p.Present();
  std::vector<uint32_t> px;
  int w = 0, h = 0;
  Check(p.ReadFrame(px, w, h), "the window's pixels read back");
  Check(w == 640 && h == 480, "the window is 640 by 480, got " + std::to_string(w) + " by " + std::to_string(h));
  if (w < 640 || h < 480) return;
  // Screen line y is shown at y * 480 / 350.
  Check(At(px, w, 200, 150 * 480 / 350) == Argb(4), "the red box is shown where it was drawn");
  Check(At(px, w, 50, 50) == Argb(0), "the background is black");
  Check(At(px, w, 320, 470) == Argb(14), "the bottom lines reach the bottom of the 4:3 frame");
  Check(At(px, w, 320, 400) == Argb(0), "nothing yellow above line 300");
  Check(Differences(px, ExpectedFrame(p.screen), w).rfind("0 ", 0) == 0,
        "the frame is the screen stretched to 480 lines: " + Differences(px, ExpectedFrame(p.screen), w));

  // A frame converts and uploads only the parts of lines that changed
  // since the one before: a few changes later (inside a part, across the
  // border of two, a single pixel at either end of a line, a whole line,
  // lines next to each other changed in different parts), it is the same
  // as a frame converted whole.
  p.screen.FillBox(150, 120, 170, 121, 13);
  p.screen.FillBox(60, 200, 70, 202, 2);
  p.screen.FillBox(120, 203, 200, 203, 5);
  p.screen.DrawLine(0, 349, 639, 349, 9);
  p.screen.SetPixel(639, 0, 12);
  p.screen.SetPixel(0, 1, 12);
  p.screen.SetPixel(320, 2, 3);
  std::vector<uint32_t> changed, whole;
  Check(p.ReadFrame(changed, w, h), "the changed frame reads back");
  SDL_Event reset{};
  reset.type = SDL_RENDER_TARGETS_RESET;  // the texture's contents are gone: converted whole
  SDL_PushEvent(&reset);
  Check(p.ReadFrame(whole, w, h), "the whole frame reads back");
  Check(changed == whole, "the lines converted since the last frame give the same frame as all of them");
  Check(At(changed, w, 160, 120 * 480 / 350) != At(px, w, 160, 120 * 480 / 350), "the change is shown");

  // Only the lines drawn on since the last frame are compared with it: the
  // ways the station draws (text, text held for the status rows and drawn
  // when read, symbols laid from prepared images, a symbol drawn again where
  // it was, a kept picture put back, a line drawn over in its own colours)
  // each leave the frame as one converted whole.
  struct HeldRow final : zolt::Screen::Holder {
    void DrawHeld(zolt::Screen& s) override { s.DrawCells(1, 1, 12); }
  } held;
  static const Figure symbol({{FigureOp::Circle, 0, 0, 3}, {FigureOp::Line, -5, 0, 5, 0}, {FigureOp::Fill, -1, 2, 1, 4, 12}});
  zolt::Screen::Layer kept;
  const std::pair<const char*, std::function<void(zolt::Screen&)>> draws[] = {
      {"printed text", [](zolt::Screen& s) { s.Locate(20, 30), s.SetColor(15, 1), s.Print("PRINTED", PrintEnd::Semicolon); }},
      {"held text", [&held](zolt::Screen& s) { s.Locate(1, 1), s.SetColor(14, 4), s.PutText("HELD STATUS!"), s.Hold(held, 0, 0, 95, 13); }},
      {"symbols from their images",
       [](zolt::Screen& s) {
         for (int i = 0; i < 5; ++i) s.DrawFigure(symbol, 330.3f + 25 * i, 60.7f + 20 * i, 10, 11);
       }},
      {"a circle drawn again in another colour", [](zolt::Screen& s) { s.DrawCircle(480, 150, 100, 13); }},
      {"a line drawn over as it was", [](zolt::Screen& s) { s.DrawLine(0, 349, 639, 349, 9); }},
      {"the picture kept", [&kept](zolt::Screen& s) { s.Keep(kept), s.FillBox(0, 100, 639, 140, 6); }},
      {"the picture put back", [&kept](zolt::Screen& s) { s.PutBack(kept); }},
  };
  for (const auto& [what, draw] : draws) {
    draw(p.screen);
    // Shown as a frame goes up while traffic flows (only what changed goes
    // to the X server), what the server shows is the whole picture.
    p.ShowNow();
    Check(Differences(ServerPixels(p), ExpectedFrame(p.screen), 640).rfind("0 ", 0) == 0,
          std::string("after ") + what + " the X server shows the screen: " +
              Differences(ServerPixels(p), ExpectedFrame(p.screen), 640));
    Check(p.ReadFrame(changed, w, h), std::string("the frame after ") + what + " reads back");
    SDL_PushEvent(&reset);
    Check(p.ReadFrame(whole, w, h), std::string("the whole frame after ") + what + " reads back");
    Check(changed == whole, std::string("after ") + what + " the frame is the same as one converted whole");
    Check(Differences(changed, ExpectedFrame(p.screen), w).rfind("0 ", 0) == 0,
          std::string("after ") + what + " the frame is the screen stretched: " + Differences(changed, ExpectedFrame(p.screen), w));
  }
  Check(At(changed, w, 330, 60 * 480 / 350) != Argb(0), "the symbols are shown");
  p.screen.Forget(held);

  // ZOLT_WINDOW_SHOT=FILE keeps a picture of the window (PPM) to look at.
  if (const char* shot = std::getenv("ZOLT_WINDOW_SHOT")) {
    if (FILE* f = std::fopen(shot, "wb")) {
      std::fprintf(f, "P6\n%d %d\n255\n", w, h);
      for (uint32_t c : px) {
        unsigned char rgb[3] = {static_cast<unsigned char>(c >> 16), static_cast<unsigned char>(c >> 8),
                                static_cast<unsigned char>(c)};
        std::fwrite(rgb, 1, 3, f);
      }
      std::fclose(f);
    }
  }

  // A larger window shows the frame at twice the size, centred.
  SDL_SetWindowSize(p.Window(), 1400, 1000);
  for (int i = 0; i < 20; ++i) p.IdleWait(0.01);
  Check(p.ReadFrame(px, w, h), "the resized window's pixels read back");
  if (w == 1400 && h == 1000) {
    Check(At(px, w, 60 + 400, 20 + 2 * 205) == Argb(4), "at twice the size the red box is where it belongs");
    Check(At(px, w, 30, 500) == Argb(0), "the border beside the frame is black");
  } else {
    std::printf("note: the window manager kept the window at %d by %d\n", w, h);
  }
  SDL_SetWindowSize(p.Window(), 640, 480);
}

// Some keys produce both a key press and typed text, and each must arrive once. The text after
// alt-Q is dropped, a and 8 come through singly, ctrl-X becomes 0x18, and the two UTF-8 bytes of
// e-acute become the single DOS code 0x82.
void CheckKeys(SdlPlatform& p) {
  PushKeyDown(SDL_SCANCODE_F1, SDLK_F1, 0);
  PushKeyDown(SDL_SCANCODE_Q, SDLK_q, KMOD_LALT);
  PushText("q");  // what the system also types for alt-Q
  PushKeyDown(SDL_SCANCODE_A, SDLK_a, 0);
  PushText("a");
  PushKeyDown(SDL_SCANCODE_KP_8, SDLK_KP_8, KMOD_NUM);
  PushText("8");
  PushKeyDown(SDL_SCANCODE_X, SDLK_x, KMOD_LCTRL);
  PushKeyDown(SDL_SCANCODE_2, 0xE9, 0);  // the e-acute key of a French keyboard
  PushText("\xC3\xA9");
  PushKeyDown(SDL_SCANCODE_RETURN, SDLK_RETURN, 0);
  std::vector<std::string> want = {ExtendedKey(59), ExtendedKey(16), "a", "8", "\x18", "\x82", "\r"};
  std::vector<std::string> got;
  // Twenty polls are far more than the seven keys expected, so a key delivered twice would also
  // end up in the list.
  for (int i = 0; i < 20; ++i) {
    std::string k = p.PollKey();
    if (!k.empty()) got.push_back(k);
  }
  std::string seen;
  for (const auto& k : got) {
    for (unsigned char c : k) seen += std::to_string(c) + (k.size() > 1 ? "." : "");
    seen += " ";
  }
  Check(got == want, "key presses and typed text arrive once each, in order: " + seen);
}

// A serial line whose far end is a pipe the test writes to.
class PipePort : public SerialPort {
 public:
  PipePort() {
    if (pipe(fds_) != 0) fds_[0] = fds_[1] = -1;
  }
  ~PipePort() override {
    close(fds_[0]);
    if (fds_[1] >= 0) close(fds_[1]);
  }
  void Send(const char* text) { (void)!write(fds_[1], text, std::strlen(text)); }
  // Closing the write end is what the reader sees as a hang-up. The -1 keeps the destructor from
  // closing the same descriptor again.
  void HangUp() {
    close(fds_[1]);
    fds_[1] = -1;
  }
  int Write(std::string_view) override { return 0; }
  int WaitDescriptor() const override { return fds_[0]; }

 protected:
  // No more than the buffer has room for, the rest left in the pipe, as a
  // device read by a thread of its own hands them over.
  int ReadAvailable(std::string& out) override {
    char buf[256];
    pollfd p{fds_[0], POLLIN, 0};
    while (out.size() < Room() && poll(&p, 1, 0) > 0 && (p.revents & POLLIN)) {
      ssize_t n = read(fds_[0], buf, std::min(sizeof buf, Room() - out.size()));
      if (n <= 0) break;
      out.append(buf, static_cast<std::size_t>(n));
    }
    return 0;
  }

 private:
  int fds_[2];
};

// The steady clock is used because a change of the system time would spoil a measured wait.
double TimeOf(const std::function<void()>& f) {
  auto t0 = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// How long an idle wait lasts when `text` comes on `port` after `ms`.
double IdleWaitForLater(SdlPlatform& p, PipePort* port, int ms, const char* text) {
  std::thread later([=] {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    port->Send(text);
  });
  double waited = TimeOf([&] { p.IdleWait(2.0); });
  later.join();
  return waited;
}

void CheckIdleWait(SdlPlatform& p) {
  double waited = TimeOf([&] { p.IdleWait(0.2); });
  Check(waited >= 0.19 && waited < 2.0, "an idle wait without work lasts its time (" + std::to_string(waited) + " s)");
  PushKeyDown(SDL_SCANCODE_F2, SDLK_F2, 0);
  waited = TimeOf([&] { p.IdleWait(2.0); });
  Check(waited < 0.5, "a waiting key ends the idle wait at once (" + std::to_string(waited) + " s)");
  Check(p.PollKey() == ExtendedKey(60), "the key that ended the wait is there");

  auto owned = std::make_unique<PipePort>();
  PipePort* port = owned.get();
  p.AttachPort(1, std::move(owned));
  waited = IdleWaitForLater(p, port, 100, "N0CALL>APRS:hello\r");
  Check(waited > 0.05 && waited < 1.5, "bytes on a serial line end the idle wait (" + std::to_string(waited) + " s)");
  port->Poll();
  Check(port->Waiting() == 18, "and the bytes are there to read");

  // Bytes nobody reads must not turn the wait into a spin.
  port->Send("more");
  int turns = 0;
  waited = TimeOf([&] {
    for (auto t0 = std::chrono::steady_clock::now(); std::chrono::steady_clock::now() - t0 < std::chrono::milliseconds(500);)
      p.IdleWait(0.25), ++turns;
  });
  Check(turns <= 12, "unread bytes wake the station at a bounded rate (" + std::to_string(turns) + " turns in 0.5 s)");

  // Once the loop has read them, the line wakes the station at once again.
  port->Poll();
  port->Take(100);
  p.IdleWait(0.01);
  waited = IdleWaitForLater(p, port, 30, "x");
  Check(waited < 1.0, "bytes after a read wake the station again promptly (" + std::to_string(waited) + " s)");
  port->Poll();
  port->Take(100);

  // The wait inside a busy wait for a TNC's answer: it sleeps its time
  // through, and ends when the answer's bytes arrive.
  waited = TimeOf([&] { p.Pause(0.3, 1); });
  Check(waited >= 0.29 && waited < 1.5, "a wait for bytes that do not come lasts its time (" + std::to_string(waited) + " s)");
  std::thread answer([port] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    port->Send("cmd:");
  });
  waited = TimeOf([&] { p.Pause(3.0, 1); });
  answer.join();
  Check(waited > 0.05 && waited < 1.5, "the answer's bytes end the wait for them (" + std::to_string(waited) + " s)");
  port->Poll();
  port->Take(100);

  // Nor may a line whose far end went away.
  port->HangUp();
  turns = 0;
  TimeOf([&] {
    for (auto t0 = std::chrono::steady_clock::now(); std::chrono::steady_clock::now() - t0 < std::chrono::milliseconds(500);)
      p.IdleWait(0.25), ++turns;
  });
  Check(turns <= 4, "a hung-up line does not wake the station (" + std::to_string(turns) + " turns in 0.5 s)");
  p.ClosePort(1);
}

// A port bringing far more than any radio channel is taken in batches a
// few times a second, the bytes waiting meanwhile; a wait for a TNC's
// answer still ends on them; once it stops, a lone line shows at once.
void CheckFlood(SdlPlatform& p) {
  auto owned = std::make_unique<PipePort>();
  PipePort* port = owned.get();
  p.AttachPort(1, std::move(owned));
  std::atomic<bool> flooding{true};
  std::atomic<std::size_t> sent{0};
  std::thread feed([&] {
    std::string lines(1000, 'x');  // 100,000 bytes a second: about 2,000 lines
    lines.back() = '\r';
    while (flooding) {
      port->Send(lines.c_str());
      sent += lines.size();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  });
  std::size_t taken = 0;
  auto looks = [&](double seconds) {
    int n = 0;
    for (auto t0 = std::chrono::steady_clock::now(); std::chrono::steady_clock::now() - t0 < std::chrono::duration<double>(seconds);) {
      p.IdleWait(0.5);
      // As the station does: everything there is, the buffer's room at a time.
      while (port->Poll() == 0 && port->Waiting() > 0) taken += port->Take(port->Waiting()).size();
      ++n;
    }
    return n;
  };
  looks(0.6);
  int n = looks(1.0);
  Check(n >= 2 && n <= 10, "a flooding port is looked at a few times a second (" + std::to_string(n) + " in 1 s)");
  double waited = TimeOf([&] { p.Pause(1.0, 1); });
  Check(waited < 0.6, "a wait for an answer on it ends with its bytes (" + std::to_string(waited) + " s)");
  flooding = false;
  feed.join();
  looks(0.6);
  Check(taken == sent, "and every byte is taken (" + std::to_string(taken) + " of " + std::to_string(sent) + ")");
  waited = IdleWaitForLater(p, port, 100, "N0CALL>APRS:hello\r");
  Check(waited < 0.5, "after the flood a lone line ends the wait at once (" + std::to_string(waited) + " s)");
  p.ClosePort(1);
}

// RunShell holds the main thread until the command and its closing key press are done, so a second
// thread keeps pressing space. The atomic flag stops it once RunShell has returned.
void CheckShell(SdlPlatform& p) {
  std::atomic<bool> done{false};
  std::thread typist([&] {
    while (!done) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      PushKeyDown(SDL_SCANCODE_SPACE, SDLK_SPACE, 0);
      PushText(" ");
    }
  });
  int status = p.RunShell("echo hello from the shell; printf 'tab\\there\\n'; exit 3");
  done = true;
  typist.join();
  Check(status == 3, "the command's exit status comes back, got " + std::to_string(status));
  Check(p.screen.TextRow(2).rfind("hello from the shell", 0) == 0, "its output is on the screen: " + p.screen.TextRow(2));
  // The tab follows three letters and fills up to column 8, which makes five spaces.
  Check(p.screen.TextRow(3).rfind("tab     here", 0) == 0, "tabs are expanded: " + p.screen.TextRow(3));
  Check(p.screen.TextRow(25).rfind("Exit status 3.", 0) == 0, "the exit status is shown: " + p.screen.TextRow(25));
  // Spaces pressed after the shell had finished are still queued and would be taken as input by
  // the next check.
  while (!p.PollKey().empty()) {
  }
}

void CheckNoTerminalShell(SdlPlatform& p) {
  if (isatty(STDIN_FILENO)) return;  // from a terminal it would open a real shell
  std::atomic<bool> done{false};
  std::thread typist([&] {
    while (!done) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      PushKeyDown(SDL_SCANCODE_RETURN, SDLK_RETURN, 0);
    }
  });
  // With no terminal on standard input, an empty command has no shell to open: the result is -1
  // and the message is on row 1.
  int status = p.RunShell("");
  done = true;
  typist.join();
  Check(status == -1 && p.screen.TextRow(1).rfind("No interactive shell is available", 0) == 0,
        "without a terminal an empty command says there is no shell: " + p.screen.TextRow(1));
  while (!p.PollKey().empty()) {
  }
}

}  // namespace

int main() {
  std::string error;
  auto p = SdlPlatform::Create(error);
  if (!p) {
    std::printf("FAILED: no window: %s\n", error.c_str());
    return 1;
  }
  std::printf("note: audio %s\n", p->HasAudio() ? "open" : "not available, tones are dropped");
  CheckFrame(*p);
  CheckKeys(*p);
  CheckIdleWait(*p);
  CheckFlood(*p);
  p->Tone(800, 3);
  p->Tone(30000, 3);
  p->Beep();
  if (p->HasAudio()) Check(p->QueuedSound() > 0, "tones are queued");
  CheckShell(*p);
  CheckNoTerminalShell(*p);
  LocalTime t = p->Now();
  Check(t.year >= 2024 && t.fraction >= 0 && t.fraction < 1, "the clock reads the real date");

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  bool ended = false;
  try {
    for (int i = 0; i < 10; ++i) p->PollKey();
  } catch (const ProgramEnd& e) {
    ended = e.exitCode == 0 && e.windowClosed;
  }
  Check(ended, "closing the window ends the program cleanly, as a close");
  p.reset();
  std::printf("%d failed\n", failures);
  return failures == 0 ? 0 : 1;
}
