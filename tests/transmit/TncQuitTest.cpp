#include "transmit/TncControl.h"

#include <gtest/gtest.h>

#include "app/DemoStation.h"
#include "core/Facade.h"
#include "links/LinkControl.h"
#include "map/MapView.h"
#include "platform/Headless.h"

using namespace zolt;

namespace {

// A TNC that keeps no beacon once the station has gone, as a KISS link.
class NoBeaconPort : public MemorySerialPort, public LinkControl {
 public:
  LinkControl* Control() override { return this; }
  bool KeepsOwnBeacon() const override { return false; }
};

struct TncQuitTest : ::testing::Test {
  HeadlessPlatform hp;
  Station st{hp};
  void SetUp() override {
    hp.files.SetRoot(::testing::TempDir());
    BuildOwnStation(st, "N0ZLT");
    SetDisplayConstantsForScreen(st);
  }
};

}  // namespace

TEST_F(TncQuitTest, ATextTncIsLeftBeaconingAndAKissTncIsNotPromisedABeacon) {
  // A text TNC: the beacon is asked for and set.
  hp.PressKey("\r");
  RestoreTncAtQuit(st, false);
  EXPECT_NE(hp.Line(1).sent.find("B E 120\r"), std::string::npos);
  EXPECT_NE(st.io().screen.TextRow(12).find("ZOLT has enabled your TNC BEACON"), std::string::npos);

  auto port = std::make_unique<NoBeaconPort>();
  NoBeaconPort& kiss = *port;
  hp.AttachPort(1, std::move(port));
  ClearScreen(st);
  RestoreTncAtQuit(st, false);
  // Nothing is asked and nothing is sent: no command mode, no beacon, no
  // parameters to restore.
  EXPECT_EQ(kiss.Sent(), "");
  EXPECT_NE(st.io().screen.TextRow(12).find("This TNC link keeps no beacon of its own"), std::string::npos)
      << st.io().screen.TextRow(12);
  EXPECT_EQ(st.io().screen.TextDump().find("ZOLT has enabled your TNC BEACON"), std::string::npos);
  EXPECT_EQ(st.io().screen.TextDump().find("RESTORE.TNC"), std::string::npos);
}
