// Every input the fuzzer of today's packet decoder kept runs through it again.
#include "../CorpusReplay.h"
#include "AprsFuzzEntry.h"

TEST(AprsFuzzCorpus, EveryFileRunsThrough) { EXPECT_GT(zolt::ReplayCorpus("aprs", zolt::RunAprsFuzzInput), 0); }
