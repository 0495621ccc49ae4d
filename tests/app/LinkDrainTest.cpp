// A busy channel against the station opening a real device: a pseudo-
// terminal whose other side this test writes 2,000 monitor lines a second
// to for ten seconds, while the station runs on wall time; and an internet
// feed's server on the loopback sending as fast, then a burst while the
// station looks away. Every line must reach the tables: the link is
// drained as it becomes readable, whatever the station is doing, and
// nothing is dropped for want of room.
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "../platform/NetTestSupport.h"
#include "app/DemoStation.h"
#include "app/DeviceKinds.h"
#include "harness/HeadlessScript.h"
#include "app/MainLoop.h"
#include "links/AprsIsPort.h"
#include "platform/Headless.h"

using namespace zolt;

namespace {

constexpr int STATIONS = 40;  // all fit in the station list

long HeardInTables(const Station& st) {
  long n = 0;
  for (int i = 1; i <= st.latestCount; ++i)
    for (int16_t count : st.LatestList[static_cast<std::size_t>(i)].heard) n += count;
  return n;
}

// The information field of the `n`th line sent: its number is at the end.
std::string Info(long n) {
  char info[64];
  int s = static_cast<int>(n % STATIONS);
  std::snprintf(info, sizeof info, "!%02d%02d.%02dN/076%02d.%02dW-line %ld", 38 + s % 2, s, static_cast<int>(n % 100), s,
                static_cast<int>(n % 97), n);
  return info;
}

std::string Header(long n) { return "K" + std::to_string(n % STATIONS) + "ABC>APRS,WIDE2-1:"; }

// Writes `batches` batches of `perBatch` lines to `fd`, one every 10 ms,
// each ended by `end`; reads and drops what the station writes meanwhile.
// Returns the lines sent. A socket's writes raise no signal.
long Feed(int fd, int batches, int perBatch, std::atomic<bool>& stop, const char* end = "\r", long first = 0) {
  using Clock = std::chrono::steady_clock;
  auto start = Clock::now();
  long sent = first;
  char sink[4096];
  for (int batch = 0; batch < batches && !stop; ++batch) {
    std::this_thread::sleep_until(start + std::chrono::milliseconds(10 * batch));
    std::string lines;
    for (int k = 0; k < perBatch; ++k, ++sent) lines += Header(sent) + Info(sent) + end;
    std::string_view rest(lines);
    while (!rest.empty() && !stop) {
      ssize_t n = ::send(fd, rest.data(), rest.size(), MSG_NOSIGNAL);
      if (n < 0 && errno == ENOTSOCK) n = ::write(fd, rest.data(), rest.size());
      if (n > 0) rest.remove_prefix(static_cast<std::size_t>(n));
      else {
        pollfd p{fd, POLLOUT, 0};
        ::poll(&p, 1, 10);
      }
      while (::read(fd, sink, sizeof sink) > 0) {
      }
    }
  }
  return sent - first;
}

// The station's receive buffer in front of a real device, keeping a copy
// of every byte the station is handed and counting the device's errors.
class Watched : public SerialPort {
 public:
  explicit Watched(std::unique_ptr<SerialPort> device) : device_(std::move(device)) {}
  int Write(std::string_view bytes) override { return device_->Write(bytes); }
  int WaitDescriptor() const override { return device_->WaitDescriptor(); }
  double SecondsUntilDue() const override { return device_->SecondsUntilDue(); }
  std::string Kind() const override { return device_->Kind(); }
  std::string LinkStatus() const override { return device_->LinkStatus(); }
  std::string TakeNotice() override { return device_->TakeNotice(); }
  bool CanTransmit() const override { return device_->CanTransmit(); }
  LinkControl* Control() override { return device_->Control(); }
  std::string handed;
  int errors = 0;

 protected:
  int ReadAvailable(std::string& out) override {
    int e = device_->Poll();
    errors += e != 0;
    std::string got = device_->Take(std::min(device_->Waiting(), Room()));
    handed += got;
    out += got;
    return e;
  }

 private:
  std::unique_ptr<SerialPort> device_;
};

// The numbers of the feed's lines among what the station was handed, after
// checking each is whole: the header and the information field sent.
std::vector<long> FeedLinesHanded(const std::string& handed) {
  std::vector<long> numbers;
  std::size_t from = 0;
  for (std::size_t cr; (cr = handed.find('\r', from)) != std::string::npos; from = cr + 1) {
    std::string line = handed.substr(from, cr - from);
    if (!line.empty() && line[0] == '\n') line.erase(0, 1);
    std::size_t at = line.rfind("-line ");
    if (at == std::string::npos) continue;
    long n = std::strtol(line.c_str() + at + 6, nullptr, 10);
    numbers.push_back(line == Header(n) + Info(n) ? n : -1);
  }
  return numbers;
}

}  // namespace

TEST(LinkDrain, NoLineIsLostOverAPseudoTerminal) {
  struct Case { const char* what; int batches, perBatch; };
  const Case cases[] = {
      {"2,000 lines a second for 10 s", 1000, 20},
      // More than the kernel and the station's own buffer hold at once.
      {"a burst of 20,000 lines", 1, 20000},
  };
  for (const Case& c : cases) {
    int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(master, 0);
    ASSERT_EQ(::grantpt(master), 0);
    ASSERT_EQ(::unlockpt(master), 0);
    char name[128];
    ASSERT_EQ(::ptsname_r(master, name, sizeof name), 0);
    std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / ("zolt-drain-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);

    HeadlessPlatform hp;
    hp.files.SetRoot(dir.string());
    Station st(hp);
    AddDeviceKinds(st);
    HeadlessScript script(st, hp);
    // The station opens the terminal's other side as its TNC and runs on
    // wall time until the last line sent is on its status line (however
    // long a loaded machine takes). It does not transmit: lines arriving
    // while it talks to its TNC in command mode are taken as the TNC's
    // answers, as with a real TNC.
    const long last = static_cast<long>(c.batches) * c.perBatch - 1;
    script.LoadText("device 1 \"" + std::string(name) + "\"\nstation N0CALL\nset transmit 0\nuntil 240 screen \"-line " +
                        std::to_string(last) + "\"\n",
                    "drain");
    std::atomic<bool> stop{false};
    long sent = 0;
    std::thread feeder([&] {
      // Lines written before the station has made the terminal raw would be
      // cooked by its line discipline: the feed waits for that.
      nettest::Eventually([&] {
        termios t{};
        return ::tcgetattr(master, &t) == 0 && !(t.c_lflag & ICANON);
      });
      sent = Feed(master, c.batches, c.perBatch, stop);
    });
    testing::internal::CaptureStderr();
    int code = script.Run();
    testing::internal::GetCapturedStderr();
    stop = true;
    feeder.join();
    EXPECT_EQ(code, 0) << c.what;
    EXPECT_EQ(sent, static_cast<long>(c.batches) * c.perBatch) << c.what;
    EXPECT_EQ(HeardInTables(st), sent) << c.what;
    EXPECT_EQ(st.latestCount, STATIONS) << c.what;
    ::close(master);
    std::filesystem::remove_all(dir);
  }
}

TEST(LinkDrain, NoLineIsLostOverTheInternetFeed) {
  using Clock = std::chrono::steady_clock;
  nettest::Listener server;
  HeadlessPlatform hp;
  Station st(hp);
  hp.SetClock(12, 22, 2026, 20, 0, 0);
  BuildOwnStation(st, "N0ZLT");
  auto watched = std::make_unique<Watched>(OpenAprsIs(server.Address()));
  Watched& port = *watched;
  hp.AttachPort(1, std::move(watched));

  // The station's turns as its loop runs them, waiting on its devices
  // between turns; `look` false stands for a long map redraw or save.
  std::atomic<bool> stop{false};
  std::atomic<bool> look{true};
  std::thread server_side([&] {
    int peer = server.Accept(5000);
    if (peer < 0) return;
    ::fcntl(peer, F_SETFL, ::fcntl(peer, F_GETFL) | O_NONBLOCK);
    nettest::Get(peer, 1000, 2000);  // the login
    nettest::Put(peer, "# logresp N0ZLT unverified, server T2TEST\r\n");
    // 2,000 lines a second for 2 s, then 20,000 at once while the station
    // does not look at its link for a second.
    long sent = Feed(peer, 200, 10, stop, "\r\n");
    look = false;
    sent += Feed(peer, 1, 20000, stop, "\r\n", sent);
    std::this_thread::sleep_for(std::chrono::seconds(1));
    look = true;
    while (!stop) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ::close(peer);
  });
  constexpr long LINES = 200 * 10 + 20000;
  auto deadline = Clock::now() + std::chrono::seconds(60);
  while (FeedLinesHanded(port.handed).size() < LINES && Clock::now() < deadline) {
    if (!look) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      continue;
    }
    MainLoopTurn(st);
    hp.Advance(hp.WaitForDevices(0.05));
  }
  stop = true;
  server_side.join();

  std::vector<long> handed = FeedLinesHanded(port.handed);
  ASSERT_EQ(handed.size(), static_cast<std::size_t>(LINES));
  for (long i = 0; i < LINES; ++i) ASSERT_EQ(handed[static_cast<std::size_t>(i)], i) << "line " << i;
  EXPECT_EQ(port.errors, 0);
  for (int turn = 0; turn < 100; ++turn) MainLoopTurn(st);  // the last lines into the tables
  EXPECT_EQ(HeardInTables(st), LINES);
  EXPECT_EQ(st.latestCount, STATIONS);
}
