/*
 * Parses COM specs into settings and runs the receive queue shared by device backends. Poll
 * appends what ReadAvailable yields, up to capacity. Take and TakeLine advance head_, so unread
 * data starts there.
 */
#include "platform/Serial.h"

#include <cctype>

#include "platform/Errors.h"
#include "platform/Text.h"

namespace zolt {

std::optional<PortSettings> ParsePortSettings(std::string_view spec) {
  std::string s = UpperCase(spec);
  if (s.size() < 5 || s.compare(0, 3, "COM") != 0 || (s[3] != '1' && s[3] != '2') || s[4] != ':') return std::nullopt;
  PortSettings p;
  p.com = s[3] - '0';
  std::string rest = s.substr(5);
  std::string fields[5];
  int n = 0;
  for (char c : rest) {
    // The fifth comma ends the scan: in "COM1:9600,N,8,1,CS0,DS0,CD0" nothing after CS0 is looked
    // at.
    if (c == ',') { if (++n >= 5) break; continue; }
    fields[n] += c;
  }
  if (!fields[0].empty()) {
    for (char c : fields[0]) if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    p.baud = static_cast<int>(ParseNumber(fields[0]));
    if (p.baud <= 0) return std::nullopt;
  }
  if (!fields[1].empty()) p.parity = fields[1][0];
  if (!fields[2].empty()) p.dataBits = static_cast<int>(ParseNumber(fields[2]));
  if (!fields[3].empty()) p.stopBits = static_cast<int>(ParseNumber(fields[3]));
  return p;
}

int SerialPort::Poll() {
  std::string got;
  int e = ReadAvailable(got);
  std::size_t room = Room();
  bool dropped = got.size() > room;
  buffer_.append(got, 0, std::min(room, got.size()));
  // A device error outranks an overflow; bytes read along with it are already buffered.
  if (e) return e;
  return dropped ? err::COMM_OVERFLOW : 0;
}

std::string SerialPort::Take(std::size_t n) {
  n = std::min(n, Waiting());
  std::string r = buffer_.substr(head_, n);
  head_ += n;
  // What was taken leaves the front once it is most of the buffer.
  if (head_ == buffer_.size()) {
    buffer_.clear();
    head_ = 0;
  } else if (head_ >= 4096 && head_ * 2 >= buffer_.size()) {
    // With head_ 5000 of 8000 bytes, the 3000 unread ones move to the front.
    buffer_.erase(0, head_);
    head_ = 0;
  }
  return r;
}

std::optional<std::string> SerialPort::TakeLine() {
  std::size_t cr = buffer_.find('\r', head_);
  if (cr == std::string::npos) return std::nullopt;
  std::string line = Take(cr - head_);
  // Take may have shifted the buffer, leaving cr stale, but the CR is now the first unread byte.
  Take(1);
  return line;
}

int MemorySerialPort::ReadAvailable(std::string& out) {
  // incoming_ stays untouched, so delivered bytes arrive with the next successful read.
  if (failReads_ > 0) { --failReads_; return err::DEVICE_IO; }
  out.swap(incoming_);
  incoming_.clear();
  return 0;
}

}  // namespace zolt
