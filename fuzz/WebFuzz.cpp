// libFuzzer target: arbitrary bytes as one connection to the web view.
#include <cstddef>
#include <cstdint>

#include "web/WebFuzzEntry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  zolt::RunWebFuzzInput(data, size);
  return 0;
}
