#pragma once
// Runs of the second-port instrument readers and the NWS line readers over
// arbitrary bytes, shared by the fuzzers and the corpus tests.
#include <cstddef>
#include <cstdint>

namespace zolt {

// Byte 0 holds switches (bit 2 rain gauge, bit 3 GPS course, bits 4-7 the
// refresh period). The rest is cut at 0xFF bytes. Each run traps when a row
// leaves its layout or a report would carry anything but numbers in its
// number fields.

// The weather station and the Doppler unit: each piece arrives on the
// second port before one read.
void RunWeatherFuzzInput(const uint8_t* data, std::size_t size);
void RunDopplerFuzzInput(const uint8_t* data, std::size_t size);
// The NWS files: the first piece holds position lines, the others
// observation lines.
void RunNwsFuzzInput(const uint8_t* data, std::size_t size);

}  // namespace zolt
