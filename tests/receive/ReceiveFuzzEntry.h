#pragma once
// One run of the reception code over arbitrary bytes, shared by the fuzzer
// and the corpus regression test.
#include <cstddef>
#include <cstdint>

namespace zolt {

// Byte 0 and 1 choose the switches; the rest is cut into chunks, each led
// by a byte naming its port (bit 0: 0 TNC, 1 second port) and length
// (bits 1-7, plus one). Every chunk is followed by a few turns of the main
// loop on the virtual clock. Traps when a table count leaves its range.
void RunReceiveFuzzInput(const uint8_t* data, std::size_t size);

}  // namespace zolt
