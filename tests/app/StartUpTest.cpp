#include "app/StartUp.h"
#include "ui/ConfigFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>

#include "app/CommandLine.h"
#include "app/DemoStation.h"
#include "core/Facade.h"
#include "core/Settings.h"
#include "app/MainLoop.h"
#include "platform/Headless.h"
#include "ui/HandleKey.h"
#include "../FileText.h"

using namespace zolt;
namespace fs = std::filesystem;

namespace {

struct StartUpTest : ::testing::Test {
  fs::path dir;
  void SetUp() override {
    // Process id and test name make the path unique, so test processes running side by side do not
    // touch each other's CFIG403.ZOL.
    dir = fs::temp_directory_path() / ("zolt-startup-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  void Prepare(HeadlessPlatform& hp) {
    hp.files.SetRoot(dir.string());
    hp.files.SetFallbackRoot(ZOLT_DATA_DIR);
    // 14 March, 10:30:00, fixed so that time stamps can be compared as text: day 14 and 1030 give
    // the 141030 expected in LatestList.
    hp.SetClock(3, 14, 2024, 10, 30, 0);
  }
  static void Type(HeadlessPlatform& hp, const std::string& s) {
    for (char c : s) hp.PressKey(std::string(1, c));
  }
};

}  // namespace

TEST_F(StartUpTest, AnswersSavedWithAltCAreReadBackOnTheNextStart) {
  std::vector<std::string> saved;
  {
    HeadlessPlatform hp;
    Prepare(hp);
    Station st(hp);
    st.rx.modern = false;  // the set-up questions as they were specified
    Type(hp, "w3new\r2\r1200\rhf\raea\r0\r1\rw\ry\r25\r900\r");
    StartUp(st, {});
    EXPECT_TRUE(st.firstRun);
    hp.PressKey(ExtendedKey(46));  // alt-C
    Type(hp, "S\r");
    HandleKey(st);
    saved = ConfigLines(st);
    EXPECT_TRUE(fs::exists(dir / "CFIG403.ZOL"));
  }
  HeadlessPlatform hp;
  Prepare(hp);
  Station st(hp);
  StartUp(st, {});
  EXPECT_FALSE(st.firstRun);
  EXPECT_EQ(ConfigLines(st), saved);
  EXPECT_EQ(st.myCall, "W3NEW");
  EXPECT_EQ(st.tncPort, "COM2:");
  EXPECT_EQ(st.modemControlPort, 764);
  EXPECT_EQ(st.tncBaud, "1200");
  EXPECT_TRUE(st.hfMode && st.aeaTnc && st.wxEnabled && st.rainGauge);
  EXPECT_EQ(st.unprotoPath, "NONE");
  EXPECT_EQ(st.auxPort, "COM1:");
  EXPECT_EQ(st.auxRefreshPeriod, 25);
  EXPECT_EQ(st.auxTxPeriod, 900);
  EXPECT_EQ(st.utcOffset, 0);
  EXPECT_EQ(st.LatestList[0].Trimmed(), "W3NEW     141030 z141030/ZOLT 4.03 on line.");
}

TEST_F(StartUpTest, DeletingTheFileRunsTheQuestionsAgain) {
  {
    HeadlessPlatform hp;
    Prepare(hp);
    Station st(hp);
    st.rx.modern = false;  // the set-up questions as they were specified
    Type(hp, "w3new\rn\r\r\r");
    StartUp(st, {});
    hp.PressKey(ExtendedKey(46));
    Type(hp, "S\r");
    HandleKey(st);
    hp.PressKey(ExtendedKey(46));
    hp.PressKey("d");
    HandleKey(st);
    EXPECT_FALSE(fs::exists(dir / "CFIG403.ZOL"));
    EXPECT_EQ(st.myCall, "");
    EXPECT_EQ(st.io().screen.TextRow(23).substr(1, 72),
              "\\CFIG403.ZOL has been deleted.  Quit and RESTART program to reconfigure.");
  }
  HeadlessPlatform hp;
  Prepare(hp);
  Station st(hp);
  st.rx.modern = false;  // the set-up questions as they were specified
  Type(hp, "k1abc\rn\r\r\r");
  StartUp(st, {});
  EXPECT_TRUE(st.firstRun);
  EXPECT_EQ(st.myCall, "K1ABC");
  EXPECT_FALSE(st.tncPresent);
  EXPECT_FALSE(hp.Line(1).sent.size());
  EXPECT_EQ(st.tx.positNextTx, SecondsSinceMidnight(st) + 2);  // the first report two seconds in
}

// The set-up of a first run is kept though the operator quits before
// alt-C: the next start reads it and asks nothing.
TEST_F(StartUpTest, AFirstRunQuitWithQStartsAgainWithoutQuestions) {
  {
    HeadlessPlatform hp;
    Prepare(hp);
    Station st(hp);
    st.rx.modern = false;  // the set-up questions as they were specified
    Type(hp, "w3new\rn\r\r\r");
    StartUp(st, {});
    ASSERT_TRUE(st.firstRun);
    // Q, Q on the quit screen, Enter for the proposed backup name.
    Type(hp, "QQ\r\r\r");
    EXPECT_THROW(
        for (int i = 0; i < 10; ++i) HandleKey(st), ProgramEnd);
  }
  ASSERT_TRUE(fs::exists(dir / "CFIG403.ZOL"));
  HeadlessPlatform hp;
  Prepare(hp);
  Station st(hp);
  // Answers a question would take, if one were asked.
  Type(hp, "k9zzz\rn\r\r\r");
  StartUp(st, {});
  EXPECT_FALSE(st.firstRun);
  EXPECT_EQ(st.myCall, "W3NEW");
  EXPECT_FALSE(st.tncPresent);
  int unread = 0;
  while (!hp.PollKey().empty()) ++unread;
  EXPECT_EQ(unread, 10);
}

TEST_F(StartUpTest, SatnavOpensTheSecondPortAt600Baud) {
  HeadlessPlatform hp;
  Prepare(hp);
  Station st(hp);
  st.rx.modern = false;  // the set-up questions as they were specified
  Type(hp, "w3new\rn\r\r\r");
  StartUp(st, {});
  st.satnavEnabled = true;
  st.auxPort = "COM2:";
  st.auxBaud = "4800";
  st.ui.configFileName = "\\CFIG403.SAT";
  {
    std::vector<std::string> lines = ConfigLines(st);
    ASSERT_TRUE(OpenFile(st, 4, "\\CFIG403.SAT", FileMode::Output));
    for (auto& l : lines) WriteLine(st, 4, l);
    CloseFile(st, 4);
  }
  HeadlessPlatform hp2;
  Prepare(hp2);
  Station st2(hp2);
  StartUp(st2, {"/sat"});
  EXPECT_EQ(st2.auxBaud, "600");
  EXPECT_NE(hp2.Port(2), nullptr);
}

// Start-up reaches the first map with the bundled maps, on the headless
// backend, run after run. How long it takes is measured in
// bench/StartUpBench.cpp, not here: a loaded machine is no fault.
TEST_F(StartUpTest, ReachesTheFirstMap) {
  {
    std::FILE* f = std::fopen((dir / "CFIG403.ZOL").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("N0ZZZ     010000 @010000/3858.50N/07629.50W-Test\r\nCOM1:\r\nTNC\r\n 0 \r\n-1 \r\n9600\r\n 0 \r\n"
               " 38.5 \r\n 76.25 \r\n 64 \r\n\r\nRELAY\r\n\r\n 0 \r\n 0 \r\nNONE\r\n 0 \r\n 0 \r\n4800\r\n 0 \r\n"
               " 0 \r\n 0 \r\n 30 \r\n 600 \r\n 0 \r\n-5 \r\n 0 \r\n", f);
    std::fclose(f);
  }
  for (int run = 0; run < 3; ++run) {
    HeadlessPlatform hp;
    Prepare(hp);
    Station st(hp);
    StartUp(st, {});
    EXPECT_EQ(ScreenName(st.CurrentScreen), "MAP");
    EXPECT_TRUE(st.map.anyMapLoaded);
  }
}

// What ctrl-K switches off is the operator's choice: ZOLT.SET keeps it, so
// the next start has the same alerts off (and the others on), the alert
// settings as they were. With the older
// formats the key switches nothing and the file is not rewritten.
TEST_F(StartUpTest, AlertsSwitchedOffWithCtrlKStayOffAfterARestart) {
  const std::string settings = "# the own area\nalert.nws = MOZ050\nalert.ring = 5\nalert.watch = K1ABC\n";
  struct Step {
    const char* keys;  // each pressed after ctrl-K, in one run of the station
    const char* off;   // the alerts off at the next start
  };
  struct Case {
    const char* name;
    std::string extra;  // more settings
    std::vector<Step> steps;
  };
  const Case cases[] = {
      {"one off, then another, then both on again", "",
       {{"N", "nws"}, {"R", "ring,nws"}, {"RN", ""}, {"W", "watch"}}},
      {"older formats", "modern = off\nalert.off = ring\n", {{"N", "kept"}}},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(dir / "ZOLT.SET");
    {
      std::ofstream out(dir / "ZOLT.SET", std::ios::binary);
      out << settings << c.extra;
    }
    auto offAtStart = [&](HeadlessPlatform& hp, Station& st) {
      Prepare(hp);
      Options o;
      o.directory = dir.string();
      PrepareStation(hp, st, o);
      BuildOwnStation(st, "N0ZLT");
      std::string off;
      for (auto [word, isOff] : {std::pair{"ring", st.alerts.ringOff}, {"watch", st.alerts.watchOff}, {"nws", st.alerts.nwsOff}})
        if (isOff) off += (off.empty() ? "" : ",") + std::string(word);
      return off;
    };
    for (const Step& s : c.steps) {
      {
        HeadlessPlatform hp;
        Station st(hp);
        offAtStart(hp, st);
        for (const char* k = s.keys; *k; ++k) {
          hp.PressKey("\x0b");  // ctrl-K
          hp.PressKey(std::string(1, *k));
          HandleKey(st);
        }
      }
      HeadlessPlatform hp;
      Station st(hp);
      std::string off = offAtStart(hp, st);
      std::string file = zolt::test::ReadAll(dir / "ZOLT.SET");
      if (std::string(s.off) == "kept") {
        EXPECT_EQ(off, "") << c.name;
        EXPECT_EQ(file, settings + c.extra) << c.name;
        continue;
      }
      EXPECT_EQ(off, s.off) << c.name << ", after " << s.keys;
      EXPECT_EQ(Setting(st, "alert.off"), s.off) << c.name << ": " << file;
      EXPECT_EQ(Setting(st, "alert.nws") + Setting(st, "alert.ring") + Setting(st, "alert.watch"), "MOZ0505K1ABC") << c.name;
    }
  }
}
