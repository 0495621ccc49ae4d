// Fuzzes the map-file and map-list readers and draws what they accepted.
// The first byte chooses the reader and the screen; the rest is the file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "map/MapFuzzEntry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zolt::RunMapReaderCase(reinterpret_cast<const char*>(data), size);
  return 0;
}
