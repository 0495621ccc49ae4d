/*
 * Turns a device name into an open port in two steps: Find picks the row of the table, and OpenAs
 * runs that row's opener and settles the error code. The pointer Find returns refers into the
 * object itself, so a later Add can leave it dangling.
 */
#include "platform/DeviceOpeners.h"

#include <algorithm>
#include <utility>

#include "platform/Errors.h"

namespace zolt {

namespace {

// A prefix ending in a colon matches the start of the name, any other must equal all of it: "tcp:"
// takes "tcp:host", but "pty" does not take "pty2".
bool Names(const DeviceKind& kind, std::string_view device) {
  if (kind.prefix.empty()) return false;
  if (kind.prefix.back() != ':') return device == kind.prefix;
  return device.substr(0, kind.prefix.size()) == kind.prefix;
}

}  // namespace

void DeviceOpeners::Add(DeviceKind kind) {
  auto same = std::find_if(kinds_.begin(), kinds_.end(), [&](const DeviceKind& k) { return k.prefix == kind.prefix; });
  if (same != kinds_.end()) *same = std::move(kind);
  else kinds_.push_back(std::move(kind));
}

const DeviceKind* DeviceOpeners::Find(std::string_view device) const {
  if (device.empty()) return nullptr;
  const DeviceKind* best = nullptr;
  for (const DeviceKind& k : kinds_)
    if (Names(k, device) && (!best || k.prefix.size() > best->prefix.size())) best = &k;
  if (best) return best;
  return fallback_.open ? &fallback_ : nullptr;
}

std::unique_ptr<SerialPort> OpenAs(const DeviceKind& kind, const std::string& device, const PortSettings& settings,
                                   std::function<double()> clock, Files* files, int& error) {
  // With prefix "tcp:", "tcp:localhost:8001" leaves "localhost:8001" as the rest; a fallback whose
  // prefix does not match gets the whole name.
  OpenRequest request{device, Names(kind, device) ? device.substr(kind.prefix.size()) : device, settings,
                      std::move(clock), files};
  error = 0;
  auto port = kind.open(request, error);
  // The port decides: an opener that returns one has succeeded, whatever number it left in error.
  if (port) error = 0;
  else if (!error) error = err::DEVICE_UNAVAILABLE;
  return port;
}

std::unique_ptr<SerialPort> DeviceOpeners::Open(const std::string& device, const PortSettings& settings,
                                                std::function<double()> clock, Files* files, int& error) const {
  const DeviceKind* kind = Find(device);
  if (!kind) {
    error = err::DEVICE_UNAVAILABLE;
    return nullptr;
  }
  return OpenAs(*kind, device, settings, std::move(clock), files, error);
}

}  // namespace zolt
