/*
 * Keeps an outgoing TCP connection going and cuts what it receives into lines. Service moves the
 * link from Waiting through Connecting to Up, where a reader drains the socket and Cut and EndLine
 * build the lines. A failed attempt, a closed or silent connection and a failed Send all end in
 * Drop, which closes the socket and sets the next attempt. Connecting, reading and noticing
 * silence happen only inside Service, so the owner has to keep calling it.
 */
#include "links/NetLink.h"

#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

#include "platform/LinkReader.h"

namespace zolt {

// A steady clock, so setting the system time neither hurries a retry nor makes a link look silent.
// Only differences between its readings mean anything.
NetClock SteadyNetClock() {
  return [] {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
  };
}

std::optional<NetEndpoint> ParseEndpoint(std::string_view text, std::string_view defaultPort) {
  NetEndpoint e;
  std::string_view host = text;
  std::string_view port = defaultPort;
  // Brackets keep a v6 address apart from its port: "[::1]:2947" gives host "::1" and port "2947",
  // while "[::1]" keeps the default port.
  if (!text.empty() && text.front() == '[') {
    std::size_t close = text.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    host = text.substr(1, close - 1);
    std::string_view rest = text.substr(close + 1);
    if (!rest.empty()) {
      if (rest.front() != ':') return std::nullopt;
      port = rest.substr(1);
    }
  } else if (std::size_t colon = text.rfind(':'); colon != std::string_view::npos) {
    if (text.find(':') != colon) {
      host = text;  // a bare v6 address without a port
    } else {
      host = text.substr(0, colon);
      port = text.substr(colon + 1);
    }
  }
  // A colon with nothing after it, as in "host:", is refused here; it does not fall back to the
  // default port.
  if (host.empty() || port.empty() || port.size() > 5) return std::nullopt;
  if (!std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
  e.host = host;
  e.port = port;
  return e;
}

NetLink::NetLink(const NetEndpoint& endpoint, NetClock clock, NetTiming timing)
    : clock_(std::move(clock)), timing_(timing), retry_(timing.firstRetry) {
  where_ = endpoint.host + ":" + endpoint.port;
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  // When the lookup fails the address list stays empty, and Service then returns without trying to
  // connect.
  if (::getaddrinfo(endpoint.host.c_str(), endpoint.port.c_str(), &hints, &found) == 0) {
    for (addrinfo* a = found; a; a = a->ai_next) {
      if (a->ai_addrlen > sizeof(sockaddr_storage)) continue;
      Address address{};
      std::memcpy(&address.storage, a->ai_addr, a->ai_addrlen);
      address.length = a->ai_addrlen;
      addresses_.push_back(address);
    }
    ::freeaddrinfo(found);
  }
  nextAttempt_ = clock_();  // the first attempt is made at once
}

NetLink::~NetLink() { Close(); }

void NetLink::Close() {
  // Must go before the close: a descriptor number freed too early could be reused, and the thread
  // would read from a stranger's file.
  reader_.reset();  // its thread reads the descriptor until it is gone
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  // Half a line from this connection must not be joined to the first bytes of the next.
  partial_.clear();
  skipping_ = false;
}

void NetLink::Drop() {
  Close();
  state_ = LinkState::Waiting;
  // The wait is taken before it is doubled: from 5 s with a limit of 300 s, successive drops wait
  // 5, 10, 20, 40, 80, 160 and then 300 s.
  nextAttempt_ = clock_() + retry_;
  retry_ = std::min(retry_ * 2, timing_.maxRetry);
}

int NetLink::Descriptor() const { return state_ == LinkState::Up && reader_ ? reader_->WaitDescriptor() : -1; }

std::size_t NetLink::Unread() const { return reader_ ? reader_->Buffered() : 0; }

double NetLink::RetryIn() const {
  if (state_ != LinkState::Waiting) return 0;
  return std::max(0.0, nextAttempt_ - clock_());
}

double NetLink::SecondsUntilDue() const {
  constexpr double CONNECTING_LOOK = 0.1;  // a connection under way has no descriptor to wait on
  switch (state_) {
    case LinkState::Waiting: return addresses_.empty() ? 1e9 : RetryIn();
    case LinkState::Connecting: return CONNECTING_LOOK;
    case LinkState::Up: return std::max(0.0, lastHeard_ + timing_.silence - clock_());
  }
  return 1e9;
}

void NetLink::StartConnect() {
  if (addresses_.empty()) return;
  // Each attempt tries the next address the name gave.
  const Address& a = addresses_[nextAddress_++ % addresses_.size()];
  fd_ = ::socket(a.storage.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  // The state is still Waiting here and after a refused connect below, which is how Service knows
  // that the attempt failed.
  if (fd_ < 0) return;
  if (::connect(fd_, reinterpret_cast<const sockaddr*>(&a.storage), a.length) != 0 && errno != EINPROGRESS) {
    Close();
    return;
  }
  int one = 1;
  ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  state_ = LinkState::Connecting;
  connectStarted_ = clock_();
}

NetLink::Events NetLink::Service(std::vector<std::string>& lines, std::size_t maxBytes) {
  Events ev;
  double now = clock_();
  if (state_ == LinkState::Waiting) {
    if (now < nextAttempt_ || addresses_.empty()) return ev;
    StartConnect();
    if (state_ != LinkState::Connecting) {
      Drop();
      ev.lost = "cannot connect";
      return ev;
    }
  }
  if (state_ == LinkState::Connecting) {
    // A zero timeout only looks, so a slow connection does not hold up the caller.
    pollfd p{fd_, POLLOUT, 0};
    int r = ::poll(&p, 1, 0);
    if (r == 0) {
      if (now - connectStarted_ >= timing_.connectTimeout) {
        Drop();
        ev.lost = "no answer";
      }
      return ev;
    }
    // A socket also polls as ready when its connection failed; only SO_ERROR tells the two apart.
    int soError = 0;
    socklen_t len = sizeof soError;
    if (r < 0 || ::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &soError, &len) != 0 || soError != 0) {
      Drop();
      ev.lost = soError == ECONNREFUSED ? "refused" : "cannot connect";
      return ev;
    }
    state_ = LinkState::Up;
    // Silence is counted from the moment of connecting, so a server that never speaks is dropped
    // too.
    lastHeard_ = now;
    ev.cameUp = true;
    // From now on the socket is drained as bytes arrive.
    reader_ = std::make_unique<LinkReader>(fd_, true);
  }
  // Up: take what the reader holds, a bounded amount per call.
  taken_.clear();
  LinkReader::State got = reader_->Take(taken_, std::min(maxBytes, MAX_TAKE));
  // Bytes still waiting for the station were heard too: a station slow to
  // take them does not make the link silent.
  if (!taken_.empty() || reader_->Buffered() > 0) lastHeard_ = now;
  // Cut before the checks below, so lines that came just ahead of a close are still delivered;
  // Drop clears the unfinished rest.
  Cut(lines, taken_);
  if (got.closed || got.error) {
    Drop();
    ev.lost = got.closed ? "closed by the server" : "lost";
    return ev;
  }
  if (now - lastHeard_ >= timing_.silence) {
    Drop();
    ev.lost = "silent";
  }
  return ev;
}

// An overlong line was already counted when skipping began, so its end only clears the flag.
void NetLink::EndLine(std::vector<std::string>& lines) {
  if (!skipping_) {
    if (!partial_.empty() && partial_.back() == '\r') partial_.pop_back();
    if (partial_.size() > MAX_LINE) ++overlong_;
    else lines.push_back(std::move(partial_));
  }
  partial_.clear();
  skipping_ = false;
}

// Lines may arrive in pieces: "ab\ncd" yields "ab" and keeps "cd" in partial_ until a later call
// brings its newline.
void NetLink::Cut(std::vector<std::string>& lines, std::string_view data) {
  while (!data.empty()) {
    std::size_t end = data.find('\n');
    std::string_view piece = data.substr(0, end);
    if (!skipping_) {
      // Room for the CR that ends the longest line; beyond it the line is
      // dropped up to its end.
      if (partial_.size() + piece.size() > MAX_LINE + 1) {
        ++overlong_;
        partial_.clear();
        skipping_ = true;
      } else {
        partial_ += piece;
      }
    }
    if (end == std::string_view::npos) return;
    EndLine(lines);
    data.remove_prefix(end + 1);
  }
}

bool NetLink::Send(std::string_view bytes) {
  if (state_ != LinkState::Up) return false;
  int waits = 20;  // up to 2 s for a full socket to take more
  while (!bytes.empty()) {
    ssize_t n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && waits-- > 0) {
      pollfd p{fd_, POLLOUT, 0};
      ::poll(&p, 1, 100);
      continue;
    }
    // Part of the bytes may already have gone out; ending the connection keeps later text from
    // being joined to a cut-off message.
    Drop();
    return false;
  }
  return true;
}

}  // namespace zolt
