#pragma once
// The rules by which a station passes packets between its radio and the
// internet feed, as the servers of the network expect of a gateway: pure
// functions of a packet, the station's call, its login and what it has
// heard, so that each rule can be checked by itself.
//
// Radio to feed: every packet heard, kept with its path and marked with the
// gateway's call (",qAR,CALL"; ",qAO,CALL" for a station that cannot
// transmit, whose traffic cannot be answered through it), except packets
// meant to stay on the radio (TCPIP, TCPXX, NOGATE, RFONLY in the path),
// general queries, own packets, and packets that came from the internet
// in the first place (a third-party packet whose inner header holds TCPIP
// or TCPXX). Other third-party packets go on as the packet they carry.
// Nothing twice within 30 s, nothing before the server has verified the
// login.
//
// Feed to radio: only messages (and acknowledgements, which are messages)
// for a station heard directly on the radio lately and not on the internet,
// from a sender not heard on the radio, wrapped in the third-party form with
// the station's own header; then the sender's next position, once; at most
// so many a minute.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gateway/GatewayState.h"
#include "links/TncEmulator.h"

namespace zolt {

// Minutes a station heard on the radio stays one the gateway sends to.
constexpr double IGATE_HEARD_WINDOW = 30 * 60;
constexpr int IGATE_DEFAULT_RATE = 6;
constexpr const char* IGATE_DEFAULT_PATH = "WIDE1-1";

struct GateLogin {
  std::string call;       // the own call, as logged in
  bool verified = false;  // the server has verified the login
  bool canTransmit = true;
};

// Why a packet was or was not passed on; one per rule.
enum class GateVerdict {
  Gate,
  NotVerified,     // no verified login
  NoTransmitter,   // feed to radio: the station cannot transmit
  Own,             // sent by this station
  PathWord,        // TCPIP, TCPXX, NOGATE or RFONLY in the path
  Query,           // a general query
  FromInternet,    // a third-party packet whose inner header came from the internet
  Malformed,       // an unreadable third-party packet or an empty one
  Duplicate,       // the same packet within 30 s
  NotMessage,      // feed to radio: only messages and owed positions
  ForUs,           // addressed to this station: taken here, not sent on
  NotHeardHere,    // the addressee was not heard directly on the radio lately
  OnInternet,      // the addressee is on the internet itself
  SenderOnRadio,   // the sender is on the radio: it can be heard there
  Unverified,      // from an unverified login on the feed
  FromRadio,       // feed to radio: gated from a radio somewhere, it is on one already
  RateLimited,     // the minute's sends are used
  TooLong,         // the wrapped packet would not fit a frame
};
const char* GateVerdictName(GateVerdict v);

struct GateResult {
  GateVerdict verdict = GateVerdict::Malformed;
  std::string line;  // the line or frame text to send when verdict is Gate
};

// A general query ("?APRS?", "?IGATE?", ...): to every station that hears it.
bool IsGeneralQuery(std::string_view info);
// A path word that keeps a packet off the internet or marks it as from there.
bool HoldsNoGateWord(const std::vector<FrameHop>& path);
// The path of a packet that came from the internet through a verified login
// ("TCPIP*", "qAC", "qAS", "qAI") or an unverified one ("TCPXX", "qAX").
bool FromInternetPath(const std::vector<FrameHop>& path);
bool FromUnverifiedPath(const std::vector<FrameHop>& path);
// The addressee of a message ":ADDRESSEE:text", blanks trimmed; nothing for
// anything else.
std::optional<std::string> MessageAddressee(std::string_view info);
// Whether the information field is a position report.
bool IsPositionReport(std::string_view info);
// What makes two packets the same for the duplicate windows.
std::string DupeKey(const TncFrame& f);

// A packet heard on the radio, to the feed.
GateResult GateToFeed(GatewayState& gw, const TncFrame& heard, const GateLogin& login, double now);

struct RadioGateOptions {
  std::string destination = "APZOLT";  // the own packets' destination
  std::string path = IGATE_DEFAULT_PATH;
};
// A packet from the feed, to the radio (the information of the frame to
// send, from the own call, when verdict is Gate).
GateResult GateToRadio(GatewayState& gw, const TncFrame& fromFeed, const GateLogin& login,
                       const RadioGateOptions& options, double now);

// Notes where a packet was heard, for the rules above. `direct`: heard with
// no digipeater used.
void NoteHeardRadio(GatewayState& gw, const TncFrame& f, double now);
void NoteHeardFeed(GatewayState& gw, const TncFrame& f, double now);

// "off", "rx", "full"; nothing for any other word.
std::optional<IgateMode> ParseIgateMode(std::string_view word);
std::optional<DigiMode> ParseDigiMode(std::string_view word);

}  // namespace zolt
