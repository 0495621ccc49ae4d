#pragma once
// One case of the map-reader fuzzer, shared with the corpus regression test:
// the first byte picks the map list or a map file and the screen height, the
// rest is the file's text. A map file is then drawn at a view chosen from it.
#include <cstddef>

namespace zolt {

void RunMapReaderCase(const char* data, std::size_t size);

}  // namespace zolt
