#include "platform/Errors.h"
#include "platform/Serial.h"

// Placeholder until the real serial devices land.
namespace zolt {

std::unique_ptr<SerialPort> OpenSerialDevice(const std::string&, const PortSettings&, int& error) {
  error = err::DEVICE_UNAVAILABLE;
  return nullptr;
}

}  // namespace zolt
