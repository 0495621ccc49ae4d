// Every kind of device a COM port can stand for, through the table the
// program fills: which kind each name opens, and which names open nothing
// (error 68, as a missing serial port).
#include "app/DeviceKinds.h"

#include <gtest/gtest.h>

#include "../platform/NetTestSupport.h"
#include "app/DemoStation.h"
#include "app/MainLoop.h"
#include "core/Facade.h"
#include "platform/Errors.h"
#include "platform/Headless.h"

using namespace zolt;
using namespace zolt::nettest;

namespace {

struct DeviceKindsTest : ::testing::Test {
  HeadlessPlatform hp;
  Station st{hp};
  void SetUp() override {
    hp.files.SetRoot(::testing::TempDir());
    AddDeviceKinds(st);
  }
  std::unique_ptr<SerialPort> Open(const std::string& device, int& error) {
    return hp.openers.Open(device, PortSettings{}, {}, &hp.files, error);
  }
};

}  // namespace

TEST_F(DeviceKindsTest, EachNameOpensItsKind) {
  Listener server;
  struct Case {
    std::string device;
    const char* kind;
  };
  const Case cases[] = {
      {"pty", "pty"},
      {"tcp:" + server.Address(), "tcp"},
      {"kiss+tcp:127.0.0.1:1", "kiss"},  // comes up once the TNC answers
      {"kiss:pty", "kiss"},
      {"aprsis:" + server.Address(), "aprsis"},
      {"gpsd:" + server.Address(), "gpsd"},
      {"sim", "sim"},
      {"sim:", "sim"},
      {"wxsim:", "serial"},
      {"dfsim:200,1", "serial"},
  };
  for (const Case& c : cases) {
    int error = -1;
    auto port = Open(c.device, error);
    ASSERT_TRUE(port) << c.device;
    EXPECT_EQ(error, 0) << c.device;
    EXPECT_EQ(port->Kind(), c.kind) << c.device;
  }
}

TEST_F(DeviceKindsTest, NamesThatOpenNothingGive68) {
  const char* devices[] = {
      "", "/nonexistent/ttyS9", "tcp:127.0.0.1:1", "tcp:nohostport",
      // "sim" and "pty" are whole names; anything longer is a path
      "simx", "ptyx",
      "kiss:", "kiss:/nonexistent/tty", "kiss:tcp:127.0.0.1:1", "kiss:kiss:/dev/null", "kiss+tcp:nohostport",
      "sim:/nonexistent/traffic.txt", "wxsim:bogus", "dfsim:north", "aprsis:", "gpsd:",
  };
  for (const char* d : devices) {
    int error = 0;
    EXPECT_EQ(Open(d, error), nullptr) << d;
    EXPECT_EQ(error, err::DEVICE_UNAVAILABLE) << d;
  }
}

// Headless, a named feed stands on the line in place of the in-memory one:
// the station's login and area reach it through the line's port.
TEST_F(DeviceKindsTest, AFeedNamedForAHeadlessStationLogsIn) {
  Listener server;
  BuildOwnStation(st, "N0ZLT");
  st.mapView.centreLat = 39;
  st.mapView.centreLon = 77;
  st.mapView.range = 50;
  hp.namedDevice[1] = "aprsis:" + server.Address();
  ClosePort(st, 1);
  ASSERT_TRUE(OpenPort(st, 1, "COM1:9600,N,8,1"));
  int peer = -1;
  Eventually([&] {
    MainLoopTurn(st);
    peer = server.Accept(10);
    return peer >= 0;
  });
  ASSERT_GE(peer, 0);
  std::string login;
  Eventually([&] {
    MainLoopTurn(st);
    login = Get(peer, 1 << 20, 50);
    return !login.empty();
  });
  EXPECT_EQ(login, "user N0ZLT pass -1 vers ZOLT 4.03 filter r/39.00/-77.00/81\r\n");
  ::close(peer);
}

// A KISS TNC named as a plain TCP device: its frames would show as glyphs,
// so the operator is told once what to name it.
TEST_F(DeviceKindsTest, APlainTcpDeviceSendingKissFramesSaysWhatToNameIt) {
  Listener server;
  int error = -1;
  auto port = Open("tcp:" + server.Address(), error);
  ASSERT_TRUE(port);
  int peer = server.Accept();
  ASSERT_GE(peer, 0);
  Put(peer, std::string("\xC0\x00", 2) + "frame\xC0");
  std::string notice;
  Eventually([&] {
    port->Poll();
    notice = port->TakeNotice();
    return !notice.empty();
  });
  EXPECT_EQ(notice, "tcp:" + server.Address() + " sends KISS frames: name it kiss+tcp:" + server.Address());
  ::close(peer);
}
