#include "platform/SdlWindow.h"

#include <SDL_syswm.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <iostream>

#include "platform/Errors.h"
#include "platform/SdlKeys.h"
#include "platform/Shell.h"

namespace zolt {

namespace {

constexpr int FRAME_WIDTH = 640;
constexpr int FRAME_HEIGHT = 480;          // the 4:3 shape of the station's screen
// Frames go to the window at most 60 times a second while the operator
// types (a key shows at once), and at most 10 times a second while only
// traffic changes the screen: each frame converts and presents the whole
// picture, which at 60 a second cost the window six times the work of the
// lines themselves on a busy channel.
constexpr double MIN_UPLOAD_INTERVAL = 1.0 / 60;
constexpr double BUSY_UPLOAD_INTERVAL = 1.0 / 10;
constexpr double KEY_RESPONSE_TIME = 1.0;  // after a key, frames at the full rate this long
constexpr std::size_t MAX_QUEUED_KEYS = 64;
// The longest the X server's events go unasked for while nothing shows on
// its connection.
constexpr double PUMP_INTERVAL = 0.05;
// After a serial descriptor woke the station, it is left out of the wait
// for a while: the main loop reads the port in its own time, and until it
// does the descriptor stays readable. While the loop leaves the bytes
// unread (a port it does not service), the pause doubles up to a limit so
// that such a port costs no more than the idle loop's own turns.
constexpr double PORT_WAKE_HOLDOFF = 0.02;
// A port that woke the station and had its bytes taken is waited on again
// this long after it woke: a busy channel's lines are then taken in
// batches, not a few at a time with a whole turn of the loop (events, the
// window, the wait, the reader thread's wake-up) for each. A line heard on
// a busy channel shows at most this much later, well inside the tenth of a
// second between two frames; a lone line on a quiet one at once. The port
// is told when it will be looked at next, so that its reader reads in time.
constexpr double BUSY_PORT_PAUSE = 0.04;
// A port bringing more than this many bytes a second is a flood: an
// unfiltered internet feed, a test sending thousands of lines a second. No
// radio channel comes near it (a 9600-baud TNC line carries 960 bytes a
// second at most, 1200 baud on the air about 150). Nobody reads a hundred
// lines a second off the screen, so while the flood lasts the pause doubles
// look by look up to FLOOD_PORT_PAUSE: each look, with its turn of the loop
// and the reader's wake-up, then serves hundreds of lines, and the window
// still shows what came four times a second. One look that brings less
// puts the pause back to BUSY_PORT_PAUSE.
constexpr double FLOOD_BYTES_PER_SECOND = 5000;
constexpr double FLOOD_PORT_PAUSE = 0.25;
constexpr double PORT_MAX_HOLDOFF = 0.5;
// A descriptor reporting a hang-up (a pseudo-terminal nobody has opened)
// would wake the wait at once, again and again.
constexpr double PORT_HANGUP_HOLDOFF = 0.5;
// The longest one idle wait lasts; the main loop's own timers are due sooner.
constexpr double MAX_IDLE_WAIT = 10.0;
constexpr std::size_t SHELL_OUTPUT_LIMIT = 64 * 1024;  // what RunShellCommand keeps

// That many seconds from now, as a port's reader keeps time.
std::chrono::steady_clock::time_point Later(double seconds) {
  return std::chrono::steady_clock::now() +
         std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
}

uint32_t Argb(const Rgb& c) { return 0xFF000000u | (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b; }

}  // namespace

int InitialScale(int usableWidth, int usableHeight) {
  constexpr int TITLE_BAR = 48;  // the desktop's frame around the window, at most
  return std::max(1, std::min(usableWidth / FRAME_WIDTH, (usableHeight - TITLE_BAR) / FRAME_HEIGHT));
}

double BusyPortPause(double previous, std::uint64_t bytes, double interval) {
  // The rate is taken over no less than the ordinary pause: two lines that
  // come together are no flood.
  if (static_cast<double>(bytes) < FLOOD_BYTES_PER_SECOND * std::max(interval, BUSY_PORT_PAUSE)) return BUSY_PORT_PAUSE;
  return std::min(2 * std::max(previous, BUSY_PORT_PAUSE), FLOOD_PORT_PAUSE);
}

FrameRect FitFrame(int outputWidth, int outputHeight) {
  FrameRect r;
  if (outputWidth <= 0 || outputHeight <= 0) return r;
  int k = std::min(outputWidth / FRAME_WIDTH, outputHeight / FRAME_HEIGHT);
  if (k >= 1) {
    r.scale = k;
    r.w = FRAME_WIDTH * k;
    r.h = FRAME_HEIGHT * k;
  } else if (outputWidth * 3 > outputHeight * 4) {
    r.h = outputHeight;
    r.w = outputHeight * 4 / 3;
  } else {
    r.w = outputWidth;
    r.h = outputWidth * 3 / 4;
  }
  r.x = (outputWidth - r.w) / 2;
  r.y = (outputHeight - r.h) / 2;
  return r;
}

namespace {

// A graphics card with a kernel driver shows as a render node; ZOLT_RENDERER
// ("software" or "accelerated") overrides the guess.
bool UseAcceleratedRenderer() {
  if (const char* choice = std::getenv("ZOLT_RENDERER")) return std::string(choice) == "accelerated";
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
    if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
  return false;
}

}  // namespace

std::unique_ptr<SdlPlatform> SdlPlatform::Create(std::string& error) {
  std::unique_ptr<SdlPlatform> p(new SdlPlatform());
  if (!p->Open(error)) return nullptr;
  return p;
}

bool SdlPlatform::Open(std::string& error) {
  // An operator's station runs for hours: let the desktop blank the
  // monitor as it would for any other program.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  // Where no display answers, SDL draws in memory instead: the station
  // would run with a window nobody sees, polling for events every
  // millisecond. Such a driver is used only when asked for by name.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!std::getenv("SDL_VIDEODRIVER") && driver &&
      (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
    const char* display = std::getenv("DISPLAY");
    error = std::string("cannot open a window: no display answered") +
            (display && *display ? std::string(" at DISPLAY=") + display : std::string(" (DISPLAY is not set)"));
    return false;
  }
  window_ = SDL_CreateWindow("ZOLT", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, FRAME_WIDTH, FRAME_HEIGHT,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  SDL_SetWindowMinimumSize(window_, FRAME_WIDTH / 4, FRAME_HEIGHT / 4);
  // On a large desktop a 640 by 480 window is a stamp: the window opens at
  // the largest whole multiple that fits, where every pixel of the screen
  // is a square of whole pixels.
  SDL_Rect usable;
  int display = SDL_GetWindowDisplayIndex(window_);
  if (display >= 0 && SDL_GetDisplayUsableBounds(display, &usable) == 0) {
    int k = InitialScale(usable.w, usable.h);
    if (k > 1) {
      SDL_SetWindowSize(window_, FRAME_WIDTH * k, FRAME_HEIGHT * k);
      SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED_DISPLAY(display), SDL_WINDOWPOS_CENTERED_DISPLAY(display));
    }
  }
  // A 640 by 350 picture needs no 3D driver. Where the only OpenGL is a
  // software one (a virtual X server, a machine without a graphics card),
  // an accelerated renderer would load tens of megabytes of driver to do
  // what SDL's own software renderer does cheaper.
  bool accelerated = UseAcceleratedRenderer();
  // SDL would otherwise put an accelerated renderer behind the software
  // one's window surface.
  if (!accelerated) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (accelerated) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    error = std::string("cannot draw in the window: ") + SDL_GetError();
    return false;
  }
  SDL_RendererInfo about;
  keepsPicture_ = SDL_GetRendererInfo(renderer_, &about) == 0 && std::strcmp(about.name, "software") == 0;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window_, &info) && info.subsystem == SDL_SYSWM_X11) {
    xDisplay_ = info.info.x11.display;
    displayFd_ = ConnectionNumber(info.info.x11.display);
  }
  SDL_StartTextInput();
  // No sound device: tones are dropped, the station runs on.
  if (!tones_.Probe()) std::cerr << "zolt: no sound device, tones are off\n";
  // The feed beside the TNC is attached, never opened: its wait starts here.
  ResetPortWait(FEED_CHANNEL);
  Refresh(true);
  return true;
}

SdlPlatform::~SdlPlatform() {
  for (auto& port : ports_) port.reset();
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  tones_.Close();
  SDL_Quit();
}

void SdlPlatform::ShowTitle(const std::string& title) {
  if (window_) SDL_SetWindowTitle(window_, title.c_str());
}

// --- Events and keys.

void SdlPlatform::PumpEvents() {
  // Asking the X server for events costs a few system calls each time; the
  // loop looks at its keys on every turn, so the server is asked only when
  // its connection has something, when SDL itself has read events into the
  // connection's queue (showing a frame waits for the server's answer,
  // which brings the events sent before it), and otherwise every
  // PUMP_INTERVAL (for what reaches SDL by other ways than the connection,
  // such as a signal asking the program to end). Events already in SDL's
  // queue are taken every time.
  double now = Clock();
  if (displayFd_ < 0 || pumpNeeded_ || now - lastPump_ >= PUMP_INTERVAL || QLength(xDisplay_) > 0 ||
      DisplayReadable()) {
    SDL_PumpEvents();
    lastPump_ = now;
    pumpNeeded_ = false;
  }
  SDL_Event e;
  while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) HandleEvent(e);
}

bool SdlPlatform::DisplayReadable() const {
  pollfd display{displayFd_, POLLIN, 0};
  return poll(&display, 1, 0) > 0;
}

void SdlPlatform::HandleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      closed_ = true;
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          uploaded_ = false;  // the frame may now go up stretched, or as it is
          redraw_ = true;
          renderWhole_ = true;
          break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
          redraw_ = true;
          renderWhole_ = true;
          break;
        default:
          break;
      }
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      uploaded_ = false;  // the texture's contents are gone
      redraw_ = true;
      renderWhole_ = true;
      break;
    case SDL_KEYDOWN:
      HandleKeyDown(e.key);
      break;
    case SDL_TEXTINPUT:
      if (dropText_) break;
      for (auto& k : KeyTextsForText(e.text.text)) PushKey(std::move(k));
      break;
    default:
      break;
  }
}

void SdlPlatform::HandleKeyDown(const SDL_KeyboardEvent& key) {
  // A key press that stands for a key text by itself may type a character
  // too (alt-Q types "q" on most systems); that text is not a second key.
  dropText_ = true;
  if (key.keysym.scancode == SDL_SCANCODE_F11) {
    if (key.repeat) return;
    bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    redraw_ = true;
    renderWhole_ = true;
    pumpNeeded_ = true;
    return;
  }
  auto text = KeyTextForKeyDown(key.keysym.scancode, key.keysym.sym, key.keysym.mod);
  if (!text) {
    dropText_ = false;
    return;
  }
  if (!text->empty()) PushKey(std::move(*text));
}

void SdlPlatform::PushKey(std::string key) {
  // Like the keyboard buffer of a PC: keys typed far ahead are lost.
  if (keys_.size() < MAX_QUEUED_KEYS) keys_.push_back(std::move(key));
  lastKey_ = Clock();
}

void SdlPlatform::ThrowIfClosed() {
  if (closed_) throw ProgramEnd{0, true};
}

std::string SdlPlatform::PollKey() {
  PumpEvents();
  ThrowIfClosed();
  if (keys_.empty()) return {};
  std::string k = std::move(keys_.front());
  keys_.pop_front();
  return k;
}

// --- Drawing.

namespace {

// Row `y` of `rows` output rows, stretched linearly from `height` source
// rows: the two source rows it lies between and the weight (of 256) of
// the second, sampled at pixel centres as a linear scaler samples them.
struct StretchedRow {
  int first, second;
  uint32_t weight;
};
StretchedRow StretchRow(int y, int rows, int height) {
  double at = (y + 0.5) * height / rows - 0.5;
  if (at <= 0) return {0, 0, 0};
  int first = static_cast<int>(at);
  if (first >= height - 1) return {height - 1, height - 1, 0};
  auto weight = static_cast<uint32_t>((at - first) * 256 + 0.5);
  return {first, first + 1, weight};
}

// Two colours mixed by weight (of 256), two channels at a time.
inline uint32_t Mix(uint32_t a, uint32_t b, uint32_t wb) {
  uint32_t wa = 256 - wb;
  uint32_t rb = (((a & 0xFF00FFu) * wa + (b & 0xFF00FFu) * wb) >> 8) & 0xFF00FFu;
  uint32_t g = (((a & 0x00FF00u) * wa + (b & 0x00FF00u) * wb) >> 8) & 0x00FF00u;
  return 0xFF000000u | rb | g;
}

}  // namespace

// At the window's own size the frame's lines are stretched to 480 here,
// while they are converted: SDL's general linear stretch of the whole
// picture cost more than everything else in a redraw. Shown larger, the
// frame goes up as it is and SDL scales it by whole factors.
bool SdlPlatform::StretchHere() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return FitFrame(w, h).scale == 1 && screen.Height() < FRAME_HEIGHT;
}

void SdlPlatform::Upload() {
  int height = screen.Height();
  int rows = StretchHere() ? FRAME_HEIGHT : height;
  bool fresh = !uploaded_;  // the texture's contents may be gone
  if (!texture_ || textureHeight_ != height || textureRows_ != rows) {
    if (texture_) SDL_DestroyTexture(texture_);
    // No alpha: the picture is opaque, and a texture with an alpha channel
    // is blended pixel by pixel at every presentation; without one, and in
    // the window's own format, the copy to the window is a plain copy.
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, FRAME_WIDTH, rows);
    textureHeight_ = texture_ ? height : 0;
    textureRows_ = texture_ ? rows : 0;
    if (!texture_) return;
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    fresh = true;
    renderWhole_ = true;
  }
  // The 2-colour mode has its own palette: its pixel values are 0 and 1.
  std::array<uint32_t, 16> palette{};
  for (std::size_t i = 0; i < palette.size(); ++i) palette[i] = Argb(screen.Palette()[i]);
  if (fresh || palette != framePalette_) {
    framePalette_ = palette;
    PrepareMixes(rows, height);
    frame_.assign(static_cast<std::size_t>(FRAME_WIDTH) * static_cast<std::size_t>(rows), 0);
    shownPixels_.clear();  // every line is converted anew
  }
  const auto& pixels = screen.Pixels();
  MarkChangedTiles(pixels, screen.BandGenerations(), height);
  ConvertChangedTiles(pixels, rows, height);
  UploadChangedTiles(rows);
  for (int y = 0; y < height; ++y) {
    if (lineTiles_[static_cast<std::size_t>(y)] == 0) continue;
    const std::size_t at = static_cast<std::size_t>(y) * FRAME_WIDTH;
    std::memcpy(shownPixels_.data() + at, pixels.data() + at, FRAME_WIDTH);
  }
  shownGeneration_ = screen.Generation();
  uploaded_ = true;
}

// Which tiles of each screen line differ from the frame shown last; every
// tile of every line when there is none to compare with. Only the lines
// of the bands drawn on since are compared: the others are as they were
// shown.
void SdlPlatform::MarkChangedTiles(const std::vector<uint8_t>& pixels, const std::vector<uint64_t>& bands, int height) {
  lineTiles_.assign(static_cast<std::size_t>(height), 0);
  if (shownPixels_.size() != pixels.size()) {
    std::fill(lineTiles_.begin(), lineTiles_.end(), ALL_TILES);
    shownPixels_.assign(pixels.size(), 0);
    return;
  }
  for (int y = 0; y < height; ++y) {
    if (bands[static_cast<std::size_t>(y / Screen::BAND_LINES)] <= shownGeneration_) continue;
    const std::size_t at = static_cast<std::size_t>(y) * FRAME_WIDTH;
    // A line drawn over with the pixels it had is as it was.
    if (std::memcmp(pixels.data() + at, shownPixels_.data() + at, FRAME_WIDTH) == 0) continue;
    TileMask mask = 0;
    for (int t = 0; t < TILES; ++t) {
      const std::size_t x = at + static_cast<std::size_t>(t * TILE_WIDTH);
      if (std::memcmp(pixels.data() + x, shownPixels_.data() + x, TILE_WIDTH) != 0) mask |= (TileMask{1} << t);
    }
    lineTiles_[static_cast<std::size_t>(y)] = mask;
  }
}

// Converts the changed tiles of every frame row from palette numbers; a
// stretched row changes where either of the two lines it is mixed from
// does. Notes each row's changed tiles in rowTiles_.
void SdlPlatform::ConvertChangedTiles(const std::vector<uint8_t>& pixels, int rows, int height) {
  rowTiles_.assign(static_cast<std::size_t>(rows), 0);
  for (int y = 0; y < rows; ++y) {
    StretchedRow s = rows == height ? StretchedRow{y, y, 0} : StretchRow(y, rows, height);
    TileMask mask = lineTiles_[static_cast<std::size_t>(s.first)] | lineTiles_[static_cast<std::size_t>(s.second)];
    if (mask == 0) continue;
    rowTiles_[static_cast<std::size_t>(y)] = mask;
    uint32_t* row = frame_.data() + static_cast<std::size_t>(y) * FRAME_WIDTH;
    const uint8_t* a = pixels.data() + static_cast<std::size_t>(s.first) * FRAME_WIDTH;
    const uint8_t* b = pixels.data() + static_cast<std::size_t>(s.second) * FRAME_WIDTH;
    for (int t = 0; t < TILES; ++t) {
      if (!(mask & (TileMask{1} << t))) continue;
      const int x0 = t * TILE_WIDTH, x1 = x0 + TILE_WIDTH;
      if (s.weight == 0) {
        for (int x = x0; x < x1; ++x) row[x] = framePalette_[a[x] & 15];
      } else {
        // Two lines mixed: the mixed colour of every pair of pixel values
        // at this weight was worked out once.
        const auto& mixes = mixes_[static_cast<std::size_t>(mixOfWeight_[s.weight])];
        for (int x = x0; x < x1; ++x) row[x] = mixes[static_cast<std::size_t>((a[x] & 15) << 4 | (b[x] & 15))];
      }
    }
  }
}

// Gives the texture the changed tiles only: rows changed in the same tiles
// go up together, one rectangle for each run of neighbouring tiles. On a
// busy channel a frame's changes are the status line and a few symbols,
// a small part of the picture.
void SdlPlatform::UploadChangedTiles(int rows) {
  const int pitch = FRAME_WIDTH * static_cast<int>(sizeof(uint32_t));
  for (int y0 = 0; y0 < rows;) {
    const TileMask mask = rowTiles_[static_cast<std::size_t>(y0)];
    int y1 = y0 + 1;
    while (y1 < rows && rowTiles_[static_cast<std::size_t>(y1)] == mask) ++y1;
    for (int t = 0; t < TILES;) {
      if (!(mask & (TileMask{1} << t))) {
        ++t;
        continue;
      }
      int t1 = t + 1;
      while (t1 < TILES && (mask & (TileMask{1} << t1))) ++t1;
      SDL_Rect r{t * TILE_WIDTH, y0, (t1 - t) * TILE_WIDTH, y1 - y0};
      SDL_UpdateTexture(texture_, &r, frame_.data() + static_cast<std::size_t>(y0) * FRAME_WIDTH + r.x, pitch);
      changedRects_.push_back(r);
      t = t1;
    }
    y0 = y1;
  }
}

// The mixed colours of every pair of pixel values, for each weight the
// stretch of `height` lines to `rows` uses.
void SdlPlatform::PrepareMixes(int rows, int height) {
  mixes_.clear();
  mixOfWeight_.fill(-1);
  if (rows == height) return;
  for (int y = 0; y < rows; ++y) {
    StretchedRow s = StretchRow(y, rows, height);
    if (s.weight == 0 || mixOfWeight_[s.weight] >= 0) continue;
    mixOfWeight_[s.weight] = static_cast<int16_t>(mixes_.size());
    auto& mixes = mixes_.emplace_back();
    for (std::size_t a = 0; a < 16; ++a)
      for (std::size_t b = 0; b < 16; ++b) mixes[a << 4 | b] = Mix(framePalette_[a], framePalette_[b], s.weight);
  }
}

bool SdlPlatform::Render() {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  FrameRect r = FitFrame(w, h);
  // SDL's software renderer draws straight into the window's own picture,
  // which stays as it was between two frames; where the texture is shown
  // pixel for pixel, only what changed is copied again (a whole frame was
  // a clear and a copy of the whole window, ten times a second).
  bool onlyChanged = keepsPicture_ && !renderWhole_ && texture_ && r.x == 0 && r.y == 0 && r.w == FRAME_WIDTH &&
                     r.h == textureRows_;
  renderWhole_ = false;
  if (onlyChanged) {
    for (const SDL_Rect& c : changedRects_) SDL_RenderCopy(renderer_, texture_, &c, &c);
    presentRects_.swap(changedRects_);
    changedRects_.clear();
    return true;
  }
  changedRects_.clear();
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  if (!texture_) return false;
  // Whole factors keep every pixel sharp; at factor 1 the 350 lines are
  // stretched to 480 (in Upload), which smoothing spreads evenly instead of
  // doubling every third line; below it SDL shrinks the frame smoothly.
  SDL_SetTextureScaleMode(texture_, r.scale >= 2 ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  SDL_Rect dst{r.x, r.y, r.w, r.h};
  SDL_RenderCopy(renderer_, texture_, nullptr, &dst);
  return false;
}

// Shows what Render drew: only the changed rectangles where only they
// were drawn (the whole window went to the X server with every frame),
// nothing where nothing changed.
void SdlPlatform::Show(bool onlyChanged) {
  if (!onlyChanged) {
    SDL_RenderPresent(renderer_);
    return;
  }
  if (presentRects_.empty()) return;
  SDL_RenderFlush(renderer_);
  if (SDL_UpdateWindowSurfaceRects(window_, presentRects_.data(), static_cast<int>(presentRects_.size())) != 0)
    SDL_RenderPresent(renderer_);
  presentRects_.clear();
}

bool SdlPlatform::Refresh(bool force) {
  bool changed = !uploaded_ || screen.Generation() != shownGeneration_ || screen.Height() != textureHeight_;
  if (changed) {
    double now = Clock();
    if (force || !uploaded_ || now - lastUpload_ >= UploadInterval(now)) {
      Upload();
      lastUpload_ = now;
      redraw_ = true;
    }
  }
  if (!redraw_) return false;
  Show(Render());
  redraw_ = false;
  return true;
}

void SdlPlatform::Present() { Refresh(); }

double SdlPlatform::UploadInterval(double now) const {
  return now - lastKey_ < KEY_RESPONSE_TIME ? MIN_UPLOAD_INTERVAL : BUSY_UPLOAD_INTERVAL;
}

bool SdlPlatform::ReadFrame(std::vector<uint32_t>& pixels, int& width, int& height) {
  PumpEvents();
  Upload();
  Render();
  presentRects_.clear();  // the whole window is shown below
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
  bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                                 width * static_cast<int>(sizeof(uint32_t))) == 0;
  SDL_RenderPresent(renderer_);
  return ok;
}

// --- Clock and waiting.

double SdlPlatform::Clock() const {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) + ts.tv_nsec / 1e9;
}

LocalTime SdlPlatform::Now() {
  // The station asks the time several times for every line it takes and
  // counts it in ticks of 1/18.2 s: the kernel's coarse clock (a few
  // milliseconds fine) is read at a sixth of the precise one's cost.
  timespec ts{};
  clock_gettime(CLOCK_REALTIME_COARSE, &ts);
  if (ts.tv_sec != calendarOf_) {
    calendar_ = std::tm{};
    localtime_r(&ts.tv_sec, &calendar_);
    calendarOf_ = ts.tv_sec;
  }
  const std::tm& tm = calendar_;
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, std::min(tm.tm_sec, 59),
          ts.tv_nsec / 1e9};
}

void SdlPlatform::Sleep(double seconds) {
  double deadline = Clock() + std::max(0.0, seconds);
  for (;;) {
    PumpEvents();
    ThrowIfClosed();
    Refresh();
    double left = deadline - Clock();
    if (left <= 0) return;
    timespec ts{};
    double slice = std::min(left, 0.02);
    ts.tv_sec = 0;
    ts.tv_nsec = static_cast<long>(slice * 1e9);
    nanosleep(&ts, nullptr);
  }
}

void SdlPlatform::Pause(double upTo, int channel) {
  double deadline = Clock() + std::clamp(upTo, 0.0, MAX_IDLE_WAIT);
  SerialPort* port = Port(channel);
  int portFd = port ? port->WaitDescriptor() : -1;
  auto c = static_cast<std::size_t>(std::max(channel, 0));
  // A wait for a TNC's answer ends on every line a busy channel brings, and
  // the caller keeps the line and waits again. While the port floods it is
  // waited on no more often than the idle wait looks at it; ordinary
  // traffic ends the wait at once, as the answer does.
  double heldUntil = portFd >= 0 ? FloodHold(c, *port) : 0;
  // Nor does the station read its other ports meanwhile: a flooding one's
  // reader is told, so that it reads what comes in one go.
  double start = Clock();
  for (int ch = 1; ch <= LAST_PORT_CHANNEL; ++ch) {
    SerialPort* other = Port(ch);
    if (ch != channel && other && portPause_[static_cast<std::size_t>(ch)] > BUSY_PORT_PAUSE)
      other->NextLookAt(Later(std::min(deadline, start + FLOOD_PORT_PAUSE) - start));
  }
  for (;;) {
    PumpEvents();
    ThrowIfClosed();
    Refresh();
    double now = Clock();
    double left = deadline - now;
    if (left <= 0) return;
    bool held = now < heldUntil;
    if (held) left = std::min(left, heldUntil - now);
    std::array<pollfd, 2> fds{};
    nfds_t n = 0;
    if (portFd >= 0 && !held) fds[n++] = {portFd, POLLIN, 0};
    if (displayFd_ >= 0) fds[n++] = {displayFd_, POLLIN, 0};
    else left = std::min(left, 0.02);  // SDL's events without a descriptor: looked at in slices
    bool pending = screen.Generation() != shownGeneration_ || screen.Height() != textureHeight_;
    if (pending) left = std::min(left, std::max(0.001, lastUpload_ + UploadInterval(now) - now));
    int ready = poll(fds.data(), n, static_cast<int>(std::ceil(left * 1000)));
    if (ready < 0) pumpNeeded_ = true;  // a signal: SDL is to be asked for events
    if (ready <= 0 || portFd < 0 || held) continue;
    if (fds[0].revents & POLLIN) {  // bytes for the caller
      NotePortWake(c, *port, Clock());
      return;
    }
    // A hung-up line would end every wait at once: it is left out.
    if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) portFd = -1;
  }
}

void SdlPlatform::NotePortWake(std::size_t c, const SerialPort& port, double now) {
  portReceivedAtWake_[c] = port.Received();
  portQuietUntil_[c] = now + portHoldoff_[c];
  portWokeAt_[c] = now;
  portWoke_[c] = true;
}

void SdlPlatform::NotePortTaken(std::size_t c, SerialPort& port, double now) {
  portHoldoff_[c] = PORT_WAKE_HOLDOFF;
  std::uint64_t received = port.Received();
  // (A port put in place of another counts from nothing again.)
  std::uint64_t brought = received >= portReceived_[c] ? received - portReceived_[c] : received;
  // Counted from the look before, wherever that was: the bytes a wait for
  // the TNC's answer took belong to the time it waited.
  portPause_[c] = BusyPortPause(portPause_[c], brought, now - portLookedAt_[c]);
  portLookedAt_[c] = now;
  portReceived_[c] = received;
  portQuietUntil_[c] = portWokeAt_[c] + portPause_[c];
  if (portQuietUntil_[c] > now) port.NextLookAt(Later(portQuietUntil_[c] - now));
}

bool SdlPlatform::PortServiced(std::size_t c, const SerialPort& port) const {
  // A port's reader may add bytes while the loop takes them, so a port
  // readable again is served all the same if the loop took any.
  if (port.Received() != portReceivedAtWake_[c]) return true;
  pollfd check{port.WaitDescriptor(), POLLIN, 0};
  return !(poll(&check, 1, 0) > 0 && (check.revents & POLLIN));
}

double SdlPlatform::FloodHold(std::size_t c, SerialPort& port) {
  if (portWoke_[c] && PortServiced(c, port)) {
    portWoke_[c] = false;
    NotePortTaken(c, port, Clock());
  }
  return portPause_[c] > BUSY_PORT_PAUSE ? portQuietUntil_[c] : 0;
}

// Waits at most `timeout` seconds for the X server or a serial port to
// have something. True when a serial port woke it.
bool SdlPlatform::WaitForWork(double timeout) {
  double now = Clock();
  std::array<pollfd, LAST_PORT_CHANNEL + 1> fds{};
  std::array<int, LAST_PORT_CHANNEL + 1> channelOf{};
  nfds_t n = 0;
  for (int ch = 1; ch <= LAST_PORT_CHANNEL; ++ch) {
    SerialPort* p = Port(ch);
    int fd = p ? p->WaitDescriptor() : -1;
    auto c = static_cast<std::size_t>(ch);
    if (fd < 0) continue;
    if (portWoke_[c]) {
      // Did the loop take what woke it?
      portWoke_[c] = false;
      if (PortServiced(c, *p)) {
        NotePortTaken(c, *p, now);  // it did: wait on it again shortly, the later the more it brings
      } else {
        portHoldoff_[c] = std::min(portHoldoff_[c] * 2, PORT_MAX_HOLDOFF);
        portQuietUntil_[c] = now + portHoldoff_[c];
      }
    }
    double quiet = portQuietUntil_[c];
    if (quiet > now) {
      timeout = std::min(timeout, quiet - now);
      continue;
    }
    fds[n] = {fd, POLLIN, 0};
    channelOf[n++] = ch;
  }
  nfds_t serial = n;
  if (displayFd_ >= 0) fds[n++] = {displayFd_, POLLIN, 0};
  int ms = static_cast<int>(std::ceil(std::max(0.0, timeout) * 1000));
  if (displayFd_ < 0) {
    // No descriptor for the display (not X11): let SDL wait for events, in
    // short slices while serial ports need watching too.
    SDL_WaitEventTimeout(nullptr, serial > 0 ? std::min(ms, 20) : ms);
    ms = 0;
    if (serial == 0) return false;
  }
  int ready = poll(fds.data(), n, ms);
  // A signal (the desktop asking the program to end) reaches SDL's queue
  // only when SDL is asked for events.
  if (ready < 0) pumpNeeded_ = true;
  if (ready <= 0) return false;
  bool woken = false;
  now = Clock();
  for (nfds_t i = 0; i < serial; ++i) {
    auto ch = static_cast<std::size_t>(channelOf[i]);
    if (fds[i].revents & POLLIN) {
      NotePortWake(ch, *Port(channelOf[i]), now);
      woken = true;
    } else if (fds[i].revents & (POLLHUP | POLLERR | POLLNVAL)) {
      portQuietUntil_[ch] = now + PORT_HANGUP_HOLDOFF;
    }
  }
  return woken;
}

double SdlPlatform::DevicesDueIn() const {
  double due = tones_.SecondsUntilDue();
  for (int ch = 1; ch <= LAST_PORT_CHANNEL; ++ch)
    if (const SerialPort* p = ports_[static_cast<std::size_t>(ch)].get()) due = std::min(due, p->SecondsUntilDue());
  return due;
}

void SdlPlatform::IdleWait(double seconds) {
  tones_.Idle();
  // The station says when its own timers are due; the devices have theirs.
  double deadline = Clock() + std::clamp(std::min(seconds, DevicesDueIn()), 0.0, MAX_IDLE_WAIT);
  for (;;) {
    PumpEvents();
    ThrowIfClosed();
    if (!keys_.empty()) return;
    // Drawing may read events from the X server into the queue; look again
    // before waiting on its descriptor.
    if (Refresh()) continue;
    double now = Clock();
    if (now >= deadline) return;
    double timeout = deadline - now;
    bool pending = screen.Generation() != shownGeneration_ || screen.Height() != textureHeight_;
    if (pending) timeout = std::min(timeout, std::max(0.001, lastUpload_ + UploadInterval(now) - now));
    if (WaitForWork(timeout)) return;
  }
}

// A key ends the wait at once; the second is the longest a prompt's own
// time-out (such as a 15-second question) runs over.
void SdlPlatform::PromptWait() { IdleWait(1.0); }

// --- Tones and serial ports.

void SdlPlatform::Tone(double frequency, double ticks) { tones_.Tone(frequency, ticks); }

void SdlPlatform::Beep() { tones_.Tone(800, 4); }

int SdlPlatform::OpenPort(int channel, const PortSettings& settings) {
  if (channel < 1 || channel > 2) return err::BAD_FILE_NUMBER;
  auto ch = static_cast<std::size_t>(channel);
  ports_[ch].reset();  // a port opened again starts afresh
  int error = 0;
  // Simulated devices keep real time here.
  auto port = openers.Open(settings.com == 2 ? devices.com2 : devices.com1, settings, {}, &files, error);
  if (!port) return error;
  std::string about = port->Description();
  if (!about.empty()) std::cerr << "zolt: COM" << settings.com << ": " << about << "\n";
  ports_[ch] = std::move(port);
  ResetPortWait(ch);
  return 0;
}

void SdlPlatform::AttachPort(int channel, std::unique_ptr<SerialPort> port) {
  if (channel < 1 || channel > 2) return;
  ports_[static_cast<std::size_t>(channel)] = std::move(port);
  ResetPortWait(static_cast<std::size_t>(channel));
}

void SdlPlatform::ResetPortWait(std::size_t channel) {
  portQuietUntil_[channel] = 0;
  portHoldoff_[channel] = PORT_WAKE_HOLDOFF;
  portWoke_[channel] = false;
  portLookedAt_[channel] = -1e9;
  portPause_[channel] = BUSY_PORT_PAUSE;
  const SerialPort* port = ports_[channel].get();
  portReceived_[channel] = port ? port->Received() : 0;
}

// --- Shell.

void SdlPlatform::WaitAnyKey() {
  keys_.clear();  // what was typed while the command ran is not the answer
  for (;;) {
    PromptWait();
    if (!PollKey().empty()) return;
  }
}

namespace {

// One line of output as the text screen can show it: tabs expanded, other
// control characters shown as blanks.
std::string ScreenLine(std::string_view raw) {
  std::string line;
  for (char c : raw) {
    if (c == '\t') line.append(8 - line.size() % 8, ' ');
    else if (static_cast<unsigned char>(c) < 32 || c == 127) line += ' ';
    else line += c;
  }
  return line;
}

}  // namespace

void SdlPlatform::ShowShellOutput(const std::string& command, const std::string& output, int status) {
  constexpr int PAGE_ROWS = 23;  // rows 1-23, row 25 for the prompt
  std::vector<std::string> rows;
  rows.push_back(ScreenLine("> " + command));
  std::size_t start = 0;
  while (start < output.size()) {
    std::size_t end = output.find('\n', start);
    if (end == std::string::npos) end = output.size();
    std::string line = ScreenLine(std::string_view(output).substr(start, end - start));
    // Long lines wrap at the screen's edge.
    do {
      rows.push_back(line.substr(0, TEXT_COLS));
      line.erase(0, std::min<std::size_t>(line.size(), TEXT_COLS));
    } while (!line.empty());
    start = end + 1;
  }
  if (output.size() >= SHELL_OUTPUT_LIMIT) rows.push_back("(output cut short)");
  std::size_t shown = 0;
  do {
    screen.ClearScreen();
    for (int r = 1; r <= PAGE_ROWS && shown < rows.size(); ++r, ++shown) {
      screen.Locate(r, 1);
      screen.Print(rows[shown], PrintEnd::Semicolon);
    }
    screen.Locate(TEXT_ROWS, 1);
    if (shown < rows.size()) screen.Print("More... press any key", PrintEnd::Semicolon);
    else if (status != 0) screen.Print("Exit status " + std::to_string(status) + ".  Press any key...", PrintEnd::Semicolon);
    else screen.Print("Press any key...", PrintEnd::Semicolon);
    WaitAnyKey();
  } while (shown < rows.size());
}

int SdlPlatform::RunShell(const std::string& command) {
  if (command.find_first_not_of(" \t") == std::string::npos) {
    screen.ClearScreen();
    screen.Locate(1, 1);
    if (isatty(STDIN_FILENO)) {
      screen.Print("Shell running in the terminal ZOLT was started from; EXIT there returns.", PrintEnd::Semicolon);
      Refresh(true);
      int status = RunShellCommand(command, nullptr);
      PumpEvents();
      ThrowIfClosed();
      return status;
    }
    screen.Print("No interactive shell is available: ZOLT was not started from a terminal.", PrintEnd::Semicolon);
    screen.Locate(TEXT_ROWS, 1);
    screen.Print("Press any key...", PrintEnd::Semicolon);
    WaitAnyKey();
    return -1;
  }
  screen.ClearScreen();
  screen.Locate(1, 1);
  screen.Print(ScreenLine("> " + command).substr(0, TEXT_COLS), PrintEnd::Semicolon);
  Refresh(true);
  std::string output;
  int status = RunShellCommand(command, &output);
  PumpEvents();
  ThrowIfClosed();
  ShowShellOutput(command, output, status);
  return status;
}

}  // namespace zolt
