#pragma once
// Weather station, direction finder and Morse readout state.
#include <string>

namespace zolt {

struct DeviceState {
  float cwSpeed = 15;  // one Morse unit lasts cwSpeed / 15 clock ticks

  // --- Weather station.
  // Subtracted from the station's rain counter for the rain of the hour;
  // moved up to the counter at every change of the hour.
  float rainReference = 0;
  float rainCounter = -1;  // the counter last read, -1 before the first record
  std::string weatherRecord;  // the last 15-character record taken

  // --- Direction finding.
  // When a temporary typed heading was entered for the own station
  // (seconds since midnight), 0 when there is none.
  float beamHeadingTime = 0;
  // The last read of the Doppler unit that held samples: how many, and the
  // bearing text they gave.
  int dopplerSamples = 0;
  std::string dopplerBearing;
};

}  // namespace zolt
