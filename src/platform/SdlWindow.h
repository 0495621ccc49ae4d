#pragma once
// The window backend's platform: the framebuffer shown in an SDL window,
// the host keyboard, the real clock, tones through SDL audio, the real
// serial devices and the operator's shell.
#include <SDL.h>

#include <array>
#include <cstdint>
#include <ctime>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "platform/SdlAudio.h"

struct _XDisplay;  // Xlib's connection to the X server

namespace zolt {

// Where the frame goes in an output of w by h pixels: the 4:3 shape of the
// station's screen, as large a whole multiple of 640 by 480 as fits,
// centred; smaller outputs get the frame shrunk to fit.
struct FrameRect {
  int x = 0, y = 0, w = 0, h = 0;
  int scale = 0;  // the whole factor, 0 when the frame is shrunk
};
FrameRect FitFrame(int outputWidth, int outputHeight);
// The window's first size, as a whole factor of 640 by 480: the largest that
// fits a desktop area of that many pixels with room left for the window's
// own title bar; 1 where not even twice fits.
int InitialScale(int usableWidth, int usableHeight);
// How long after it woke the station a busy port is left out of the wait,
// while the station takes its lines: `previous` is the pause after the wake
// before, `bytes` what the port brought since the station last took its
// bytes, `interval` the seconds since then. Ordinary traffic gets a short pause; a flood
// (far more bytes a second than any radio channel brings) a pause doubled
// look by look up to a quarter of a second.
double BusyPortPause(double previous, std::uint64_t bytes, double interval);

class SdlPlatform : public Platform {
 public:
  static std::unique_ptr<SdlPlatform> Create(std::string& error);
  ~SdlPlatform() override;

  std::string PollKey() override;
  LocalTime Now() override;
  void Sleep(double seconds) override;
  void IdleWait(double seconds) override;
  void PromptWait() override;
  void Pause(double upTo, int channel) override;
  void Tone(double frequency, double ticks) override;
  void Beep() override;
  int OpenPort(int channel, const PortSettings& settings) override;
  int RunShell(const std::string& command) override;
  void Present() override;

 protected:
  void ShowTitle(const std::string& title) override;
 public:

  // Renders the current screen and reads back what the window shows
  // (ARGB pixels, row by row). For tests of the window.
  bool ReadFrame(std::vector<uint32_t>& pixels, int& width, int& height);
  // The window has been given the screen as it is now (nothing drawn since
  // the last upload waits to be shown). For tests of the window.
  bool ShowsCurrentFrame() const {
    return uploaded_ && screen.Generation() == shownGeneration_ && screen.Height() == textureHeight_ && !redraw_;
  }
  // Puts a port of the caller's own making on a channel. For tests.
  void AttachPort(int channel, std::unique_ptr<SerialPort> port);
  bool HasAudio() const { return tones_.IsOpen(); }
  double QueuedSound() const { return tones_.Queued(); }
  SDL_Window* Window() const { return window_; }
  // Shows the screen as it is now, at once. For benchmarks of the window.
  void ShowNow() { Refresh(true); }

 private:
  SdlPlatform() = default;
  bool Open(std::string& error);
  // The local calendar of the second, worked out once for each second: the
  // station asks the time several times for every line it takes.
  std::time_t calendarOf_ = -1;
  std::tm calendar_{};
  void PumpEvents();
  bool DisplayReadable() const;
  void HandleEvent(const SDL_Event& e);
  void HandleKeyDown(const SDL_KeyboardEvent& key);
  void PushKey(std::string key);
  void ThrowIfClosed();
  // Uploads a changed framebuffer (at most ~60 times a second) and draws
  // the window again when needed; true when it did something.
  bool Refresh(bool force = false);
  bool StretchHere() const;
  void Upload();
  // The frame is compared and uploaded in tiles: a tile is TILE_WIDTH
  // pixels of one line (four text cells: a count changed in the status
  // rows converts a few cells, not a tenth of the line), a line's changed
  // tiles one bit each.
  static constexpr int TILE_WIDTH = 32;
  static constexpr int TILES = 640 / TILE_WIDTH;
  using TileMask = uint32_t;
  static constexpr TileMask ALL_TILES = (TileMask{1} << TILES) - 1;
  void MarkChangedTiles(const std::vector<uint8_t>& pixels, const std::vector<uint64_t>& bands, int height);
  void ConvertChangedTiles(const std::vector<uint8_t>& pixels, int rows, int height);
  void UploadChangedTiles(int rows);
  void PrepareMixes(int rows, int height);
  // Draws the frame in the window's picture; true when it drew only the
  // changed rectangles (presentRects_).
  bool Render();
  void Show(bool onlyChanged);
  bool WaitForWork(double timeout);
  double DevicesDueIn() const;  // seconds until a device needs a poll of its own
  double Clock() const;  // seconds, monotonic
  void ShowShellOutput(const std::string& command, const std::string& output, int status);
  void WaitAnyKey();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int textureHeight_ = 0;  // the frame's lines the texture holds
  int textureRows_ = 0;    // its own rows: 480 when stretched in Upload
  uint64_t shownGeneration_ = 0;
  // The frame as the texture holds it, and the screen's pixels it was made
  // from: a frame converts only the lines that changed.
  std::vector<uint32_t> frame_;
  std::vector<uint8_t> shownPixels_;
  std::vector<TileMask> lineTiles_;  // by screen line: its tiles changed since the last frame
  std::vector<TileMask> rowTiles_;   // by texture row
  std::array<uint32_t, 16> framePalette_{};
  std::array<int16_t, 257> mixOfWeight_{};  // by weight: its table in mixes_, -1 none
  std::vector<std::array<uint32_t, 256>> mixes_;
  bool uploaded_ = false;
  double lastUpload_ = -1;
  double lastKey_ = -1e9;  // when the last key was queued
  double UploadInterval(double now) const;
  bool redraw_ = true;
  bool keepsPicture_ = false;  // the renderer draws into a picture kept between frames
  bool renderWhole_ = true;    // the window is to be drawn whole, not only what changed
  std::vector<SDL_Rect> changedRects_;  // of the texture, since it was last drawn
  std::vector<SDL_Rect> presentRects_;  // of the window, drawn and not yet shown
  int displayFd_ = -1;  // the X server connection, to wait on; -1 elsewhere
  _XDisplay* xDisplay_ = nullptr;  // the same connection, for the events it has read
  double lastPump_ = -1e9;   // when SDL last asked the X server for events
  bool pumpNeeded_ = true;   // SDL talked to the X server since

  std::deque<std::string> keys_;
  bool dropText_ = false;  // the key press before this text was taken already
  bool closed_ = false;

  void ResetPortWait(std::size_t channel);
  // A port's bytes woke a wait; the loop took them (the next look is due
  // after BusyPortPause); while it floods, when a wait for its TNC's answer
  // looks at it again (0: at once).
  void NotePortWake(std::size_t channel, const SerialPort& port, double now);
  bool PortServiced(std::size_t channel, const SerialPort& port) const;
  void NotePortTaken(std::size_t channel, SerialPort& port, double now);
  double FloodHold(std::size_t channel, SerialPort& port);
  std::array<double, LAST_PORT_CHANNEL + 1> portQuietUntil_{};  // descriptors left out of the wait until then
  std::array<double, LAST_PORT_CHANNEL + 1> portHoldoff_{};     // how long after a wake
  std::array<bool, LAST_PORT_CHANNEL + 1> portWoke_{};          // the last wake came from this port
  std::array<double, LAST_PORT_CHANNEL + 1> portWokeAt_{};      // when it last woke the station
  std::array<double, LAST_PORT_CHANNEL + 1> portLookedAt_{};    // when the loop last took its bytes
  std::array<double, LAST_PORT_CHANNEL + 1> portPause_{};       // after its last wake (BusyPortPause)
  std::array<std::uint64_t, LAST_PORT_CHANNEL + 1> portReceived_{};  // its Received() when last looked at
  std::array<std::uint64_t, LAST_PORT_CHANNEL + 1> portReceivedAtWake_{};  // and when it last woke the station
  SdlTones tones_;
};

}  // namespace zolt
