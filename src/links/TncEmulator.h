#pragma once
// The text side of a TNC as the station sees it on its serial port: command
// mode and converse mode, the TAPR and AEA command sets, and the monitor
// lines it prints for every frame it hears. Every backend that stands in for
// a TNC (the simulated channel, a KISS link, a network feed, the zolt-tnc
// program) wraps one of these.
//
//   TncEmulator tnc(settings, [](const std::string& frame) { ... });
//   std::string answer = tnc.FromStation(bytesTheStationWrote);
//   std::string line = tnc.MonitorLine("W3ABC>APRS,RELAY*,WIDE:text");
//
// FromStation takes whatever the station wrote and returns what the TNC
// prints back. Character 3 enters command mode and answers "cmd:"; command
// lines are answered as a TNC answers them (settings are remembered, a bare
// command name reports the setting, "conv" or "K" returns to converse mode,
// an unknown command gets an error line). In converse mode each line ended
// by CR becomes one frame, handed to the sink in the text form
// "SRC>DEST,DIGI1,DIGI2:info". While `linkUp` is false the TNC is dead: it
// neither answers nor sends.
//
// MonitorLine formats a heard frame ("*" after the last digipeater that
// repeated it) the way this TNC prints it: TAPR "SRC>DEST,DIGI1*,DIGI2:info",
// AEA "SRC>DIGI1*>DIGI2>DEST:info", CR-terminated; empty while the monitor
// is off. Tick runs the TNC's own beacon ("B E n", every n times 10 s).
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zolt {

// One address of a frame's path; `repeated` is set once a digipeater has
// sent the frame on through this hop.
struct FrameHop {
  std::string call;
  bool repeated = false;
};

// A frame as text: "SRC>DEST,DIGI1*,DIGI2:info".
struct TncFrame {
  std::string source;
  std::string destination;
  std::vector<FrameHop> path;
  std::string info;
};

constexpr std::size_t MAX_FRAME_INFO = 256;  // an AX.25 information field
constexpr std::size_t MAX_FRAME_DIGIS = 8;

// Reads "SRC>DEST,DIGI1*,DIGI2:info". The "*" marks the last digipeater that
// repeated the frame, so every hop up to it counts as repeated. Addresses
// are 1 to 9 letters, digits or "-"; the information field is cut at 256
// bytes. nullopt for anything else.
std::optional<TncFrame> ParseFrameText(std::string_view text);
// The same form back, "*" after the last repeated hop.
std::string FrameText(const TncFrame& frame);
// An AX.25 call with an optional SSID: 1-6 letters or digits, then "-0" to
// "-15" if any.
bool IsCallSign(std::string_view call);

enum class TncCommandSet { Tapr, Aea };

// What the TNC remembers. The defaults are the state the station's own
// initialisation puts a TNC in (no echo, no added line feeds, monitor on
// with the path shown and the header on the text's line, digipeating on).
struct TncSettings {
  TncCommandSet commandSet = TncCommandSet::Tapr;
  std::string myCall = "NOCALL";
  std::string myAlias;                   // "MYA": the digipeater alias
  std::string unprotoDestination = "CQ"; // "UN dest VIA path"
  std::vector<std::string> unprotoPath;
  int beaconEvery = 0;                   // "B E n": every n x 10 seconds, 0 off
  std::string beaconText;                // "BT"
  bool monitor = true;                   // "MON ON" / "MON 1"
  int monitorLevel = 1;                  // AEA monitor level, 0 off
  bool monitorPath = true;               // "MRPT": digipeaters shown
  bool headerLine = false;               // "HEA": header on a line of its own
  bool monitorStamp = false;             // "MST": remembered, no clock to print
  bool echo = false;
  bool autoLineFeed = false;             // "AUTOLF" / "LFadd" / "ALFD": LF after CR
  bool flow = false;
  bool digipeat = true;
  bool monitorConnects = false;          // "MCOM"
  bool breakOnDelete = false;            // "BK"
  int packetLength = 128;                // "PACLen", remembered
  int screenLength = 0;                  // "SCR"
  int autoCrColumn = 0;                  // "ACRD"
  bool autoLineFeedPrinter = false;      // "ALFP"
  int maxFrame = 4;
  bool ax25v2 = true;
  int txDelay = 30;
};

class TncEmulator {
 public:
  using FrameSink = std::function<void(const std::string& frameText)>;

  explicit TncEmulator(TncSettings settings = {}, FrameSink sink = {});

  // False: the TNC is switched off or its cable is loose.
  bool linkUp = true;

  // Bytes the station wrote; returns the bytes the TNC answers.
  std::string FromStation(std::string_view bytes);
  // A heard frame as this TNC prints it; empty while the monitor is off.
  std::string MonitorLine(const std::string& frameText) const;
  std::string MonitorLine(const TncFrame& frame) const;
  // Sends the TNC's own beacon when due; `now` is seconds on any steady clock.
  void Tick(double now);
  // When the beacon is next due on Tick's clock; nullopt while it is off.
  std::optional<double> NextBeacon() const { return nextBeacon_; }

  bool InCommandMode() const { return commandMode_; }
  const TncSettings& Settings() const { return settings_; }
  TncSettings& Settings() { return settings_; }
  void SetSink(FrameSink sink) { sink_ = std::move(sink); }

  // Answers one command line (without its CR); exposed for tests.
  std::string Command(std::string_view line);

 private:
  void SendLine(const std::string& info);
  void SendFrame(const std::string& info);
  std::string LineEnd() const { return settings_.autoLineFeed ? "\r\n" : "\r"; }
  std::string Prompt() const { return "cmd:"; }

  TncSettings settings_;
  FrameSink sink_;
  bool commandMode_ = false;
  std::string line_;  // converse text or command line being typed
  // Lines written before the station told the TNC its call: they go out, in
  // order, with the first line after MYCALL, never under the factory call.
  std::vector<std::string> heldLines_;
  std::optional<double> nextBeacon_;
};

}  // namespace zolt
