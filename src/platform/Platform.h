#pragma once
// The machine as the station sees it. Screen and files are the same for
// every backend; keyboard, clock, tone, serial devices, shell and the wait
// for work differ between the headless backend (tests, scripts) and the
// window backend (operators).
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/BackgroundJob.h"
#include "platform/DeviceOpeners.h"
#include "platform/Files.h"
#include "platform/Screen.h"
#include "platform/Serial.h"

namespace zolt {

struct LocalTime {
  int year = 2000, month = 1, day = 1, hour = 0, minute = 0, second = 0;
  double fraction = 0;  // of the second
};

// Which devices "COM1:" and "COM2:" stand for.
struct DeviceMap {
  std::string com1 = "/dev/ttyS0";
  std::string com2 = "/dev/ttyS1";
};

// The serial channels: 1 the TNC, 2 the second port, 3 the internet feed
// when it runs beside the TNC.
constexpr int FEED_CHANNEL = 3;
constexpr int LAST_PORT_CHANNEL = FEED_CHANNEL;

class Platform {
 public:
  virtual ~Platform() = default;

  Screen screen;
  Files files;
  DeviceMap devices;
  // The kinds of device a named COM port can be; the program fills it.
  DeviceOpeners openers;

  // Keyboard: empty, one character, or character 0 and a scan code.
  virtual std::string PollKey() = 0;

  // Clock: the local time of day and date.
  virtual LocalTime Now() = 0;
  // Hours the local clock is ahead of UTC (west negative), from the
  // machine's time zone (TZ, else /etc/localtime); what a new station's
  // set-up proposes.
  virtual double ZoneOffsetHours() const;
  // The device "COM1:" (1) or "COM2:" (2) stands for; a set-up answer may
  // name another (a serial device that turns out to be a KISS TNC).
  virtual std::string DeviceName(int com) const { return com == 2 ? devices.com2 : devices.com1; }
  virtual void SetDeviceName(int com, const std::string& name) { (com == 2 ? devices.com2 : devices.com1) = name; }
  // Gives the machine back for a moment inside a busy wait.
  virtual void Sleep(double seconds) = 0;
  // The wait inside a busy wait for bytes or for the clock: at most
  // `upTo` seconds, less when a byte arrives on `channel` (0: none). The
  // headless clock moves by its fixed step of 0.01 s each time, so the
  // waits built on it come out the same whatever `upTo` is; the window
  // sleeps until then, waking only for its events and the bytes.
  virtual void Pause(double upTo, int channel) {
    (void)upTo;
    (void)channel;
    Sleep(0.01);
  }
  // Nothing to do this turn: wait for a key, serial bytes or at most `seconds`.
  virtual void IdleWait(double seconds) = 0;
  // At a prompt, between two looks at the keys; nothing else runs there.
  // The headless clock moves by the 0.05 s step its scripts are timed by;
  // the window sleeps until a key instead of waking twenty times a second.
  virtual void PromptWait() { IdleWait(0.05); }

  // Tone generator in background mode: queued, played while the program goes on.
  virtual void Tone(double frequency, double ticks) = 0;
  virtual void Beep() = 0;

  // Serial channels 1 and 2. Returns 0 or an error number (68: no such device).
  virtual int OpenPort(int channel, const PortSettings& settings) = 0;
  SerialPort* Port(int channel) {
    return channel >= 1 && channel <= LAST_PORT_CHANNEL ? ports_[static_cast<std::size_t>(channel)].get() : nullptr;
  }
  void ClosePort(int channel) {
    if (channel >= 1 && channel <= LAST_PORT_CHANNEL) ports_[static_cast<std::size_t>(channel)].reset();
  }
  // The internet feed beside the TNC: a port of the program's own making on
  // its own channel, waited on like the serial ports.
  void AttachFeed(std::unique_ptr<SerialPort> port) { ports_[FEED_CHANNEL] = std::move(port); }

  // Runs the operator's command with /bin/sh, or an interactive shell for an
  // empty command. Returns the exit status.
  virtual int RunShell(const std::string& command) = 0;

  // A program run beside the station (the map maker), with exactly these
  // arguments and no shell; what it prints goes to the log file. False when
  // one is running already or none could be started.
  virtual bool StartJob(const std::vector<std::string>& args, const std::string& logPath) {
    return job_.Start(args, logPath);
  }
  virtual bool JobRunning() const { return job_.Running(); }
  // The job's exit status once it has ended, reported once.
  virtual std::optional<int> JobEnded() { return job_.Ended(); }
  // The map maker installed beside the program, when GMT is installed too;
  // empty otherwise.
  virtual std::string MapMaker() const;

  // The window's title, shown only when it changes; headless it is only
  // remembered.
  void SetTitle(const std::string& title) {
    if (title == title_) return;
    title_ = title;
    ShowTitle(title_);
  }
  const std::string& Title() const { return title_; }

  // Brings the window up to date with the framebuffer (no-op headless).
  virtual void Present() {}
  // Switches between the graphics screen and a text console for the shell.
  virtual void SuspendDisplay() {}
  virtual void ResumeDisplay() {}

  // The main loop found a step that keeps it from ever idling. Logged once
  // on standard error; the headless backend lets its script fail instead.
  virtual void ReportBusyLoop(const std::string& text);

 protected:
  virtual void ShowTitle(const std::string&) {}
  std::array<std::unique_ptr<SerialPort>, LAST_PORT_CHANNEL + 1> ports_;

 private:
  BackgroundJob job_;
  std::string title_ = "ZOLT";
  bool busyLoopReported_ = false;
};

// Thrown by a backend when the program must end: the window was closed or
// the headless script ran out.
struct ProgramEnd {
  int exitCode = 0;
  bool windowClosed = false;  // the operator closed the window: save as a quit does
};

}  // namespace zolt
