#pragma once
// One case of the configuration-file fuzzer, shared with the corpus test:
// the bytes are the file "CFIG403.ZOL" of an otherwise empty station
// directory. The station starts from it, runs some turns of its loop, and
// saves and reads back its configuration.
#include <cstddef>
#include <cstdint>

namespace zolt {

void RunConfigFuzzInput(const uint8_t* data, std::size_t size);

}  // namespace zolt
