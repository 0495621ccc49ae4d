#pragma once
// Serial channels. Every backend (in-memory, termios device, TCP client,
// pseudo-terminal) moves received bytes into one bounded buffer; the station
// reads from that buffer only, so reception goes on while it draws or waits.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace zolt {

class LinkControl;  // the links layer's: what some devices take beyond their bytes

// "COM1:9600,N,8,1,CS0,DS0,CD0"
struct PortSettings {
  int com = 1;          // 1 or 2: which of the configured devices
  int baud = 9600;
  char parity = 'N';
  int dataBits = 8;
  int stopBits = 1;
};
// The fastest rate a serial line of this system is set to; a higher number
// in the settings is no baud rate.
constexpr int MAX_BAUD = 4000000;
// Nothing for a text that names no COM port, or a baud rate that is no
// whole number from 1 to MAX_BAUD, or data or stop bits that are no small
// whole numbers.
std::optional<PortSettings> ParsePortSettings(std::string_view spec);

constexpr int MODEM_DTR = 1;
constexpr int MODEM_RTS = 2;

class SerialPort {
 public:
  static constexpr std::size_t DEFAULT_CAPACITY = 8192;
  explicit SerialPort(std::size_t capacity = DEFAULT_CAPACITY) : capacity_(capacity) {}
  virtual ~SerialPort() = default;
  SerialPort(const SerialPort&) = delete;
  SerialPort& operator=(const SerialPort&) = delete;

  // Moves whatever the device has into the receive buffer without waiting.
  // Returns 0, 57 on a device error, or 69 once when bytes had to be dropped
  // because the buffer was full (what was buffered is kept).
  int Poll();
  std::size_t Waiting() const { return buffer_.size() - head_; }
  // Every byte the buffer has taken in since the port was made: how busy
  // the line is, for a wait that looks at a busy port less often.
  std::uint64_t Received() const { return received_; }
  // False once the receive buffer is full: the device's bytes then wait
  // where they are (in its reader, in the kernel) until the station reads,
  // and a wait for bytes should not wake on them.
  bool HasRoom() const { return Room() > 0; }
  std::string Take(std::size_t n);  // up to n bytes from the buffer
  // Text up to the first CR (removed with it); nullopt when no CR is buffered.
  std::optional<std::string> TakeLine();

  virtual int Write(std::string_view bytes) = 0;   // 0 or an error number
  virtual int ModemControl() const { return modem_; }
  virtual int SetModemControl(int value) { modem_ = value & 3; return 0; }
  // Descriptor to wait on when idle, -1 for none. It is asked for before
  // each wait: a port may take that as the sign that the station has worked
  // off what it had and wants the device looked at again on its next poll.
  virtual int WaitDescriptor() const { return -1; }
  // The station will not read the port before `when` (it takes a busy
  // link's bytes in batches): a port whose device has a reader thread of
  // its own leaves the device to the station until shortly after then.
  virtual void NextLookAt(std::chrono::steady_clock::time_point when) { (void)when; }
  // Seconds until the device needs a poll although its descriptor stays
  // quiet (a link to connect again, a connection to complete, bytes made by
  // the clock): the idle wait ends then. NO_DUE when only a byte can bring work.
  static constexpr double NO_DUE = 1e9;
  virtual double SecondsUntilDue() const { return NO_DUE; }
  // What to tell the operator about the device, e.g. the name of a pseudo-terminal.
  virtual std::string Description() const { return {}; }
  // The kind of device and the state of its link, for the information screen.
  virtual std::string Kind() const { return "serial"; }
  virtual std::string LinkStatus() const { return {}; }
  // A change of the link the operator should be told of, once; empty when none.
  virtual std::string TakeNotice() { return {}; }
  // False while a line written now would not go out (the reason is in
  // LinkStatus); such a line is refused by the device, not queued.
  virtual bool CanTransmit() const { return true; }
  // False while a link is down and being tried again.
  virtual bool LinkUp() const { return true; }
  // What a device takes beyond its bytes (a login, an area, how it keeps a
  // beacon); null for a device that is a byte stream only.
  virtual LinkControl* Control() { return nullptr; }

 protected:
  // Reads what the device has now into `out`; returns 0 or 57. Bytes
  // beyond Room() are dropped as an overflow; a device that can keep them
  // (a link read by its own thread) hands over no more than that.
  virtual int ReadAvailable(std::string& out) = 0;
  std::size_t Room() const { return capacity_ > Waiting() ? capacity_ - Waiting() : 0; }
  // For a port standing in front of `device`: what the device has now,
  // past the device's own buffer.
  static int ReadThrough(SerialPort& device, std::string& out) { return device.ReadAvailable(out); }
  int modem_ = MODEM_DTR | MODEM_RTS;

 private:
  std::size_t capacity_;
  std::string buffer_;
  std::size_t head_ = 0;  // the first byte not yet taken
  std::uint64_t received_ = 0;
};

// A port whose far end is the test or the headless script.
class MemorySerialPort : public SerialPort {
 public:
  using SerialPort::SerialPort;
  void Deliver(std::string_view bytes) { incoming_ += bytes; }
  void FailNextReads(int count) { failReads_ = count; }  // raise error 57 on the next reads
  std::string& Sent() { return sent_; }
  int Write(std::string_view bytes) override { sent_ += bytes; return 0; }
  std::string Kind() const override { return "memory"; }

 protected:
  int ReadAvailable(std::string& out) override;

 private:
  std::string incoming_;
  std::string sent_;
  int failReads_ = 0;
};

// The machine's own devices; null when the device cannot be opened.
// A terminal device such as /dev/ttyS0 (raw, framed as `settings` say), or
// any file another program writes to.
std::unique_ptr<SerialPort> OpenTerminalDevice(const std::string& path, const PortSettings& settings);
// A new pseudo-terminal whose name the port's Description gives.
std::unique_ptr<SerialPort> OpenPty();
// "pty" or a terminal device's path.
std::unique_ptr<SerialPort> OpenLocalDevice(const std::string& name, const PortSettings& settings);
// Looks at the bytes a link hands over; the first text it returns is told
// to the operator (TakeNotice), and it is asked no more.
using ArrivalWatch = std::function<std::string(std::string_view bytes)>;
// A TCP client to "HOST:PORT" that reconnects by itself. With `waitForLink`
// it is made even when nothing answers yet (null only for an address that
// cannot be resolved).
std::unique_ptr<SerialPort> OpenTcpLink(const std::string& address, bool waitForLink, ArrivalWatch watch = {});

// Writes all of `bytes` to a descriptor (a socket with `socket`), waiting
// at most `waitMs` in all for room. Returns 0 or the errno of the failure
// (ETIMEDOUT when the other side took too long).
int WriteAll(int fd, std::string_view bytes, int waitMs, bool socket);

}  // namespace zolt
