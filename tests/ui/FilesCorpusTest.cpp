// Every input kept from fuzzing the backup and track readers runs again here.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "ui/FilesFuzzEntry.h"

namespace {

template <class Run>
int RunCorpus(const char* name, Run run) {
  std::filesystem::path dir = std::filesystem::path(ZOLT_TEST_DIR) / "corpus" / name;
  int n = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    std::string data = ss.str();
    SCOPED_TRACE(entry.path().filename().string());
    run(data.data(), data.size());
    ++n;
  }
  return n;
}

TEST(BackupCorpus, EveryKeptInputReadsAndSavesBack) { EXPECT_GE(RunCorpus("backup", zolt::RunBackupReaderCase), 6); }

TEST(TrackCorpus, EveryKeptInputReplays) { EXPECT_GE(RunCorpus("track", zolt::RunTrackReaderCase), 4); }

}  // namespace
