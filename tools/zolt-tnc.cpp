// zolt-tnc: a simulated TNC for the station to talk to through its real
// serial paths. It makes a new pseudo-terminal (and prints its name) or
// listens on a TCP port, answers the station's command mode and converse
// lines as a TNC does, prints every frame the station sends on its standard
// output, and can play a traffic file onto the simulated channel:
//
//   zolt-tnc [--tcp PORT] [--play FILE] [--aea] [--call CALL] [--seconds N]
//
// The traffic file's offsets count from the moment the station comes on
// the line (opens the terminal or connects).
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "platform/Serial.h"
#include "sim/SimChannel.h"
#include "links/TncEmulator.h"

using namespace zolt;

namespace {

volatile std::sig_atomic_t stopRequested = 0;
void OnSignal(int) { stopRequested = 1; }

double Now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

struct Options {
  int tcpPort = -1;
  std::string play;
  bool aea = false;
  std::string call = "NOCALL";
  double seconds = 0;  // 0: run until stopped
};

const char* USAGE =
    "Usage: zolt-tnc [--tcp PORT] [--play FILE] [--aea] [--call CALL] [--seconds N]\n"
    "  a simulated TNC on a new pseudo-terminal (its name is printed first), or\n"
    "  --tcp PORT     listening on 127.0.0.1:PORT (0: any free port; printed)\n"
    "  --play FILE    plays the traffic file FILE (\"SECONDS SRC>DEST,PATH:text\")\n"
    "  --aea          AEA command set and monitor lines instead of TAPR\n"
    "  --call CALL    the TNC's call before the station sets one (default NOCALL)\n"
    "  --seconds N    ends after N seconds\n"
    "Every frame the station sends is printed as a line SRC>DEST,PATH:text.\n";

std::optional<Options> ParseOptions(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    if (a == "--aea") {
      o.aea = true;
      continue;
    }
    const char* v = (a == "--tcp" || a == "--play" || a == "--call" || a == "--seconds") ? value() : nullptr;
    if (!v) return std::nullopt;
    char* end = nullptr;
    if (a == "--tcp") {
      long port = std::strtol(v, &end, 10);
      if (*end || port < 0 || port > 65535) return std::nullopt;
      o.tcpPort = static_cast<int>(port);
    } else if (a == "--play") {
      o.play = v;
    } else if (a == "--call") {
      o.call = v;
      if (!IsCallSign(o.call)) return std::nullopt;
    } else if (a == "--seconds") {
      o.seconds = std::strtod(v, &end);
      if (*end || o.seconds < 0) return std::nullopt;
    }
  }
  return o;
}

void SetNonBlocking(int fd) { ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK); }


// A new pseudo-terminal, raw, with no program on the other side yet. The
// slave is not kept open here, so the master reports a hang-up until the
// station opens it.
int OpenPty(std::string& name) {
  int master = ::posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0) return -1;
  char buf[128];
  if (::grantpt(master) != 0 || ::unlockpt(master) != 0 || ::ptsname_r(master, buf, sizeof buf) != 0) {
    ::close(master);
    return -1;
  }
  name = buf;
  int slave = ::open(buf, O_RDWR | O_NOCTTY);
  termios t{};
  if (slave >= 0 && ::tcgetattr(slave, &t) == 0) {
    ::cfmakeraw(&t);
    ::tcsetattr(slave, TCSANOW, &t);
  }
  if (slave >= 0) ::close(slave);
  SetNonBlocking(master);
  return master;
}

int Listen(int port, int& actual) {
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  int one = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<uint16_t>(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);  // a TNC is not offered to the network
  socklen_t len = sizeof a;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd, 1) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) != 0) {
    ::close(fd);
    return -1;
  }
  actual = ntohs(a.sin_port);
  SetNonBlocking(fd);
  return fd;
}

}  // namespace

int main(int argc, char** argv) {
  auto parsed = ParseOptions(argc, argv);
  if (!parsed) {
    std::cerr << USAGE;
    return 2;
  }
  const Options& o = *parsed;
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  std::signal(SIGPIPE, SIG_IGN);

  TrafficFile traffic;
  if (!o.play.empty() && !LoadTrafficFile(o.play, traffic, std::cerr)) return 1;

  TncSettings settings;
  settings.commandSet = o.aea ? TncCommandSet::Aea : TncCommandSet::Tapr;
  settings.myCall = o.call;
  TncEmulator tnc(settings);
  SimChannel channel;
  std::string toStation;
  int member = channel.Join(tnc, [&](const std::string& text) {
    if (toStation.size() < 64 * 1024) toStation += text;
  });
  tnc.SetSink([&](const std::string& frame) {
    std::cout << frame << std::endl;
    channel.Transmit(member, frame);
  });

  int listener = -1, line = -1;
  bool socket = o.tcpPort >= 0;
  if (socket) {
    int port = 0;
    listener = Listen(o.tcpPort, port);
    if (listener < 0) {
      std::cerr << "zolt-tnc: cannot listen on port " << o.tcpPort << ": " << std::strerror(errno) << "\n";
      return 1;
    }
    std::cout << "tcp:127.0.0.1:" << port << std::endl;
  } else {
    std::string name;
    line = OpenPty(name);
    if (line < 0) {
      std::cerr << "zolt-tnc: cannot make a pseudo-terminal: " << std::strerror(errno) << "\n";
      return 1;
    }
    std::cout << name << std::endl;
  }

  const double endAt = o.seconds > 0 ? Now() + o.seconds : 0;
  bool peer = false;  // the station is on the line
  bool playing = false;
  while (!stopRequested && (endAt == 0 || Now() < endAt)) {
    double timeout = 1.0;
    if (endAt > 0) timeout = std::min(timeout, endAt - Now());
    if (playing)
      if (auto due = channel.NextDue()) timeout = std::min(timeout, *due - Now());
    pollfd fds[2];
    nfds_t n = 0;
    if (socket && line < 0) fds[n++] = {listener, POLLIN, 0};
    if (line >= 0) fds[n++] = {line, POLLIN, 0};
    int ms = static_cast<int>(std::max(0.0, timeout) * 1000) + 1;
    int r = ::poll(fds, n, ms);
    if (r < 0 && errno != EINTR) break;
    for (nfds_t i = 0; r > 0 && i < n; ++i) {
      if (fds[i].fd == listener && (fds[i].revents & POLLIN)) {
        line = ::accept4(listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        peer = line >= 0;
        continue;
      }
      if (fds[i].fd != line) continue;
      if (!socket) {
        // The master hangs up while no program has the terminal open.
        bool hungUp = (fds[i].revents & POLLHUP) && !(fds[i].revents & POLLIN);
        peer = !hungUp;
        if (hungUp) {
          ::usleep(50000);
          continue;
        }
      }
      if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      char buf[4096];
      ssize_t got = socket ? ::recv(line, buf, sizeof buf, 0) : ::read(line, buf, sizeof buf);
      if (got > 0) {
        toStation += tnc.FromStation(std::string_view(buf, static_cast<std::size_t>(got)));
      } else if (got == 0 || (errno != EAGAIN && errno != EINTR)) {
        if (socket) {
          ::close(line);
          line = -1;
          peer = false;
        }
      }
    }
    if (peer && !playing && !traffic.entries.empty()) {
      channel.Play(traffic);
      playing = true;
    }
    channel.Advance(Now());
    if (peer && line >= 0 && !toStation.empty()) {
      // Up to a second for room; a station that does not read loses the
      // rest, as on a serial line.
      WriteAll(line, toStation, 1000, socket);
      toStation.clear();
    }
  }
  if (line >= 0) ::close(line);
  if (listener >= 0) ::close(listener);
  channel.Leave(member);
  return 0;
}
