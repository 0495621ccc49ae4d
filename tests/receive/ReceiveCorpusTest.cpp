// Every input the fuzzer kept runs through the reception code again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "ReceiveFuzzEntry.h"

TEST(ReceiveCorpus, EveryFileRunsThrough) {
  std::filesystem::path dir = std::filesystem::path(ZOLT_TEST_DIR) / "corpus" / "receive";
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    SCOPED_TRACE(entry.path().filename().string());
    zolt::RunReceiveFuzzInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    ++files;
  }
  EXPECT_GT(files, 0);
}
