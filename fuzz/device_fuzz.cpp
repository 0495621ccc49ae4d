// Fuzzes the weather-station, Doppler and NWS readers.
#include <cstddef>
#include <cstdint>

#include "devices/DeviceFuzzEntry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zolt::RunDeviceFuzzInput(data, size);
  return 0;
}
