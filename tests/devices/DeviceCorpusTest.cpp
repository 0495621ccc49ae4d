// Every input kept from fuzzing the instrument and NWS readers runs again here.
#include "../CorpusReplay.h"
#include "DeviceFuzzEntry.h"

TEST(DeviceCorpus, EveryKeptInputRunsThrough) { EXPECT_GE(zolt::ReplayCorpus("devices", zolt::RunDeviceFuzzInput), 6); }
