#include "platform/LinkReader.h"

#include <poll.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <utility>

namespace zolt {

namespace {

constexpr std::size_t BLOCK = 64 * 1024;
// Taken bytes are dropped from the front of the buffer once they are this
// many and half of it, so a burst's memory goes back when it is read.
constexpr std::size_t COMPACT_AFTER = 256 * 1024;
constexpr std::chrono::milliseconds DEVICE_RETRY{500};
constexpr std::size_t SMALL_READ = 512;
// While the station does not look, the thread reads what came this often:
// a serial line's kernel buffer holds seconds of it, a pseudo-terminal's or
// socket's writer waits meanwhile. A pseudo-terminal holds only about 20 KB:
// after a read that brought much, the next comes sooner.
constexpr std::chrono::milliseconds DRAIN_PERIOD{100};
constexpr std::chrono::milliseconds BUSY_DRAIN_PERIOD{20};
constexpr std::size_t BUSY_DRAIN = 8 * 1024;
// The station asks for bytes many times while it works through a batch
// (about once a line): once Take has found the kernel empty it does not ask
// the kernel again (a system call each time) until the station is about to
// wait for more, or this long has passed for a caller that never waits.
constexpr std::chrono::milliseconds RECHECK{5};
// A look promised further ahead than this is taken as this far: the
// kernel's buffer is not to be left alone for longer.
constexpr std::chrono::seconds MAX_PROMISE{1};

void Post(int fd) {
  uint64_t one = 1;
  while (::write(fd, &one, sizeof one) < 0 && errno == EINTR) {}
}

void Clear(int fd) {
  uint64_t count = 0;
  while (::read(fd, &count, sizeof count) < 0 && errno == EINTR) {}
}

timespec ToTimespec(LinkReader::Instant at) {
  auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(at.time_since_epoch()).count();
  return {static_cast<time_t>(ns / 1000000000), static_cast<long>(ns % 1000000000)};
}

int MillisecondsUntil(LinkReader::Instant at, LinkReader::Instant now) {
  auto ms = std::chrono::duration<double, std::milli>(at - now).count();
  return ms > 0 ? static_cast<int>(std::ceil(ms)) : 0;
}

bool HungUp(int fd) {
  pollfd p{fd, POLLIN, 0};
  return ::poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL));
}

bool AddToSet(int set, int fd) {
  epoll_event e{};
  e.events = EPOLLIN;
  e.data.fd = fd;
  return ::epoll_ctl(set, EPOLL_CTL_ADD, fd, &e) == 0;
}

}  // namespace

LinkReader::LinkReader(int fd, bool stream, std::chrono::milliseconds grace) : fd_(fd), stream_(stream), grace_(grace) {
  wake_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  ready_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  timer_ = ::timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
  wait_ = ::epoll_create1(EPOLL_CLOEXEC);
  AddToSet(wait_, ready_);
  // A plain file cannot be waited on this way: the thread alone reads it.
  pollable_ = AddToSet(wait_, fd_);
  watched_ = pollable_;
  thread_ = std::thread([this] { Run(); });
}

LinkReader::~LinkReader() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  Post(wake_);
  thread_.join();
  for (int fd : {wait_, timer_, ready_, wake_}) ::close(fd);
}

void LinkReader::Signal() {
  if (signalled_) return;
  signalled_ = true;
  Post(ready_);
}

void LinkReader::Watch(bool on) {
  if (!pollable_ || on == watched_) return;
  watched_ = on;
  if (on) AddToSet(wait_, fd_);
  else ::epoll_ctl(wait_, EPOLL_CTL_DEL, fd_, nullptr);
}

void LinkReader::ArmTimer(Instant at) {
  itimerspec when{};
  when.it_value = ToTimespec(at);
  ::timerfd_settime(timer_, TFD_TIMER_ABSTIME, &when, nullptr);
  armed_ = at;
}

void LinkReader::Looked(Instant until) {
  Instant due = until + grace_;
  if (due <= dueBy_) return;
  dueBy_ = due;
  // The sleeping thread's timer follows in steps, not on every look: it
  // wakes at most once to find that the station looked meanwhile.
  if (graceTimer_ && dueBy_ - armed_ > grace_ / 2) ArmTimer(dueBy_);
}

LinkReader::Got LinkReader::ReadDescriptor(std::string& out, std::size_t max, Instant now) {
  std::size_t got = 0;
  // A last few bytes are left for the next read: a terminal hands over its
  // line buffer (4095 bytes) at a time, and every read of a full one makes
  // the kernel refill it, however little was read.
  while (got < max && (got == 0 || max - got >= SMALL_READ)) {
    std::size_t want = std::min(max - got, BLOCK);
    std::size_t at = out.size();
    out.resize(at + want);
    ssize_t n = ::read(fd_, out.data() + at, want);
    int error = errno;
    out.resize(at + static_cast<std::size_t>(std::max<ssize_t>(n, 0)));
    // A short read does not mean the kernel is empty: a terminal hands
    // over at most its line buffer at a time.
    if (n > 0) {
      got += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && error == EINTR) continue;
    if (n < 0 && (error == EAGAIN || error == EWOULDBLOCK)) return Got::ALL;
    // A terminal set to return at once (no minimum count) reads nothing as
    // an empty read: only a hang-up says it has ended. A plain file's end
    // is its end for now.
    if (n == 0 && !stream_ && pollable_ && !HungUp(fd_)) return Got::ALL;
    EndOrFail(n < 0 ? error : 0, now);
    return Got::END;
  }
  return Got::MAX;
}

void LinkReader::EndOrFail(int error, Instant now) {
  Watch(false);
  if (stream_) {
    ended_ = true;
    error_ = error;
    Signal();
    return;
  }
  // A device's end or error may pass (a terminal whose other side went
  // away and comes back, a FIFO between writers): it is told, and the
  // device looked at again after a pause instead of spinning on it.
  if (error) {
    error_ = error;
    Signal();
  }
  resting_ = true;
  restUntil_ = now + DEVICE_RETRY;
}

void LinkReader::Retry(Instant now) {
  resting_ = false;
  if (Drain(now) != Got::END) Watch(true);
}

LinkReader::Got LinkReader::Drain(Instant now) {
  std::size_t before = buffer_.size();
  Got got = Got::MAX;
  while (got == Got::MAX && !Full())
    got = ReadDescriptor(buffer_, std::min(BLOCK, CAPACITY - (buffer_.size() - head_)), now);
  std::size_t n = buffer_.size() - before;
  drainAgain_ = n > 0 && got != Got::END;
  nextDrain_ = now + (n >= BUSY_DRAIN ? BUSY_DRAIN_PERIOD : DRAIN_PERIOD);
  if (n > 0) {
    drained_ += n;
    if (Full()) full_ = true;
    Signal();
  }
  return got;
}

void LinkReader::Run() {
  for (;;) {
    bool onTimer = false, watch = false;
    int timeout = -1;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (stopping_) return;
      Instant now = Clock::now();
      if (resting_ && now >= restUntil_) Retry(now);
      // A full buffer leaves the bytes in the kernel until the station reads.
      waitingForRoom_ = Full();
      bool open = !ended_ && !resting_ && !waitingForRoom_;
      bool looking = pollable_ && now < dueBy_;
      if (open && !looking && drainAgain_ && now >= nextDrain_) Drain(now);
      open = !ended_ && !resting_ && !Full();
      // While the station looks, the thread sleeps until the grace after
      // its last look runs out; once it does not, bytes are read a period
      // at a time while they come, and the first of a quiet link's bytes
      // are waited for.
      Instant at{};
      if (open && looking) at = graceTimer_ && armed_ > now ? armed_ : dueBy_;
      else if (open && drainAgain_) at = nextDrain_;
      graceTimer_ = open && looking;
      onTimer = at != Instant{};
      if (!onTimer) armed_ = {};
      else if (at != armed_) ArmTimer(at);
      watch = open && !looking && !drainAgain_;
      if (resting_) timeout = MillisecondsUntil(restUntil_, now);
    }
    pollfd fds[3] = {{wake_, POLLIN, 0}};
    nfds_t n = 1;
    if (onTimer) fds[n++] = {timer_, POLLIN, 0};
    if (watch) fds[n++] = {fd_, POLLIN, 0};
    if (::poll(fds, n, timeout) < 0) {
      if (errno == EINTR) continue;
      std::lock_guard<std::mutex> lock(mutex_);
      error_ = errno;
      ended_ = true;
      Signal();
      return;
    }
    if (fds[0].revents) Clear(wake_);
    if (onTimer && fds[1].revents) Clear(timer_);
    if (!watch || !fds[n - 1].revents) continue;
    std::lock_guard<std::mutex> lock(mutex_);
    Instant now = Clock::now();
    // The station may have looked again meanwhile: the bytes are then its.
    if (!stopping_ && !ended_ && !resting_ && !Full() && !(pollable_ && now < dueBy_)) Drain(now);
  }
}

void LinkReader::NextLookAt(Instant when) {
  std::lock_guard<std::mutex> lock(mutex_);
  Looked(std::min(when, Clock::now() + MAX_PROMISE));
}

int LinkReader::WaitDescriptor() const {
  waiting_.store(true, std::memory_order_relaxed);
  return wait_;
}

LinkReader::State LinkReader::Take(std::string& out, std::size_t max) {
  State s;
  bool wake = false;  // the thread is to look at its state again
  {
    std::lock_guard<std::mutex> lock(mutex_);
    Instant now = Clock::now();
    if (max > 0) Looked(now);
    std::size_t n = std::min(max, buffer_.size() - head_);
    out.append(buffer_, head_, n);
    head_ += n;
    bool empty = head_ == buffer_.size();
    if (empty) {
      buffer_.clear();
      head_ = 0;
      if (buffer_.capacity() > COMPACT_AFTER) buffer_.shrink_to_fit();
      // What the kernel has comes after the buffered bytes.
      bool look = waiting_.exchange(false, std::memory_order_relaxed) || now - emptyAt_ >= RECHECK;
      if (n < max && pollable_ && !ended_ && !resting_ && look) {
        Got got = ReadDescriptor(out, max - n, now);
        if (got == Got::ALL) emptyAt_ = now;
        wake = got == Got::END;  // the thread must not watch it meanwhile
      }
    } else if (head_ >= COMPACT_AFTER && head_ * 2 >= buffer_.size()) {
      buffer_.erase(0, head_);
      head_ = 0;
    }
    s.full = std::exchange(full_, false);
    if (empty) {
      s.closed = ended_ && error_ == 0;
      s.error = error_;
      if (!ended_) error_ = 0;  // a device's error is told once
      // Readable again only for new bytes; the end stays told.
      if (signalled_ && !ended_) {
        Clear(ready_);
        signalled_ = false;
      }
    }
    if (waitingForRoom_ && !Full()) {
      waitingForRoom_ = false;
      wake = true;
    }
  }
  if (wake) Post(wake_);
  return s;
}

std::size_t LinkReader::Buffered() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return buffer_.size() - head_;
}

std::size_t LinkReader::Drained() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return drained_;
}

}  // namespace zolt
