#pragma once
// A TCP client link for the network devices (gpsd, the internet feed): a
// non-blocking connection that comes back by itself after a loss, waiting
// longer after every failure so that a server that keeps refusing is not
// hammered, and that drops a link which has gone silent. While the link is
// up a reader thread drains the socket as bytes arrive, whatever the station
// is doing; Service cuts what it holds into lines of bounded length, and the
// devices decide what a line means.
#include <sys/socket.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zolt {

class LinkReader;

// Seconds on a steady clock. The devices take it as a parameter so that
// tests can move time themselves.
using NetClock = std::function<double()>;
NetClock SteadyNetClock();

struct NetEndpoint {
  std::string host;
  std::string port;
};
// "HOST", "HOST:PORT" or "[v6 address]:PORT"; the port defaults to
// `defaultPort`. Nothing when the text names no host or a port that is no
// number.
std::optional<NetEndpoint> ParseEndpoint(std::string_view text, std::string_view defaultPort);

struct NetTiming {
  double firstRetry = 5;       // seconds before the first retry after a failure
  double maxRetry = 300;       // the wait doubles after each failure up to this
  double connectTimeout = 10;  // a connection not made by then has failed
  double silence = 120;        // a link that sends nothing this long is dropped
};

enum class LinkState { Waiting, Connecting, Up };

class NetLink {
 public:
  // Resolves the endpoint (the only step that may block, once). Empty
  // `Resolved()` when the host is unknown.
  NetLink(const NetEndpoint& endpoint, NetClock clock, NetTiming timing);
  ~NetLink();
  NetLink(const NetLink&) = delete;
  NetLink& operator=(const NetLink&) = delete;

  bool Resolved() const { return !addresses_.empty(); }

  struct Events {
    bool cameUp = false;      // the connection was made in this call
    std::string lost;         // why the link was lost in this call, if it was
  };
  // Starts a connection when one is due, completes one under way, and
  // appends whole lines received (without their CR LF) to `lines`, cut
  // from at most `maxBytes` of what arrived: the rest waits in the reader
  // (and, once that is full, in the kernel) for the next call. The end of
  // the stream is told only once everything before it has been taken.
  static constexpr std::size_t MAX_TAKE = 64 * 1024;
  Events Service(std::vector<std::string>& lines, std::size_t maxBytes = MAX_TAKE);
  // Bytes received and not yet taken by Service.
  std::size_t Unread() const;

  // Writes all of `bytes`; false when the link is not up or the write
  // failed (the link is then dropped).
  bool Send(std::string_view bytes);

  // Closes the link; the next attempt waits for the current back-off, which
  // then doubles.
  void Drop();
  // The link works as it should: the next failure waits the first retry
  // period again.
  void Healthy() { retry_ = timing_.firstRetry; }

  LinkState State() const { return state_; }
  double RetryIn() const;  // seconds until the next attempt while waiting
  // Seconds until Service has something to do without a byte arriving: the
  // next attempt, a connection to look at again, the silence limit.
  double SecondsUntilDue() const;
  // Readable while received bytes (or the end of the stream) wait for
  // Service; -1 while the link is not up.
  int Descriptor() const;
  std::string Where() const { return where_; }

  // Longest line kept; the rest of a longer line is dropped with it.
  static constexpr std::size_t MAX_LINE = 1024;
  // How many lines were dropped for being too long.
  int Overlong() const { return overlong_; }

 private:
  struct Address {
    sockaddr_storage storage;
    socklen_t length;
  };
  void StartConnect();
  void Close();
  void Cut(std::vector<std::string>& lines, std::string_view data);
  void EndLine(std::vector<std::string>& lines);

  std::vector<Address> addresses_;
  std::size_t nextAddress_ = 0;
  NetClock clock_;
  NetTiming timing_;
  std::string where_;
  int fd_ = -1;
  std::unique_ptr<LinkReader> reader_;  // while up; gone before fd_ is closed
  std::string taken_;                    // scratch for what Service takes
  LinkState state_ = LinkState::Waiting;
  double nextAttempt_ = 0;
  double retry_;
  double connectStarted_ = 0;
  double lastHeard_ = 0;
  std::string partial_;
  bool skipping_ = false;  // inside an overlong line
  int overlong_ = 0;
};

// Opens a network port kind on "HOST[:PORT]": nullptr when the address does
// not parse or its host is unknown, so the opener reports the device missing.
template <class Port>
std::unique_ptr<Port> OpenNetPort(std::string_view address, std::string_view defaultPort, NetClock clock,
                                  NetTiming timing) {
  auto endpoint = ParseEndpoint(address, defaultPort);
  if (!endpoint) return nullptr;
  auto port = std::make_unique<Port>(*endpoint, std::move(clock), timing);
  if (!port->Resolved()) return nullptr;
  return port;
}

}  // namespace zolt
