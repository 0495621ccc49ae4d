// libFuzzer target: arbitrary bytes from an internet feed server through a
// real feed port on the loopback, with what the station may type.
#include <cstddef>
#include <cstdint>

#include "links/FeedFuzzEntry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  zolt::RunFeedFuzzInput(data, size);
  return 0;
}
