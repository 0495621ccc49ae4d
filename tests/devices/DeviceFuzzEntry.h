#pragma once
// One run of the second-port instrument readers and the NWS line readers
// over arbitrary bytes, shared by the fuzzer and the corpus test.
#include <cstddef>
#include <cstdint>

namespace zolt {

// Byte 0 chooses the reader (bits 0-1: weather station, Doppler unit, NWS
// files) and switches (bit 2 rain gauge, bit 3 GPS course, bits 4-7 the
// refresh period). The rest is cut at 0xFF bytes: for the instruments each
// piece arrives on the second port before one read; for the NWS files the
// first piece holds position lines and the others observation lines. Traps
// when a row leaves its layout or a report would carry anything but numbers
// in its number fields.
void RunDeviceFuzzInput(const uint8_t* data, std::size_t size);

}  // namespace zolt
