// Every input the configuration fuzzer kept starts a station again.
#include "../CorpusReplay.h"
#include "ConfigFuzzEntry.h"

TEST(ConfigCorpus, EveryFileRunsThrough) { EXPECT_GT(zolt::ReplayCorpus("config", zolt::RunConfigFuzzInput), 0); }
