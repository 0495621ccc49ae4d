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
  // What a new station is not asked of each kind: a network or simulated
  // device has no speed to set; a KISS modem, the feed and the simulated
  // TNC have no command set of their own make; the feed is not on the air;
  // gpsd and the simulated instruments are what they are.
  const SetupAnswers network{.baudRate = false}, kissTnc{.baudRate = false, .tncMake = false};
  const SetupAnswers kissSerial{.tncMake = false}, feed{.baudRate = false, .tncMake = false, .band = false};
  const DeviceKind kinds[] = {
      {"pty", [](const OpenRequest&, int&) { return OpenPty(); }},
      {"tcp:", [](const OpenRequest& r, int&) {
         std::string address = r.rest;
         return OpenTcpLink(address, false, [address](std::string_view b) { return KissFramesNotice(address, b); });
       }, false, false, network},
      {"kiss:", openKiss, false, false, kissSerial},
      {"kiss+tcp:", openKiss, false, false, kissTnc},
      {"aprsis:", [](const OpenRequest& r, int&) { return OpenAprsIs(r.rest); }, false, false, feed},
      {"gpsd:", [](const OpenRequest& r, int&) { return OpenGpsd(r.rest); }, false, false,
       {.baudRate = false, .instrument = 'G'}},
      {"sim", openSim, true, true, kissTnc},
      {"sim:", openSim, true, true, kissTnc},
      {"wxsim:", openInstrument, true, false, {.baudRate = false, .instrument = 'W'}},
      {"dfsim:", openInstrument, true, false, {.baudRate = false, .instrument = 'D'}},
  };
  for (const DeviceKind& k : kinds) table.Add(k);
  // Any other name is a terminal device's path.
  table.SetFallback({"", [](const OpenRequest& r, int&) { return OpenTerminalDevice(r.device, r.settings); }});
}

}  // namespace zolt
