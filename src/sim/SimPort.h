#pragma once
// The serial device "sim" / "sim:FILE": COM1 with a simulated TNC at its far
// end, on a simulated channel that plays the traffic file FILE. Everything
// runs in-process. The channel keeps the station's clock: the virtual clock
// headless, real time in the window, where the port offers a timer
// descriptor that wakes the idle wait when the next frame is due.
#include <functional>
#include <memory>
#include <string>

#include "platform/Files.h"
#include "platform/Serial.h"
#include "sim/SimChannel.h"
#include "links/LinkControl.h"
#include "links/TncEmulator.h"

namespace zolt {

class SimPort : public SerialPort, public LinkControl {
 public:
  // `clock` gives seconds on the station's clock; empty for real time.
  SimPort(std::shared_ptr<SimChannel> channel, std::function<double()> clock, TncSettings settings = {},
          std::string about = "simulated TNC");
  ~SimPort() override;

  int Write(std::string_view bytes) override;
  int WaitDescriptor() const override { return timer_; }
  // The TNC's answers wait for the next poll; the traffic's own times arm the timer.
  double SecondsUntilDue() const override { return incoming_.empty() ? NO_DUE : 0; }
  std::string Description() const override { return about_; }
  std::string Kind() const override { return "sim"; }
  std::string LinkStatus() const override { return tnc_.linkUp ? "ok" : "down"; }
  LinkControl* Control() override { return this; }
  // The simulated TNC lives in the station and stops with it.
  bool KeepsOwnBeacon() const override { return false; }

  TncEmulator& Tnc() { return tnc_; }
  SimChannel& Channel() { return *channel_; }

 protected:
  int ReadAvailable(std::string& out) override;

 private:
  double Now() const;
  void Catch(const std::string& text);
  void ArmTimer();

  std::shared_ptr<SimChannel> channel_;
  std::function<double()> clock_;
  TncEmulator tnc_;
  int member_ = -1;
  std::string incoming_;  // printed by the TNC, not yet read by the station
  int timer_ = -1;
  std::string about_;
};

// True for "sim" and "sim:FILE".
bool IsSimDevice(const std::string& device);
// "sim:FILE" with FILE found as given, else in the station directory (or the
// bundled data) of `files`; any other device unchanged.
std::string FindSimTraffic(const std::string& device, Files& files);
// The channel of "sim" or "sim:FILE": `channel` (a new one when null) with
// FILE's traffic loaded onto it; bad traffic lines are reported on stderr.
// Null with `error` 68 when FILE cannot be read. `about` names the device.
std::shared_ptr<SimChannel> SimDeviceChannel(const std::string& device, std::shared_ptr<SimChannel> channel,
                                             std::string& about, int& error);
// Opens "sim" or "sim:FILE" on `channel` (a new one when null), loading FILE
// onto it; bad traffic lines are reported on stderr. Null with `error` 68
// when FILE cannot be read.
std::unique_ptr<SimPort> OpenSimDevice(const std::string& device, std::function<double()> clock,
                                       std::shared_ptr<SimChannel> channel, int& error);

}  // namespace zolt
