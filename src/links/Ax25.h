#pragma once
// AX.25 unnumbered-information frames as a TNC shows them and takes them:
// the text form "SRC>DEST,DIGI1*,DIGI2:info". A KISS TNC hands the station
// raw frames (without the checksum), so the station itself turns them into
// the monitor lines a text TNC would print, and its own lines into frames.
#include <optional>
#include <string>
#include <string_view>

namespace zolt {

// Destination, source and at most eight digipeaters, seven bytes each.
constexpr std::size_t AX25_MAX_ADDRESSES = 10;
constexpr std::size_t AX25_MAX_INFO = 256;
// Addresses, control, PID and the longest information field.
constexpr std::size_t AX25_MAX_FRAME = AX25_MAX_ADDRESSES * 7 + 2 + AX25_MAX_INFO;
constexpr unsigned char AX25_UI = 0x03;
constexpr unsigned char AX25_PID_NONE = 0xF0;  // no layer-3 protocol: plain text

struct Ax25Decoded {
  enum class Kind { Text, Ignored, Broken } kind = Kind::Broken;
  std::string text;   // the text form, for Kind::Text
  std::string fault;  // why the frame was refused, for Kind::Broken
};

// A UI frame with PID 0xF0 gives its text form, with "*" after the last
// digipeater that has repeated it; other frames (connected-mode traffic,
// other protocols) are Ignored; frames that cannot be AX.25 at all are Broken.
Ax25Decoded DecodeAx25(std::string_view frame);

// The UI frame for a text form; nullopt with `fault` set when the text has
// no valid header. Calls are upper-cased; "*" after a digipeater marks it
// as already repeated.
std::optional<std::string> EncodeAx25(std::string_view text, std::string* fault = nullptr);

}  // namespace zolt
