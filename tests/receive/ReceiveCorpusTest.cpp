// Every input the fuzzer kept runs through the reception code again.
#include "../CorpusReplay.h"
#include "ReceiveFuzzEntry.h"

TEST(ReceiveCorpus, EveryFileRunsThrough) { EXPECT_GT(zolt::ReplayCorpus("receive", zolt::RunReceiveFuzzInput), 0); }
