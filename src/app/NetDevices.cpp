/*
 * Turns the feed, igate and digi settings into st.feed once at start-up, and on each turn of the
 * main loop tells the network devices who the station is and what area its map shows. The settings
 * are read before the feed is opened; what needs an open feed is switched back off afterwards. A
 * refused setting is reported and the start goes on.
 */
#include "app/NetDevices.h"

#include <iostream>
#include <string>

#include "core/Settings.h"
#include "gateway/Igate.h"
#include "links/AprsIsPort.h"
#include "links/LinkControl.h"

namespace zolt {

namespace {

void TellLogin(Station& st, LinkControl& link) {
  // The passcode goes to the device only; no screen or file shows it.
  link.SetLogin(st.myCall, Setting(st, "passcode", "-1"), std::string("ZOLT ") + VERSION_TEXT);
}

constexpr const char* FEED_PREFIX = "aprsis:";

void Refuse(std::string_view name, std::string_view value, std::string_view why) {
  std::cerr << "zolt: setting " << name << " = " << value << " " << why << "\n";
}

// A path of at most eight calls, as the radio carries it; empty goes direct.
bool IsRadioPath(const std::string& path) {
  // The frame parser is the judge: the path is set into a made-up frame, so "RELAY" is tried as
  // "X>X,RELAY:".
  return path.empty() || ParseFrameText("X>X," + path + ":").has_value();
}

void ReadGatewaySettings(Station& st) {
  FeedState& feed = st.feed;
  std::string igate = Setting(st, "igate", "off"), digi = Setting(st, "digi", "off");
  if (auto m = ParseIgateMode(igate)) feed.igate = *m;
  else Refuse("igate", igate, "is not off, rx or full: off");
  if (auto m = ParseDigiMode(digi)) feed.digi = *m;
  else Refuse("digi", digi, "is not off, fillin or fallback: off");
  std::string path = Setting(st, "igate.path", IGATE_DEFAULT_PATH);
  if (IsRadioPath(path)) feed.toRadio.path = path;
  else Refuse("igate.path", path, std::string("is no path of calls: ") + IGATE_DEFAULT_PATH + " is used");
  feed.gw.toRadioRate.SetPerMinute(static_cast<int>(NumberSetting(st, "igate.rate", IGATE_DEFAULT_RATE, 1, 60)));
  feed.sendOwn = Setting(st, "feed.own", "off") == "on";
}

}  // namespace

void OpenGateway(Station& st) {
  std::string device = Setting(st, "feed");
  // A digi setting alone is enough to go on, as digipeating needs no feed here.
  bool asked = !device.empty() || !Setting(st, "igate").empty() || !Setting(st, "digi").empty();
  if (!asked) return;
  if (!st.rx.modern) {
    std::cerr << "zolt: the feed, igate and digi settings are left aside with modern = off\n";
    return;
  }
  ReadGatewaySettings(st);
  FeedState& feed = st.feed;
  if (!device.empty()) {
    // Port 1 has to be opened before this, as OpenSerialPorts does, or a TNC that is itself an
    // internet feed would go unnoticed.
    SerialPort* tnc = st.io().Port(1);
    std::unique_ptr<SerialPort> port;
    if (device.rfind(FEED_PREFIX, 0) != 0) Refuse("feed", device, "is no aprsis:HOST[:PORT]: no feed");
    else if (tnc && tnc->Kind() == "aprsis") Refuse("feed", device, "is left aside: COM1 is an internet feed already");
    else if (!(port = OpenAprsIs(device.substr(std::string_view(FEED_PREFIX).size()))))
      Refuse("feed", device, "names no server that could be found: no feed");
    if (port) {
      // Described before the move, which hands the port to st.io() and leaves this pointer null.
      std::cerr << "zolt: feed: " << port->Description() << "\n";
      st.io().AttachFeed(std::move(port));
      feed.open = true;
    }
  }
  // One test after the open covers both a feed never asked for and one refused.
  if (!feed.open && feed.igate != IgateMode::Off) {
    std::cerr << "zolt: setting igate = " << Setting(st, "igate") << " needs a feed: off\n";
    feed.igate = IgateMode::Off;
  }
  if (!feed.open) feed.sendOwn = false;
}

void NetDeviceStep(Station& st) {
  for (int channel = 1; channel <= LAST_PORT_CHANNEL; ++channel) {
    SerialPort* device = st.io().Port(channel);
    // Channels without a device, and devices without a link control, are passed over.
    LinkControl* link = device ? device->Control() : nullptr;
    if (!link) continue;
    // Told every turn: a device opened again or a changed call is told at once.
    TellLogin(st, *link);
    // The device asks its server anew only when the view has moved far.
    const MapView& v = st.mapView;
    // A centre of exactly 0, 0 counts as no view yet; 0, 75 is still sent.
    if (v.centreLat != 0 || v.centreLon != 0) link->SetArea(v.centreLat, v.centreLon, v.range);
  }
}

}  // namespace zolt
