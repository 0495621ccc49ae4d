#include "app/NetDevices.h"

#include <string>

#include "core/Settings.h"

namespace zolt {

namespace {

void TellLogin(Station& st, SerialPort& port) {
  // The passcode goes to the device only; no screen or file shows it.
  port.SetLogin(st.myCall, Setting(st, "passcode", "-1"), std::string("ZOLT ") + VERSION_TEXT);
}

}  // namespace

void NetDeviceStep(Station& st) {
  for (int channel = 1; channel <= 2; ++channel) {
    SerialPort* port = st.io().Port(channel);
    if (!port) continue;
    // Told every turn: a device opened again or a changed call is told at once.
    TellLogin(st, *port);
    // The device asks its server anew only when the view has moved far.
    const MapView& v = st.mapView;
    if (v.centreLat != 0 || v.centreLon != 0) port->SetArea(v.centreLat, v.centreLon, v.range);
  }
}

}  // namespace zolt
