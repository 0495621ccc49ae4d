// Every request stream the web fuzzer kept runs through the server again.
#include "../CorpusReplay.h"
#include "WebFuzzEntry.h"

TEST(WebCorpus, EveryRequestStreamRunsThrough) { EXPECT_GT(zolt::ReplayCorpus("web", zolt::RunWebFuzzInput), 0); }
