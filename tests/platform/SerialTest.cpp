#include "platform/Serial.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "NetTestSupport.h"

#include <chrono>
#include <thread>

#include "platform/Errors.h"

using namespace zolt;

namespace {

TEST(ParsePortSettings, ReadsTheOpenText) {
  struct Case { const char* spec; bool ok; int com, baud; char parity; int dataBits, stopBits; };
  const Case cases[] = {
      {"COM1:9600,N,8,1,CS0,DS0,CD0", true, 1, 9600, 'N', 8, 1},
      {"COM2:4800,N,8,1,CS0,DS0,CD0", true, 2, 4800, 'N', 8, 1},
      {"com2:600,e,7,2", true, 2, 600, 'E', 7, 2},
      {"COM1:", true, 1, 9600, 'N', 8, 1},
      {"COM3:9600,N,8,1", false, 0, 0, 0, 0, 0},
      {"COM1", false, 0, 0, 0, 0, 0},
      {"COM1:96X0,N,8,1", false, 0, 0, 0, 0, 0},
      {"COM1:0,N,8,1", false, 0, 0, 0, 0, 0},
      {"NONE", false, 0, 0, 0, 0, 0},
      // Rates no serial line takes, however many digits, are no rates.
      {"COM1:4000000,N,8,1", true, 1, 4000000, 'N', 8, 1},
      {"COM1:4000001,N,8,1", false, 0, 0, 0, 0, 0},
      {"COM1:4294967296,N,8,1", false, 0, 0, 0, 0, 0},
      {"COM2:100000000000,N,8,1", false, 0, 0, 0, 0, 0},
      {"COM1:0000000000009600,N,8,1", true, 1, 9600, 'N', 8, 1},
      {"COM1:9600,N,1e40,-1e40", true, 1, 9600, 'N', 99, -99},
  };
  for (const Case& c : cases) {
    auto p = ParsePortSettings(c.spec);
    ASSERT_EQ(p.has_value(), c.ok) << c.spec;
    if (!p) continue;
    EXPECT_EQ(p->com, c.com) << c.spec;
    EXPECT_EQ(p->baud, c.baud) << c.spec;
    EXPECT_EQ(p->parity, c.parity) << c.spec;
    EXPECT_EQ(p->dataBits, c.dataBits) << c.spec;
    EXPECT_EQ(p->stopBits, c.stopBits) << c.spec;
  }
}

// Sixteen bytes go into a buffer of ten, so ABCDEF is lost and 0123456789 stays. After four bytes
// are taken there is room again, and the next delivery joins on behind 456789.
TEST(SerialPort, FullBufferRaises69AndKeepsWhatItHeld) {
  MemorySerialPort port(10);
  port.Deliver("0123456789ABCDEF");
  EXPECT_EQ(port.Poll(), err::COMM_OVERFLOW);
  EXPECT_EQ(port.Waiting(), 10u);
  EXPECT_EQ(port.Poll(), 0);  // raised once, not on every poll
  EXPECT_EQ(port.Take(4), "0123");
  port.Deliver("X\rY");
  EXPECT_EQ(port.Poll(), 0);
  // The line is returned without its CR. Y has no CR yet, so the next TakeLine gives nullopt and
  // leaves Y in the buffer for Take.
  EXPECT_EQ(port.TakeLine(), std::optional<std::string>("456789X"));
  EXPECT_EQ(port.TakeLine(), std::nullopt);
  EXPECT_EQ(port.Take(99), "Y");
  port.FailNextReads(1);
  EXPECT_EQ(port.Poll(), err::DEVICE_IO);
  EXPECT_EQ(port.Poll(), 0);
}

// Polls `port` until `want` bytes are buffered (they come through the
// device's reader thread) or the patience has run out.
std::string Receive(SerialPort& port, std::size_t want) {
  nettest::Eventually([&] {
    EXPECT_EQ(port.Poll(), 0);
    return port.Waiting() >= want;
  });
  return port.Take(port.Waiting());
}

std::string ReadFd(int fd, std::size_t want) {
  std::string got;
  char buf[256];
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(nettest::PATIENCE_MS);
  while (got.size() < want && std::chrono::steady_clock::now() < deadline) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 50) <= 0) continue;
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n > 0) got.append(buf, static_cast<std::size_t>(n));
    else if (n == 0) break;
  }
  return got;
}

TEST(SerialDevice, PseudoTerminalCarriesBytesBothWays) {
  auto port = OpenPty();
  ASSERT_TRUE(port);
  std::string description = port->Description();
  ASSERT_EQ(description.rfind("pseudo-terminal /dev/pts/", 0), 0u) << description;
  EXPECT_GE(port->WaitDescriptor(), 0);

  // Nobody attached yet: nothing waits and nothing fails.
  EXPECT_EQ(port->Poll(), 0);
  EXPECT_EQ(port->Waiting(), 0u);

  std::string slave = description.substr(std::string("pseudo-terminal ").size());
  int fd = ::open(slave.c_str(), O_RDWR | O_NOCTTY);
  ASSERT_GE(fd, 0);
  // Raw both ways: CR stays CR and nothing is echoed back.
  const std::string monitor = "N0CALL>APRS,WIDE*:!3400.00N/11800.00W-\r";
  ASSERT_EQ(::write(fd, monitor.data(), monitor.size()), static_cast<ssize_t>(monitor.size()));
  EXPECT_EQ(Receive(*port, monitor.size()), monitor);
  EXPECT_EQ(port->Write("conv\r\x03"), 0);
  EXPECT_EQ(ReadFd(fd, 6), "conv\r\x03");
  ::close(fd);

  // The other program went away: still no error, and it can come back.
  EXPECT_EQ(port->Poll(), 0);
  fd = ::open(slave.c_str(), O_RDWR | O_NOCTTY);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::write(fd, "again", 5), 5);
  EXPECT_EQ(Receive(*port, 5), "again");
  ::close(fd);
}

// The station says when it will look at a busy link again, and the bytes
// may wait in the kernel until then; but when it reads sooner (it waits for
// its TNC's answer), they come at once, and a port closed meanwhile does not
// wait for the time it was told.
TEST(SerialDevice, PseudoTerminalBytesComeWhenReadBeforeTheLookItWasTold) {
  auto port = OpenPty();
  ASSERT_TRUE(port);
  std::string slave = port->Description().substr(std::string("pseudo-terminal ").size());
  int fd = ::open(slave.c_str(), O_RDWR | O_NOCTTY);
  ASSERT_GE(fd, 0);
  const auto muchLater = [] { return std::chrono::steady_clock::now() + std::chrono::hours(1); };
  for (const std::string line : {"N0CALL>APRS:first\r", "N0CALL>APRS:second\r"}) {
    port->NextLookAt(muchLater());
    ASSERT_EQ(::write(fd, line.data(), line.size()), static_cast<ssize_t>(line.size()));
    EXPECT_EQ(Receive(*port, line.size()), line);
  }
  port->NextLookAt(muchLater());
  ASSERT_EQ(::write(fd, "left", 4), 4);
  port.reset();  // ends without waiting the hour
  ::close(fd);
}

// Far more than the terminal holds goes to a pseudo-terminal nobody reads:
// every write is taken (a write that waited for a reader would hold the
// test until its time-out), and a program that opens it later finds the
// newest beacons, not the stale ones.
TEST(SerialDevice, PseudoTerminalWithNobodyReadingDoesNotStall) {
  auto port = OpenPty();
  ASSERT_TRUE(port);
  constexpr int BEACONS = 500;
  auto beacon = [](int i) {
    std::string b = "B" + std::to_string(1000 + i);
    return b + std::string(200 - b.size() - 1, '.') + "\r";
  };
  for (int i = 0; i < BEACONS; ++i) ASSERT_EQ(port->Write(beacon(i)), 0) << i;

  std::string slave = port->Description().substr(std::string("pseudo-terminal ").size());
  int fd = ::open(slave.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
  ASSERT_GE(fd, 0);
  std::string held;
  char buf[4096];
  for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;) held.append(buf, static_cast<std::size_t>(n));
  ::close(fd);
  ASSERT_GE(held.size(), beacon(0).size());
  EXPECT_EQ(held.substr(held.size() - beacon(0).size()), beacon(BEACONS - 1));
  EXPECT_LT(held.size(), beacon(0).size() * BEACONS);  // the stale ones were dropped
}

using nettest::Listener;

TEST(SerialDevice, TcpCarriesBytesBothWaysAndReportsLoss) {
  Listener server;
  auto port = OpenTcpLink("127.0.0.1:" + std::to_string(server.Port()), false);
  ASSERT_TRUE(port);
  int peer = server.Accept();
  ASSERT_GE(peer, 0);
  EXPECT_GE(port->WaitDescriptor(), 0);

  ASSERT_EQ(::write(peer, "$GPGGA,1\r", 9), 9);
  EXPECT_EQ(Receive(*port, 9), "$GPGGA,1\r");
  EXPECT_EQ(port->Write("MYCALL N0CALL\r"), 0);
  EXPECT_EQ(ReadFd(peer, 14), "MYCALL N0CALL\r");
  EXPECT_EQ(port->SetModemControl(MODEM_RTS), 0);
  EXPECT_EQ(port->ModemControl(), MODEM_RTS);  // remembered, though TCP has no lines

  ASSERT_EQ(::write(peer, "last", 4), 4);
  ::close(peer);
  int e = 0;
  nettest::Eventually([&] { return (e = port->Poll()) != 0; });
  EXPECT_EQ(e, err::DEVICE_IO);
  EXPECT_EQ(port->Take(99), "last");  // what came before the loss is kept
  EXPECT_EQ(port->Write("x"), err::DEVICE_IO);

  // The server comes back: the port connects again by itself, quietly.
  int again = -1;
  nettest::Eventually([&] {
    EXPECT_EQ(port->Poll(), 0);
    again = server.Accept(20);
    return again >= 0;
  });
  ASSERT_GE(again, 0);
  ASSERT_EQ(::write(again, "back", 4), 4);
  EXPECT_EQ(Receive(*port, 4), "back");
  ::close(again);
}

TEST(SerialDevice, MissingDevicesOpenNothing) {
  EXPECT_EQ(OpenTerminalDevice("/nonexistent/ttyS9", PortSettings{}), nullptr);
  EXPECT_EQ(OpenLocalDevice("", PortSettings{}), nullptr);
  for (const char* address : {"127.0.0.1:1", "nohostport", ":1", "host:"})
    EXPECT_EQ(OpenTcpLink(address, false), nullptr) << address;
}

TEST(SerialDevice, TerminalDeviceIsSetRaw) {
  // The slave side of a pseudo-terminal stands in for a serial adapter.
  int master = ::posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(::grantpt(master), 0);
  ASSERT_EQ(::unlockpt(master), 0);
  std::string path = ::ptsname(master);
  PortSettings s;
  s.baud = 4700;  // no such speed: the nearest, 4800, is used
  auto port = OpenTerminalDevice(path, s);
  ASSERT_TRUE(port);
  int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY);
  termios t;
  ASSERT_EQ(::tcgetattr(fd, &t), 0);
  EXPECT_EQ(::cfgetospeed(&t), B4800);
  EXPECT_EQ(t.c_lflag & (ICANON | ECHO), 0u);
  EXPECT_EQ(t.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
  EXPECT_TRUE(t.c_cflag & CLOCAL);
  EXPECT_FALSE(t.c_iflag & (IXON | ICRNL));
  ::close(fd);

  ASSERT_EQ(::write(master, "A\rB", 3), 3);
  EXPECT_EQ(Receive(*port, 3), "A\rB");
  EXPECT_EQ(port->Write("cmd\r"), 0);
  EXPECT_EQ(ReadFd(master, 4), "cmd\r");
  port.reset();
  ::close(master);
}

}  // namespace
