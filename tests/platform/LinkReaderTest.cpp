// The reader in front of a link's descriptor: while the station looks, its
// own Take reads the kernel and the thread sleeps; once it has not looked
// for the grace, the thread drains the kernel; the wait descriptor is
// readable for bytes in either place; the end comes after the bytes; a
// hung-up device neither wakes a waiter over and over nor is given up.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "NetTestSupport.h"
#include "platform/LinkReader.h"

using namespace zolt;
using namespace std::chrono_literals;

namespace {

// A pseudo-terminal pair standing in for a serial line: the reader takes
// the master, the test writes to the slave.
struct Line {
  int master = -1;
  int slave = -1;
  std::string name;
  Line() {
    master = ::posix_openpt(O_RDWR | O_NOCTTY);
    ::grantpt(master);
    ::unlockpt(master);
    name = ::ptsname(master);
    OpenSlave();
    ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
  }
  ~Line() {
    CloseSlave();
    ::close(master);
  }
  void OpenSlave() {
    slave = ::open(name.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    termios t;
    ::tcgetattr(slave, &t);
    ::cfmakeraw(&t);
    ::tcsetattr(slave, TCSANOW, &t);
  }
  void CloseSlave() {
    if (slave >= 0) ::close(slave);
    slave = -1;
  }
  // Writes all of `bytes`, waiting for room as long as the patience lasts:
  // more than the kernel holds goes through only while someone reads.
  bool Write(const std::string& bytes) const {
    std::string_view rest(bytes);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(nettest::PATIENCE_MS);
    while (!rest.empty() && std::chrono::steady_clock::now() < deadline) {
      ssize_t n = ::write(slave, rest.data(), rest.size());
      if (n > 0) rest.remove_prefix(static_cast<std::size_t>(n));
      pollfd p{slave, POLLOUT, 0};
      if (!rest.empty()) ::poll(&p, 1, 20);
    }
    return rest.empty();
  }
};

bool Readable(const LinkReader& reader, int ms = 0) {
  pollfd p{reader.WaitDescriptor(), POLLIN, 0};
  return ::poll(&p, 1, ms) > 0 && (p.revents & POLLIN);
}

std::string Pattern(std::size_t size) {
  std::string s(size, '\0');
  for (std::size_t i = 0; i < size; ++i) s[i] = static_cast<char>('A' + (i * 7 + i / 251) % 26);
  return s;
}

// Takes until `want` bytes came (waiting on the descriptor between takes, as
// the station does) or the patience ran out.
std::string TakeUntil(LinkReader& reader, std::size_t want, LinkReader::State* last = nullptr) {
  std::string got;
  nettest::Eventually([&] {
    LinkReader::State s = reader.Take(got, 8192);
    if (last) *last = s;
    if (got.size() < want) Readable(reader, 20);
    return got.size() >= want;
  });
  return got;
}

TEST(LinkReader, WhileTheStationLooksItsTakeReadsTheKernelAndTheThreadSleeps) {
  Line line;
  LinkReader reader(line.master, false, std::chrono::hours(1));
  std::string got;
  reader.Take(got, 8192);  // the station looks: the thread leaves the link to it
  EXPECT_FALSE(Readable(reader));

  const std::string bytes = Pattern(12000);  // more than one read of a terminal brings, less than it holds
  ASSERT_TRUE(line.Write(bytes.substr(0, 3000)));
  EXPECT_TRUE(Readable(reader, nettest::PATIENCE_MS));  // bytes in the kernel wake a wait
  got += TakeUntil(reader, 3000);
  EXPECT_FALSE(Readable(reader));  // readable again only for new bytes
  // Found empty a moment ago; a station that waits and is woken gets the
  // new bytes at once from the kernel.
  ASSERT_TRUE(line.Write(bytes.substr(3000)));
  ASSERT_TRUE(Readable(reader, nettest::PATIENCE_MS));
  reader.Take(got, bytes.size());
  EXPECT_GT(got.size(), 3000u);
  got += TakeUntil(reader, bytes.size() - got.size());
  EXPECT_EQ(got, bytes);
  EXPECT_EQ(reader.Drained(), 0u);
  EXPECT_EQ(reader.Buffered(), 0u);
}

TEST(LinkReader, WhileTheStationDoesNotLookTheThreadDrainsTheKernel) {
  Line line;
  LinkReader reader(line.master, false, 20ms);
  std::string got;
  reader.Take(got, 8192);
  // Far more than the kernel holds: the writer finishes only because the
  // thread takes it out while nobody calls Take.
  const std::string bytes = Pattern(1 << 20);
  std::thread writer([&] { EXPECT_TRUE(line.Write(bytes)); });
  EXPECT_TRUE(nettest::Eventually([&] { return reader.Buffered() == bytes.size(); }));
  writer.join();
  EXPECT_EQ(reader.Drained(), bytes.size());
  EXPECT_TRUE(Readable(reader));  // buffered bytes wake a wait as well
  reader.Take(got, 1000);
  EXPECT_TRUE(Readable(reader));
  reader.Take(got, bytes.size());
  EXPECT_EQ(got, bytes);
  EXPECT_FALSE(Readable(reader));

  // Looked at again, the link is the station's until the grace has passed.
  ASSERT_TRUE(line.Write("after"));
  got.clear();
  EXPECT_EQ(TakeUntil(reader, 5), "after");
}

// The thread holds no more than CAPACITY: the rest waits in the kernel (the
// writer waits, nothing is lost) until the station takes, and the station
// hears once that the buffer filled up.
TEST(LinkReader, AFullBufferLeavesTheRestInTheKernel) {
  int pair[2];
  ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, pair), 0);
  LinkReader reader(pair[0], true, 1ms);
  const std::string bytes = Pattern(LinkReader::CAPACITY + (2 << 20));
  std::thread writer([&] {
    std::string_view rest(bytes);
    while (!rest.empty()) {
      ssize_t n = ::send(pair[1], rest.data(), rest.size(), MSG_NOSIGNAL);
      if (n > 0) rest.remove_prefix(static_cast<std::size_t>(n));
      else if (n < 0 && errno != EAGAIN) break;
      pollfd p{pair[1], POLLOUT, 0};
      if (!rest.empty()) ::poll(&p, 1, 20);
    }
  });
  EXPECT_TRUE(nettest::Eventually([&] { return reader.Buffered() == LinkReader::CAPACITY; }));
  std::string got;
  LinkReader::State s = reader.Take(got, LinkReader::CAPACITY);
  EXPECT_TRUE(s.full);
  EXPECT_FALSE(reader.Take(got, 0).full);  // told once
  EXPECT_TRUE(nettest::Eventually([&] {
    reader.Take(got, bytes.size());
    return got.size() >= bytes.size();
  }));
  writer.join();
  EXPECT_TRUE(got == bytes);
  ::close(pair[1]);
  ::close(pair[0]);
}

TEST(LinkReader, TheEndOfAStreamIsToldAfterItsBytes) {
  struct Case {
    const char* what;
    std::chrono::milliseconds grace;
  };
  const Case cases[] = {
      {"taken from the kernel by the station", std::chrono::hours(1)},
      {"drained by the thread", 1ms},
  };
  for (const Case& c : cases) {
    int pair[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, pair), 0);
    LinkReader reader(pair[0], true, c.grace);
    std::string got;
    reader.Take(got, 1);
    ASSERT_EQ(::write(pair[1], "last words", 10), 10) << c.what;
    ::close(pair[1]);
    if (c.grace < 1s) {
      EXPECT_TRUE(nettest::Eventually([&] { return reader.Buffered() == 10; })) << c.what;
    }
    EXPECT_TRUE(Readable(reader, nettest::PATIENCE_MS)) << c.what;
    LinkReader::State s = reader.Take(got, 4);
    EXPECT_EQ(got, "last") << c.what;
    EXPECT_FALSE(s.closed) << c.what;
    got.clear();
    nettest::Eventually([&] { return (s = reader.Take(got, 99)).closed; });
    EXPECT_EQ(got, " words") << c.what;
    EXPECT_TRUE(s.closed) << c.what;
    EXPECT_EQ(s.error, 0) << c.what;
    EXPECT_TRUE(Readable(reader)) << c.what;  // the end stays told
    ::close(pair[0]);
  }
}

// A terminal set to return at once (no minimum count, as the serial devices
// are set) reads nothing as an empty read, which is no end: what comes next
// is the station's, straight from the kernel, with the thread asleep.
TEST(LinkReader, AnEmptyReadOfATerminalIsNoEnd) {
  Line line;
  termios t;
  ASSERT_EQ(::tcgetattr(line.slave, &t), 0);
  t.c_cc[VMIN] = 0;
  t.c_cc[VTIME] = 0;
  ASSERT_EQ(::tcsetattr(line.slave, TCSANOW, &t), 0);
  LinkReader reader(line.slave, false, std::chrono::hours(1));
  std::string got;
  EXPECT_EQ(reader.Take(got, 8192).error, 0);
  EXPECT_FALSE(Readable(reader));
  ASSERT_EQ(::write(line.master, "from the line", 13), 13);
  EXPECT_EQ(TakeUntil(reader, 13), "from the line");
  EXPECT_EQ(reader.Drained(), 0u);
}

// A plain file another program writes to cannot be waited on the way a
// device is: the thread reads it, and again after a pause at its end.
TEST(LinkReader, APlainFileIsReadAsItGrows) {
  char path[] = "/tmp/zolt-link-XXXXXX";
  int writer = ::mkstemp(path);
  ASSERT_GE(writer, 0);
  ASSERT_EQ(::write(writer, "first\r", 6), 6);
  int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  {
    LinkReader reader(fd, false, std::chrono::hours(1));
    EXPECT_EQ(TakeUntil(reader, 6), "first\r");
    ASSERT_EQ(::write(writer, "second\r", 7), 7);
    EXPECT_EQ(TakeUntil(reader, 7), "second\r");
  }
  ::close(fd);
  ::close(writer);
  ::unlink(path);
}

// A pseudo-terminal whose other side has gone hangs up: every poll of it
// returns at once. The station's wait must not spin on it, and the device
// is looked at again, so bytes come once a program opens the other side.
TEST(LinkReader, AHungUpDeviceIsToldOnceAndLookedAtAgainLater) {
  Line line;
  LinkReader reader(line.master, false, std::chrono::hours(1));
  std::string got;
  line.CloseSlave();
  LinkReader::State s;
  EXPECT_TRUE(nettest::Eventually([&] { return (s = reader.Take(got, 8192)).error != 0; }));
  EXPECT_EQ(s.error, EIO);
  EXPECT_EQ(reader.Take(got, 8192).error, 0);  // told once

  int wakes = 0;
  auto until = std::chrono::steady_clock::now() + 1200ms;
  while (std::chrono::steady_clock::now() < until) {
    if (!Readable(reader, 50)) continue;
    ++wakes;
    reader.Take(got, 8192);
  }
  EXPECT_LT(wakes, 20);  // a look every half second or so, not a spin

  line.OpenSlave();
  ASSERT_TRUE(line.Write("back again"));
  EXPECT_EQ(TakeUntil(reader, 10), "back again");
}

}  // namespace
