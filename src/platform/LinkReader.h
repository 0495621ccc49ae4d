#pragma once
// Keeps a link's descriptor drained whatever the station is doing. While
// the station looks at the link (it takes bytes, or says when it will),
// its own Take reads the descriptor: a busy link then costs no hand-over
// between threads. A thread of its own takes over once the station has not
// looked for a while (a long map redraw, a shell command, a prompt that
// does not read the port), and drains the descriptor block by block into a
// large buffer until the station looks again: bytes leave the kernel even
// then, so a serial line's small kernel buffer never overflows. The thread
// sleeps while the station looks and while the link is quiet, so neither
// costs anything.
#include <atomic>
#include <chrono>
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
  using Clock = std::chrono::steady_clock;
  using Instant = Clock::time_point;
  // How long after its last look (or the look it said it would make) the
  // station may leave the link unread before the thread drains it. A serial
  // line's kernel buffer holds seconds of a fast line.
  static constexpr std::chrono::milliseconds GRACE{200};

  // Starts reading `fd` (non-blocking, owned by the caller, open until the
  // reader is gone). A stream (a socket) ends for good at its end or first
  // error; a device is read again after a pause.
  LinkReader(int fd, bool stream, std::chrono::milliseconds grace = GRACE);
  ~LinkReader();
  LinkReader(const LinkReader&) = delete;
  LinkReader& operator=(const LinkReader&) = delete;

  struct State {
    bool closed = false;  // the far end has gone (end of stream)
    int error = 0;        // errno of a failed read
    bool full = false;    // the buffer filled up once since the last Take
  };
  // Appends at most `max` bytes to `out`: the buffered ones, then what the
  // descriptor has. The end of the stream or a read error is told once
  // everything before it has been taken.
  State Take(std::string& out, std::size_t max);
  std::size_t Buffered() const;
  // The bytes the thread has read since the start (while the station did
  // not look).
  std::size_t Drained() const;
  // The station will look again at `when` (it takes a busy link's bytes in
  // batches): the thread leaves the link to it until the grace after then.
  void NextLookAt(Instant when);
  // Readable while bytes (or the end of the stream) wait, in the kernel or
  // in the buffer. Asking for it says the station is about to wait: the
  // next Take looks at the descriptor again even if it just found it empty.
  int WaitDescriptor() const;

 private:
  void Run();
  void Signal();               // with the lock held
  void Looked(Instant until);  // with the lock held
  // What a read of the descriptor came to: all it had, as much as was
  // asked (more may wait), or its end or failure.
  enum class Got { ALL, MAX, END };
  // Reads what the descriptor has, at most `max` bytes, onto `out`; with
  // the lock held.
  Got ReadDescriptor(std::string& out, std::size_t max, Instant now);
  void EndOrFail(int error, Instant now);  // with the lock held
  void Retry(Instant now);                 // a device's pause is over; with the lock held
  Got Drain(Instant now);                  // the thread reads all there is onto buffer_; with the lock held
  void Watch(bool on);                     // the descriptor in the wait set; with the lock held
  void ArmTimer(Instant at);               // with the lock held
  bool Full() const { return buffer_.size() - head_ >= CAPACITY; }

  int fd_;
  bool stream_;
  std::chrono::milliseconds grace_;
  int wake_ = -1;   // eventfd: the thread is to look at its state again
  int timer_ = -1;  // timerfd: the station's grace runs out
  int ready_ = -1;  // eventfd: buffered bytes (or the end) to take
  int wait_ = -1;   // epoll: ready_ and, while it can be read, fd_
  mutable std::mutex mutex_;
  std::string buffer_;
  std::size_t head_ = 0;  // first byte not yet taken
  std::size_t drained_ = 0;
  bool signalled_ = false;
  bool pollable_ = false;    // fd_ can be in the wait set (a plain file cannot)
  bool watched_ = false;     // fd_ is in the wait set
  Instant dueBy_{};          // the thread drains from then on
  Instant armed_{};          // the timer's time while the thread sleeps on it; none when the epoch
  bool graceTimer_ = false;  // the timer ends the station's grace (it follows its looks)
  bool drainAgain_ = false;  // the thread's last read found bytes: it reads again at nextDrain_
  Instant nextDrain_{};
  Instant emptyAt_{};                         // when Take last found the kernel empty
  mutable std::atomic<bool> waiting_{false};  // the station asked for the wait descriptor since
  bool resting_ = false;                      // a device's end or error: looked at again at restUntil_
  Instant restUntil_{};
  bool waitingForRoom_ = false;
  bool stopping_ = false;
  bool ended_ = false;
  int error_ = 0;
  bool full_ = false;
  std::thread thread_;
};

}  // namespace zolt
