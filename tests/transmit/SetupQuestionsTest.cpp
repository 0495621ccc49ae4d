// Today's set-up of a new station: it asks only what the link leaves open,
// proposes the machine's time zone and takes the own position as typed.
// (The set-up as it was specified, with modern = off: ui/ConfigFileTest.)
#include "transmit/SetupQuestions.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "../ui/UiTestSupport.h"
#include "app/DeviceKinds.h"
#include "core/LatLon.h"
#include "core/Settings.h"

using namespace zolt;
using zolt::test::UiStation;

namespace {

// A station directory of its own (the KISS choice writes ZOLT.SET there),
// and the answers given one at a time, each when the station waits for it,
// so that every question asked is seen.
struct SetupStation : UiStation {
  std::filesystem::path dir;
  std::vector<std::string> asked;  // the prompt row as each answer was awaited
  bool askedTooMuch = false;

  SetupStation(const char* com1, const char* com2) {
    dir = std::filesystem::temp_directory_path() / ("zolt-setup-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    hp.files.SetRoot(dir.string());
    hp.namedDevice[1] = com1;
    hp.namedDevice[2] = com2;
    hp.zoneHours = 1;  // the machine's zone: an hour ahead of UTC
    AddDeviceKinds(st);
  }
  ~SetupStation() { std::filesystem::remove_all(dir); }

  void Run(const std::vector<std::string>& answers) {
    std::size_t next = 0;
    hp.onIdle = [&](double seconds) {
      hp.Advance(seconds);
      if (hp.KeysPending()) return;
      asked.push_back(TrimLeft(Row(23)));
      if (next == answers.size()) {
        askedTooMuch = true;
        hp.CloseWindow();
        return;
      }
      Type(answers[next++] + "\r");
    };
    try {
      SetupQuestions(st);
    } catch (const ProgramEnd&) {
    }
    hp.onIdle = nullptr;
  }
};

// The start of every question, in order.
std::vector<std::string> Starts(const std::vector<std::string>& rows) {
  std::vector<std::string> out;
  for (const std::string& r : rows) out.push_back(r.substr(0, std::min<std::size_t>(r.size(), 12)));
  return out;
}

}  // namespace

TEST(TodaysSetup, AsksOnlyWhatTheLinkLeavesOpen) {
  const std::string CALL = "Enter your  ", TNC = "COM(1), COM(", BAUD = "TNC baud rat", BAND = "Band HF or V",
                    MAKE = "Type of TNC ", UTC = "Enter UTC of", AUX = "COM(1), COM(", QTH = "Your QTH (38",
                    REFRESH = "Enter desire", TX = "Enter transm";
  struct Case {
    const char* com1;
    const char* com2;
    std::vector<std::string> answers;
    std::vector<std::string> questions;
  } cases[] = {
      {"kiss+tcp:127.0.0.1:8001", "", {"w3new", "", "", "", "", "38.975 -76.49"}, {CALL, TNC, BAND, UTC, AUX, QTH}},
      {"aprsis:127.0.0.1:14580", "", {"w3new", "", "", "", "FM18lv"}, {CALL, TNC, UTC, AUX, QTH}},
      {"sim", "", {"w3new", "", "", "", "", ""}, {CALL, TNC, BAND, UTC, AUX, QTH}},
      {"/dev/ttyUSB7", "", {"w3new", "", "", "", "tapr", "", "", ""}, {CALL, TNC, BAUD, BAND, MAKE, UTC, AUX, QTH}},
      {"kiss:/dev/ttyUSB7", "", {"w3new", "", "", "", "", "", ""}, {CALL, TNC, BAUD, BAND, UTC, AUX, QTH}},
      // gpsd is a GPS, with no speed to set; the GPS gives the position.
      {"kiss+tcp:127.0.0.1:8001", "gpsd:127.0.0.1", {"w3new", "", "", "", "2", "", ""},
       {CALL, TNC, BAND, UTC, AUX, REFRESH, TX}},
      // No TNC at all: the display-only station.
      {"sim", "", {"w3new", "n", "", "", ""}, {CALL, TNC, UTC, AUX, QTH}},
  };
  for (const Case& c : cases) {
    SetupStation s(c.com1, c.com2);
    s.Run(c.answers);
    SCOPED_TRACE(std::string(c.com1) + " " + c.com2);
    EXPECT_FALSE(s.askedTooMuch) << "last asked: " << s.asked.back();
    EXPECT_EQ(Starts(s.asked), c.questions);
    EXPECT_EQ(s.st.PositList[0].Cols(1, 9), "W3NEW    ");
  }
}

TEST(TodaysSetup, ProposesTheMachinesZoneAndTakesTheTypedPosition) {
  struct Case {
    std::vector<std::string> answers;  // call, TNC port, band, UTC, second port, position
    float utc;
    const char* position;  // the own row from column 25
    bool firstRun;
  } cases[] = {
      {{"w3new", "", "", "", "", "38.975 -76.49"}, 1, "/3858.50N/07629.40W-", false},
      {{"w3new", "", "", "-8", "", "3858.50N 07629.50W"}, -8, "/3858.50N/07629.50W-", false},
      {{"w3new", "", "", "12", "", "FM18lv"}, 1, "/3853.75N/07702.50W-", false},  // 12 is no offset
      // Nothing typed: the cursor and Ins place it, as before.
      {{"w3new", "", "", "0", "", ""}, 0, "/0000.00N/00000.00W/NewUser", true},
      // What is no position is beeped at and asked again.
      {{"w3new", "", "", "", "", "near the bay", "91 0", "-33.87 151.21"}, 1, "/3352.20S/15112.60E-", false},
  };
  for (const Case& c : cases) {
    SetupStation s("kiss+tcp:127.0.0.1:8001", "");
    s.Run(c.answers);
    SCOPED_TRACE(c.answers[5]);
    EXPECT_FALSE(s.askedTooMuch);
    EXPECT_EQ(s.asked[3], "Enter UTC offset (0 if UTC, -5 if EST, -8 if PST etc) (1)");
    EXPECT_EQ(s.st.utcOffset, c.utc);
    EXPECT_EQ(TrimRight(s.st.PositList[0].Cols(25)), c.position);
    EXPECT_EQ(s.st.firstRun, c.firstRun);
    if (!c.firstRun) {
      float lat = 0, lon = 0;
      RowLatLon(s.st.PositList[0].str(), lat, lon);
      EXPECT_NEAR(s.st.mapView.centreLat, lat, 0.001);
      EXPECT_NEAR(s.st.mapView.centreLon, lon, 0.001);
    }
  }
}

// A TNC on a serial line may speak KISS: the answer makes the port a KISS
// one now and, through ZOLT.SET, at every later start.
TEST(TodaysSetup, AKissAnswerMakesThePortAKissTnc) {
  struct Case {
    const char* device;
    const char* make;
    const char* opened;
    bool aea;
  } cases[] = {
      {"/dev/ttyUSB7", "kiss", "kiss:/dev/ttyUSB7", false},
      {"tcp:127.0.0.1:8100", "K", "kiss+tcp:127.0.0.1:8100", false},
      {"/dev/ttyUSB7", "aea", "/dev/ttyUSB7", true},
      {"/dev/ttyUSB7", "", "/dev/ttyUSB7", false},
  };
  for (const Case& c : cases) {
    SetupStation s(c.device, "");
    bool serial = std::string(c.device).rfind("tcp:", 0) != 0;
    std::vector<std::string> answers = {"w3new", ""};
    if (serial) answers.push_back("");  // the baud rate
    for (const char* a : {"", c.make, "", "", ""}) answers.push_back(a);
    s.Run(answers);
    SCOPED_TRACE(std::string(c.device) + " " + c.make);
    EXPECT_FALSE(s.askedTooMuch);
    EXPECT_EQ(s.asked[serial ? 4 : 3], "Type of TNC (AEA, TAPR or KISS)");
    EXPECT_EQ(s.hp.DeviceName(1), c.opened);
    EXPECT_EQ(s.st.aeaTnc, c.aea);
    Station again{s.hp};
    ASSERT_TRUE(ReadSettings(again));
    EXPECT_EQ(Setting(again, "com1"), c.opened == std::string(c.device) ? "" : c.opened);
  }
}
