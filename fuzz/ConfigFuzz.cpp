// libFuzzer target: arbitrary bytes as the configuration file of a station
// that then starts, runs and saves its configuration again.
#include <cstddef>
#include <cstdint>

#include "ui/ConfigFuzzEntry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  zolt::RunConfigFuzzInput(data, size);
  return 0;
}
