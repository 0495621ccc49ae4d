#include "FeedFuzzEntry.h"

#include <linux/sockios.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "../platform/NetTestSupport.h"
#include "links/AprsIsPort.h"
#include "../FuzzSupport.h"

namespace zolt {

namespace {

using fuzzing::Check;

std::vector<std::string> Split(std::string_view text, char end) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  for (std::size_t at; (at = text.find(end, from)) != std::string_view::npos; from = at + 1)
    lines.emplace_back(text.substr(from, at - from));
  return lines;
}

// What the station should read of the server's bytes when nothing else
// happens: the lines cut at LF (one CR before it dropped), without the
// server's "#" lines, empty lines, lines longer than the network carries
// and lines holding control bytes, each ended by CR.
std::vector<std::string> ExpectedLines(std::string_view server) {
  std::vector<std::string> kept;
  for (std::string line : Split(server, '\n')) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#' || line.size() > APRSIS_MAX_LINE) continue;
    bool printable = true;
    for (unsigned char c : line) printable = printable && c >= 32 && c != 127;
    if (printable) kept.push_back(line);
  }
  return kept;
}

// Reads what has come to the server without waiting.
void Collect(int fd, std::string& into) {
  char buf[4096];
  for (ssize_t n; (n = ::recv(fd, buf, sizeof buf, MSG_DONTWAIT)) > 0;) into.append(buf, static_cast<std::size_t>(n));
}

std::string Upper(std::string_view s) {
  std::string o(s);
  for (char& c : o) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return o;
}

// Whether the server verified the call in what it sent (calls compare
// without regard to case).
bool Verified(std::string_view server, const std::string& call) {
  return Upper(server).find("# LOGRESP " + Upper(call) + " VERIFIED") != std::string::npos;
}

void CheckServerSide(const std::string& received, std::string_view server) {
  Check(received.empty() || received.size() >= 2);
  for (const std::string& raw : Split(received, '\n')) {
    Check(!raw.empty() && raw.back() == '\r');
    std::string line = raw.substr(0, raw.size() - 1);
    for (unsigned char c : line) Check(c != '\r' && c != 0);
    if (line.rfind("user ", 0) == 0 || line.rfind("#filter ", 0) == 0) continue;
    std::size_t gt = line.find('>');
    Check(gt != std::string::npos && gt > 0 && gt <= 9);
    Check(line.find(",TCPIP*:", gt) != std::string::npos);
    Check(Verified(server, line.substr(0, gt)));
  }
  Check(received.empty() || received.back() == '\n');
}

// Closes the server's side with a reset: neither side of the connection is
// left in TIME-WAIT. (A run of many inputs otherwise fills the loopback
// with them until no port is left to connect from.)
void Reset(int fd) {
  linger reset{1, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
  ::close(fd);
}

// Waits until the server's end of stream has left its socket (nothing of
// what it wrote is still unsent): a reset sent after it then arrives after
// it, and the station reads everything and the end before it learns of the
// reset. (Waiting for the end to be acknowledged would cost a delayed
// acknowledgement, tens of milliseconds, on every input.)
void AwaitEndSent(int fd) {
  for (int i = 0; i < 1000; ++i) {
    int unsent = 0;
    if (::ioctl(fd, SIOCOUTQNSD, &unsent) != 0 || unsent == 0) return;
    pollfd none{-1, 0, 0};
    ::poll(&none, 0, 1);
  }
}

// One server for the whole run: a listener per input would hold a port of
// the loopback for every input, and an input's connections that waited
// unseen in its queue (the port's retries) are reset before the next one.
nettest::Listener& Server() {
  static nettest::Listener listener;
  for (int stale; (stale = listener.Accept(0)) >= 0;) Reset(stale);
  return listener;
}

}  // namespace

void RunFeedFuzzInput(const uint8_t* data, std::size_t size) {
  if (size < 2) return;
  const uint8_t flags = data[0];
  const std::size_t piece = data[1] % 64 + 1;
  std::string_view rest(reinterpret_cast<const char*>(data + 2), size - 2);
  std::string_view typed;
  if (flags & 1) {
    std::size_t nul = rest.find('\0');
    typed = rest.substr(0, nul);
    rest = nul == std::string_view::npos ? std::string_view() : rest.substr(nul + 1);
  }
  const std::string_view server = rest;

  nettest::Listener& listener = Server();
  nettest::FakeClock clock;
  auto port = OpenAprsIs(listener.Address(), clock.Clock());
  Check(port != nullptr);
  port->Control()->SetLogin("N0ZLT", flags & 2 ? "12345" : "", "ZOLT");
  if (flags & 4) port->Control()->SetArea(39.25, 76.5, 50);
  port->Poll();
  int peer = listener.Accept(2000);
  Check(peer >= 0);
  // The listener stays open to the end: a retry after a drop waits unseen
  // in its queue (where a closed port could connect the feed to itself).
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (port->WaitDescriptor() < 0 && std::chrono::steady_clock::now() < deadline) port->Poll();
  Check(port->WaitDescriptor() >= 0);

  std::string read, received;
  bool dropped = false;  // the port left the server's connection
  auto service = [&] {
    port->Poll();
    read += port->Take(port->Waiting());
    Collect(peer, received);
    if (port->WaitDescriptor() < 0) dropped = true;
  };
  for (std::size_t at = 0; at < server.size() || at < typed.size(); at += piece) {
    if (at < server.size()) nettest::Put(peer, std::string(server.substr(at, piece)));
    if (at < typed.size()) port->Write(typed.substr(at, piece));
    // Until the port's reader holds what was sent (its descriptor is
    // readable from then on until the port takes it), then what the port
    // says back.
    for (int turn = 0; turn < 3; ++turn) {
      pollfd p{port->WaitDescriptor(), POLLIN, 0};
      if (p.fd >= 0 && !dropped) ::poll(&p, 1, turn == 0 && at < server.size() ? 1000 : 0);
      service();
    }
    if (flags & 8) clock.now += 10;
  }
  // The server ends its stream and, once the end has gone out, resets the
  // connection: the station still reads everything before
  // the end and then the end itself, and closes a connection that is gone,
  // so no TIME-WAIT is left on either side. A station that left first gets
  // the reset as well.
  if (!dropped) {
    ::shutdown(peer, SHUT_WR);
    AwaitEndSent(peer);
  }
  Collect(peer, received);
  Reset(peer);
  peer = -1;  // its number may come back as the station's next connection
  deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!dropped && std::chrono::steady_clock::now() < deadline) {
    pollfd p{port->WaitDescriptor(), POLLIN, 0};
    ::poll(&p, 1, 5);
    service();
  }
  Check(dropped);  // the server's close is seen
  service();

  CheckServerSide(received, server);
  if (!typed.empty()) return;  // the TNC's own answers are in what the station read
  // The station read whole lines, each one a line the server sent, in
  // order; all of them unless the port gave up on the link early.
  Check(read.empty() || read.back() == '\r');
  std::vector<std::string> got = Split(read, '\r'), want = ExpectedLines(server);
  Check(got.size() <= want.size());
  for (std::size_t i = 0; i < got.size(); ++i) Check(got[i] == want[i]);
  bool early = server.find("# logresp ") != std::string_view::npos || (flags & 8);
  if (!early) Check(got.size() == want.size());
}

}  // namespace zolt
