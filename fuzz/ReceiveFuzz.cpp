// libFuzzer target: arbitrary bytes on the TNC port and the second port,
// through the station's real reception code on the headless backend.
#include <cstddef>
#include <cstdint>

#include "receive/ReceiveFuzzEntry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  zolt::RunReceiveFuzzInput(data, size);
  return 0;
}
