// libFuzzer target: arbitrary bytes as the settings file.
#include <cstddef>
#include <cstdint>

#include "core/SettingsFuzzEntry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  zolt::RunSettingsFuzzInput(data, size);
  return 0;
}
