// Every input the fuzzer kept runs through the KISS and AX.25 decoders again.
#include "../CorpusReplay.h"
#include "KissFuzzEntry.h"

TEST(KissCorpus, EveryFileRunsThrough) { EXPECT_GT(zolt::ReplayCorpus("kiss", zolt::RunKissFuzzInput), 0); }
