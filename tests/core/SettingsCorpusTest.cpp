// Every input the settings fuzzer kept runs through the reader again.
#include "../CorpusReplay.h"
#include "SettingsFuzzEntry.h"

TEST(SettingsCorpus, EveryFileRunsThrough) { EXPECT_GT(zolt::ReplayCorpus("settings", zolt::RunSettingsFuzzInput), 0); }
