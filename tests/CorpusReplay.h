#pragma once
// Replays every input a fuzzer kept (tests/corpus/NAME) through its entry,
// so the normal test run checks what fuzzing once found.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace zolt {

// Runs `run(bytes, size)` on each file of the corpus; returns how many ran.
template <class Run>
int ReplayCorpus(const char* name, Run run) {
  std::filesystem::path dir = std::filesystem::path(ZOLT_TEST_DIR) / "corpus" / name;
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    SCOPED_TRACE(entry.path().filename().string());
    run(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    ++files;
  }
  return files;
}

}  // namespace zolt
