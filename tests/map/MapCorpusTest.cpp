// Every input kept from fuzzing the map readers runs again here.
#include "../CorpusReplay.h"
#include "MapFuzzEntry.h"

TEST(MapCorpus, EveryKeptInputReadsAndDraws) {
  auto run = [](const uint8_t* d, std::size_t n) { zolt::RunMapReaderCase(reinterpret_cast<const char*>(d), n); };
  EXPECT_GE(zolt::ReplayCorpus("map", run), 8);
}
