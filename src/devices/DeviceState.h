#pragma once
// Weather station, direction finder and Morse readout state.
namespace zolt {

struct DeviceState {};

}  // namespace zolt
