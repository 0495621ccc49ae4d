#include "links/Kiss.h"

namespace zolt {

std::string KissEncode(int port, int command, std::string_view payload) {
  std::string out;
  out.reserve(payload.size() + 8);
  out += static_cast<char>(KISS_FEND);
  auto put = [&](unsigned char b) {
    if (b == KISS_FEND) {
      out += static_cast<char>(KISS_FESC);
      out += static_cast<char>(KISS_TFEND);
    } else if (b == KISS_FESC) {
      out += static_cast<char>(KISS_FESC);
      out += static_cast<char>(KISS_TFESC);
    } else {
      out += static_cast<char>(b);
    }
  };
  // Port 12 with the data command is 0xC0 itself: the command byte is
  // escaped like any other.
  put(static_cast<unsigned char>(((port & 0x0F) << 4) | (command & 0x0F)));
  for (char c : payload) put(static_cast<unsigned char>(c));
  out += static_cast<char>(KISS_FEND);
  return out;
}

void KissDecoder::Reset() {
  synced_ = false;
  escaped_ = false;
  started_ = false;
  noise_ = 0;
  frame_ = KissFrame{};
}

void KissDecoder::Fault(const char* why) {
  if (frame_.fault.empty()) frame_.fault = why;
}

void KissDecoder::Finish(std::vector<KissFrame>& out) {
  if (escaped_) Fault("lone FESC at the end of a frame");
  if (started_ || !frame_.fault.empty()) {
    if (!frame_.fault.empty()) frame_.payload.clear();  // never hand on half a frame
    out.push_back(std::move(frame_));
  }
  frame_ = KissFrame{};
  escaped_ = false;
  started_ = false;
}

void KissDecoder::Feed(std::string_view bytes, std::vector<KissFrame>& out) {
  for (char ch : bytes) {
    auto b = static_cast<unsigned char>(ch);
    if (b == KISS_FEND) {
      if (!synced_) {
        synced_ = true;
        if (noise_ > 0) {
          // Text from a TNC still in command mode, or the tail of a frame
          // whose start was missed.
          frame_.fault = "bytes outside a frame";
          out.push_back(std::move(frame_));
          frame_ = KissFrame{};
          noise_ = 0;
        }
        continue;
      }
      Finish(out);
      continue;
    }
    if (!synced_) {
      ++noise_;
      continue;
    }
    if (escaped_) {
      escaped_ = false;
      if (b == KISS_TFEND) b = KISS_FEND;
      else if (b == KISS_TFESC) b = KISS_FESC;
      else {
        Fault("escape of a byte that needs none");
        continue;
      }
    } else if (b == KISS_FESC) {
      escaped_ = true;
      continue;
    }
    if (!frame_.fault.empty()) continue;  // the rest of a broken frame is skipped
    if (!started_) {
      started_ = true;
      frame_.port = b >> 4;
      frame_.command = b & 0x0F;
      continue;
    }
    if (frame_.payload.size() >= maxPayload_) {
      Fault("frame too long");
      continue;
    }
    frame_.payload += static_cast<char>(b);
  }
}

}  // namespace zolt
