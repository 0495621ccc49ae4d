// libFuzzer target: arbitrary lines from the radio and the feed through the
// gateway's rules.
#include <cstddef>
#include <cstdint>

#include "gateway/GatewayFuzzEntry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  zolt::RunGatewayFuzzInput(data, size);
  return 0;
}
