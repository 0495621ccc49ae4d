#pragma once
// How a device named for COM1 or COM2 becomes a port: a table of device
// kinds, each found by the prefix of the name ("tcp:", "kiss:", "sim") and
// opened by a function of its own. The platform only looks the name up;
// which kinds exist is the program's choice (app/ fills the table), so the
// machine layer knows no protocol and no simulation.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Files.h"
#include "platform/Serial.h"

namespace zolt {

// What an opener is given.
struct OpenRequest {
  std::string device;             // the whole name, e.g. "kiss+tcp:localhost:8001"
  std::string rest;               // what follows the kind's prefix
  PortSettings settings;
  std::function<double()> clock;  // seconds on the station's clock; empty for real time
  Files* files = nullptr;         // the station directory, where a named file is looked for
};

// Null with `error` set (68 when the device cannot be opened).
using PortOpener = std::function<std::unique_ptr<SerialPort>(const OpenRequest&, int& error)>;

// What a new station's set-up need not ask of a device of a kind, known
// from its name before it is opened.
struct SetupAnswers {
  bool baudRate = true;  // a line whose speed is set (a serial device)
  bool tncMake = true;   // a TNC whose make decides its commands (not KISS, not the program's own)
  bool band = true;      // on the air, where HF or VHF matters (not the internet feed)
  // The instrument the device always is on the second port: 'G' (GPS),
  // 'W' (weather station), 'D' (direction finder); 0 when it is asked.
  char instrument = 0;
};

struct DeviceKind {
  std::string prefix;      // "tcp:" starts a name; a prefix without a colon is a whole name ("pty")
  PortOpener open;
  // The device runs inside the program on the station's clock (a simulated
  // TNC or instrument): headless, the clock is the virtual one and nothing
  // about the device is told on standard error.
  bool simulated = false;
  // Headless, bytes the script delivers on the line arrive beside the
  // device's own, as from a simulated TNC sharing the line.
  bool sharesLine = false;
  SetupAnswers setup{};
};

// Opens `device` as `kind`; null with `error` 68 when the kind's opener
// fails without saying why.
std::unique_ptr<SerialPort> OpenAs(const DeviceKind& kind, const std::string& device, const PortSettings& settings,
                                   std::function<double()> clock, Files* files, int& error);

class DeviceOpeners {
 public:
  // A row for a prefix already in the table takes its place.
  void Add(DeviceKind kind);
  // What a name matching no prefix is opened as (a device path); none by default.
  void SetFallback(DeviceKind kind) { fallback_ = std::move(kind); }
  // The kind `device` names: the longest matching prefix, else the
  // fallback; null for an empty name or when nothing matches.
  const DeviceKind* Find(std::string_view device) const;
  // Finds and opens `device`; null with `error` 68 when no kind takes it.
  std::unique_ptr<SerialPort> Open(const std::string& device, const PortSettings& settings,
                                   std::function<double()> clock, Files* files, int& error) const;

 private:
  std::vector<DeviceKind> kinds_;
  DeviceKind fallback_;
};

}  // namespace zolt
