#include "app/DeviceKinds.h"

#include "links/AprsIsPort.h"
#include "links/GpsdPort.h"
#include "platform/Text.h"
#include "sim/Instruments.h"
#include "sim/SimPort.h"

namespace zolt {

namespace {

std::unique_ptr<SerialPort> OpenSim(const OpenRequest& r, std::shared_ptr<SimChannel>* simAir, int& error) {
  std::string device = r.files ? FindSimTraffic(r.device, *r.files) : r.device;
  if (!simAir) return OpenSimDevice(device, r.clock, nullptr, error);
  std::string about;
  auto channel = SimDeviceChannel(device, *simAir, about, error);
  if (!channel) return nullptr;
  *simAir = channel;
  return std::make_unique<SimPort>(channel, r.clock, TncSettings{}, about);
}

}  // namespace

void AddDeviceKinds(Station& st, const KissParameters& kiss, std::shared_ptr<SimChannel>* simAir) {
  DeviceOpeners& table = st.io().openers;
  const Station* station = &st;
  auto openKiss = [station, kiss](const OpenRequest& r, int& error) {
    // A KISS TNC has no call of its own: its frames carry the station's
    // from the first, before any MYCALL command reaches it.
    KissParameters parameters = kiss;
    parameters.myCall = TrimRight(station->myCall);
    return OpenKissDevice(r.device, r.settings, parameters, error);
  };
  auto openSim = [simAir](const OpenRequest& r, int& error) { return OpenSim(r, simAir, error); };
  auto openInstrument = [](const OpenRequest& r, int&) { return OpenInstrument(r.device, r.clock); };
  const DeviceKind kinds[] = {
      {"pty", [](const OpenRequest&, int&) { return OpenPty(); }},
      {"tcp:", [](const OpenRequest& r, int&) {
         std::string address = r.rest;
         return OpenTcpLink(address, false, [address](std::string_view b) { return KissFramesNotice(address, b); });
       }},
      {"kiss:", openKiss},
      {"kiss+tcp:", openKiss},
      {"aprsis:", [](const OpenRequest& r, int&) { return OpenAprsIs(r.rest); }},
      {"gpsd:", [](const OpenRequest& r, int&) { return OpenGpsd(r.rest); }},
      {"sim", openSim, true, true},
      {"sim:", openSim, true, true},
      {"wxsim:", openInstrument, true},
      {"dfsim:", openInstrument, true},
  };
  for (const DeviceKind& k : kinds) table.Add(k);
  // Any other name is a terminal device's path.
  table.SetFallback({"", [](const OpenRequest& r, int&) { return OpenTerminalDevice(r.device, r.settings); }});
}

}  // namespace zolt
