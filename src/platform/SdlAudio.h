#pragma once
// The tone generator: tones are queued on an SDL audio device as a square
// wave and play while the program goes on. Without an audio device the
// tones are dropped.
#include <SDL.h>

#include <cstdint>
#include <vector>

namespace zolt {

constexpr double TICKS_PER_SECOND = 18.2065;

class SdlTones {
 public:
  SdlTones() = default;
  ~SdlTones();
  SdlTones(const SdlTones&) = delete;
  SdlTones& operator=(const SdlTones&) = delete;

  // Opens the default output; false (and tones dropped) when there is none.
  // Tone opens it by itself when needed, and Idle closes it again after a
  // quiet spell, so a station whose tones are off runs no audio at all.
  bool Open();
  // Opens and closes again at once: whether a sound device is there.
  bool Probe();
  void Close();
  bool IsOpen() const { return device_ != 0; }
  // Queues frequency (Hz) for ticks (1/18.2 s); 20000 Hz and above, or
  // below 20 Hz, is a pause of that length.
  void Tone(double frequency, double ticks);
  // Seconds of sound still queued.
  double Queued() const;
  // Called when the program is idle: stops the device once the queue has
  // played out, so that a quiet station costs no audio processing.
  void Idle();
  // Seconds until Idle has something to do (pause or close the device);
  // a very long time while no device is open.
  double SecondsUntilDue() const;

  // Fills `out` with the square wave for one tone, continuing the phase.
  // Exposed for tests.
  static void Square(double frequency, std::size_t samples, int rate, double& phase, std::vector<int16_t>& out);

 private:
  SDL_AudioDeviceID device_ = 0;
  int rate_ = 0;
  double phase_ = 0;
  bool paused_ = true;
  uint64_t drainedAt_ = 0;  // SDL ticks when the queue was first seen empty
  uint64_t failedAt_ = 0;   // SDL ticks of the last failed open
  std::vector<int16_t> scratch_;
};

}  // namespace zolt
