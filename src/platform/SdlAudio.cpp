#include "platform/SdlAudio.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>

namespace zolt {

namespace {

constexpr int16_t AMPLITUDE = 4000;      // a clear tone, not a loud one
constexpr double MAX_QUEUED_SECONDS = 30; // tones beyond this are dropped
constexpr uint64_t PAUSE_AFTER_MS = 250;  // let the device's own buffer play out
// After this long without a tone the device is closed; the next tone opens
// it again (a fraction of a second late, which the ear forgives).
constexpr uint64_t CLOSE_AFTER_MS = 20000;
// A missing sound device is looked for again no sooner than this.
constexpr uint64_t RETRY_AFTER_MS = 60000;

}  // namespace

SdlTones::~SdlTones() { Close(); }

void SdlTones::Close() {
  if (device_) SDL_CloseAudioDevice(device_);
  device_ = 0;
  paused_ = true;
  drainedAt_ = 0;
  // Without the audio subsystem no thread of SDL's watches for sound cards:
  // a quiet station wakes for nothing.
  if (SDL_WasInit(SDL_INIT_AUDIO)) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

namespace {

// The sound libraries tried in turn report every missing card on standard
// error; one line from the station says it better.
class QuietStderr {
 public:
  QuietStderr() : saved_(dup(STDERR_FILENO)) {
    int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) close(null);
  }
  ~QuietStderr() {
    if (saved_ < 0) return;
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_;
};

}  // namespace

bool SdlTones::Open() {
  if (device_) return true;
  QuietStderr quiet;
  if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  SDL_AudioSpec want{};
  want.freq = 44100;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 1024;
  SDL_AudioSpec have{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (!device_) return false;
  rate_ = have.freq;
  paused_ = true;
  return true;
}

void SdlTones::Square(double frequency, std::size_t samples, int rate, double& phase, std::vector<int16_t>& out) {
  out.resize(samples);
  bool silent = frequency < 20 || frequency >= 20000 || rate <= 0;
  double step = silent ? 0 : frequency / rate;
  for (std::size_t i = 0; i < samples; ++i) {
    if (silent) {
      out[i] = 0;
      continue;
    }
    out[i] = phase < 0.5 ? AMPLITUDE : static_cast<int16_t>(-AMPLITUDE);
    phase += step;
    if (phase >= 1) phase -= std::floor(phase);
  }
  if (silent) phase = 0;
}

double SdlTones::Queued() const {
  if (!device_) return 0;
  return static_cast<double>(SDL_GetQueuedAudioSize(device_)) / sizeof(int16_t) / rate_;
}

bool SdlTones::Probe() {
  if (Open()) return true;
  Close();
  return false;
}

void SdlTones::Tone(double frequency, double ticks) {
  if (!(ticks > 0) || !std::isfinite(frequency)) return;
  if (!device_) {
    uint64_t now = SDL_GetTicks64();
    if (failedAt_ != 0 && now - failedAt_ < RETRY_AFTER_MS) return;
    if (!Probe()) {
      failedAt_ = now;
      return;
    }
    failedAt_ = 0;
  }
  double seconds = ticks / TICKS_PER_SECOND;
  if (Queued() + seconds > MAX_QUEUED_SECONDS) return;
  auto samples = static_cast<std::size_t>(std::lround(seconds * rate_));
  if (samples == 0) return;
  Square(frequency, samples, rate_, phase_, scratch_);
  if (SDL_QueueAudio(device_, scratch_.data(), static_cast<Uint32>(samples * sizeof(int16_t))) != 0) return;
  drainedAt_ = 0;
  if (paused_) {
    SDL_PauseAudioDevice(device_, 0);
    paused_ = false;
  }
}

double SdlTones::SecondsUntilDue() const {
  constexpr double NEVER = 1e9;
  if (!device_) return NEVER;
  double now = static_cast<double>(SDL_GetTicks64());
  auto left = [&](uint64_t after) { return std::max(0.0, (static_cast<double>(drainedAt_ + after) - now) / 1000); };
  if (paused_) return drainedAt_ != 0 ? left(CLOSE_AFTER_MS) : NEVER;
  if (drainedAt_ == 0) return std::max(0.001, Queued());  // playing: look again when the queue has run out
  return left(PAUSE_AFTER_MS);
}

void SdlTones::Idle() {
  if (!device_) return;
  if (paused_) {
    if (drainedAt_ != 0 && SDL_GetTicks64() - drainedAt_ >= CLOSE_AFTER_MS) Close();
    return;
  }
  if (SDL_GetQueuedAudioSize(device_) > 0) {
    drainedAt_ = 0;
    return;
  }
  uint64_t now = SDL_GetTicks64();
  if (drainedAt_ == 0) drainedAt_ = now;
  else if (now - drainedAt_ >= PAUSE_AFTER_MS) {
    SDL_PauseAudioDevice(device_, 1);
    paused_ = true;
    phase_ = 0;
  }
}

}  // namespace zolt
