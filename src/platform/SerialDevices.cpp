// The real serial devices behind channels 1 and 2: a terminal device, a TCP
// connection to a serial server, or a pseudo-terminal another program (a TNC
// simulator, a GPS feeder) attaches to. All are non-blocking: the station
// only ever takes what has already arrived.
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/Errors.h"
#include "platform/LinkReader.h"
#include "platform/Serial.h"

namespace zolt {

namespace {

constexpr std::size_t READ_CHUNK = 4096;
// At most this much is taken from a device per poll; the rest waits in the
// kernel until the next turn, so one poll stays short.
constexpr std::size_t MAX_READ = 64 * 1024;
// How long a write may wait for a full device to take more bytes.
constexpr int WRITE_WAIT_MS = 2000;
constexpr int PTY_WRITE_WAIT_MS = 200;
constexpr int CONNECT_WAIT_MS = 3000;

struct Speed {
  int baud;
  speed_t code;
};
constexpr Speed SPEEDS[] = {
    {50, B50},         {75, B75},         {110, B110},       {134, B134},       {150, B150},       {200, B200},
    {300, B300},       {600, B600},       {1200, B1200},     {1800, B1800},     {2400, B2400},     {4800, B4800},
    {9600, B9600},     {19200, B19200},   {38400, B38400},   {57600, B57600},   {115200, B115200}, {230400, B230400},
    {460800, B460800}, {921600, B921600},
};

speed_t NearestSpeed(int baud) {
  const Speed* best = &SPEEDS[0];
  for (const Speed& s : SPEEDS)
    if (std::labs(static_cast<long>(s.baud) - baud) < std::labs(static_cast<long>(best->baud) - baud)) best = &s;
  return best->code;
}

void SetRaw(termios& t) {
  ::cfmakeraw(&t);
  t.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
  t.c_cflag |= CLOCAL | CREAD;
  t.c_cflag &= ~static_cast<tcflag_t>(CRTSCTS);
  t.c_cc[VMIN] = 0;
  t.c_cc[VTIME] = 0;
}

void SetFrame(termios& t, const PortSettings& s) {
  t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | PARODD | CSTOPB);
  switch (s.dataBits) {
    case 5: t.c_cflag |= CS5; break;
    case 6: t.c_cflag |= CS6; break;
    case 7: t.c_cflag |= CS7; break;
    default: t.c_cflag |= CS8; break;
  }
  if (s.parity == 'E') t.c_cflag |= PARENB;
  if (s.parity == 'O') t.c_cflag |= PARENB | PARODD;
  if (s.stopBits == 2) t.c_cflag |= CSTOPB;
}

// Hands over what the link's reader holds and what the device has brought
// since, no more than the station's buffer has room for (the rest waits).
// Returns 0, or the errno of a failed read; `closed` is set once the far
// end has gone.
int TakeFromReader(LinkReader& reader, std::string& out, std::size_t room, bool& closed, bool& full) {
  LinkReader::State s = reader.Take(out, room);
  closed = s.closed;
  full = s.full;
  return s.error;
}

// Reads what `fd` holds now. Returns 0, or errno of a failed read; `closed`
// is set when the far end has gone (end of stream).
int ReadNow(int fd, std::string& out, bool& closed) {
  char buf[READ_CHUNK];
  closed = false;
  while (out.size() < MAX_READ) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n > 0) {
      out.append(buf, static_cast<std::size_t>(n));
      continue;
    }
    if (n == 0) {
      closed = true;
      return 0;
    }
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) return 0;
    return errno;
  }
  return 0;
}

bool WaitWritable(int fd, int milliseconds) {
  pollfd p{fd, POLLOUT, 0};
  for (;;) {
    int r = ::poll(&p, 1, milliseconds);
    if (r < 0 && errno == EINTR) continue;
    return r > 0 && (p.revents & POLLOUT);
  }
}

using Clock = std::chrono::steady_clock;

int MillisecondsLeft(Clock::time_point deadline) {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

}  // namespace

int WriteAll(int fd, std::string_view bytes, int waitMs, bool socket) {
  auto deadline = Clock::now() + std::chrono::milliseconds(waitMs);
  while (!bytes.empty()) {
    ssize_t n = socket ? ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) : ::write(fd, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return errno;
    int left = MillisecondsLeft(deadline);
    if (left == 0 || !WaitWritable(fd, left)) return ETIMEDOUT;
  }
  return 0;
}

namespace {

// A terminal device such as /dev/ttyS0 or /dev/ttyUSB0.
class DevicePort : public SerialPort {
 public:
  DevicePort(int fd, std::string path) : fd_(fd), path_(std::move(path)) {
    isTerminal_ = ::tcgetattr(fd_, &saved_) == 0;
  }
  ~DevicePort() override {
    reader_.reset();
    if (isTerminal_) ::tcsetattr(fd_, TCSANOW, &saved_);  // give the device back as it was found
    ::close(fd_);
  }

  // From now on a thread of its own drains the device while the station
  // does not look.
  void StartReader() { reader_ = std::make_unique<LinkReader>(fd_, false); }

  bool Configure(const PortSettings& s) {
    if (!isTerminal_) return true;  // a FIFO or a plain file: bytes only
    termios t = saved_;
    SetRaw(t);
    SetFrame(t, s);
    speed_t speed = NearestSpeed(s.baud);
    if (::cfsetispeed(&t, speed) != 0 || ::cfsetospeed(&t, speed) != 0) return false;
    if (::tcsetattr(fd_, TCSANOW, &t) != 0) return false;
    ::tcflush(fd_, TCIOFLUSH);
    return true;
  }

  int Write(std::string_view bytes) override {
    return WriteAll(fd_, bytes, WRITE_WAIT_MS, false) ? err::DEVICE_IO : 0;
  }

  int ModemControl() const override {
    int bits = 0;
    if (!isTerminal_ || ::ioctl(fd_, TIOCMGET, &bits) != 0) return modem_;
    return ((bits & TIOCM_DTR) ? MODEM_DTR : 0) | ((bits & TIOCM_RTS) ? MODEM_RTS : 0);
  }

  int SetModemControl(int value) override {
    modem_ = value & (MODEM_DTR | MODEM_RTS);
    if (!isTerminal_) return 0;
    int bits = 0;
    if (::ioctl(fd_, TIOCMGET, &bits) != 0) return LinesUnsupported() ? 0 : err::DEVICE_IO;
    bits &= ~(TIOCM_DTR | TIOCM_RTS);
    if (value & MODEM_DTR) bits |= TIOCM_DTR;
    if (value & MODEM_RTS) bits |= TIOCM_RTS;
    if (::ioctl(fd_, TIOCMSET, &bits) != 0) return LinesUnsupported() ? 0 : err::DEVICE_IO;
    return 0;
  }

  int WaitDescriptor() const override { return reader_ ? reader_->WaitDescriptor() : fd_; }
  void NextLookAt(std::chrono::steady_clock::time_point when) override {
    if (reader_) reader_->NextLookAt(when);
  }
  std::string Description() const override { return path_; }
  // A USB adapter pulled out, or the program behind a pseudo-terminal gone.
  bool LinkUp() const override {
    pollfd p{fd_, 0, 0};
    return ::poll(&p, 1, 0) <= 0 || !(p.revents & (POLLHUP | POLLERR | POLLNVAL));
  }

 protected:
  int ReadAvailable(std::string& out) override {
    bool closed = false, full = false;
    int e = reader_ ? TakeFromReader(*reader_, out, Room(), closed, full) : ReadNow(fd_, out, closed);
    if (e) return err::DEVICE_IO;
    return full ? err::COMM_OVERFLOW : 0;
  }

 private:
  // Some adapters have no modem lines; the register is then only remembered.
  static bool LinesUnsupported() { return errno == ENOTTY || errno == EINVAL || errno == ENOTSUP; }

  int fd_;
  std::string path_;
  termios saved_{};
  bool isTerminal_ = false;
  std::unique_ptr<LinkReader> reader_;
};

// A new pseudo-terminal. The station holds the master; another program
// opens the slave, whose name Description gives.
class PtyPort : public SerialPort {
 public:
  PtyPort(int master, int slave, std::string name)
      : master_(master), slave_(slave), name_(std::move(name)), reader_(std::make_unique<LinkReader>(master, false)) {}
  ~PtyPort() override {
    reader_.reset();
    ::close(slave_);
    ::close(master_);
  }

  int Write(std::string_view bytes) override {
    int e = WriteAll(master_, bytes, PTY_WRITE_WAIT_MS, false);
    if (e == ETIMEDOUT) {
      // Nobody reads the other side: what waits there is stale. Drop it so
      // the station is not held up by a terminal no program has open.
      std::string stale;
      bool closed = false;
      ReadNow(slave_, stale, closed);
      e = WriteAll(master_, bytes, PTY_WRITE_WAIT_MS, false);
    }
    return e ? err::DEVICE_IO : 0;
  }

  int WaitDescriptor() const override { return reader_->WaitDescriptor(); }
  void NextLookAt(std::chrono::steady_clock::time_point when) override { reader_->NextLookAt(when); }
  std::string Description() const override { return "pseudo-terminal " + name_; }
  std::string Kind() const override { return "pty"; }

 protected:
  int ReadAvailable(std::string& out) override {
    bool closed = false, full = false;
    int e = TakeFromReader(*reader_, out, Room(), closed, full);
    // EIO means no program has the other side open: nothing has arrived.
    if (e && e != EIO) return err::DEVICE_IO;
    return full ? err::COMM_OVERFLOW : 0;
  }

 private:
  int master_;
  int slave_;  // kept open so the master stays usable while no program is attached
  std::string name_;
  std::unique_ptr<LinkReader> reader_;
};

// Starts a non-blocking connection to `address`; -1 when the socket cannot
// even be made.
int StartConnect(const sockaddr_storage& address, socklen_t length) {
  int fd = ::socket(address.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), length) != 0 && errno != EINPROGRESS) {
    ::close(fd);
    return -1;
  }
  int one = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);  // TNC commands are short
  return fd;
}

// 1 connected, 0 still connecting, -1 refused or failed.
int ConnectState(int fd, int waitMs) {
  pollfd p{fd, POLLOUT, 0};
  int r;
  do r = ::poll(&p, 1, waitMs);
  while (r < 0 && errno == EINTR);
  if (r == 0) return 0;
  int soError = 0;
  socklen_t len = sizeof soError;
  if (r < 0 || ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &soError, &len) != 0 || soError != 0) return -1;
  return 1;
}

// A TCP connection to a serial server ("tcp:HOST:PORT"). The modem lines
// cannot be reached through it and are only remembered. When the connection
// drops, the loss is reported once as a device error and the port then keeps
// trying to connect again every two seconds, quietly, as a serial line would
// come back when its cable is plugged in again.
class TcpPort : public SerialPort {
 public:
  TcpPort(int fd, const sockaddr_storage& address, socklen_t length, std::string text, ArrivalWatch watch)
      : fd_(fd), address_(address), length_(length), text_(std::move(text)), watch_(std::move(watch)) {
    if (fd_ >= 0) reader_ = std::make_unique<LinkReader>(fd_, true);
  }
  ~TcpPort() override {
    reader_.reset();
    if (fd_ >= 0) ::close(fd_);
  }

  int Write(std::string_view bytes) override {
    if (!Connected()) return err::DEVICE_IO;
    if (WriteAll(fd_, bytes, WRITE_WAIT_MS, true)) {
      Lost();
      return err::DEVICE_IO;
    }
    return 0;
  }

  int WaitDescriptor() const override { return connecting_ || !reader_ ? -1 : reader_->WaitDescriptor(); }
  void NextLookAt(std::chrono::steady_clock::time_point when) override {
    if (reader_) reader_->NextLookAt(when);
  }
  double SecondsUntilDue() const override {
    if (connecting_) return CONNECTING_LOOK;
    if (fd_ >= 0) return NO_DUE;
    auto left = std::chrono::duration<double>(lostAt_ + RECONNECT_PERIOD - Clock::now()).count();
    return std::max(0.0, left);
  }
  std::string Description() const override { return "tcp:" + text_; }
  std::string Kind() const override { return "tcp"; }
  std::string LinkStatus() const override { return fd_ >= 0 && !connecting_ ? "connected" : "down"; }
  bool LinkUp() const override { return fd_ >= 0 && !connecting_; }
  std::string TakeNotice() override { return std::exchange(notice_, {}); }

 protected:
  int ReadAvailable(std::string& out) override {
    if (!Connected()) return 0;
    bool closed = false, full = false;
    int e = TakeFromReader(*reader_, out, Room(), closed, full);
    if (watch_) {
      notice_ = watch_(out);
      if (!notice_.empty()) watch_ = nullptr;
    }
    if (e || closed) {
      Lost();
      return err::DEVICE_IO;
    }
    return full ? err::COMM_OVERFLOW : 0;
  }

 private:
  static constexpr auto RECONNECT_PERIOD = std::chrono::seconds(2);
  // A connection under way has no descriptor to wait on: it is looked at this often.
  static constexpr double CONNECTING_LOOK = 0.1;

  bool Connected() {
    if (fd_ >= 0 && !connecting_) return true;
    if (fd_ < 0) {
      if (Clock::now() - lostAt_ < RECONNECT_PERIOD) return false;
      lostAt_ = Clock::now();
      fd_ = StartConnect(address_, length_);
      connecting_ = fd_ >= 0;
      if (fd_ < 0) return false;
    }
    int state = ConnectState(fd_, 0);
    if (state < 0) Lost();
    else if (state > 0) {
      connecting_ = false;
      reader_ = std::make_unique<LinkReader>(fd_, true);
    }
    return state > 0;
  }

  void Lost() {
    reader_.reset();
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    connecting_ = false;
    lostAt_ = Clock::now();
  }

  int fd_;
  bool connecting_ = false;
  sockaddr_storage address_;
  socklen_t length_;
  std::string text_;
  Clock::time_point lostAt_{};
  ArrivalWatch watch_;  // until it has had its say
  std::string notice_;
  std::unique_ptr<LinkReader> reader_;  // while connected
};

std::unique_ptr<SerialPort> OpenTcp(const std::string& address, bool waitForLink, const ArrivalWatch& watch) {
  // "HOST:PORT" or "[v6 address]:PORT"
  std::size_t colon = address.rfind(':');
  if (colon == std::string::npos || colon == 0 || colon + 1 == address.size()) return nullptr;
  std::string host = address.substr(0, colon);
  std::string port = address.substr(colon + 1);
  if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (::getaddrinfo(host.c_str(), port.c_str(), &hints, &found) != 0) return nullptr;
  std::unique_ptr<SerialPort> result;
  for (addrinfo* a = found; a && !result; a = a->ai_next) {
    if (a->ai_addrlen > sizeof(sockaddr_storage)) continue;
    sockaddr_storage storage{};
    std::memcpy(&storage, a->ai_addr, a->ai_addrlen);
    int fd = StartConnect(storage, a->ai_addrlen);
    if (fd < 0) continue;
    if (ConnectState(fd, CONNECT_WAIT_MS) <= 0) {
      ::close(fd);
      continue;
    }
    result = std::make_unique<TcpPort>(fd, storage, a->ai_addrlen, address, watch);
  }
  if (!result && waitForLink && found && found->ai_addrlen <= sizeof(sockaddr_storage)) {
    // Nothing answers yet: the port keeps trying, as after a lost link.
    sockaddr_storage storage{};
    std::memcpy(&storage, found->ai_addr, found->ai_addrlen);
    result = std::make_unique<TcpPort>(-1, storage, found->ai_addrlen, address, watch);
  }
  ::freeaddrinfo(found);
  return result;
}

}  // namespace

std::unique_ptr<SerialPort> OpenPty() {
  int master = ::posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0) return nullptr;
  char name[128];
  int slave = -1;
  if (::grantpt(master) == 0 && ::unlockpt(master) == 0 && ::ptsname_r(master, name, sizeof name) == 0)
    slave = ::open(name, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  termios t;
  if (slave < 0 || ::tcgetattr(slave, &t) != 0) {
    if (slave >= 0) ::close(slave);
    ::close(master);
    return nullptr;
  }
  SetRaw(t);  // bytes pass unchanged: no echo, no CR to LF, no line editing
  ::tcsetattr(slave, TCSANOW, &t);
  ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
  ::fcntl(master, F_SETFD, FD_CLOEXEC);
  return std::make_unique<PtyPort>(master, slave, name);
}

std::unique_ptr<SerialPort> OpenTerminalDevice(const std::string& path, const PortSettings& settings) {
  int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return nullptr;
  auto port = std::make_unique<DevicePort>(fd, path);
  if (!port->Configure(settings)) return nullptr;
  port->StartReader();
  return port;
}

std::unique_ptr<SerialPort> OpenLocalDevice(const std::string& name, const PortSettings& settings) {
  if (name == "pty") return OpenPty();
  return name.empty() ? nullptr : OpenTerminalDevice(name, settings);
}

std::unique_ptr<SerialPort> OpenTcpLink(const std::string& address, bool waitForLink, ArrivalWatch watch) {
  return OpenTcp(address, waitForLink, watch);
}

}  // namespace zolt
