#pragma once
// Drains a link's descriptor on a thread of its own, block by block, into a
// large buffer: bytes leave the kernel as soon as they arrive, whatever the
// station is doing (drawing a map, waiting for a TNC's answer, saving). The
// thread sleeps in poll() and wakes only for bytes or its own end, so an
// idle link costs nothing.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>

namespace zolt {

class LinkReader {
 public:
  // What the reader holds before it stops taking bytes from the kernel (a
  // pseudo-terminal's or socket's writer then waits; nothing is lost).
  static constexpr std::size_t CAPACITY = 16 * 1024 * 1024;

  // Starts reading `fd` (non-blocking, owned by the caller, open until the
  // reader is gone). A stream (a socket) ends for good at its end or first
  // error; a device is read again after a pause.
  LinkReader(int fd, bool stream);
  ~LinkReader();
  LinkReader(const LinkReader&) = delete;
  LinkReader& operator=(const LinkReader&) = delete;

  struct State {
    bool closed = false;  // the far end has gone (end of stream)
    int error = 0;        // errno of a failed read
    bool full = false;    // the buffer filled up once since the last Take
  };
  // Appends at most `max` buffered bytes to `out`; the end of the stream or
  // a read error is told once everything before it has been taken.
  State Take(std::string& out, std::size_t max);
  std::size_t Buffered() const;
  // The station will not look at the bytes before `when`: until shortly
  // before then, arriving bytes are left in the kernel and read together.
  // The next Take (the station looking) ends that.
  using Instant = std::chrono::steady_clock::time_point;
  void NextLookAt(Instant when);
  // Readable while bytes (or the end of the stream) wait to be taken.
  int WaitDescriptor() const { return ready_; }

 private:
  void Run();
  void Signal();  // with the lock held

  int fd_;
  bool stream_;
  int stop_ = -1;   // eventfd: the reader is to end
  int ready_ = -1;  // eventfd: something to take
  mutable std::mutex mutex_;
  std::condition_variable room_;
  std::string buffer_;
  std::size_t head_ = 0;  // first byte not yet taken
  bool signalled_ = false;
  Instant lookAt_{};  // the station's next look; none when the epoch
  bool stopping_ = false;
  bool ended_ = false;
  int error_ = 0;
  bool full_ = false;
  std::thread thread_;
};

}  // namespace zolt
