// Every input the fuzzer kept runs through the gateway's rules again.
#include "../CorpusReplay.h"
#include "GatewayFuzzEntry.h"

TEST(GatewayCorpus, EveryFileRunsThrough) { EXPECT_GT(zolt::ReplayCorpus("gateway", zolt::RunGatewayFuzzInput), 0); }
