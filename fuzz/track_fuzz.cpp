// Fuzzes the replay of track-history files: the first byte picks the map
// view, every line of the rest is replayed on it.
#include <cstddef>
#include <cstdint>

#include "ui/FilesFuzzEntry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zolt::RunTrackReaderCase(reinterpret_cast<const char*>(data), size);
  return 0;
}
