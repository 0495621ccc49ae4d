// Every input the configuration fuzzer kept starts a station again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "ConfigFuzzEntry.h"

TEST(ConfigCorpus, EveryFileRunsThrough) {
  std::filesystem::path dir = std::filesystem::path(ZOLT_TEST_DIR) / "corpus" / "config";
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    SCOPED_TRACE(entry.path().filename().string());
    zolt::RunConfigFuzzInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    ++files;
  }
  EXPECT_GT(files, 0);
}
