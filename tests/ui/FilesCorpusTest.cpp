// Every input kept from fuzzing the backup and track readers runs again here.
#include "../CorpusReplay.h"
#include "FilesFuzzEntry.h"

namespace {

template <void (*Run)(const char*, std::size_t)>
void AsBytes(const uint8_t* data, std::size_t size) {
  Run(reinterpret_cast<const char*>(data), size);
}

TEST(BackupCorpus, EveryKeptInputReadsAndSavesBack) {
  EXPECT_GE(zolt::ReplayCorpus("backup", AsBytes<zolt::RunBackupReaderCase>), 6);
}

TEST(TrackCorpus, EveryKeptInputReplays) { EXPECT_GE(zolt::ReplayCorpus("track", AsBytes<zolt::RunTrackReaderCase>), 4); }

}  // namespace
