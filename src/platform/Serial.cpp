#include "platform/Serial.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/Errors.h"
#include "platform/Text.h"

namespace zolt {

namespace {

// A field of digits only whose value lies from low to high; read digit by
// digit, so that no number too large for an int is ever converted.
std::optional<int> WholeField(const std::string& field, int low, int high) {
  if (field.empty()) return std::nullopt;
  long long value = 0;
  for (char c : field) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    value = value * 10 + (c - '0');
    if (value > high) return std::nullopt;
  }
  if (value < low) return std::nullopt;
  return static_cast<int>(value);
}

}  // namespace

std::optional<PortSettings> ParsePortSettings(std::string_view spec) {
  std::string s = UpperCase(spec);
  if (s.size() < 5 || s.compare(0, 3, "COM") != 0 || (s[3] != '1' && s[3] != '2') || s[4] != ':') return std::nullopt;
  PortSettings p;
  p.com = s[3] - '0';
  std::string rest = s.substr(5);
  std::string fields[5];
  int n = 0;
  for (char c : rest) {
    if (c == ',') { if (++n >= 5) break; continue; }
    fields[n] += c;
  }
  if (!fields[0].empty()) {
    auto baud = WholeField(fields[0], 1, MAX_BAUD);
    if (!baud) return std::nullopt;
    p.baud = *baud;
  }
  if (!fields[1].empty()) p.parity = fields[1][0];
  // The bit counts are read as numbers, as before, but kept to what an int
  // holds: the line settings take only 5 to 8 and 1 or 2 anyway.
  constexpr double MOST_BITS = 99;
  for (auto [field, bits] : {std::pair{&fields[2], &p.dataBits}, std::pair{&fields[3], &p.stopBits}}) {
    if (field->empty()) continue;
    double count = ParseNumber(*field);
    *bits = std::isfinite(count) ? static_cast<int>(std::clamp(count, -MOST_BITS, MOST_BITS)) : 0;
  }
  return p;
}

int SerialPort::Poll() {
  std::string got;
  int e = ReadAvailable(got);
  std::size_t room = Room();
  bool dropped = got.size() > room;
  std::size_t kept = std::min(room, got.size());
  buffer_.append(got, 0, kept);
  received_ += kept;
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
