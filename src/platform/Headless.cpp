#include "platform/Headless.h"

#include <algorithm>
#include <cmath>
#include <ctime>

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
    line_.modem = value & 3;
    line_.modemWrites.push_back(value);
    return 0;
  }

 protected:
  int ReadAvailable(std::string& out) override {
    if (line_.failReads > 0) {
      --line_.failReads;
      return err::DEVICE_IO;
    }
    out.swap(line_.pending);
    line_.pending.clear();
    return 0;
  }

 private:
  HeadlessLine& line_;
};

}  // namespace

HeadlessPlatform::HeadlessPlatform() { SetClock(1, 1, 2000, 0, 0, 0); }

void HeadlessPlatform::SetClock(int month, int day, int year, int hour, int minute, double second) {
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_sec = 0;
  epoch_ = static_cast<double>(timegm(&tm)) + second;
}

void HeadlessPlatform::ReportBusyLoop(const std::string& text) {
  if (onBusyLoop) onBusyLoop(text);
  else Platform::ReportBusyLoop(text);
}

void HeadlessPlatform::Advance(double seconds) {
  if (seconds > 0) epoch_ += seconds;
}

double HeadlessPlatform::SecondsOfDay() const {
  double whole = std::floor(epoch_);
  auto t = static_cast<std::time_t>(whole);
  std::tm tm{};
  gmtime_r(&t, &tm);
  return tm.tm_hour * 3600.0 + tm.tm_min * 60.0 + tm.tm_sec + (epoch_ - whole);
}

LocalTime HeadlessPlatform::Now() {
  double whole = std::floor(epoch_);
  auto t = static_cast<std::time_t>(whole);
  std::tm tm{};
  gmtime_r(&t, &tm);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, epoch_ - whole};
}

std::string HeadlessPlatform::PollKey() {
  if (keys_.empty()) return {};
  std::string k = keys_.front();
  keys_.pop_front();
  return k;
}

void HeadlessPlatform::IdleWait(double seconds) {
  if (onIdle) onIdle(seconds);
  else Advance(seconds);
}

void HeadlessPlatform::Tone(double frequency, double ticks) {
  // Tones queue up: each starts when the one before it has finished.
  double now = SecondsOfDay();
  double start = std::max(now, toneEnd_);
  if (toneEnd_ - now > 86400 / 2) start = now;  // the queue emptied before midnight
  tones_.push_back({start, frequency, ticks});
  toneEnd_ = start + ticks / 18.2065;
}

void HeadlessPlatform::Beep() { Tone(800, 4); }

int HeadlessPlatform::OpenPort(int channel, const PortSettings&) {
  if (channel < 1 || channel > 2) return err::BAD_FILE_NUMBER;
  HeadlessLine& line = Line(channel);
  if (line.missing) return err::DEVICE_UNAVAILABLE;
  ports_[static_cast<std::size_t>(channel)] = std::make_unique<HeadlessSerialPort>(line);
  return 0;
}

int HeadlessPlatform::RunShell(const std::string& command) {
  // Headless, the shell is not run: the command is recorded for the test.
  shellCommands_.push_back(command);
  return 0;
}

}  // namespace zolt
