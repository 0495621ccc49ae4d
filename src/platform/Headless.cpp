#include "platform/Headless.h"

#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <iostream>

#include "platform/Errors.h"

namespace zolt {

namespace {

class HeadlessSerialPort : public SerialPort {
 public:
  explicit HeadlessSerialPort(HeadlessLine& line) : SerialPort(line.capacity), line_(line) {}
  int Write(std::string_view bytes) override {
    line_.sent += bytes;
    return 0;
  }
  int ModemControl() const override { return line_.modem; }
  int SetModemControl(int value) override {
    // Only the low two bits read back, while the log keeps the value as written: 7 reads as 3 but
    // is logged as 7.
    line_.modem = value & 3;
    line_.modemWrites.push_back(value);
    return 0;
  }

 protected:
  int ReadAvailable(std::string& out) override {
    // A forced failure leaves `pending` untouched, so the delivered bytes arrive with the first
    // read that succeeds.
    if (line_.failReads > 0) {
      --line_.failReads;
      return err::DEVICE_IO;
    }
    // Swapping replaces what `out` held instead of adding to it, so this relies on `out` being
    // empty on entry.
    out.swap(line_.pending);
    line_.pending.clear();
    return 0;
  }

 private:
  HeadlessLine& line_;
};

// A named device in place of the in-memory line: everything goes through
// to it, and what the station writes is recorded as on an in-memory line.
class DeviceOnLine : public SerialPort {
 public:
  DeviceOnLine(std::unique_ptr<SerialPort> device, HeadlessLine& line, std::size_t capacity)
      : SerialPort(capacity), device_(std::move(device)), line_(line) {}
  int Write(std::string_view bytes) override {
    line_.sent += bytes;
    return device_->Write(bytes);
  }
  int ModemControl() const override { return device_->ModemControl(); }
  int WaitDescriptor() const override { return device_->WaitDescriptor(); }
  double SecondsUntilDue() const override { return device_->SecondsUntilDue(); }
  std::string Description() const override { return device_->Description(); }
  bool LinkUp() const override { return device_->LinkUp(); }
  std::string TakeNotice() override { return device_->TakeNotice(); }
  std::string Kind() const override { return device_->Kind(); }
  std::string LinkStatus() const override { return device_->LinkStatus(); }
  bool CanTransmit() const override { return device_->CanTransmit(); }
  LinkControl* Control() override { return between_ ? between_.get() : device_->Control(); }
  SerialPort& Device() { return *device_; }
  // What stands between the station and the device's link control.
  void PutBetween(const HeadlessPlatform::ControlOnLine& put) {
    if (LinkControl* control = device_->Control(); control && put) between_ = put(*control, line_);
  }

 protected:
  std::unique_ptr<SerialPort> device_;
  HeadlessLine& line_;
  std::shared_ptr<LinkControl> between_;
};

// A real device or a simulated instrument: the modem-control writes are
// recorded too, and the device's bytes pass through its own buffer.
class RecordingPort : public DeviceOnLine {
 public:
  RecordingPort(std::unique_ptr<SerialPort> device, HeadlessLine& line)
      : DeviceOnLine(std::move(device), line, line.capacity) {}
  int SetModemControl(int value) override {
    line_.modemWrites.push_back(value);
    return device_->SetModemControl(value);
  }

 protected:
  // Bytes pass through two buffers. Only as many are taken as this port has room for, and the rest
  // wait in the device's own buffer. The error from Poll is returned after the transfer, so bytes
  // that came in before a failure still reach the station.
  int ReadAvailable(std::string& out) override {
    int e = device_->Poll();
    out += device_->Take(std::min(device_->Waiting(), Room()));
    return e;
  }
};

// A simulated TNC sharing the line: bytes the script delivers arrive as
// well, straight after the TNC's, and a failure the script asks for is raised.
class SharedLinePort : public DeviceOnLine {
 public:
  SharedLinePort(std::unique_ptr<SerialPort> device, HeadlessLine& line)
      : DeviceOnLine(std::move(device), line, SerialPort::DEFAULT_CAPACITY) {}
  int SetModemControl(int value) override { return device_->SetModemControl(value); }

 protected:
  int ReadAvailable(std::string& out) override {
    if (line_.failReads > 0) {
      --line_.failReads;
      return err::DEVICE_IO;
    }
    ReadThrough(*device_, out);
    out += line_.pending;
    line_.pending.clear();
    return 0;
  }
};

}  // namespace

HeadlessPlatform::HeadlessPlatform() { SetClock(1, 1, 2000, 0, 0, 0); }

// The fields are taken as UTC, so no time zone or daylight saving shifts them. Seconds are added
// apart because tm_sec holds whole numbers only: 1 January 2000 at 0:00 and 1.5 seconds gives
// 946684801.5. After ShareClock this sets the clock for every platform sharing it.
void HeadlessPlatform::SetClock(int month, int day, int year, int hour, int minute, double second) {
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_sec = 0;
  *epoch_ = static_cast<double>(timegm(&tm)) + second;
}

void HeadlessPlatform::ReportBusyLoop(const std::string& text) {
  if (onBusyLoop) onBusyLoop(text);
  else Platform::ReportBusyLoop(text);
}

void HeadlessPlatform::Advance(double seconds) {
  // Zero and negative steps are ignored, so only SetClock can turn the clock back.
  if (seconds > 0) *epoch_ += seconds;
}

const std::tm& HeadlessPlatform::Calendar(std::time_t t) const {
  if (t != calendarOf_) {
    calendar_ = std::tm{};
    gmtime_r(&t, &calendar_);
    calendarOf_ = t;
  }
  return calendar_;
}

double HeadlessPlatform::SecondsOfDay() const {
  double whole = std::floor(*epoch_);
  const std::tm& tm = Calendar(static_cast<std::time_t>(whole));
  return tm.tm_hour * 3600.0 + tm.tm_min * 60.0 + tm.tm_sec + (*epoch_ - whole);
}

LocalTime HeadlessPlatform::Now() {
  double whole = std::floor(*epoch_);
  const std::tm& tm = Calendar(static_cast<std::time_t>(whole));
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, *epoch_ - whole};
}

std::string HeadlessPlatform::PollKey() {
  // A closed window comes before keys still queued: they are not handed out any more.
  ThrowIfClosed();
  if (keys_.empty()) return {};
  std::string k = keys_.front();
  keys_.pop_front();
  return k;
}

void HeadlessPlatform::IdleWait(double seconds) {
  ThrowIfClosed();
  // One call may cover less than was asked: a wait of 1 second moves the clock by 0.25 at most
  // when no onIdle is set, so callers wait in a loop.
  seconds = std::min(seconds, IDLE_STEP);
  if (onIdle) onIdle(seconds);
  else Advance(seconds);
  // Checked again because onIdle may have closed the window during this very turn.
  ThrowIfClosed();
}

void HeadlessPlatform::Tone(double frequency, double ticks) {
  // Tones queue up: each starts when the one before it has finished.
  double now = SecondsOfDay();
  // Two beeps of 4 ticks at second 100 are logged at 100 and about 100.22, since 4 / 18.2065 is
  // 0.22. Times count from midnight, so an end of 86399.5 seen at 0.2 looks almost a day ahead;
  // the half-day test below catches that.
  double start = std::max(now, toneEnd_);
  if (toneEnd_ - now > 86400 / 2) start = now;  // the queue emptied before midnight
  tones_.push_back({start, frequency, ticks});
  if (tones_.size() > TONE_LOG_SIZE) tones_.pop_front();
  toneEnd_ = start + ticks / 18.2065;
}

void HeadlessPlatform::Beep() { Tone(800, 4); }

int HeadlessPlatform::OpenPort(int channel, const PortSettings& settings) {
  if (channel < 1 || channel > 2) return err::BAD_FILE_NUMBER;
  HeadlessLine& line = Line(channel);
  if (line.missing) return err::DEVICE_UNAVAILABLE;
  auto ch = static_cast<std::size_t>(channel);
  const std::string& device = namedDevice[settings.com == 2 ? 2 : 1];
  if (device.empty()) {
    ports_[ch] = std::make_unique<HeadlessSerialPort>(line);
    return 0;
  }
  ports_[ch].reset();  // a device opened again starts afresh; a simulated TNC leaves its channel first
  const DeviceKind* kind = openers.Find(device);
  if (!kind) return err::DEVICE_UNAVAILABLE;
  int error = 0;
  auto port = OpenAs(*kind, device, settings, [this] { return Epoch(); }, &files, error);
  if (!port) return error;
  std::unique_ptr<DeviceOnLine> onLine;
  if (kind->sharesLine) {
    onLine = std::make_unique<SharedLinePort>(std::move(port), line);
  } else {
    std::string about = kind->simulated ? std::string() : port->Description();
    if (!about.empty()) std::cerr << "zolt: COM" << settings.com << ": " << about << "\n";
    onLine = std::make_unique<RecordingPort>(std::move(port), line);
  }
  onLine->PutBetween(controlOnLine);
  ports_[ch] = std::move(onLine);
  return 0;
}

SerialPort* HeadlessPlatform::DeviceOn(int channel) {
  auto* line = dynamic_cast<DeviceOnLine*>(Port(channel));
  return line ? &line->Device() : nullptr;
}

double HeadlessPlatform::WaitForDevices(double seconds) {
  auto start = std::chrono::steady_clock::now();
  std::vector<pollfd> wait;
  for (int ch = 1; ch <= LAST_PORT_CHANNEL; ++ch) {
    SerialPort* p = Port(ch);
    if (!p) continue;
    // A full port's descriptor stays readable while its device holds what
    // the station has no room for: waiting on it would return at once, and
    // the virtual clock would crawl until the station's own read is due.
    if (p->WaitDescriptor() >= 0 && p->HasRoom()) wait.push_back({p->WaitDescriptor(), POLLIN, 0});
    // A link being connected again has no descriptor yet: its own timer says when to look.
    seconds = std::min(seconds, p->SecondsUntilDue());
  }
  int ms = static_cast<int>(std::ceil(std::max(0.0, seconds) * 1000));
  ::poll(wait.data(), wait.size(), ms);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

bool HeadlessPlatform::StartJob(const std::vector<std::string>& args, const std::string&) {
  if (jobRunning_) return false;
  jobs.push_back(args);
  jobRunning_ = true;
  return true;
}

std::optional<int> HeadlessPlatform::JobEnded() {
  if (!jobRunning_) return std::nullopt;
  jobRunning_ = false;
  return jobStatus;
}

int HeadlessPlatform::RunShell(const std::string& command) {
  // Headless, the shell is not run: the command is recorded for the test.
  shellCommands_.push_back(command);
  return 0;
}

}  // namespace zolt
