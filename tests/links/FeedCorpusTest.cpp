// Every input the fuzzer kept runs through the internet feed's line handling again.
#include "../CorpusReplay.h"
#include "FeedFuzzEntry.h"

TEST(FeedCorpus, EveryFileRunsThrough) { EXPECT_GT(zolt::ReplayCorpus("feed", zolt::RunFeedFuzzInput), 0); }
