// libFuzzer target: arbitrary destinations and packet texts through the
// decoder of today's packet formats and the station's reception.
#include <cstddef>
#include <cstdint>

#include "receive/AprsFuzzEntry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  zolt::RunAprsFuzzInput(data, size);
  return 0;
}
