#pragma once
// Stand-in servers for the network devices: a listening socket on the
// loopback, a clock the test moves, and helpers that read and write the
// server's side of a connection with short real time-outs.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "platform/Serial.h"

namespace zolt::nettest {

class Listener {
 public:
  Listener() {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(fd_, 4);
    socklen_t len = sizeof a;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
  }
  ~Listener() { ::close(fd_); }
  int Port() const { return port_; }
  std::string Address() const { return "127.0.0.1:" + std::to_string(port_); }
  // A connection waiting to be accepted within `ms`, else -1.
  int Accept(int ms = 1000) {
    pollfd p{fd_, POLLIN, 0};
    if (::poll(&p, 1, ms) <= 0) return -1;
    return ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
  }

 private:
  int fd_ = -1;
  int port_ = 0;
};

// Time as the devices see it; moved only by the test.
struct FakeClock {
  double now = 1000;
  std::function<double()> Clock() {
    return [this] { return now; };
  }
};

inline void Put(int fd, const std::string& bytes) {
  ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
}

// What the server side receives within `ms`; stops early once `want` bytes
// came, or once something came and then nothing for 30 ms.
inline std::string Get(int fd, std::size_t want = 1 << 20, int ms = 500) {
  std::string got;
  char buf[4096];
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (got.size() < want && std::chrono::steady_clock::now() < deadline) {
    pollfd p{fd, POLLIN, 0};
    int r = ::poll(&p, 1, got.empty() ? 10 : 30);
    if (r == 0 && !got.empty()) break;
    if (r <= 0) continue;
    ssize_t n = ::recv(fd, buf, sizeof buf, 0);
    if (n <= 0) break;
    got.append(buf, static_cast<std::size_t>(n));
  }
  return got;
}

// How long a wait for something a device's own reader thread brings may
// last before the test gives up: far more than a loaded machine needs. Each
// wait ends as soon as its condition holds, so a passing run never sits it
// out, and a failing one fails on what was there, not on the time.
constexpr int PATIENCE_MS = 10000;

// Repeats `step` until it returns true or the patience runs out; true when
// it did.
inline bool Eventually(const std::function<bool()>& step, int ms = PATIENCE_MS) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (!step()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

// Polls the port (the fake clock stands still) until `done` holds for what
// it has buffered, and returns that.
inline std::string DrainUntil(SerialPort& port, const std::function<bool(const std::string&)>& done) {
  std::string got;
  Eventually([&] {
    port.Poll();
    got += port.Take(port.Waiting());
    return done(got);
  });
  return got;
}

// What the port buffered once `bytes` of it came (or the patience ran out).
inline std::string DrainBytes(SerialPort& port, std::size_t bytes) {
  return DrainUntil(port, [bytes](const std::string& got) { return got.size() >= bytes; });
}

// What the port buffered by the time its link shows `status`.
inline std::string DrainUntilStatus(SerialPort& port, const std::string& status) {
  return DrainUntil(port, [&](const std::string&) { return port.LinkStatus() == status; });
}

// Polls the port for `ms` of real time (the fake clock stands still) and
// returns what it buffered: for what the port does by itself on a poll, or
// must not do meanwhile; what comes through a reader thread is waited for
// with DrainUntil.
inline std::string Drain(SerialPort& port, int ms = 150) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < deadline) {
    port.Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return port.Take(port.Waiting());
}

}  // namespace zolt::nettest
