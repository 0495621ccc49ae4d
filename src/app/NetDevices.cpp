#include "app/NetDevices.h"

#include <string>

#include "core/Settings.h"
#include "links/LinkControl.h"

namespace zolt {

namespace {

void TellLogin(Station& st, LinkControl& link) {
  // The passcode goes to the device only; no screen or file shows it.
  link.SetLogin(st.myCall, Setting(st, "passcode", "-1"), std::string("ZOLT ") + VERSION_TEXT);
}

}  // namespace

void NetDeviceStep(Station& st) {
  for (int channel = 1; channel <= 2; ++channel) {
    SerialPort* device = st.io().Port(channel);
    LinkControl* link = device ? device->Control() : nullptr;
    if (!link) continue;
    // Told every turn: a device opened again or a changed call is told at once.
    TellLogin(st, *link);
    // The device asks its server anew only when the view has moved far.
    const MapView& v = st.mapView;
    if (v.centreLat != 0 || v.centreLon != 0) link->SetArea(v.centreLat, v.centreLon, v.range);
  }
}

}  // namespace zolt
