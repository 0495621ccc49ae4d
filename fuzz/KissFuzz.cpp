// libFuzzer target: arbitrary bytes from a KISS TNC through the framing and
// AX.25 decoders, with the round trip through the encoders checked.
#include <cstddef>
#include <cstdint>

#include "links/KissFuzzEntry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  zolt::RunKissFuzzInput(data, size);
  return 0;
}
