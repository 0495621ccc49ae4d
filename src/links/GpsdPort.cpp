#include "links/GpsdPort.h"

#include <algorithm>
#include <utility>

#include "links/NetStatus.h"

namespace zolt {

namespace {

// An NMEA sentence as a receiver sends it: "$", printable text, at most the
// standard's 82 characters (a little more is allowed for talkers that
// overrun it).
bool IsSentence(const std::string& line) {
  if (line.size() < 7 || line.size() > 120 || line[0] != '$') return false;
  return std::all_of(line.begin(), line.end(), [](char c) { return c >= 32 && c <= 126; });
}

class GpsdPort : public SerialPort {
 public:
  GpsdPort(const NetEndpoint& endpoint, NetClock clock, NetTiming timing)
      : SerialPort(8192), link_(endpoint, std::move(clock), timing) {}

  bool Resolved() const { return link_.Resolved(); }

  int Write(std::string_view bytes) override {
    // The operator's own requests through the second port's terminal.
    link_.Send(bytes);
    return 0;
  }
  int WaitDescriptor() const override { return link_.Descriptor(); }
  double SecondsUntilDue() const override {
    // A station with no room left is woken by its own reading, not by this.
    if (!toStation_.empty() && Room() > 0) return 0;
    return link_.SecondsUntilDue();
  }
  std::string Description() const override { return "gpsd " + link_.Where(); }
  std::string Kind() const override { return "gpsd"; }
  std::string LinkStatus() const override { return DescribeLink(link_, fed_ ? "NMEA flowing" : "connected"); }
  std::string TakeNotice() override { return std::exchange(notice_, {}); }

 protected:
  int ReadAvailable(std::string& out) override {
    // Sentences are cut only as far as the station has room; the rest waits
    // in the link's reader.
    std::size_t room = Room();
    std::size_t budget = toStation_.size() < room ? room - toStation_.size() : 0;
    std::vector<std::string> lines;
    NetLink::Events ev = link_.Service(lines, budget);
    if (ev.cameUp) {
      fed_ = false;
      if (link_.Send(GPSD_WATCH)) notice_ = "gpsd " + link_.Where() + " connected";
    }
    for (const std::string& line : lines) {
      if (!IsSentence(line)) continue;
      // The decoder reads a serial GPS's lines: each ends with CR LF.
      toStation_ += line;
      toStation_ += "\r\n";
      if (!fed_) link_.Healthy();
      fed_ = true;
    }
    if (!ev.lost.empty()) {
      fed_ = false;
      notice_ = LostNotice("gpsd", link_, ev.lost);
    }
    std::size_t n = std::min(room, toStation_.size());
    out.append(toStation_, 0, n);
    toStation_.erase(0, n);
    return 0;
  }

 private:
  NetLink link_;
  std::string toStation_;  // sentences cut and not yet handed to the station
  bool fed_ = false;
  std::string notice_;
};

}  // namespace

std::unique_ptr<SerialPort> OpenGpsd(std::string_view address, NetClock clock, NetTiming timing) {
  return OpenNetPort<GpsdPort>(address, GPSD_DEFAULT_PORT, std::move(clock), timing);
}

}  // namespace zolt
