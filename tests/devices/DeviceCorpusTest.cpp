// Every input kept from fuzzing the instrument and NWS readers runs again here.
#include "../CorpusReplay.h"
#include "DeviceFuzzEntry.h"

TEST(DeviceCorpus, EveryKeptWeatherInputRunsThrough) { EXPECT_GE(zolt::ReplayCorpus("weather", zolt::RunWeatherFuzzInput), 2); }
TEST(DeviceCorpus, EveryKeptDopplerInputRunsThrough) { EXPECT_GE(zolt::ReplayCorpus("doppler", zolt::RunDopplerFuzzInput), 3); }
TEST(DeviceCorpus, EveryKeptNwsInputRunsThrough) { EXPECT_GE(zolt::ReplayCorpus("nws", zolt::RunNwsFuzzInput), 2); }
