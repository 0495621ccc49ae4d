/*
 * Presents a simulated TNC on a SimChannel as a serial port. Bytes written by the station go to
 * the TNC, whose frames pass through its sink to the channel; its replies and the monitor lines of
 * what it hears collect in incoming_ until the next read. Reads and writes both advance the
 * channel first and re-arm the timer afterwards. OpenSimDevice builds the port after
 * SimDeviceChannel has loaded the traffic.
 */
#include "sim/SimPort.h"

#include <sys/timerfd.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <iostream>

#include "platform/Errors.h"

namespace zolt {

namespace {

// What the TNC holds for a station that does not read; a real serial line
// loses the overflow the same way.
constexpr std::size_t MAX_INCOMING = 64 * 1024;

double SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

SimPort::SimPort(std::shared_ptr<SimChannel> channel, std::function<double()> clock, TncSettings settings,
                 std::string about)
    : channel_(std::move(channel)), clock_(std::move(clock)), tnc_(std::move(settings)), about_(std::move(about)) {
  // Both callbacks hold `this`, so the port has to stay at one address. Joining comes first
  // because the sink sends under the member id it returns.
  member_ = channel_->Join(tnc_, [this](const std::string& text) { Catch(text); });
  tnc_.SetSink([this](const std::string& frame) { channel_->Transmit(member_, frame); });
  // steady_clock is CLOCK_MONOTONIC, so the timer and the channel agree.
  if (!clock_) timer_ = ::timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
}

SimPort::~SimPort() {
  // The channel is shared and can outlive the port, so it must drop its pointer to tnc_ and its
  // callback into this object first.
  channel_->Leave(member_);
  if (timer_ >= 0) ::close(timer_);
}

double SimPort::Now() const { return clock_ ? clock_() : SteadySeconds(); }

void SimPort::Catch(const std::string& text) {
  // Keeps the oldest bytes when full: with 65530 held, only the first 6 of 10 new bytes fit.
  if (incoming_.size() < MAX_INCOMING) incoming_ += text.substr(0, MAX_INCOMING - incoming_.size());
}

// Sets an absolute expiry on the channel's own time scale: 12.25 becomes 12 s and 250000000 ns. A
// time already past fires at once. A due time of exactly 0 is moved to 1 ns, since an all-zero
// value would disarm the timer instead.
void SimPort::ArmTimer() {
  if (timer_ < 0) return;
  itimerspec spec{};
  if (auto due = channel_->NextDue()) {
    double at = std::max(*due, 0.0);
    spec.it_value.tv_sec = static_cast<time_t>(at);
    spec.it_value.tv_nsec = static_cast<long>((at - std::floor(at)) * 1e9);
    if (spec.it_value.tv_sec == 0 && spec.it_value.tv_nsec == 0) spec.it_value.tv_nsec = 1;
  }
  ::timerfd_settime(timer_, TFD_TIMER_ABSTIME, &spec, nullptr);  // all zero disarms
}

int SimPort::Write(std::string_view bytes) {
  // Traffic already due is heard before the TNC acts on the new bytes, so incoming_ keeps the
  // order of events.
  channel_->Advance(Now());
  Catch(tnc_.FromStation(bytes));
  ArmTimer();
  return 0;
}

int SimPort::ReadAvailable(std::string& out) {
  if (timer_ >= 0) {
    uint64_t expirations = 0;
    // An expired timer stays readable until it is read, and would keep waking the wait. The
    // descriptor is non-blocking, so the loop ends once nothing is pending.
    while (::read(timer_, &expirations, sizeof expirations) > 0) {
    }
  }
  channel_->Advance(Now());
  ArmTimer();
  out.swap(incoming_);
  incoming_.clear();
  return 0;
}

bool IsSimDevice(const std::string& device) { return device == "sim" || device.rfind("sim:", 0) == 0; }

std::string FindSimTraffic(const std::string& device, Files& files) {
  if (device.rfind("sim:", 0) != 0 || device.size() == 4) return device;
  std::string path = device.substr(4);
  // An absolute path, or one readable from the current directory, wins over the station directory.
  if (path.front() == '/' || ::access(path.c_str(), R_OK) == 0) return device;
  std::string inStation = files.HostPath(path);
  if (!inStation.empty() && ::access(inStation.c_str(), R_OK) == 0) return "sim:" + inStation;
  return device;
}

std::shared_ptr<SimChannel> SimDeviceChannel(const std::string& device, std::shared_ptr<SimChannel> channel,
                                             std::string& about, int& error) {
  error = 0;
  about = "simulated TNC";
  if (!IsSimDevice(device)) {
    error = err::DEVICE_UNAVAILABLE;
    return nullptr;
  }
  if (!channel) channel = std::make_shared<SimChannel>();
  if (device.size() > 4) {
    std::string path = device.substr(4);
    TrafficFile traffic;
    if (!LoadTrafficFile(path, traffic, std::cerr)) {
      error = err::DEVICE_UNAVAILABLE;
      return nullptr;
    }
    // Reached only after the file has loaded, so a failed load leaves a channel passed in with the
    // traffic it had.
    channel->Play(std::move(traffic));
    about += " playing " + path;
  }
  return channel;
}

std::unique_ptr<SimPort> OpenSimDevice(const std::string& device, std::function<double()> clock,
                                       std::shared_ptr<SimChannel> channel, int& error) {
  std::string about;
  channel = SimDeviceChannel(device, std::move(channel), about, error);
  if (!channel) return nullptr;
  return std::make_unique<SimPort>(std::move(channel), std::move(clock), TncSettings{}, about);
}

}  // namespace zolt
