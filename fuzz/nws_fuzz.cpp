// Fuzzes the NWS position and observation readers (see tests/devices/DeviceFuzzEntry.h).
#include <cstddef>
#include <cstdint>

#include "devices/DeviceFuzzEntry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zolt::RunNwsFuzzInput(data, size);
  return 0;
}
