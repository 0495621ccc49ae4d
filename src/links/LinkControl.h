#pragma once
// What the station tells a device beyond the bytes it writes, and what it
// asks of it: only the kinds that need it take part (the internet feed
// logs in and asks for an area; a KISS modem has no beacon of its own).
// A port offers it through SerialPort::Control; the byte stream is the
// same for every kind.
#include <string>
#include <string_view>

namespace zolt {

class LinkControl {
 public:
  // The map centre (degrees, north and west positive) and range in miles,
  // for a device that asks a server for the traffic around the station.
  virtual void SetArea(double /*lat*/, double /*lonWest*/, double /*rangeMiles*/) {}
  // For a device that logs in to a server: the own call (as the TNC's
  // MYCALL would be set), its passcode (a secret: never shown or logged)
  // and the program's name and version.
  virtual void SetLogin(std::string_view /*call*/, std::string /*passcode*/, std::string_view /*software*/) {}
  // False for a device with no command mode of its own, which keeps no
  // beacon once the station has quit and has no parameters to restore (a
  // KISS modem only sends what the station hands it; the TNC that answers
  // for the feed or the simulated channel stops with the station).
  virtual bool KeepsOwnBeacon() const { return true; }
  // For a device that puts whole frames on the air as it is given them
  // ("SRC>DEST,PATH:info": another station's frame repeated, a packet of the
  // internet carried to the radio): false when it cannot or did not.
  virtual bool TransmitFrame(std::string_view /*frameText*/) { return false; }
  // True for a device that can put whole frames on the air at all (a KISS
  // modem), though it may refuse one while its link is down; false for a
  // TNC in text mode, which sends only its own converse lines.
  virtual bool SendsWholeFrames() const { return false; }
  // For a device that logs in to a server: one packet line as the server
  // takes it, sent only under a login the server has verified; false
  // otherwise, and for a general query (it is for the radio only).
  virtual bool SendToServer(std::string_view /*line*/) { return false; }

 protected:
  ~LinkControl() = default;
};

}  // namespace zolt
