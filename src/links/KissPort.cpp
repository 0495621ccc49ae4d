#include "links/KissPort.h"

#include <algorithm>
#include <chrono>
#include <deque>
#include <vector>

#include "links/Ax25.h"
#include "platform/Errors.h"
#include "links/Kiss.h"
#include "links/LinkControl.h"
#include "links/TncEmulator.h"

namespace zolt {

namespace {

using Clock = std::chrono::steady_clock;

// A vanished serial device or pseudo-terminal is looked for again this often.
constexpr auto REOPEN_PERIOD = std::chrono::seconds(2);
// While the link is down the station's writes wait here; a day of beacons
// fits, a runaway writer cannot exhaust memory.
constexpr std::size_t MAX_HELD_BYTES = 64 * 1024;
// Frames that could not be written wait for the link to come back.
constexpr std::size_t MAX_HELD_FRAMES = 64;
constexpr std::size_t MAX_NOTICES = 16;
// Monitor lines decoded ahead of what the station has taken; beyond this
// the link's frames are left to wait undecoded.
constexpr std::size_t MAX_DECODED_AHEAD = 16 * 1024;
constexpr auto DUPE_PERIOD = std::chrono::seconds(30);

constexpr const char* KISS_TCP = "kiss+tcp:";
constexpr const char* KISS_DEVICE = "kiss:";

bool StartsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

int Clamp(int v) { return std::clamp(v, 0, 255); }

TncSettings StartSettings(const KissParameters& p) {
  TncSettings s;
  if (!p.myCall.empty()) s.myCall = p.myCall;
  return s;
}

class KissPort : public SerialPort, public LinkControl {
 public:
  KissPort(std::string device, const PortSettings& settings, const KissParameters& parameters,
           std::unique_ptr<SerialPort> inner)
      : device_(std::move(device)),
        settings_(settings),
        parameters_(parameters),
        inner_(std::move(inner)),
        decoder_(AX25_MAX_FRAME),
        tnc_(StartSettings(parameters), [this](const std::string& frame) { SendFrame(frame); }) {
    tnc_.linkUp = false;
    UpdateLink();
  }

  int Write(std::string_view bytes) override {
    Service();
    if (!linkUp_) {
      Hold(bytes);
      return 0;
    }
    toStation_ += tnc_.FromStation(bytes);
    return 0;
  }

  int WaitDescriptor() const override { return inner_ ? inner_->WaitDescriptor() : -1; }
  double SecondsUntilDue() const override {
    if (!toStation_.empty()) return 0;
    if (inner_) return inner_->SecondsUntilDue();
    return std::max(0.0, std::chrono::duration<double>(reopenAt_ - Clock::now()).count());
  }
  std::string Description() const override { return device_; }
  bool LinkUp() const override { return linkUp_; }
  LinkControl* Control() override { return this; }
  bool KeepsOwnBeacon() const override { return false; }

  std::string Kind() const override { return "kiss"; }
  bool SendsWholeFrames() const override { return true; }
  bool TransmitFrame(std::string_view text) override {
    if (!linkUp_) return false;
    auto frame = EncodeAx25(std::string(text));
    if (!frame) return false;
    WriteFrame(KissEncode(parameters_.port, KISS_DATA, *frame));
    return true;
  }
  std::string LinkStatus() const override { return linkUp_ ? "connected" : "down"; }
  std::string TakeNotice() override {
    if (notices_.empty()) return {};
    std::string n = std::move(notices_.front());
    notices_.pop_front();
    return n;
  }

 protected:
  int ReadAvailable(std::string& out) override {
    Service();
    // What the station has no room for yet waits here, and the frames
    // behind it wait undecoded in the link's reader.
    std::size_t n = std::min(Room(), toStation_.size());
    out.append(toStation_, 0, n);
    toStation_.erase(0, n);
    return 0;
  }

 private:
  bool OverTcp() const { return StartsWith(device_, KISS_TCP); }

  void Notice(std::string text) {
    if (notices_.size() >= MAX_NOTICES) notices_.pop_front();
    notices_.push_back(std::move(text));
  }

  // Reads the link, follows its state and turns what arrived into lines.
  void Service() {
    if (!inner_ && Clock::now() >= reopenAt_) Reopen();
    if (inner_) {
      int e = 0;
      std::string bytes;
      if (toStation_.size() < MAX_DECODED_AHEAD) {
        e = inner_->Poll();
        bytes = inner_->Take(inner_->Waiting());
      }
      std::vector<KissFrame> frames;
      decoder_.Feed(bytes, frames);
      for (KissFrame& f : frames) Heard(f);
      // The TCP link comes back by itself; a device is looked for again.
      if (!OverTcp() && (e == err::DEVICE_IO || !inner_->LinkUp())) Vanished();
    }
    UpdateLink();
  }

  void Heard(const KissFrame& f) {
    if (!f.fault.empty()) {
      Notice("KISS frame dropped: " + f.fault);
      return;
    }
    if (f.command != KISS_DATA) return;  // parameter echoes and the like carry no traffic
    Ax25Decoded d = DecodeAx25(f.payload);
    if (d.kind == Ax25Decoded::Kind::Broken) Notice("KISS frame dropped: " + d.fault);
    if (d.kind != Ax25Decoded::Kind::Text) return;
    toStation_ += tnc_.MonitorLine(d.text);
    Digipeat(d.text, f.port);
  }

  // A frame whose next hop is the own call or the alias (MYCALL, MYA) is
  // sent on with that hop marked, as a TNC with DIGI on does; the same frame
  // heard again within half a minute (from another digipeater) is not.
  void Digipeat(const std::string& text, int port) {
    const TncSettings& s = tnc_.Settings();
    if (!s.digipeat) return;
    auto frame = ParseFrameText(text);
    if (!frame) return;
    for (FrameHop& hop : frame->path) {
      if (hop.repeated) continue;
      if (hop.call != s.myCall && (s.myAlias.empty() || hop.call != s.myAlias)) return;
      auto now = Clock::now();
      std::erase_if(repeated_, [&](const auto& r) { return now - r.second > DUPE_PERIOD; });
      std::string key = frame->source + ">" + frame->destination + ":" + frame->info;
      for (const auto& r : repeated_)
        if (r.first == key) return;
      repeated_.emplace_back(key, now);
      hop.repeated = true;
      if (auto bytes = EncodeAx25(FrameText(*frame))) WriteFrame(KissEncode(port, KISS_DATA, *bytes));
      return;
    }
  }

  void Vanished() {
    inner_.reset();
    decoder_.Reset();
    reopenAt_ = Clock::now() + REOPEN_PERIOD;
  }

  void Reopen() {
    std::string name = device_.substr(std::string_view(KISS_DEVICE).size());
    inner_ = OpenLocalDevice(name, settings_);
    if (!inner_) reopenAt_ = Clock::now() + REOPEN_PERIOD;
  }

  void UpdateLink() {
    bool up = inner_ && inner_->LinkUp();
    if (up == linkUp_) return;
    linkUp_ = up;
    tnc_.linkUp = up;
    if (!up) {
      decoder_.Reset();  // a frame cut by the loss is not joined to the next one
      Notice("KISS link lost: " + device_ + " - trying again");
      everLost_ = true;
      return;
    }
    if (everLost_) Notice("KISS link back: " + device_);
    SendParameters();
    // What waited is sent in the order it was written.
    std::deque<std::string> frames;
    frames.swap(heldFrames_);
    for (const std::string& f : frames) WriteFrame(f);
    std::string held;
    held.swap(held_);
    if (!held.empty() && linkUp_) toStation_ += tnc_.FromStation(held);
  }

  void SendParameters() {
    const int port = parameters_.port;
    const std::pair<int, int> values[] = {
        {KISS_TXDELAY, parameters_.txDelay},
        {KISS_PERSISTENCE, parameters_.persistence},
        {KISS_SLOTTIME, parameters_.slotTime},
        {KISS_FULLDUPLEX, parameters_.fullDuplex},
    };
    for (auto [command, value] : values)
      inner_->Write(KissEncode(port, command, std::string(1, static_cast<char>(Clamp(value)))));
  }

  void Hold(std::string_view bytes) {
    if (held_.size() + bytes.size() > MAX_HELD_BYTES) {
      Notice("KISS link down: text not sent, the hold is full");
      return;
    }
    held_ += bytes;
  }

  // A converse-mode line of the station, as the emulator hands it on.
  void SendFrame(const std::string& text) {
    std::string fault;
    auto frame = EncodeAx25(text, &fault);
    if (!frame) {
      Notice("KISS line not sent: " + fault);
      return;
    }
    WriteFrame(KissEncode(parameters_.port, KISS_DATA, *frame));
  }

  void WriteFrame(const std::string& kiss) {
    if (linkUp_ && inner_ && inner_->Write(kiss) == 0) return;
    if (heldFrames_.size() >= MAX_HELD_FRAMES) heldFrames_.pop_front();
    heldFrames_.push_back(kiss);
  }

  std::string device_;
  PortSettings settings_;
  KissParameters parameters_;
  std::unique_ptr<SerialPort> inner_;
  KissDecoder decoder_;
  TncEmulator tnc_;
  bool linkUp_ = false;
  bool everLost_ = false;
  Clock::time_point reopenAt_{};
  std::string toStation_;  // monitor lines and the emulator's answers
  std::string held_;       // written while the link was down
  std::deque<std::string> heldFrames_;
  std::deque<std::string> notices_;
  std::vector<std::pair<std::string, Clock::time_point>> repeated_;  // frames digipeated lately
};

}  // namespace

bool IsKissDevice(std::string_view device) { return StartsWith(device, KISS_TCP) || StartsWith(device, KISS_DEVICE); }

std::string KissFramesNotice(std::string_view address, std::string_view bytes) {
  if (bytes.find(static_cast<char>(KISS_FEND)) == std::string_view::npos) return {};
  std::string a(address);
  return "tcp:" + a + " sends KISS frames: name it " + KISS_TCP + a;
}

std::unique_ptr<SerialPort> OpenKissDevice(const std::string& device, const PortSettings& settings,
                                           const KissParameters& parameters, int& error) {
  std::unique_ptr<SerialPort> inner;
  if (StartsWith(device, KISS_TCP)) {
    inner = OpenTcpLink(device.substr(std::string_view(KISS_TCP).size()), true);
  } else if (StartsWith(device, KISS_DEVICE)) {
    std::string name = device.substr(std::string_view(KISS_DEVICE).size());
    // Only a device path (or a new pseudo-terminal) is meant: "kiss:tcp:..."
    // or "kiss:kiss:..." would nest links.
    if (!IsKissDevice(name) && !StartsWith(name, "tcp:")) inner = OpenLocalDevice(name, settings);
  }
  if (!inner) {
    error = err::DEVICE_UNAVAILABLE;
    return nullptr;
  }
  error = 0;
  return std::make_unique<KissPort>(device, settings, parameters, std::move(inner));
}

}  // namespace zolt
