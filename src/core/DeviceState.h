#pragma once
// Weather station, direction finder, Morse readout and network device state.
#include <array>
#include <string>

namespace zolt {

class SerialPort;

// What the station last told the network device on a channel.
struct NetLinkState {
  const SerialPort* port = nullptr;  // the device told; another one is told afresh
  std::string loginCall;
};

struct DeviceState {
  float cwSpeed = 15;  // one Morse unit lasts cwSpeed / 15 clock ticks
  std::array<NetLinkState, 2> net{};  // channels 1 and 2
};

}  // namespace zolt
