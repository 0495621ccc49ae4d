#pragma once
// A KISS TNC on channel 1: "kiss:DEVICE" (a serial device or the
// pseudo-terminal of a sound-card modem) or "kiss+tcp:HOST:PORT". The
// station keeps talking to it as to a text TNC: a TNC emulator answers its
// command-mode excursions locally, turns each converse-mode line into one
// UI frame, and every UI frame heard comes back as a monitor line.
#include <memory>
#include <string>
#include <string_view>

#include "platform/Serial.h"

namespace zolt {

// The KISS parameters sent each time the link comes up; the defaults are
// those of a VHF simplex channel (300 ms key-up, persistence 63, 100 ms slots).
struct KissParameters {
  int txDelay = 30;      // in 10 ms units
  int persistence = 63;  // 0-255: chance of sending in a free slot, times 256
  int slotTime = 10;     // in 10 ms units
  int fullDuplex = 0;    // 1: send without waiting for a clear channel
  int port = 0;          // the TNC port frames are sent on (all ports are heard)
  std::string myCall;    // the source of frames until the station sends MYCALL
};

bool IsKissDevice(std::string_view device);

// For a plain TCP device "tcp:ADDRESS" whose bytes are KISS frames (FEND
// never occurs in a text TNC's output, and the frames would show as
// glyphs): the notice that says what to name it instead. Empty otherwise.
std::string KissFramesNotice(std::string_view address, std::string_view bytes);

// Opens a KISS device; `error` 68 when it cannot be opened. A TCP link that
// does not answer yet is opened all the same and comes up once the TNC does.
std::unique_ptr<SerialPort> OpenKissDevice(const std::string& device, const PortSettings& settings,
                                           const KissParameters& parameters, int& error);

}  // namespace zolt
