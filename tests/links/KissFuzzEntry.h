#pragma once
// One run of the KISS and AX.25 decoders over arbitrary bytes, shared by the
// fuzzer and the corpus regression test.
#include <cstddef>
#include <cstdint>

namespace zolt {

// Byte 0 sets the piece size the stream is fed in (1 to 256 bytes); the rest
// is the stream from the TNC. Traps when a decoded frame breaks a rule: a
// broken frame handing on bytes, a payload over the limit, a text form with
// CR or NUL, or a text form that does not come back the same through the
// encoder.
void RunKissFuzzInput(const uint8_t* data, std::size_t size);

}  // namespace zolt
