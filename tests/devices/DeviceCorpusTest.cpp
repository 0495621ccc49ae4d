// Every input kept from fuzzing the instrument and NWS readers runs again here.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "DeviceFuzzEntry.h"

TEST(DeviceCorpus, EveryKeptInputRunsThrough) {
  std::filesystem::path dir = std::filesystem::path(ZOLT_TEST_DIR) / "corpus" / "devices";
  int n = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    std::string data = ss.str();
    SCOPED_TRACE(entry.path().filename().string());
    zolt::RunDeviceFuzzInput(reinterpret_cast<const uint8_t*>(data.data()), data.size());
    ++n;
  }
  EXPECT_GE(n, 6);
}
