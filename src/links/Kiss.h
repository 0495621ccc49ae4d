#pragma once
// KISS framing between the station and a KISS TNC (a sound-card modem such
// as direwolf, or KISS hardware): FEND-delimited frames whose first byte
// carries the TNC port in its high nibble and the command in its low nibble.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zolt {

constexpr unsigned char KISS_FEND = 0xC0;
constexpr unsigned char KISS_FESC = 0xDB;
constexpr unsigned char KISS_TFEND = 0xDC;
constexpr unsigned char KISS_TFESC = 0xDD;

enum KissCommand : int {
  KISS_DATA = 0,
  KISS_TXDELAY = 1,
  KISS_PERSISTENCE = 2,
  KISS_SLOTTIME = 3,
  KISS_TXTAIL = 4,
  KISS_FULLDUPLEX = 5,
};

// One frame, FEND at both ends, FEND and FESC in the payload escaped.
std::string KissEncode(int port, int command, std::string_view payload);

struct KissFrame {
  int port = 0;
  int command = 0;
  std::string payload;
  std::string fault;  // empty for a sound frame
};

// Cuts a byte stream into frames. It keeps its state between calls, so a
// frame may arrive in any number of pieces. Broken frames are handed on
// with their fault so the caller can report them; empty frames (FEND FEND,
// the usual keep-alive) are skipped.
class KissDecoder {
 public:
  explicit KissDecoder(std::size_t maxPayload) : maxPayload_(maxPayload) {}
  void Feed(std::string_view bytes, std::vector<KissFrame>& out);
  void Reset();

 private:
  void Fault(const char* why);
  void Finish(std::vector<KissFrame>& out);

  std::size_t maxPayload_;
  bool synced_ = false;   // a FEND has been seen: bytes now belong to frames
  bool escaped_ = false;  // the last byte was FESC
  bool started_ = false;  // the command byte of this frame has been read
  std::size_t noise_ = 0; // bytes before the first FEND
  KissFrame frame_;
};

}  // namespace zolt
