// Fuzzes the weather-station record reader (see tests/devices/DeviceFuzzEntry.h).
#include <cstddef>
#include <cstdint>

#include "devices/DeviceFuzzEntry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zolt::RunWeatherFuzzInput(data, size);
  return 0;
}
