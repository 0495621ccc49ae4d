#pragma once
// One case of the settings-file fuzzer, shared with the corpus test: the
// bytes are "ZOLT.SET" of an otherwise empty station directory. The file
// is read, the settings are looked up and overridden, saved and read again.
#include <cstddef>
#include <cstdint>

namespace zolt {

void RunSettingsFuzzInput(const uint8_t* data, std::size_t size);

}  // namespace zolt
