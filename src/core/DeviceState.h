#pragma once
// Weather station, direction finder and Morse readout state.
namespace zolt {

struct DeviceState {
  float cwSpeed = 15;  // one Morse unit lasts cwSpeed / 15 clock ticks
};

}  // namespace zolt
