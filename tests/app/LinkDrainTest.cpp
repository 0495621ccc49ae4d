// A busy channel against the station opening a real device: a pseudo-
// terminal whose other side this test writes 2,000 monitor lines a second
// to for ten seconds, while the station runs on wall time. Every line must
// reach the tables: the link is drained as it becomes readable, whatever
// the station is doing, and nothing is dropped for want of room.
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "app/HeadlessScript.h"
#include "platform/Headless.h"

using namespace zolt;

namespace {

constexpr int STATIONS = 40;  // all fit in the station list

long HeardInTables(const Station& st) {
  long n = 0;
  for (const auto& hour : st.HeardCounts)
    for (int i = 1; i <= st.latestCount; ++i) n += hour[static_cast<std::size_t>(i)];
  return n;
}

// Writes `batches` batches of `perBatch` lines to `fd`, one every 10 ms;
// reads and drops what the station writes meanwhile. Returns the lines sent.
long Feed(int fd, int batches, int perBatch, std::atomic<bool>& stop) {
  using Clock = std::chrono::steady_clock;
  auto start = Clock::now();
  long sent = 0;
  char sink[4096];
  for (int batch = 0; batch < batches && !stop; ++batch) {
    std::this_thread::sleep_until(start + std::chrono::milliseconds(10 * batch));
    std::string lines;
    for (int k = 0; k < perBatch; ++k, ++sent) {
      char line[128];
      int s = static_cast<int>(sent % STATIONS);
      std::snprintf(line, sizeof line, "K%dABC>APRS,WIDE2-1:!%02d%02d.%02dN/076%02d.%02dW-line %ld\r", s, 38 + s % 2,
                    s, static_cast<int>(sent % 100), s, static_cast<int>(sent % 97), sent);
      lines += line;
    }
    std::string_view rest(lines);
    while (!rest.empty() && !stop) {
      ssize_t n = ::write(fd, rest.data(), rest.size());
      if (n > 0) rest.remove_prefix(static_cast<std::size_t>(n));
      else {
        pollfd p{fd, POLLOUT, 0};
        ::poll(&p, 1, 10);
      }
      while (::read(fd, sink, sizeof sink) > 0) {
      }
    }
  }
  return sent;
}

}  // namespace

TEST(LinkDrain, NoLineIsLostOverAPseudoTerminal) {
  struct Case { const char* what; int batches, perBatch; double seconds; };
  const Case cases[] = {
      {"2,000 lines a second for 10 s", 1000, 20, 12},
      // More than the kernel and the station's own buffer hold at once.
      {"a burst of 20,000 lines", 1, 20000, 3},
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
    HeadlessScript script(st, hp);
    // The station opens the terminal's other side as its TNC, runs while
    // the lines arrive, and a while longer to take the last of them. It
    // does not transmit: lines arriving while it talks to its TNC in
    // command mode are taken as the TNC's answers, as with a real TNC.
    script.LoadText("device 1 \"" + std::string(name) + "\"\nstation N0CALL\nset transmit 0\npause " +
                        std::to_string(c.seconds) + "\n",
                    "drain");
    std::atomic<bool> stop{false};
    long sent = 0;
    std::thread feeder([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the station opens the device first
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
