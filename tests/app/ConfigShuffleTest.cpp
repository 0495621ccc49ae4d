// A configuration file whose lines are out of order (a hand edit, a merge
// gone wrong) puts values where they do not belong: whatever they are, the
// station starts and its main loop lets the clock run.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "harness/HeadlessScript.h"
#include "app/StartUp.h"
#include "platform/Headless.h"
#include "map/MapFiles.h"

using namespace zolt;
namespace fs = std::filesystem;

namespace {

std::vector<std::string> GoodConfigLines() {
  std::ifstream in(fs::path(ZOLT_TEST_DIR) / "scenarios" / "start_gps_switch.dir" / "CFIG403.GPS", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return SplitLines(text.str());
}

}  // namespace

TEST(ConfigShuffle, AnyOrderOfTheLinesStartsAndWaits) {
  std::vector<std::string> good = GoodConfigLines();
  ASSERT_EQ(good.size(), 27u);
  fs::path dir = fs::path(testing::TempDir()) / ("zolt-shuffle-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  for (unsigned seed = 1; seed <= 300; ++seed) {
    std::vector<std::string> lines = good;
    std::mt19937 random(seed);
    std::shuffle(lines.begin(), lines.end(), random);
    {
      std::ofstream out(dir / "CFIG403.ZOL", std::ios::binary | std::ios::trunc);
      for (const std::string& l : lines) out << l << "\r\n";
    }
    HeadlessPlatform hp;
    hp.files.SetRoot(dir.string());
    hp.files.SetFallbackRoot(ZOLT_DATA_DIR);
    hp.SetClock(3, 14, 2024, 10, 30, 0);
    double started = hp.Epoch();
    Station st(hp);
    HeadlessScript script(st, hp);
    script.LoadText("start\nwait 30\n", "shuffle " + std::to_string(seed));
    testing::internal::CaptureStderr();
    int code = script.Run();
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 0) << "seed " << seed << ": " << err;
    EXPECT_GE(hp.Epoch() - started, 29.99) << "seed " << seed;
  }
  fs::remove_all(dir);
}
