#include "app/NetDevices.h"

#include <string>

#include "core/Settings.h"
#include "core/TextRows.h"

namespace zolt {

namespace {

// The colour of a link notice: lost and refused links are warnings.
int NoticeColour(const std::string& text) {
  if (text.find(" verified") != std::string::npos) return FrameColour::Confirm;
  if (text.find("connected") != std::string::npos || text.find("unverified") != std::string::npos)
    return FrameColour::Info;
  return FrameColour::Warning;
}

void TellLogin(Station& st, SerialPort& port) {
  // The passcode goes to the device only; no screen or file shows it.
  port.SetLogin(st.myCall, Setting(st, "passcode", "-1"), std::string("ZOLT ") + VERSION_TEXT);
}

}  // namespace

bool NetDeviceStep(Station& st) {
  bool shown = false;
  for (int channel = 1; channel <= 2; ++channel) {
    SerialPort* port = st.io().Port(channel);
    if (!port) continue;
    NetLinkState& link = st.dev.net[channel - 1];
    if (link.port != port || link.loginCall != st.myCall) {
      link.port = port;
      link.loginCall = st.myCall;
      TellLogin(st, *port);
    }
    // The device asks its server anew only when the view has moved far.
    const MapView& v = st.mapView;
    if (v.centreLat != 0 || v.centreLon != 0) port->SetArea(v.centreLat, v.centreLon, v.range);
    std::string notice = port->TakeNotice();
    if (notice.empty()) continue;
    ShowNotice(st, " COM" + std::to_string(channel) + ": " + notice, NoticeColour(notice));
    shown = true;
  }
  return shown;
}

}  // namespace zolt
