// Fuzzes the backup-file reader: the first byte picks load or append and how
// full the tables are, the rest is the file.
#include <cstddef>
#include <cstdint>

#include "ui/FilesFuzzEntry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zolt::RunBackupReaderCase(reinterpret_cast<const char*>(data), size);
  return 0;
}
