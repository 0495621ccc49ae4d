#include "links/Ax25.h"

#include <cctype>
#include <vector>

namespace zolt {

namespace {

struct Address {
  std::string call;  // with "-SSID" when the SSID is not 0
  bool flag = false; // has-been-repeated bit of a digipeater
  bool last = false; // end-of-address bit
};

bool CallCharacter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// Seven bytes: six shifted characters, blank-padded, then the SSID byte.
bool DecodeAddress(std::string_view b, Address& a) {
  std::string call;
  bool padding = false;
  for (std::size_t i = 0; i < 6; ++i) {
    auto byte = static_cast<unsigned char>(b[i]);
    if (byte & 1) return false;  // the end-of-address bit belongs in the SSID byte only
    auto c = static_cast<unsigned char>(byte >> 1);
    if (c == ' ') {
      padding = true;
      continue;
    }
    if (padding || !CallCharacter(c)) return false;
    call += static_cast<char>(c);
  }
  if (call.empty()) return false;
  auto ssidByte = static_cast<unsigned char>(b[6]);
  int ssid = (ssidByte >> 1) & 0x0F;
  if (ssid != 0) call += "-" + std::to_string(ssid);
  a.call = call;
  a.flag = (ssidByte & 0x80) != 0;
  a.last = (ssidByte & 1) != 0;
  return true;
}

// "CALL" or "CALL-SSID", 1-6 letters and digits and an SSID of 0-15.
bool EncodeAddress(std::string_view text, bool flag, bool last, bool destination, std::string& out) {
  std::string call;
  int ssid = 0;
  std::size_t dash = text.find('-');
  std::string_view name = text.substr(0, dash);
  if (name.empty() || name.size() > 6) return false;
  for (char c : name) {
    auto u = static_cast<unsigned char>(std::toupper(static_cast<unsigned char>(c)));
    if (!CallCharacter(u)) return false;
    call += static_cast<char>(u);
  }
  if (dash != std::string_view::npos) {
    std::string_view digits = text.substr(dash + 1);
    if (digits.empty() || digits.size() > 2) return false;
    for (char c : digits)
      if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    ssid = std::stoi(std::string(digits));
    if (ssid > 15) return false;
  }
  call.resize(6, ' ');
  for (char c : call) out += static_cast<char>(static_cast<unsigned char>(c) << 1);
  // Reserved bits set; the destination carries the command bit of a
  // version-2 command frame, a digipeater its has-been-repeated bit.
  unsigned char s = static_cast<unsigned char>(0x60 | (ssid << 1));
  if (destination || flag) s |= 0x80;
  if (last) s |= 1;
  out += static_cast<char>(s);
  return true;
}

std::vector<std::string_view> Split(std::string_view s, char sep) {
  std::vector<std::string_view> parts;
  for (;;) {
    std::size_t p = s.find(sep);
    parts.push_back(s.substr(0, p));
    if (p == std::string_view::npos) return parts;
    s.remove_prefix(p + 1);
  }
}

}  // namespace

Ax25Decoded DecodeAx25(std::string_view frame) {
  Ax25Decoded r;
  if (frame.size() > AX25_MAX_FRAME) {
    r.fault = "frame too long";
    return r;
  }
  std::vector<Address> addresses;
  std::size_t at = 0;
  for (;;) {
    if (addresses.size() == AX25_MAX_ADDRESSES || frame.size() - at < 7) {
      r.fault = "truncated address";
      return r;
    }
    Address a;
    if (!DecodeAddress(frame.substr(at, 7), a)) {
      r.fault = "address is not a call sign";
      return r;
    }
    at += 7;
    addresses.push_back(a);
    if (a.last) break;
  }
  if (addresses.size() < 2) {
    r.fault = "truncated address";
    return r;
  }
  // Control (without its poll/final bit) and PID.
  if (frame.size() - at < 2 || (static_cast<unsigned char>(frame[at]) & ~0x10) != AX25_UI ||
      static_cast<unsigned char>(frame[at + 1]) != AX25_PID_NONE) {
    r.kind = Ax25Decoded::Kind::Ignored;
    return r;
  }
  std::string_view info = frame.substr(at + 2);
  // A line end closing the text is how many senders end a line; a TNC
  // printing the frame would end the line there as well.
  while (!info.empty() && (info.back() == '\r' || info.back() == '\n')) info.remove_suffix(1);
  if (info.find('\r') != std::string_view::npos || info.find('\0') != std::string_view::npos) {
    r.fault = "CR or NUL in the text";
    return r;
  }
  std::size_t lastRepeated = 0;
  for (std::size_t i = 2; i < addresses.size(); ++i)
    if (addresses[i].flag) lastRepeated = i;
  std::string text = addresses[1].call + ">" + addresses[0].call;
  for (std::size_t i = 2; i < addresses.size(); ++i) {
    text += "," + addresses[i].call;
    if (i == lastRepeated) text += "*";
  }
  text += ":";
  text += info;
  r.kind = Ax25Decoded::Kind::Text;
  r.text = std::move(text);
  return r;
}

std::optional<std::string> EncodeAx25(std::string_view text, std::string* fault) {
  auto fail = [&](const char* why) -> std::optional<std::string> {
    if (fault) *fault = why;
    return std::nullopt;
  };
  std::size_t colon = text.find(':');
  std::size_t gt = text.find('>');
  if (colon == std::string_view::npos || gt == std::string_view::npos || gt > colon) return fail("no header");
  std::string_view source = text.substr(0, gt);
  std::vector<std::string_view> path = Split(text.substr(gt + 1, colon - gt - 1), ',');
  std::string_view info = text.substr(colon + 1);
  if (path.size() > AX25_MAX_ADDRESSES - 1) return fail("too many digipeaters");
  if (info.size() > AX25_MAX_INFO) return fail("text too long");
  std::string out;
  if (!EncodeAddress(path[0], false, false, true, out)) return fail("bad destination");
  if (!EncodeAddress(source, false, path.size() == 1, false, out)) return fail("bad source");
  for (std::size_t i = 1; i < path.size(); ++i) {
    std::string_view digi = path[i];
    bool repeated = !digi.empty() && digi.back() == '*';
    if (repeated) digi.remove_suffix(1);
    if (!EncodeAddress(digi, repeated, i + 1 == path.size(), false, out)) return fail("bad digipeater");
  }
  // A "*" marks the last digipeater that repeated the frame: those before
  // it have repeated it as well.
  auto ssidByte = [&](std::size_t digi) -> char& { return out[14 + (digi - 1) * 7 + 6]; };
  for (std::size_t i = path.size() - 1; i >= 1; --i) {
    if (static_cast<unsigned char>(ssidByte(i)) & 0x80) {
      for (std::size_t j = 1; j < i; ++j) ssidByte(j) = static_cast<char>(ssidByte(j) | 0x80);
      break;
    }
  }
  out += static_cast<char>(AX25_UI);
  out += static_cast<char>(AX25_PID_NONE);
  out += info;
  return out;
}

}  // namespace zolt
