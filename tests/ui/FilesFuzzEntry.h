#pragma once
// The cases of the backup-file and track-file fuzzers, shared with the
// corpus regression tests. A backup case: the first byte picks load or
// append and how full the tables are; the rest is the file. A track case:
// the first byte picks the view; every line of the rest is replayed.
#include <cstddef>

namespace zolt {

void RunBackupReaderCase(const char* data, std::size_t size);
void RunTrackReaderCase(const char* data, std::size_t size);

}  // namespace zolt
