#include "platform/LinkReader.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <utility>

namespace zolt {

namespace {

constexpr std::size_t BLOCK = 64 * 1024;
// Taken bytes are dropped from the front of the buffer once they are this
// many and half of it, so a burst's memory goes back when it is read.
constexpr std::size_t COMPACT_AFTER = 256 * 1024;
constexpr int DEVICE_RETRY_MS = 500;
// Bytes the station will not look at before a time it named are read this
// long before it, so that they are there when it looks.
constexpr std::chrono::milliseconds READ_LEAD{2};

void Post(int fd) {
  uint64_t one = 1;
  while (::write(fd, &one, sizeof one) < 0 && errno == EINTR) {
  }
}

void Clear(int fd) {
  uint64_t count = 0;
  while (::read(fd, &count, sizeof count) < 0 && errno == EINTR) {
  }
}

}  // namespace

LinkReader::LinkReader(int fd, bool stream) : fd_(fd), stream_(stream) {
  stop_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  ready_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  thread_ = std::thread([this] { Run(); });
}

LinkReader::~LinkReader() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  room_.notify_all();
  Post(stop_);
  thread_.join();
  ::close(stop_);
  ::close(ready_);
}

void LinkReader::Signal() {
  if (signalled_) return;
  signalled_ = true;
  Post(ready_);
}

void LinkReader::Run() {
  char block[BLOCK];
  for (;;) {
    {
      std::unique_lock<std::mutex> lock(mutex_);
      // A full buffer leaves the bytes in the kernel until the station reads.
      room_.wait(lock, [&] { return stopping_ || buffer_.size() - head_ < CAPACITY; });
      if (stopping_) return;
    }
    pollfd fds[2] = {{fd_, POLLIN, 0}, {stop_, POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      std::lock_guard<std::mutex> lock(mutex_);
      error_ = errno;
      ended_ = true;
      Signal();
      return;
    }
    if (fds[1].revents) return;
    {
      // Until shortly before the station looks again, bytes gather in the
      // kernel and are read together: on a busy link the reader reads once
      // for each look, not for every few bytes that come. The kernel holds
      // far more than a link brings in meanwhile.
      std::unique_lock<std::mutex> lock(mutex_);
      room_.wait_until(lock, lookAt_ - READ_LEAD, [&] { return stopping_ || lookAt_ == Instant{}; });
      if (stopping_) return;
    }
    ssize_t n = ::read(fd_, block, sizeof block);
    std::lock_guard<std::mutex> lock(mutex_);
    if (n > 0) {
      buffer_.append(block, static_cast<std::size_t>(n));
      if (buffer_.size() - head_ >= CAPACITY) full_ = true;
      Signal();
      continue;
    }
    if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) continue;
    if (stream_) {
      ended_ = true;
      error_ = n < 0 ? errno : 0;
      Signal();
      return;
    }
    // A device's end or error may pass (a terminal whose other side went
    // away and comes back, a FIFO between writers): it is told, and the
    // device looked at again after a pause instead of spinning on it.
    if (n < 0) {
      error_ = errno;
      Signal();
    }
    mutex_.unlock();
    pollfd stop{stop_, POLLIN, 0};
    ::poll(&stop, 1, DEVICE_RETRY_MS);
    mutex_.lock();
  }
}

void LinkReader::NextLookAt(Instant when) {
  std::lock_guard<std::mutex> lock(mutex_);
  lookAt_ = when;
}

LinkReader::State LinkReader::Take(std::string& out, std::size_t max) {
  State s;
  bool wake = false;  // the reader waits for room, or for the station's look, which is now
  {
    std::lock_guard<std::mutex> lock(mutex_);
    std::size_t n = std::min(max, buffer_.size() - head_);
    wake = lookAt_ != Instant{} || (n > 0 && buffer_.size() - head_ >= CAPACITY);
    lookAt_ = Instant{};
    out.append(buffer_, head_, n);
    head_ += n;
    bool empty = head_ == buffer_.size();
    if (empty) {
      buffer_.clear();
      head_ = 0;
      if (buffer_.capacity() > COMPACT_AFTER) buffer_.shrink_to_fit();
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
  }
  if (wake) room_.notify_all();
  return s;
}

std::size_t LinkReader::Buffered() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return buffer_.size() - head_;
}

}  // namespace zolt
