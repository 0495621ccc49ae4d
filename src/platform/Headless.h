#pragma once
// The headless backend: an in-memory screen, a scripted keyboard, a virtual
// clock that moves only when told to, in-memory serial lines and a log of
// every tone. Tests and the headless script drive the station through it.
#include <ctime>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Platform.h"

namespace zolt {

// The tone log keeps this many of the latest tones: enough for any test or
// script, and a station left running for days stays the same size.
constexpr std::size_t TONE_LOG_SIZE = 10000;

struct ToneRecord {
  double start;  // seconds since midnight on the virtual clock
  double frequency;
  double ticks;
};

// One serial line as seen from the far end.
struct HeadlessLine {
  std::string pending;      // delivered, not yet taken into the port's buffer
  std::string sent;         // everything the station wrote
  int modem = MODEM_DTR | MODEM_RTS;  // what the modem-control register reads
  std::vector<int> modemWrites;       // every value the station wrote to it
  int failReads = 0;        // raise error 57 on this many next reads
  bool missing = false;     // opening the port fails with error 68
  std::size_t capacity = 8192;
};

class HeadlessPlatform : public Platform {
 public:
  HeadlessPlatform();

  // Test side.
  void SetClock(int month, int day, int year, int hour, int minute, double second);
  void Advance(double seconds);
  double Epoch() const { return *epoch_; }
  // From now on this platform's clock is `lead`'s: stations run side by side
  // on one virtual clock. `lead` must outlive this platform.
  void ShareClock(HeadlessPlatform& lead) { epoch_ = lead.epoch_; }
  void PressKey(const std::string& key) { keys_.push_back(key); }
  // The operator closes the window: the next key poll or wait ends the
  // program as closing the real window does.
  void CloseWindow() { closed_ = true; }
  bool KeysPending() const { return !keys_.empty(); }
  HeadlessLine& Line(int channel) { return lines_[channel == 2 ? 2 : 1]; }
  void Deliver(int channel, const std::string& bytes) { Line(channel).pending += bytes; }
  const std::deque<ToneRecord>& Tones() const { return tones_; }
  std::vector<std::string>& ShellCommands() { return shellCommands_; }
  // Called whenever the station has nothing to do; it may press keys,
  // deliver bytes or move the clock. Without it, idle time just passes.
  std::function<void(double)> onIdle;
  // The most one idle turn moves the virtual clock. Every moment at which
  // scripted keys, delivered bytes and simulated traffic are seen follows
  // from it, so scenario results depend on it; it costs no real wake-ups.
  static constexpr double IDLE_STEP = 0.25;
  // Called when the main loop has not idled for too long; without it the
  // report goes to standard error like the window's.
  std::function<void(const std::string&)> onBusyLoop;

  // Put between the station and the link control of a device named for a
  // line (what the device takes beyond its bytes), for a harness that
  // records what passes through; unset, the station reaches the device's own.
  using ControlOnLine = std::function<std::shared_ptr<LinkControl>(LinkControl& device, HeadlessLine& line)>;
  ControlOnLine controlOnLine;

  // Devices named on the command line for COM1 and COM2, opened through
  // `openers`: a real device (path, "tcp:HOST:PORT", "pty") or a simulated
  // one ("sim", "sim:FILE", "wxsim:"). Empty: the in-memory line.
  std::string namedDevice[3];
  // The virtual clock's zone: hours ahead of UTC, what a new station's
  // set-up proposes (the "zone" script command).
  double zoneHours = -5;

  // Platform.
  std::string PollKey() override;
  LocalTime Now() override;
  double ZoneOffsetHours() const override { return zoneHours; }
  std::string DeviceName(int com) const override { return namedDevice[com == 2 ? 2 : 1]; }
  void SetDeviceName(int com, const std::string& name) override { namedDevice[com == 2 ? 2 : 1] = name; }
  void Sleep(double seconds) override {
    ThrowIfClosed();
    Advance(seconds);
  }
  void IdleWait(double seconds) override;
  void Tone(double frequency, double ticks) override;
  void Beep() override;
  int OpenPort(int channel, const PortSettings& settings) override;
  // Puts a port of the caller's own making (a real network device) on a
  // channel in place of the in-memory line. For tests.
  void AttachPort(int channel, std::unique_ptr<SerialPort> port) {
    if (channel >= 1 && channel <= 2) ports_[static_cast<std::size_t>(channel)] = std::move(port);
  }
  // The device a named COM port stands for on `channel` (the line's port
  // wraps it); null for the in-memory line. For tests.
  SerialPort* DeviceOn(int channel);
  // Waits on the real devices' descriptors for at most `seconds` of wall
  // time; returns the time that passed. The virtual clock is not moved.
  double WaitForDevices(double seconds);
  int RunShell(const std::string& command) override;
  void ReportBusyLoop(const std::string& text) override;
  // Jobs are recorded, not run; each ends with jobStatus at the next look.
  bool StartJob(const std::vector<std::string>& args, const std::string& logPath) override;
  bool JobRunning() const override { return jobRunning_; }
  std::optional<int> JobEnded() override;
  std::string MapMaker() const override { return mapMaker; }
  // Test side: the map maker the station is told of (none by default), the
  // jobs it started, and how the next one ends.
  std::string mapMaker;
  std::vector<std::vector<std::string>> jobs;
  int jobStatus = 0;

 private:
  double SecondsOfDay() const;
  // The calendar of a whole second, worked out once for each second: the
  // station asks the time several times for every line it takes.
  const std::tm& Calendar(std::time_t t) const;
  void ThrowIfClosed() const {
    if (closed_) throw ProgramEnd{0, true};
  }
  bool closed_ = false;
  double ownEpoch_ = 0;            // virtual local time, seconds since 1970-01-01 00:00
  double* epoch_ = &ownEpoch_;     // the clock in use: this one's or a shared one
  mutable std::time_t calendarOf_ = -1;
  mutable std::tm calendar_{};
  std::deque<std::string> keys_;
  std::deque<ToneRecord> tones_;
  double toneEnd_ = 0;
  HeadlessLine lines_[3];
  std::vector<std::string> shellCommands_;
  bool jobRunning_ = false;
};

}  // namespace zolt
